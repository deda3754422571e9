// The packer, the generated index and the .incbin blob, end to end: on a
// fixture with awkward file names and on the UI build linked into the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "assets/embedded/embedded_table.h"
#include "assets/get_asset.h"

// Without extern, a const object at namespace scope would have internal linkage and this line
// would define a new one. The name has to match the generated definition, or linking fails.
extern const talvora::assets::PackedIndex talvora_fixture_assets_index;

namespace talvora::assets {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
  // empty string, not as an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below `dir` by the key it should be stored under.
std::map<std::string, std::string> read_tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      // generic_string() gives forward slashes on every platform, so "assets/a.js" below the
      // directory becomes the key "/assets/a.js".
      files["/" + entry.path().lexically_relative(dir).generic_string()] = read_file(entry.path());
    }
  }
  return files;
}

// Equal sizes plus a hit for each file also rule out extra keys in the table. A failing ASSERT
// leaves just this helper, and the calling test carries on.
void expect_table_holds(const AssetTable& table, const fs::path& dir) {
  const auto files = read_tree(dir);
  // An empty tree would let the loop below pass without comparing anything.
  ASSERT_FALSE(files.empty()) << dir;
  EXPECT_EQ(table.size(), files.size()) << "packed table out of date with " << dir << "; rebuild";
  for (const auto& [key, bytes] : files) {
    const StoredAsset* entry = table.find(key);
    ASSERT_NE(entry, nullptr) << key << " is missing; rebuild after changing " << dir;
    Result<std::string> body = decompress(*entry);
    ASSERT_TRUE(body.ok()) << body.error();
    // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure message.
    EXPECT_TRUE(body.value() == bytes) << key << " differs from the file";
  }
}

TEST(PackedAssets, FixtureRoundTripsWithAwkwardNames) {
  Result<AssetTable> table = AssetTable::from_index(talvora_fixture_assets_index);
  ASSERT_TRUE(table.ok()) << table.error();
  expect_table_holds(table.value(), TALVORA_FIXTURE_DIST_DIR);

  // Spaces, "%" and a non-ASCII letter, requested the way the webview sends
  // them.
  Result<Asset> notes = get_asset(table.value(), "/notas%20100%25%20%C3%A9.txt");
  ASSERT_TRUE(notes.ok()) << notes.error();
  EXPECT_EQ(notes.value().content_type, "text/plain");
  // In the request, %20 stands for a space, %25 for "%" and %C3%A9 for the two UTF-8 bytes of the
  // letter, which gives this file name.
  EXPECT_EQ(notes.value().body, read_file(fs::path(TALVORA_FIXTURE_DIST_DIR) / "notas 100% \xC3\xA9.txt"));

  Result<Asset> empty = get_asset(table.value(), "/empty.json");
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty.value().body, "");
}

TEST(EmbeddedAssets, HoldEveryFileOfTheUiBuild) { expect_table_holds(embedded_table(), TALVORA_DIST_DIR); }

TEST(EmbeddedAssets, ServeThePageAndItsEntryModule) {
  const fs::path dist = TALVORA_DIST_DIR;
  const std::string page = read_file(dist / "index.html");
  std::smatch entry_module;
  // The module's name is read from the page, so the test holds no file name that a new UI build
  // could change. [^>]* keeps the match inside one tag, and the pattern needs type to come before
  // src.
  ASSERT_TRUE(std::regex_search(page, entry_module,
                                std::regex(R"re(<script[^>]*type="module"[^>]*src="(/assets/[^"]+\.js)")re")))
      << "no entry module in " << dist / "index.html";

  for (const char* request : {"/index.html", "/"}) {
    Result<Asset> asset = get_asset(embedded_table(), request);
    ASSERT_TRUE(asset.ok()) << asset.error();
    EXPECT_EQ(asset.value().content_type, "text/html");
    EXPECT_TRUE(asset.value().body == page);
  }

  Result<Asset> module = get_asset(embedded_table(), entry_module[1].str());
  ASSERT_TRUE(module.ok()) << module.error();
  EXPECT_EQ(module.value().content_type, "text/javascript");
  // The leading "/" is cut off because joining a path with an absolute one discards the left side,
  // here the dist folder.
  EXPECT_TRUE(module.value().body == read_file(dist / entry_module[1].str().substr(1)));
}

}  // namespace
}  // namespace talvora::assets
