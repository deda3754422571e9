/*
 * Checks parse_version, compare_versions and to_string together: texts are parsed first, then
 * compared or printed. Invalid texts must yield an error result that mentions "invalid version".
 */
#include "updater/version.h"

#include <gtest/gtest.h>

namespace talvora::updater {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not its size; 7
// becomes 1 - 0 = 1.
int sign_of(int n) { return (n > 0) - (n < 0); }

TEST(Version, OrdersReleasesAndPreReleasesBySemanticVersioning) {
  // Each row: a, b, expected sign of compare(a, b).
  const struct {
    const char* a;
    const char* b;
    int expected;
  } rows[] = {
      {"0.1.49", "0.1.48", 1},
      {"0.1.48", "0.1.48", 0},
      {"v0.1.48", "0.1.48", 0},
      {"0.2.0", "0.1.99", 1},
      {"1.0.0", "0.99.99", 1},
      {"0.1.10", "0.1.9", 1},  // numeric, not text, order
      {"1.0.0-alpha", "1.0.0", -1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},  // numeric identifiers sort first
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta", "1.0.0-beta.2", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-beta.11", "1.0.0-rc.1", -1},
      {"1.0.0-rc.1", "1.0.0", -1},
      {"1.0.0+build.5", "1.0.0+build.9", 0},  // build metadata is ignored
      {"18446744073709551615.0.0", "18446744073709551614.0.0", 1},
      {"1.0.0-99999999999999999999", "1.0.0-9", 1},
  };
  for (const auto& row : rows) {
    // ASSERT stops the test before value() is called on a failed parse. Comparing in both
    // directions also catches an ordering that contradicts itself.
    auto a = parse_version(row.a);
    auto b = parse_version(row.b);
    ASSERT_TRUE(a.ok()) << row.a;
    ASSERT_TRUE(b.ok()) << row.b;
    EXPECT_EQ(sign_of(compare_versions(a.value(), b.value())), row.expected) << row.a << " vs " << row.b;
    EXPECT_EQ(sign_of(compare_versions(b.value(), a.value())), -row.expected) << row.b << " vs " << row.a;
  }
}

TEST(Version, RejectsTextThatIsNotASemanticVersion) {
  // 18446744073709551616 is 2^64, one more than the largest value the ordering test accepts, so it
  // must be refused and not wrap to 0. Leading zeros are refused in numeric pre-release parts too.
  for (const char* text :
       {"", "v", "1", "1.0", "1.0.0.0", "01.0.0", "1.02.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "1.0.0+", "1.0.0+a_b",
        "V1.0.0", "vv1.0.0", " 1.0.0", "1.0.0 ", "1.-1.0", "18446744073709551616.0.0", "1.0.0-é"}) {
    auto parsed = parse_version(text);
    ASSERT_FALSE(parsed.ok()) << "accepted \"" << text << "\"";
    EXPECT_NE(parsed.error().find("invalid version"), std::string::npos);
  }
}

TEST(Version, PrintsTheCanonicalTextWithoutTheLeadingV) {
  // Pre-release and build parts survive printing, although build metadata has no say in the
  // ordering.
  EXPECT_EQ(parse_version("v2.3.4-rc.1+sha.5").value().to_string(), "2.3.4-rc.1+sha.5");
  EXPECT_EQ(parse_version("0.1.48").value().to_string(), "0.1.48");
}

}  // namespace
}  // namespace talvora::updater
