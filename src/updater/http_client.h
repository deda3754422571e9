// One GET request over libcurl, streamed to the caller. Update traffic is
// HTTPS with the system's certificate store; redirects stay on HTTPS.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "common/result.h"
#include "updater/endpoint.h"

namespace talvora::updater {

struct Header {
  std::string name;
  std::string value;
};

struct HttpGet {
  std::string url;
  std::vector<Header> headers;
  std::optional<std::chrono::milliseconds> timeout;  // whole request
  std::optional<std::string> proxy;
  // Certificate authorities to trust instead of the system's. Empty in the
  // program; tests point it at their own authority.
  std::string ca_file;
  TransportPolicy policy = TransportPolicy::HttpsOnly;
  // Set when the program quits: the transfer stops within about a second,
  // also while the server sends nothing, and fails with "cancelled".
  std::stop_token cancel;
};

struct ResponseHead {
  long status = 0;
  std::optional<std::uint64_t> content_length;
};

// `on_head` runs once, before the first body piece (or at the end for an
// empty body); `on_body` runs for every piece. An error from either stops
// the transfer and becomes the result.
struct BodyHandlers {
  std::function<Status(const ResponseHead&)> on_head;
  std::function<Status(std::span<const std::uint8_t>)> on_body;
};

Result<ResponseHead> http_get(const HttpGet& request, const BodyHandlers& handlers);

// Header names are HTTP tokens and values carry no line breaks, so a
// caller's header can never smuggle another one in.
Status check_header(const Header& header);

}  // namespace talvora::updater
