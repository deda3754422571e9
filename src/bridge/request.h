// Turns the text a page posted into a request, refusing anything malformed.
// The text is untrusted: any page the web view shows can post it.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::bridge {

// The message a page posts: JSON text {"cmd": name, "args": {...}, "key": text}.
struct Request {
  std::string cmd;      // "plugin:" + service + "|" + command, or a bare command
  nlohmann::json args;  // always an object (an absent "args" reads as {})
  std::string key;      // the invoke key handed to the bridge script
};

// Far above any real request (the largest are notification texts), low
// enough that a hostile page cannot make the host parse megabytes.
inline constexpr std::size_t kMaxRequestBytes = 1 << 20;
// Nesting beyond this is refused before parsing: copying and printing a
// json value recurse once per level.
inline constexpr std::size_t kMaxRequestDepth = 64;
inline constexpr std::size_t kMaxCommandLength = 128;

Result<Request> decode_request(std::string_view text);

}  // namespace talvora::bridge
