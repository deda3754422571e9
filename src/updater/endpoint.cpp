/*
 * Turns an endpoint template into a concrete address, and decides whether a policy permits an
 * address. Substitution is a single left-to-right pass over the text, while the policy check lets
 * libcurl parse the address and then compares scheme and host. Neither function calls the other,
 * so the check covers exactly the string it is given.
 */
#include "updater/endpoint.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <optional>

namespace talvora::updater {
namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool matches_at(std::string_view text, std::size_t pos, std::string_view pattern, bool ignore_case) {
  // Keeps the indexing below within the text when the pattern would run past its end.
  if (pos + pattern.size() > text.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char a = text[pos + i];
    const char b = pattern[i];
    if (ignore_case ? lower(a) != lower(b) : a != b) return false;
  }
  return true;
}

// Length of an opening or closing brace pair at `pos`, in plain or
// percent-encoded form; 0 when there is none.
std::size_t brace_pair_at(std::string_view text, std::size_t pos, bool opening) {
  if (matches_at(text, pos, opening ? "{{" : "}}", false)) return 2;
  if (matches_at(text, pos, opening ? "%7B%7B" : "%7D%7D", true)) return 6;
  return 0;
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> url_part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK) return std::nullopt;
  std::unique_ptr<char, CurlStringDeleter> owned(raw);
  return std::string(raw);
}

std::string lowered(std::string text) {
  for (char& c : text) c = lower(c);
  return text;
}

}  // namespace

std::string fill_placeholders(std::string_view url, const PlaceholderValues& values) {
  const std::array<std::pair<std::string_view, const std::string*>, 4> names = {{
      {"current_version", &values.current_version},
      {"target", &values.os},
      {"arch", &values.arch},
      {"bundle_type", &values.installer_kind},
  }};
  std::string out;
  std::size_t pos = 0;
  while (pos < url.size()) {
    if (const std::size_t open = brace_pair_at(url, pos, true)) {
      bool replaced = false;
      for (const auto& [name, value] : names) {
        if (!matches_at(url, pos + open, name, false)) continue;
        // The two brace pairs are matched separately, so a plain opening may end with an encoded
        // closing. For "{{arch}}" the position advances by 2 + 4 + 2 = 8.
        if (const std::size_t close = brace_pair_at(url, pos + open + name.size(), false)) {
          // The value goes in as it is, without percent-encoding, and is not scanned again for
          // placeholders.
          out += *value;
          pos += open + name.size() + close;
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    // Unknown or unclosed placeholders stay in the text. Moving on by one character also lets
    // "{{{arch}}" keep its first brace and still match from the second.
    out += url[pos++];
  }
  return out;
}

Status check_transport(std::string_view url, TransportPolicy policy) {
  const Error refused = make_error("update addresses must use HTTPS; refused " + std::string(url));
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return make_error("out of memory");
  // The flag lets schemes unknown to libcurl parse, so the policy below refuses them. An address
  // with no scheme fails here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return make_error("invalid update address " + std::string(url));
  }
  const std::string scheme = lowered(url_part(parsed.get(), CURLUPART_SCHEME).value_or(""));
  const std::string host = lowered(url_part(parsed.get(), CURLUPART_HOST).value_or(""));
  // Whole-host comparison: "localhost.example" does not count as loopback. libcurl returns IPv6
  // hosts with their brackets.
  const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  // Has to come before the general https case, which accepts any host.
  if (policy == TransportPolicy::LoopbackOnly) {
    if ((scheme == "https" || scheme == "http") && loopback) return Status::success();
    return make_error(
        "this build trusts only a development update key, so it updates from this machine only; refused " +
        std::string(url));
  }
  if (scheme == "https") return Status::success();
  if (scheme == "http" && policy == TransportPolicy::HttpsOrLoopbackHttp && loopback) return Status::success();
  return refused;
}

}  // namespace talvora::updater
