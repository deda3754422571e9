#include "bridge/page_callback.h"

#include "bridge/response.h"

namespace talvora::bridge {

std::string callback_script(std::uint32_t callback_id, const nlohmann::json& payload) {
  return callback_script_from_json(callback_id, json_text(payload));
}

std::string callback_script_from_json(std::uint32_t callback_id, std::string_view payload_json) {
  // runCallback is a hidden, read-only member of the page's internals; the
  // guard keeps a page without the bridge script from throwing.
  std::string script = "window.__HOST_INTERNALS__&&window.__HOST_INTERNALS__.runCallback(";
  script += std::to_string(callback_id);
  script += ',';
  script += payload_json;
  script += ");";
  return script;
}

}  // namespace talvora::bridge
