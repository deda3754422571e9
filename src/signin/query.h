// Reading the sign-in redirect that the browser sends to the loopback
// listener: the request line and the query parameters in it, decoded the
// way a submitted web form is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvora::signin {

// UTF-8 with every invalid sequence replaced by U+FFFD, as browsers decode.
std::string utf8_lossy(std::string_view bytes);

// The first line of what was read: decoded lossily, up to the first line
// feed, without a trailing carriage return.
std::string request_line(std::string_view received);

// "+" becomes a space and "%" with two hex digits the byte they name; a "%"
// without two hex digits stays as it is. The bytes are then read lossily.
std::string form_decode(std::string_view value);

// The value of the first query parameter named exactly `name` in the
// request target (the line's second word). Pieces without "=" are skipped
// and names are compared undecoded.
std::optional<std::string> query_parameter(std::string_view request_line, std::string_view name);

}  // namespace talvora::signin
