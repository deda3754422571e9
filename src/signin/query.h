// Reading the sign-in redirect that the browser sends to the loopback
// listener: the request line and the query parameters in it, decoded the
// way a submitted web form is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvora::signin {

// The first line of what was read: decoded lossily, up to the first line
// feed, without a trailing carriage return.
std::string request_line(std::string_view received);

// The value of the first query parameter named exactly `name` in the
// request target (the line's second word), decoded as a submitted form's
// value ("+" is a space). Pieces without "=" are skipped and names are
// compared undecoded.
std::optional<std::string> query_parameter(std::string_view request_line, std::string_view name);

}  // namespace talvora::signin
