#include "bridge/navigation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "bridge/host_seams.h"

namespace talvora::bridge {
namespace {

std::string scheme_of(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(address.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

bool is_own(std::string_view address, const std::vector<std::string>& own_origins) {
  const std::string origin = page_origin(address);
  return !origin.empty() && std::find(own_origins.begin(), own_origins.end(), origin) != own_origins.end();
}

bool plain(std::string_view address) {
  return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace

bool openable_address(std::string_view address) {
  constexpr std::array<std::string_view, 4> kOpenable = {"http", "https", "mailto", "tel"};
  const std::string scheme = scheme_of(address);
  if (std::find(kOpenable.begin(), kOpenable.end(), scheme) == kOpenable.end() || !plain(address)) return false;
  // "http:example.org" has no host for a browser to open.
  return scheme.starts_with("http") ? !page_origin(address).empty() : address.size() > scheme.size() + 1;
}

NavigationVerdict top_level_navigation(std::string_view address, const std::vector<std::string>& own_origins) {
  if (is_own(address, own_origins)) return NavigationVerdict::Load;
  return openable_address(address) ? NavigationVerdict::HandToOpener : NavigationVerdict::Refuse;
}

NavigationVerdict frame_navigation(std::string_view address, const std::vector<std::string>& own_origins) {
  if (is_own(address, own_origins)) return NavigationVerdict::Load;
  const std::string scheme = scheme_of(address);
  if (scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" || scheme == "blob") {
    return NavigationVerdict::Load;
  }
  return openable_address(address) ? NavigationVerdict::HandToOpener : NavigationVerdict::Refuse;
}

}  // namespace talvora::bridge
