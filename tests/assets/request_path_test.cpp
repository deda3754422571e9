#include "assets/request_path.h"

#include <gtest/gtest.h>

namespace talvora::assets {
namespace {

struct DecodeCase {
  std::string input;
  std::string expected;
};

TEST(RequestPath, NormalizesBeforeLookup) {
  const DecodeCase cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/board", "board"},
      {"/board/", "board"},    // one trailing "/" goes
      {"/board//", "board/"},  // only one
      {"//", ""},              // not the root: "//" names the key "/"
      {"/a%2F", "a/"},         // the trailing "/" is removed before decoding
      {"/%2F", "/"},
      {"board", "board"},  // no leading "/" to drop: keep the first letter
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
