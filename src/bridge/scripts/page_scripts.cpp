#include "bridge/scripts/page_scripts.h"

#include "bridge/host_seams.h"
#include "bridge/response.h"
#include "bridge/scripts/page_script_sources.h"

namespace talvora::bridge {

std::vector<std::string> page_scripts(std::string_view window_label, std::string_view invoke_key) {
  const nlohmann::json settings = {
      {"handler", kMessageHandlerName},
      {"label", window_label},
      {"key", invoke_key},
  };
  // The bridge script is a function expression; calling it with the
  // settings makes it a complete script.
  std::string bridge(embedded::kBridgeScript);
  while (!bridge.empty() && (bridge.back() == '\n' || bridge.back() == ' ')) bridge.pop_back();
  bridge += "(" + json_text(settings) + ");\n";

  return {
      std::move(bridge),
      std::string(embedded::kDragRegionScript),
      std::string(embedded::kOpenerLinksScript),
      std::string(embedded::kNotificationScript),
  };
}

std::string script_allow_list(std::string_view allowed_origin) {
  // WebKit's user-content patterns name no port (a pattern with one matches
  // nothing), so the port is dropped here; the bridge's origin check still
  // holds it.
  std::string origin = page_origin(allowed_origin);
  const auto authority = origin.find("://");
  const auto port_colon = origin.rfind(':');
  const auto bracket = origin.rfind(']');
  if (authority != std::string::npos && port_colon > authority + 2 &&
      (bracket == std::string::npos || port_colon > bracket)) {
    origin.erase(port_colon);
  }
  return origin + "/*";
}

}  // namespace talvora::bridge
