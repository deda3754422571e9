/*
 * Pins down what decode_request accepts from a page: a JSON object with a non-empty command name,
 * optional object arguments and an optional key. Every refusal comes back as an error that starts
 * with "invalid request: ". The limits on name length, nesting and size are taken from the
 * header's constants, so the cases move with them.
 */
#include "bridge/request.h"

#include <gtest/gtest.h>

#include <string>

namespace talvora::bridge {
namespace {

// Nested empty arrays: a depth of 2 gives [[]].
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(DecodeRequest, ReadsNameArgumentsAndKey) {
  auto request = decode_request(R"({"cmd":"plugin:window|minimize","args":{"label":"main"},"key":"k1"})");
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.value().cmd, "plugin:window|minimize");
  EXPECT_EQ(request.value().args, (nlohmann::json{{"label", "main"}}));
  EXPECT_EQ(request.value().key, "k1");
}

TEST(DecodeRequest, ReadsAbsentOrNullArgumentsAsNone) {
  for (const char* text : {R"({"cmd":"plugin:app|version"})", R"({"cmd":"plugin:app|version","args":null})"}) {
    auto request = decode_request(text);
    ASSERT_TRUE(request.ok()) << text;
    EXPECT_TRUE(request.value().args.is_object());
    EXPECT_TRUE(request.value().args.empty());
    EXPECT_EQ(request.value().key, "");
  }
}

TEST(DecodeRequest, RefusesMalformedMessages) {
  // Seven characters over the limit, because of the prefix "plugin:".
  const std::string too_long_name = "plugin:" + std::string(kMaxCommandLength, 'a');
  const std::string cases[] = {
      "",
      "not json",
      R"({"cmd":"plugin:app|version")",
      "[]",
      R"("plugin:app|version")",
      R"({"args":{}})",
      R"({"cmd":7})",
      R"({"cmd":""})",
      R"({"cmd":"plugin:app|version\nX"})",
      R"({"cmd":"plugin:app version"})",
      "{\"cmd\":\"" + too_long_name + "\"}",
      R"({"cmd":"plugin:app|version","args":[]})",
      R"({"cmd":"plugin:app|version","args":"label=main"})",
      R"({"cmd":"plugin:app|version","args":{"a":1},})",
      "{\"cmd\":\"plugin:app|version\",\"args\":{\"a\":" + nested(kMaxRequestDepth) + "}}",
  };
  for (const std::string& text : cases) {
    auto request = decode_request(text);
    EXPECT_FALSE(request.ok()) << text;
    if (!request.ok()) {
      EXPECT_TRUE(request.error().starts_with("invalid request: ")) << request.error();
    }
  }
}

TEST(DecodeRequest, CountsNestingOutsideStringsOnly) {
  // The string holds 500 brackets, an escaped quote and a brace. A counter that took the escaped
  // quote for the end of the string would count the brace after it.
  const std::string deep_text = "{\"cmd\":\"x\",\"args\":{\"t\":\"" + std::string(500, '[') + "\\\"{\"}}";
  EXPECT_TRUE(decode_request(deep_text).ok());
  // The message object and args are two levels themselves, so this text is exactly
  // kMaxRequestDepth deep.
  const std::string deepest_allowed = "{\"cmd\":\"x\",\"args\":{\"a\":" + nested(kMaxRequestDepth - 2) + "}}";
  EXPECT_TRUE(decode_request(deepest_allowed).ok());
}

TEST(DecodeRequest, RefusesOversizedMessagesBeforeParsing) {
  const std::string padding(kMaxRequestBytes, ' ');
  EXPECT_FALSE(decode_request(R"({"cmd":"x"})" + padding).ok());
  // Trailing blanks are valid JSON, so size alone decides. The object has 11 bytes, which makes
  // this text 9 bytes shorter than the limit and the one above 11 bytes longer.
  EXPECT_TRUE(decode_request(R"({"cmd":"x"})" + padding.substr(0, kMaxRequestBytes - 20)).ok());
}

}  // namespace
}  // namespace talvora::bridge
