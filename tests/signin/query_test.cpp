/*
 * Checks two steps in reading an HTTP request: request_line cuts the first line out of what was
 * read, and query_parameter looks up one name in the query of such a line. The tests call them
 * separately, with ready-made lines for the second, so a failure points at one step. Empty and
 * cut-short input has to give an ordinary answer from both.
 */
#include "signin/query.h"

#include <gtest/gtest.h>

namespace talvora::signin {
namespace {

// U+FFFD in UTF-8, the character that stands in for a byte that cannot be decoded.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(QueryParameter, ReadsTheRequestTargetsQuery) {
  const struct {
    const char* line;
    const char* name;
    // No value means the name is missing or has no "="; an empty string means "name=" was there.
    // Callers can tell the two apart, so keep them distinct.
    std::optional<std::string> value;
  } rows[] = {
      {"GET /?token=abc HTTP/1.1", "token", "abc"},
      {"GET /?token=a%2Bb+c HTTP/1.1", "token", "a+b c"},
      {"GET /?oauth_error=access_denied HTTP/1.1", "oauth_error", "access_denied"},
      {"GET /?token=&oauth_error=x HTTP/1.1", "token", ""},
      {"GET /?token=&oauth_error=x HTTP/1.1", "oauth_error", "x"},
      {"GET /?oauth_error HTTP/1.1", "oauth_error", std::nullopt},  // no "=": skipped
      {"GET /?oauth_error= HTTP/1.1", "oauth_error", ""},
      {"GET /?a=1&&token=t2&token=t3 HTTP/1.1", "token", "t2"},  // the first one counts
      {"GET /?x=1&token==eq HTTP/1.1", "token", "=eq"},
      {"GET /?Token=upper HTTP/1.1", "token", std::nullopt},      // names are case-sensitive
      {"GET /?%74oken=encoded HTTP/1.1", "token", std::nullopt},  // and not decoded
      {"GET /?tokens=no HTTP/1.1", "token", std::nullopt},
      {"GET /callback?state=1&token=deep HTTP/1.1", "token", "deep"},
      {"GET /?q=a?token=b HTTP/1.1", "token", std::nullopt},  // only the first "?" splits
      {"GET /favicon.ico HTTP/1.1", "token", std::nullopt},
      {"GET", "token", std::nullopt},
      {"", "token", std::nullopt},
      {"   GET   /?token=spaced   HTTP/1.1", "token", "spaced"},
      {"GET\t/?token=tab\tHTTP/1.1", "token", "tab"},
      {"GET /?token=no-version", "token", "no-version"},
      {"GET /?token=%E2%9C%93 HTTP/1.1", "token", "\xE2\x9C\x93"},
  };
  for (const auto& row : rows) {
    // The name is printed too because two rows share the same line.
    EXPECT_EQ(query_parameter(row.line, row.name), row.value) << row.line << " [" << row.name << "]";
  }
}

TEST(RequestLine, FirstLineOfWhatWasReadDecodedLossily) {
  EXPECT_EQ(request_line("GET /?token=a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), "GET /?token=a HTTP/1.1");
  EXPECT_EQ(request_line("GET /?token=a HTTP/1.1\nHost: x\n"), "GET /?token=a HTTP/1.1");
  EXPECT_EQ(request_line("GET /?tok"), "GET /?tok");
  EXPECT_EQ(request_line(""), "");
  EXPECT_EQ(request_line("\r\n"), "");
  // 0xFF cannot occur in UTF-8, so that one byte becomes one kFffd and the text around it stays.
  EXPECT_EQ(request_line("GET /?token=\xFF HTTP/1.1\r\n"), "GET /?token=" + kFffd + " HTTP/1.1");
}

}  // namespace
}  // namespace talvora::signin
