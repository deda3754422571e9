#include <string>

#include "updater/build_settings.h"
#include "updater/updater.h"

namespace talvora::updater {

UpdaterConfig build_config() {
  UpdaterConfig config;
  if (std::string(build::kUpdateEndpoint).size() > 0) config.endpoints.push_back(build::kUpdateEndpoint);
  config.public_key = build::kUpdatePublicKey;
  config.current_version = build::kProgramVersion;
  config.installer_kind = build::kInstallerKind;
  config.transport = build::kAllowLoopbackHttp ? TransportPolicy::HttpsOrLoopbackHttp : TransportPolicy::HttpsOnly;
  return config;
}

}  // namespace talvora::updater
