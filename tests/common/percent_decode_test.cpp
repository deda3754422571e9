#include "common/percent_decode.h"

#include <gtest/gtest.h>

namespace talvora {
namespace {

using namespace std::string_literals;

constexpr const char* kFFFD = "\xEF\xBF\xBD";
const std::string kFffd = kFFFD;

struct DecodeCase {
  std::string input;
  std::string expected;
};

TEST(PercentDecode, DecodesPathEscapesAndReplacesInvalidUtf8) {
  const std::string r = kFFFD;
  const DecodeCase cases[] = {
      {"/assets/index.js", "/assets/index.js"},
      {"/a%20b", "/a b"},
      {"/%69ndex.html", "/index.html"},
      {"/caf%c3%a9", "/caf\xC3\xA9"},  // lower-case hex digits
      {"/caf%C3%A9", "/caf\xC3\xA9"},
      {"/a%2Fb", "/a/b"},                      // an escaped "/" is a plain "/"
      {"/%F0%9F%98%80", "/\xF0\x9F\x98\x80"},  // four-byte sequence
      {"%00", "\0"s},
      // A "%" without two hex digits stays as it is.
      {"/100%", "/100%"},
      {"/100%.txt", "/100%.txt"},
      {"/%4", "/%4"},
      {"/%zz", "/%zz"},
      {"/%4g", "/%4g"},
      {"%%41", "%A"},
      {"/a+b", "/a+b"},  // "+" is itself in a path
      // Invalid UTF-8 after decoding: one U+FFFD per maximal invalid subpart.
      {"/%FF", "/" + r},
      {"/caf%E9.txt", "/caf" + r + ".txt"},    // Latin-1, not UTF-8
      {"/%80", "/" + r},                       // lone continuation byte
      {"/%C3", "/" + r},                       // truncated at the end
      {"/%E2%82x", "/" + r + "x"},             // truncated three-byte sequence
      {"/%C0%AF", "/" + r + r},                // overlong "/"
      {"/%ED%A0%80", "/" + r + r + r},         // UTF-16 surrogate
      {"/%F4%90%80%80", "/" + r + r + r + r},  // above U+10FFFF
      {"/\xC3(", "/" + r + "("},               // raw invalid bytes too
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(percent_decode(c.input), c.expected) << "input: " << c.input;
  }
}

// Values as the form decoder of browsers reads them: the value halves of the
// WHATWG urlencoded-parser test cases. (Names are never decoded here, and
// pieces without "=" are skipped, so only the value side applies.)
TEST(PercentDecode, DecodesFormValuesAsBrowsersDo) {
  const struct {
    std::string raw;
    std::string decoded;
  } rows[] = {
      {"", ""},
      {"b", "b"},
      {"=a", "=a"},  // from "a==a": everything after the first "="
      {"a+b+c+d", "a b c d"},
      {"%", "%"},  // from "id=0&value=%"
      {"%2sf%2a", "%2sf*"},
      {"%2%2af%2a", "%2*f*"},
      {"%%2a", "%*"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},  // a byte-order mark stays
      {"%EF%BB%BF", "\xEF\xBB\xBF"},
      {"%FE%FF", kFffd + kFffd},
      {"%FF%FE", kFffd + kFffd},
      {"%C2", kFffd},
      {"%C2x", kFffd + "x"},
      {"\xE2\x80\xA0", "\xE2\x80\xA0"},  // "†"
      {"x", "x"},
      {"%61+%4d%4D", "a MM"},
      {"%2B", "+"},
      {"%2b%20", "+ "},
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& row : rows) EXPECT_EQ(percent_decode(row.raw, Plus::Space), row.decoded) << "\"" << row.raw << "\"";
}

TEST(RepairUtf8, ReplacesEachMaximalInvalidSubpart) {
  const struct {
    std::string bytes;
    std::string decoded;
  } rows[] = {
      {"plain", "plain"},
      {"\xC3\xA7", "\xC3\xA7"},
      {"\x80", kFffd},
      {"\xC0\xAF", kFffd + kFffd},  // overlong: both bytes invalid alone
      {"\xE0\x80\x80", kFffd + kFffd + kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},  // a surrogate
      {"\xF0\x9F\x98", kFffd},                  // cut short: one replacement
      {"\xF0\x9F\x98"
       "A",
       kFffd + "A"},
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // beyond U+10FFFF
      {"\xE2\x82", kFffd},
      {"a\xFFz", "a" + kFffd + "z"},
  };
  for (const auto& row : rows) EXPECT_EQ(repair_utf8(row.bytes), row.decoded);
}

}  // namespace
}  // namespace talvora
