/*
 * Builds update manifests as JSON values and checks what read_release makes of them for a given
 * target and installer kind. The tests cover which platform entry is chosen, the fallback to a
 * top-level address, the optional fields, and the message for each kind of broken document. No
 * network or file is involved, so a failure points at the reading of the manifest itself.
 */
#include "updater/manifest.h"

#include <gtest/gtest.h>

#include "updater/target.h"

namespace talvora::updater {
namespace {

using nlohmann::json;

// Address and signature both contain the name, so a test can tell from the result which entry was
// picked and that the two values came from the same one.
json entry(const std::string& name) { return {{"url", "https://dl.example/" + name}, {"signature", "sig-" + name}}; }

// The key with the kind is tried first, then the target alone. For windows-x86_64 with the NSIS
// kind that means windows-x86_64-nsis, then windows-x86_64. An entry of another kind is never a
// substitute: with only windows-x86_64-msi present the lookup fails. The architecture has to match
// too, so linux-aarch64 passes over linux-x86_64.
TEST(PlatformEntry, PrefersTheInstallerKindThenTheBareTarget) {
  const struct {
    Os os;
    Arch arch;
    const char* kind;
    std::vector<std::string> keys_present;
    const char* chosen;  // nullptr: no entry
  } rows[] = {
      {Os::Windows,
       Arch::X86_64,
       kInstallerNsis,
       {"windows-x86_64-nsis", "windows-x86_64-msi", "windows-x86_64"},
       "windows-x86_64-nsis"},
      {Os::Windows,
       Arch::X86_64,
       kInstallerMsi,
       {"windows-x86_64-nsis", "windows-x86_64-msi", "windows-x86_64"},
       "windows-x86_64-msi"},
      {Os::Windows, Arch::X86_64, kInstallerNsis, {"windows-x86_64-msi", "windows-x86_64"}, "windows-x86_64"},
      {Os::Windows, Arch::X86_64, kInstallerNsis, {"windows-x86_64"}, "windows-x86_64"},
      {Os::Windows, Arch::X86_64, kInstallerNsis, {"windows-x86_64-msi"}, nullptr},
      {Os::Windows, Arch::X86, kInstallerNsis, {"windows-x86_64-nsis", "windows-x86-nsis"}, "windows-x86-nsis"},
      {Os::Windows, Arch::Aarch64, kInstallerMsi, {"windows-x86_64"}, nullptr},
      {Os::Linux, Arch::X86_64, kInstallerBinary, {"linux-x86_64-bin", "linux-x86_64"}, "linux-x86_64-bin"},
      {Os::Linux, Arch::X86_64, kInstallerBinary, {"linux-x86_64", "windows-x86_64-nsis"}, "linux-x86_64"},
      {Os::Linux, Arch::X86_64, kInstallerBinary, {"linux-x86_64-appimage", "windows-x86_64"}, nullptr},
      {Os::Linux, Arch::Aarch64, kInstallerBinary, {"linux-x86_64", "linux-aarch64"}, "linux-aarch64"},
      {Os::Darwin, Arch::Aarch64, "app", {"darwin-aarch64-app"}, "darwin-aarch64-app"},
  };
  for (const auto& row : rows) {
    json manifest = {{"version", "1.0.0"}, {"platforms", json::object()}};
    // Each entry is named after its own key, which lets the expected address be built from the
    // chosen key below.
    for (const std::string& key : row.keys_present) manifest["platforms"][key] = entry(key);
    const std::string target = target_name(row.os, row.arch);
    auto release = read_release(manifest, target, row.kind);
    if (row.chosen) {
      ASSERT_TRUE(release.ok()) << target << "/" << row.kind << ": " << release.error();
      EXPECT_EQ(release.value().entry.url, std::string("https://dl.example/") + row.chosen);
      EXPECT_EQ(release.value().entry.signature, std::string("sig-") + row.chosen);
    } else {
      ASSERT_FALSE(release.ok()) << target << "/" << row.kind;
      // The error names both keys that were tried.
      EXPECT_NE(release.error().find("\"" + target + "-" + row.kind + "\""), std::string::npos) << release.error();
      // The closing quote is part of the search, so the longer key, such as "linux-x86_64-bin",
      // cannot satisfy this check for "linux-x86_64".
      EXPECT_NE(release.error().find("\"" + target + "\""), std::string::npos) << release.error();
    }
  }
}

// Without a platforms object neither target nor kind narrows the choice, so even a Linux target
// asked for with the nsis kind gets the shared address.
TEST(PlatformEntry, TopLevelAddressAppliesToEveryBuildWithoutPlatforms) {
  const json manifest = {{"version", "1.0.0"}, {"url", "https://dl.example/any"}, {"signature", "sig"}};
  for (const char* target : {"linux-x86_64", "windows-x86_64"}) {
    auto release = read_release(manifest, target, "nsis");
    ASSERT_TRUE(release.ok()) << release.error();
    EXPECT_EQ(release.value().entry.url, "https://dl.example/any");
  }
}

TEST(Manifest, KeepsNotesDateAndTheRawDocument) {
  const json manifest = {{"version", "v0.2.0"},
                         {"notes", "Correções"},
                         {"pub_date", "2025-11-03T14:05:00Z"},
                         {"platforms", {{"linux-x86_64", entry("a")}}},
                         {"extra", 7}};
  auto release = read_release(manifest, "linux-x86_64", "bin");
  ASSERT_TRUE(release.ok()) << release.error();
  // The parsed version drops the leading v of the manifest.
  EXPECT_EQ(release.value().version.to_string(), "0.2.0");
  EXPECT_EQ(release.value().notes, "Correções");
  EXPECT_EQ(release.value().pub_date, "2025-11-03T14:05:00Z");
  // The raw copy keeps what the parsed fields lose: the v in the version and the unknown field
  // "extra", which is accepted and not reported.
  EXPECT_EQ(release.value().raw, manifest);

  // A null value counts as absent, just like a field that is left out. Both end as an empty
  // optional, not as an empty string.
  auto bare = read_release({{"version", "0.2.0"}, {"notes", nullptr}, {"platforms", {{"linux-x86_64", entry("a")}}}},
                           "linux-x86_64", "bin");
  ASSERT_TRUE(bare.ok()) << bare.error();
  EXPECT_FALSE(bare.value().notes.has_value());
  EXPECT_FALSE(bare.value().pub_date.has_value());
}

// Rows differ from a readable manifest in one respect, so the expected part of the message can be
// tied to that fault. Wrong types are refused and not converted, as with the number 2 for a
// version or a Unix time for pub_date. An empty signature is treated like a missing one, and the
// top-level form needs its signature just as a platform entry does.
TEST(Manifest, RejectsBrokenDocumentsWithAMessageNamingTheFault) {
  // A valid entry for the target asked for below, so rows that use it can fail only on their other
  // fields.
  const json good_platforms = {{"linux-x86_64", entry("a")}};
  const struct {
    json manifest;
    const char* message_part;
  } rows[] = {
      {json::array(), "not an object"},
      {{{"platforms", good_platforms}}, "`version`"},
      {{{"version", 2}, {"platforms", good_platforms}}, "`version`"},
      {{{"version", "latest"}, {"platforms", good_platforms}}, "invalid version"},
      {{{"version", "1.0.0"}, {"pub_date", "yesterday"}, {"platforms", good_platforms}}, "`pub_date`"},
      {{{"version", "1.0.0"}, {"pub_date", 1700000000}, {"platforms", good_platforms}}, "`pub_date`"},
      {{{"version", "1.0.0"}, {"notes", json::array()}, {"platforms", good_platforms}}, "`notes`"},
      {{{"version", "1.0.0"}, {"platforms", "linux"}}, "`platforms`"},
      {{{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", "https://x"}}}}, "not an object"},
      {{{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", {{"signature", "s"}}}}}}, "`url`"},
      {{{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", {{"url", "https://x"}}}}}}, "`signature`"},
      {{{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", {{"url", "https://x"}, {"signature", ""}}}}}},
       "`signature`"},
      {{{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", {{"url", "https://x"}, {"signature", 5}}}}}},
       "`signature`"},
      {{{"version", "1.0.0"}, {"url", "https://x"}}, "`signature`"},
  };
  for (const auto& row : rows) {
    auto release = read_release(row.manifest, "linux-x86_64", "bin");
    // The whole document is printed because the rows have no names of their own.
    ASSERT_FALSE(release.ok()) << row.manifest.dump();
    EXPECT_NE(release.error().find(row.message_part), std::string::npos)
        << row.manifest.dump() << " -> " << release.error();
  }
}

}  // namespace
}  // namespace talvora::updater
