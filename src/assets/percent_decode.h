// Percent-decoding of request paths into valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace talvora::assets {

// Replaces every "%" followed by two hex digits with that byte; any other
// "%" stays as it is. The decoded bytes are then read as UTF-8 and every
// invalid sequence becomes U+FFFD, so the result is always valid UTF-8.
std::string percent_decode(std::string_view text);

// Replaces each maximal invalid subsequence of `bytes` with U+FFFD, the
// recommended practice of the Unicode standard (chapter 3, "U+FFFD
// Substitution of Maximal Subparts").
std::string repair_utf8(std::string_view bytes);

}  // namespace talvora::assets
