#include "bridge/response.h"

namespace talvora::bridge {

std::string json_text(const nlohmann::json& value) {
  // ensure_ascii escapes U+2028/U+2029 too, which older script parsers
  // treat as line ends inside string literals.
  return value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}

std::string Response::page_json() const {
  // Spliced rather than built as a json object: the value can be large and
  // need not be copied.
  if (ok_) return "{\"ok\":" + json_text(value_) + "}";
  return "{\"error\":" + json_text(error_) + "}";
}

}  // namespace talvora::bridge
