#include "app/app_description.h"

#include <cstdio>
#include <cstdlib>

#include "app/stack_thread.h"

#ifndef TALVORA_IDENTIFIER
#error "TALVORA_IDENTIFIER must be set by the build"
#endif

namespace talvora::app {

platform::AppConfig app_description(std::string_view installer_kind) {
  platform::AppConfig config;
  config.product_name = kProductName;
  config.version = kVersion;
  config.identifier = TALVORA_IDENTIFIER;
#ifdef TALVORA_DEV_SERVER
  config.front_end.kind = platform::FrontEnd::Kind::DevServer;
#else
  config.front_end.kind = platform::FrontEnd::Kind::EmbeddedAssets;
#endif
  config.front_end.dev_url = kDevServerUrl;
  config.front_end.page = "index.html";
  // A custom scheme keeps every request in process, and WebKit treats it as
  // a secure context. The host name must not start with "localhost", which
  // the UI reads as development.
  config.front_end.asset_scheme = "talvora-ui";
  config.front_end.asset_host = "host.localhost";

  platform::WindowConfig& window = config.window;
  window.label = kMainWindowLabel;
  window.title = kProductName;
  window.width = 1400;
  window.height = 880;
  window.min_width = 1040;
  window.min_height = 640;
  window.centered = true;
  window.decorations = false;  // the web UI draws its own title bar
  window.file_drop = false;    // drag and drop inside the page stays with the page

  config.deep_link_schemes = {"talvora"};
  config.installer_kind = installer_kind;
  return config;
}

platform::AppConfig build_app_description(std::string_view installer_kind) {
  constexpr std::size_t kStackBytes = 8 * 1024 * 1024;
  platform::AppConfig config;
  Status built = run_on_thread_with_stack(kStackBytes, [&] { config = app_description(installer_kind); });
  if (!built) {
    std::fprintf(stderr, "%s\n", built.error().c_str());
    std::abort();
  }
  return config;
}

}  // namespace talvora::app
