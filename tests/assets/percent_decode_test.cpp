#include "assets/percent_decode.h"

#include <gtest/gtest.h>

#include "assets/request_path.h"

namespace talvora::assets {
namespace {

using namespace std::string_literals;

constexpr const char* kFFFD = "\xEF\xBF\xBD";

struct DecodeCase {
  std::string input;
  std::string expected;
};

TEST(PercentDecode, DecodesEscapesAndReplacesInvalidUtf8) {
  const std::string r = kFFFD;
  const DecodeCase cases[] = {
      {"/assets/index.js", "/assets/index.js"},
      {"/a%20b", "/a b"},
      {"/%69ndex.html", "/index.html"},
      {"/caf%c3%a9", "/caf\xC3\xA9"},               // lower-case hex digits
      {"/caf%C3%A9", "/caf\xC3\xA9"},
      {"/a%2Fb", "/a/b"},                            // an escaped "/" is a plain "/"
      {"/%F0%9F%98%80", "/\xF0\x9F\x98\x80"},        // four-byte sequence
      {"%00", "\0"s},
      // A "%" without two hex digits stays as it is.
      {"/100%", "/100%"},
      {"/100%.txt", "/100%.txt"},
      {"/%4", "/%4"},
      {"/%zz", "/%zz"},
      {"/%4g", "/%4g"},
      {"%%41", "%A"},
      // Invalid UTF-8 after decoding: one U+FFFD per maximal invalid subpart.
      {"/%FF", "/" + r},
      {"/caf%E9.txt", "/caf" + r + ".txt"},          // Latin-1, not UTF-8
      {"/%80", "/" + r},                             // lone continuation byte
      {"/%C3", "/" + r},                             // truncated at the end
      {"/%E2%82x", "/" + r + "x"},                   // truncated three-byte sequence
      {"/%C0%AF", "/" + r + r},                      // overlong "/"
      {"/%ED%A0%80", "/" + r + r + r},               // UTF-16 surrogate
      {"/%F4%90%80%80", "/" + r + r + r + r},        // above U+10FFFF
      {"/\xC3(", "/" + r + "("},                     // raw invalid bytes too
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(percent_decode(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(RequestPath, NormalizesBeforeLookup) {
  const DecodeCase cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/board", "board"},
      {"/board/", "board"},          // one trailing "/" goes
      {"/board//", "board/"},        // only one
      {"//", ""},                    // not the root: "//" names the key "/"
      {"/a%2F", "a/"},               // the trailing "/" is removed before decoding
      {"/%2F", "/"},
      {"board", "board"},            // no leading "/" to drop: keep the first letter
      {"/docs/%C3%A9", "docs/\xC3\xA9"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(normalize_request_path(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(RequestPath, TriesFileThenHtmlThenFolderIndexThenPage) {
  const auto keys = lookup_keys("docs/intro");
  EXPECT_EQ(keys[0], "/docs/intro");
  EXPECT_EQ(keys[1], "/docs/intro.html");
  EXPECT_EQ(keys[2], "/docs/intro/index.html");
  EXPECT_EQ(keys[3], "/index.html");
}

}  // namespace
}  // namespace talvora::assets
