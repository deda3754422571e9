#include "bridge/request.h"

#include <utility>

namespace talvora::bridge {
namespace {

// Deepest nesting of arrays and objects, ignoring brackets inside strings.
// Stops counting once past `limit`.
std::size_t nesting_depth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Operation names are printable ASCII: they are echoed in error texts.
bool is_command_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxCommandLength) return false;
  for (char c : name) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

Error invalid(std::string_view why) { return make_error("invalid request: " + std::string(why)); }

}  // namespace

Result<Request> decode_request(std::string_view text) {
  if (text.size() > kMaxRequestBytes) return invalid("too large");
  if (nesting_depth(text, kMaxRequestDepth) > kMaxRequestDepth) return invalid("nested too deeply");

  nlohmann::json message = nlohmann::json::parse(text, /*cb=*/nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) return invalid("not JSON");
  if (!message.is_object()) return invalid("not an object");

  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return invalid("\"cmd\" must be a string");
  if (!is_command_name(cmd->get_ref<const std::string&>())) return invalid("bad operation name");

  Request request;
  request.cmd = std::move(cmd->get_ref<std::string&>());

  auto args = message.find("args");
  if (args == message.end() || args->is_null()) {
    request.args = nlohmann::json::object();
  } else if (args->is_object()) {
    request.args = std::move(*args);
  } else {
    return invalid("\"args\" must be an object");
  }

  auto key = message.find("key");
  if (key != message.end() && key->is_string()) request.key = std::move(key->get_ref<std::string&>());
  return request;
}

}  // namespace talvora::bridge
