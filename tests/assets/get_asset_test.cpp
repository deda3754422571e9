#include "assets/get_asset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "test_support.h"

namespace talvora::assets {
namespace {

using namespace std::string_literals;
using testing::packed;
using testing::table_of;

const std::string kPng = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10"s;

// Large enough to span many Brotli blocks: the whole body must come back.
std::string zip_archive() {
  std::string zip = "PK\x03\x04\x14\0\0\0\0\0"s;
  for (int i = 0; zip.size() < 300'000; ++i) zip += std::to_string(i * 7919 % 104729);
  return zip;
}

// A small shipped table: the page, an entry module, icons, sounds, images,
// the extension bundle, and files that are only reachable by the fallbacks.
const std::map<std::string, std::string>& files() {
  static const std::map<std::string, std::string> files = {
      {"/index.html", "<!doctype html><html lang=\"pt-BR\"><title>Talvora</title>"},
      {"/assets/index-BDZe-42x.js", "import{a}from\"./board-x.js\";a();"},
      {"/assets/index-BKzJan6H.css", ":root{color-scheme:light dark}"},
      {"/icons/inbox.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0\"/></svg>"},
      {"/icons/bitmap.svg", kPng},
      {"/sfx/chat.mp3", "ID3\x04\0\0\0\0\0\x0ATIT2\0\0\0\x05\0\0\0chat"s},
      {"/sfx/hand.mp3", "\xFF\xFB\x90\x64\0\0\0\0\0\0\0\0"s},
      {"/lp/shots/board.png", kPng},
      {"/email/bg.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s},
      {"/talvora.mcpb", zip_archive()},
      {"/sw.js", "self.addEventListener(\"fetch\",()=>{});"},
      {"/about.html", "<p>sobre</p>"},
      {"/docs/index.html", "<p>docs</p>"},
      {"/caf\xC3\xA9.txt", "acentuado"},
      {"/caf\xEF\xBF\xBD.txt", "substituído"},
      {"/100%.txt", "cem por cento"},
      {"/empty.json", ""},
  };
  return files;
}

AssetTable shipped_table() { return table_of({files().begin(), files().end()}); }

struct Case {
  std::string request;
  std::string served_key;
  std::string content_type;
};

TEST(GetAsset, ResolvesPathsAndChoosesContentTypes) {
  const AssetTable table = shipped_table();
  const Case cases[] = {
      // The origin's root and the web UI's own routes load the page.
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/index.html", "/index.html", "text/html"},
      {"/board", "/index.html", "text/html"},
      {"/board/", "/index.html", "text/html"},
      {"/reports/generated", "/index.html", "text/html"},
      // Files, with ".html" and a folder's "index.html" tried before the page.
      {"/about", "/about.html", "text/html"},
      {"/docs", "/docs/index.html", "text/html"},
      {"/docs/", "/docs/index.html", "text/html"},
      {"/assets/index-BDZe-42x.js", "/assets/index-BDZe-42x.js", "text/javascript"},
      {"/assets/index-BKzJan6H.css", "/assets/index-BKzJan6H.css", "text/css"},
      {"/sw.js", "/sw.js", "text/javascript"},
      {"/empty.json", "/empty.json", "application/json"},
      // A mistyped file name gets the page, labelled as what it is.
      {"/assets/index-BDZe-42y.js", "/index.html", "text/html"},
      {"/icons/inbx.svg", "/index.html", "text/html"},
      // Percent-encoded characters find the file with the plain character.
      {"/assets/%69ndex-BDZe-42x.js", "/assets/index-BDZe-42x.js", "text/javascript"},
      {"/assets/index-BDZe-42x%2Ejs", "/assets/index-BDZe-42x.js", "text/javascript"},
      {"/caf%C3%A9.txt", "/caf\xC3\xA9.txt", "text/plain"},
      {"/100%.txt", "/100%.txt", "text/plain"},
      {"/100%25.txt", "/100%.txt", "text/plain"},
      // Invalid UTF-8 is replaced, not rejected.
      {"/caf%E9.txt", "/caf\xEF\xBF\xBD.txt", "text/plain"},
      {"/%FF%FE", "/index.html", "text/html"},
      // Binary files by their bytes, SVG by its name.
      {"/icons/inbox.svg", "/icons/inbox.svg", "image/svg+xml"},
      {"/icons/bitmap.svg", "/icons/bitmap.svg", "image/svg+xml"},
      {"/talvora.mcpb", "/talvora.mcpb", "application/zip"},
      {"/sfx/chat.mp3", "/sfx/chat.mp3", "audio/mpeg"},
      {"/sfx/hand.mp3", "/sfx/hand.mp3", "audio/mpeg"},
      {"/lp/shots/board.png", "/lp/shots/board.png", "image/png"},
      {"/email/bg.jpg", "/email/bg.jpg", "image/jpeg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("request: \"" + c.request + "\"");
    Result<Asset> asset = get_asset(table, c.request);
    ASSERT_TRUE(asset.ok()) << asset.error();
    EXPECT_EQ(asset.value().body, files().at(c.served_key));
    EXPECT_EQ(asset.value().content_type, c.content_type);
  }
}

TEST(GetAsset, ServesTheWholeUncompressedBundle) {
  Result<Asset> asset = get_asset(shipped_table(), "/talvora.mcpb");
  ASSERT_TRUE(asset.ok()) << asset.error();
  EXPECT_EQ(asset.value().body.size(), files().at("/talvora.mcpb").size());
}

TEST(GetAsset, CorruptEntryFailsOnlyItsOwnRequest) {
  std::vector<OwnedAsset> entries = {packed("/index.html", "<html>"), packed("/ok.js", "ok();")};
  entries.push_back(OwnedAsset{"/garbage.js", "\x1B\xFF\x00 not brotli"s, 64});
  OwnedAsset too_long = packed("/too-long.js", "twelve bytes");
  too_long.size += 1;  // stream ends before the recorded size
  entries.push_back(std::move(too_long));
  OwnedAsset too_short = packed("/too-short.js", "twelve bytes");
  too_short.size -= 1;  // stream needs more room than recorded
  entries.push_back(std::move(too_short));
  OwnedAsset huge = packed("/huge.js", "x");
  huge.size = std::uint64_t{1} << 62;  // a damaged size must not become an allocation
  entries.push_back(std::move(huge));
  Result<AssetTable> table = AssetTable::from_entries(std::move(entries));
  ASSERT_TRUE(table.ok());

  for (const char* broken : {"/garbage.js", "/too-long.js", "/too-short.js", "/huge.js"}) {
    Result<Asset> asset = get_asset(table.value(), broken);
    ASSERT_FALSE(asset.ok()) << broken;
    EXPECT_NE(asset.error().find(broken), std::string::npos) << asset.error();
  }
  Result<Asset> after = get_asset(table.value(), "/ok.js");
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after.value().body, "ok();");
}

TEST(GetAsset, WithoutThePageUnknownPathsAreNotFound) {
  const AssetTable table = table_of({{"/app.js", "run();"}});
  for (const char* path : {"/", "/board", "/index.html", "/app"}) {
    Result<Asset> asset = get_asset(table, path);
    ASSERT_FALSE(asset.ok()) << path;
    EXPECT_NE(asset.error().find("not found"), std::string::npos);
  }
  EXPECT_TRUE(get_asset(table, "/app.js").ok());
  EXPECT_FALSE(get_asset(AssetTable(), "/").ok());
}

}  // namespace
}  // namespace talvora::assets
