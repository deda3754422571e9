// Percent-decoding into valid UTF-8, shared by the asset request paths and
// the sign-in redirect's query.
#pragma once

#include <string>
#include <string_view>

namespace talvora {

// What "+" stands for: itself in a path, a space in a submitted form's value.
enum class Plus { Kept, Space };

// Replaces every "%" followed by two hex digits with that byte; any other
// "%" stays as it is. The decoded bytes are then read as UTF-8 and every
// invalid sequence becomes U+FFFD, so the result is always valid UTF-8.
std::string percent_decode(std::string_view text, Plus plus = Plus::Kept);

// Replaces each maximal invalid subsequence of `bytes` with U+FFFD, the
// recommended practice of the Unicode standard (chapter 3, "U+FFFD
// Substitution of Maximal Subparts"), which is also how browsers decode.
std::string repair_utf8(std::string_view bytes);

}  // namespace talvora
