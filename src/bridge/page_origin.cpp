#include <cctype>
#include <string>
#include <string_view>

#include "bridge/host_seams.h"

namespace talvora::bridge {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool is_scheme(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string_view default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return "80";
  if (scheme == "https" || scheme == "wss") return "443";
  return {};
}

}  // namespace

std::string page_origin(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || !is_scheme(address.substr(0, colon))) return {};
  const std::string scheme = lower(address.substr(0, colon));

  std::string_view rest = address.substr(colon + 1);
  if (!rest.starts_with("//")) return {};
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));

  // "http://localhost:1420@evil.example/" is evil.example.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host = authority;
  std::string_view port;
  const auto bracket = authority.rfind(']');
  const auto port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos && (bracket == std::string_view::npos || port_colon > bracket)) {
    host = authority.substr(0, port_colon);
    port = authority.substr(port_colon + 1);
  }
  if (host.empty()) return {};

  std::string origin = scheme + "://" + lower(host);
  if (!port.empty() && port != default_port(scheme)) {
    origin += ':';
    origin += port;
  }
  return origin;
}

}  // namespace talvora::bridge
