/*
 * Checks how a content type is chosen from an asset's path and its bytes. The lookup by extension
 * is covered first, with text/html as its fallback, then the sniffer, which looks at leading bytes
 * and returns an empty optional when it recognises nothing. The last test feeds the combined
 * choice with names and bytes that contradict each other, to show which of the two wins.
 */
#include "assets/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace talvora::assets {
namespace {

using namespace std::string_literals;

// The input is a path in one test and the start of a file in another. It is a std::string because
// file bytes contain zeros, and the length has to survive them.
struct TypeCase {
  std::string input;
  std::string expected;
};

TEST(ContentType, ExtensionTable) {
  const TypeCase cases[] = {
      {"/a.bin", "application/octet-stream"},
      {"/a.css", "text/css"},
      {"/a.less", "text/css"},
      {"/a.sass", "text/css"},
      {"/a.styl", "text/css"},
      {"/a.csv", "text/csv"},
      {"/index.html", "text/html"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/assets/index-BDZe-42x.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},
      {"/a.json", "application/json"},
      {"/a.jsonld", "application/ld+json"},
      {"/a.mp4", "video/mp4"},
      {"/a.rtf", "application/rtf"},
      {"/icons/inbox.svg", "image/svg+xml"},
      {"/a.txt", "text/plain"},
      // Anything else is the page's own type.
      {"/a.png", "text/html"},
      {"/a.mp3", "text/html"},
      {"/LICENSE", "text/html"},     // no "." at all
      {"/v1.2/notes", "text/html"},  // the last "." is in a folder name
      {"/a.", "text/html"},
      {"", "text/html"},
  };
  for (const TypeCase& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so one run reports the other wrong rows too.
    EXPECT_EQ(content_type_for_extension(c.input), c.expected) << "path: " << c.input;
  }
}

// Leading bytes of real files of each format, padded where a check reads on.
TEST(ContentType, RecognisesBinaryFormatsByTheirFirstBytes) {
  // The bitmap row has 18 bytes of its own and the empty archive 4; the padding brings them to 50
  // and 36, enough for a check that reads further into the header.
  const std::string pad(32, '\0');
  // The s suffix keeps the embedded zeros: as a plain C string the icon row, which starts with a
  // zero, would be empty. The "ftyp" rows are split in two because "f" is a hex digit and would be
  // read as part of the escape before it.
  const TypeCase cases[] = {
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png"},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, "image/jpeg"},
      {"GIF89a\x01\0\x01\0"s, "image/gif"},
      {"RIFF\x24\x10\0\0WEBPVP8 "s, "image/webp"},
      {"BM\x36\x10\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s + pad, "image/bmp"},
      {"\0\0\1\0\1\0\x10\x10"s, "image/vnd.microsoft.icon"},
      {"\0\0\0\x1C"
       "ftypavif\0\0\0\0"s,
       "image/avif"},
      {"ID3\x04\0\0\0\0\x10\x21TIT2"s, "audio/mpeg"},  // MP3 with an ID3 tag
      {"\xFF\xFB\x90\x64\0\0\0"s, "audio/mpeg"},       // MP3 frame, MPEG-1 layer III
      {"\xFF\xF3\x48\xC4\0"s, "audio/mpeg"},           // MPEG-2 layer III
      {"\xFF\xF1\x50\x80\x02\x1F\xFC"s, "audio/aac"},
      {"OggS\0\x02\0\0"s, "audio/ogg"},
      {"RIFF\x24\x10\0\0WAVEfmt "s, "audio/wav"},
      {"fLaC\0\0\0\x22"s, "audio/flac"},
      {"\0\0\0\x20"
       "ftypisom\0\0\x02\0"s,
       "video/mp4"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm"s, "video/webm"},
      {"PK\x03\x04\x14\0\0\0\x08\0"s, "application/zip"},
      {"PK\x05\x06"s + pad, "application/zip"},  // empty archive
      {"\x1F\x8B\x08\0\0\0\0\0"s, "application/gzip"},
      {"%PDF-1.7\n"s, "application/pdf"},
      {"\0asm\x01\0\0\0"s, "application/wasm"},
      {"wOFF\0\x01\0\0"s, "font/woff"},
      {"wOF2\0\x01\0\0"s, "font/woff2"},
      {"\0\x01\0\0\0\x0A\0\x80\0\x03\0\x20"s, "font/ttf"},
      {"OTTO\0\x0A\0\x80\0\x03\0\x20"s, "font/otf"},
  };
  for (const TypeCase& c : cases) {
    const auto type = sniff_content_type(c.input);
    // This has to be an ASSERT, since the next line dereferences the optional and that is
    // undefined when it is empty.
    ASSERT_TRUE(type.has_value()) << "expected " << c.expected;
    EXPECT_EQ(*type, c.expected);
  }
}

TEST(ContentType, LeavesTextAndLookalikesUnrecognised) {
  // A false match here would label text as a binary format. The UTF-16 row shows how close it
  // gets: an MPEG frame starts with eleven set bits, and FF followed by FE has them.
  const std::string not_binary[] = {
      ""s,
      "<!doctype html><html lang=\"pt-BR\">"s,
      "import{a as b}from\"./x.js\";"s,
      "{\"name\":\"talvora\"}"s,
      "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"s,
      "\xEF\xBB\xBF<svg/>"s,              // UTF-8 byte-order mark
      "\xFF\xFE<\0s\0v\0g\0"s,            // UTF-16 mark, shaped like an MPEG frame
      "BMW motorcycles and other text"s,  // "BM" without a bitmap header
      "OTTO von Bismarck, a text file"s,  // "OTTO" without a font header
      "ID3"s,                             // tag cut short
      "\xFF\xFB"s,                        // frame header cut short
      "\xFF\xFF\xFF\xFF"s,                // reserved frame fields
      "RIFF\0\0\0\0"s,
  };
  for (const std::string& data : not_binary) {
    EXPECT_FALSE(sniff_content_type(data).has_value()) << "data: " << data;
  }
}

TEST(ContentType, SniffingComesFirstExceptForSvg) {
  const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
  const std::string zip = "PK\x03\x04\x14\0\0\0\x08\0"s;
  // By extension alone these three would be text/html, text/html and application/json; the
  // recognised bytes override the name.
  EXPECT_EQ(choose_content_type("/talvora.mcpb", zip), "application/zip");
  EXPECT_EQ(choose_content_type("/lp/shots/board.png", png), "image/png");
  EXPECT_EQ(choose_content_type("/data.json", zip), "application/zip");
  // For ".svg" the name wins even over valid PNG bytes.
  EXPECT_EQ(choose_content_type("/icons/bitmap.svg", png), "image/svg+xml");
  EXPECT_EQ(choose_content_type("/icons/inbox.svg", "<svg/>"), "image/svg+xml");
  // The script matches no signature, so the extension decides.
  EXPECT_EQ(choose_content_type("/assets/a.js", "export {};"), "text/javascript");
}

}  // namespace
}  // namespace talvora::assets
