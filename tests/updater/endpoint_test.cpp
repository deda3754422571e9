/*
 * Runs tables of addresses through fill_placeholders and check_transport. The first test compares
 * the filled address as a whole string, so text that must stay as it is counts as much as text
 * that is replaced. The second puts each address through all three transport policies in turn, so
 * a row shows how they differ for the same input.
 */
#include "updater/endpoint.h"

#include <gtest/gtest.h>

namespace talvora::updater {
namespace {

TEST(Endpoint, FillsPlaceholdersPlainAndPercentEncoded) {
  const PlaceholderValues values{"0.1.48", "linux", "x86_64", "bin"};
  const struct {
    const char* url;
    const char* expected;
  } rows[] = {
      {"https://api.example/desktop/update.json", "https://api.example/desktop/update.json"},
      {"https://u.example/{{target}}/{{arch}}/{{current_version}}?kind={{bundle_type}}",
       "https://u.example/linux/x86_64/0.1.48?kind=bin"},
      {"https://u.example/%7B%7Btarget%7D%7D/%7b%7barch%7d%7d", "https://u.example/linux/x86_64"},
      {"https://u.example/{{unknown}}/{{target}", "https://u.example/{{unknown}}/{{target}"},
      {"https://u.example/{{{{target}}}}", "https://u.example/{{linux}}"},
  };
  // Unknown or half-closed placeholders come back unchanged instead of failing. With doubled
  // braces only the inner pair is used up: {{{{target}}}} becomes {{linux}}.
  for (const auto& row : rows) EXPECT_EQ(fill_placeholders(row.url, values), row.expected) << row.url;
}

TEST(Endpoint, OnlyHttpsUnlessADevelopmentBuildAllowsLoopbackHttpAndADevelopmentKeyOnlyLoopback) {
  const struct {
    const char* url;
    bool https_only_allows;
    bool loopback_allows;
    bool development_key_allows;  // this machine only, http or https
  } rows[] = {
      {"https://api.example/desktop/update.json", true, true, false},
      {"https://127.0.0.1:3443/desktop/update.json", true, true, true},
      {"HTTPS://api.example/desktop/update.json", true, true, false},
      {"http://api.example/desktop/update.json", false, false, false},
      {"http://127.0.0.1:3001/desktop/update.json", false, true, true},
      {"http://localhost:3001/desktop/update.json", false, true, true},
      {"http://LOCALHOST:3001/desktop/update.json", false, true, true},
      {"http://[::1]:3001/desktop/update.json", false, true, true},
      {"http://127.0.0.1.example/desktop/update.json", false, false, false},
      {"http://localhost.example/desktop/update.json", false, false, false},
      {"ftp://api.example/update.json", false, false, false},
      {"file:///etc/passwd", false, false, false},
      {"api.example/update.json", false, false, false},
      {"", false, false, false},
  };
  // The host has to match as a whole: 127.0.0.1.example and localhost.example begin like loopback
  // names but are refused under every policy. Scheme and host are compared without regard to case.
  for (const auto& row : rows) {
    EXPECT_EQ(check_transport(row.url, TransportPolicy::HttpsOnly).ok(), row.https_only_allows) << row.url;
    EXPECT_EQ(check_transport(row.url, TransportPolicy::HttpsOrLoopbackHttp).ok(), row.loopback_allows) << row.url;
    EXPECT_EQ(check_transport(row.url, TransportPolicy::LoopbackOnly).ok(), row.development_key_allows) << row.url;
  }
  // The refusal must name HTTPS, so the reader learns which scheme is expected.
  EXPECT_NE(check_transport("http://api.example/", TransportPolicy::HttpsOnly).error().find("HTTPS"),
            std::string::npos);
}

}  // namespace
}  // namespace talvora::updater
