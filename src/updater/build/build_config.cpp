#include <string>

#include "updater/build_settings.h"
#include "updater/updater.h"

// This build's version note (updater/version_note.h), in a section of its
// own: the install step of an earlier build reads it from the downloaded file.
extern "C" {
extern const char talvora_version_note[];
[[gnu::used, gnu::section(".talvora_version")]] const char talvora_version_note[] =
    "\0TALVORA-VERSION-NOTE=" TALVORA_UPDATER_VERSION_LITERAL;
}

namespace talvora::updater {

UpdaterConfig build_config() {
  UpdaterConfig config;
  if (std::string(build::kUpdateEndpoint).size() > 0) config.endpoints.push_back(build::kUpdateEndpoint);
  config.public_key = build::kUpdatePublicKey;
  config.current_version = build::kProgramVersion;
  config.transport = build::kAllowLoopbackHttp ? TransportPolicy::HttpsOrLoopbackHttp : TransportPolicy::HttpsOnly;
  if (build::kDevelopmentKey) config.transport = TransportPolicy::LoopbackOnly;
  return config;
}

}  // namespace talvora::updater
