// Any request path: no crash, a decoded path is always valid UTF-8, and every
// answer is a file of the table, the one the lookup order picks.
#include <brotli/encode.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/content_type.h"
#include "assets/get_asset.h"
#include "assets/request_path.h"
#include "common/percent_decode.h"

namespace {

using talvora::assets::AssetTable;
using talvora::assets::OwnedAsset;
using namespace std::string_literals;

// Present in the table but absent from the plain map, so any lookup that stops at it must end in
// an error.
constexpr std::string_view kCorruptKey = "/broken.bin";

// Allocates the worst-case size, then trims to what the encoder wrote; size carries the capacity
// in and the length out.
std::string compress(std::string_view bytes) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    std::abort();
  }
  out.resize(size);
  return out;
}

// Well-formed UTF-8, checked by decoding code points (independently of the
// byte-range table the decoder uses).
bool is_valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray continuation
    // byte such as 0x80 matches no pattern and gives 0, which is rejected.
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) return false;
    // Drops the length bits from the lead: for 2 bytes the mask is 0x7F >> 2 = 0x1F. C3 A9 then
    // yields 3, and 3 << 6 | 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if (c >> 6 != 0x2) return false;
      code = code << 6 | (c & 0x3F);
    }
    constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
    // below the 0x80 minimum for two bytes.
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

struct Fixture {
  std::map<std::string, std::string> files;  // the oracle the table must agree with
  AssetTable table;
};

// Builds the map and the table from the same bodies, so they differ only by the corrupt entry. The
// keys include non-ASCII names, a bare percent sign, "/" and a name that is only an extension. The
// s suffix on binary bodies keeps their embedded zero bytes.
Fixture make_fixture() {
  Fixture f;
  f.files = {
      {"/index.html", "<!doctype html><title>Talvora</title>"},
      {"/assets/index-BDZe-42x.js", "import './board.js';"},
      {"/icons/inbox.svg", "<svg/>"},
      {"/docs/index.html", "<p>docs</p>"},
      {"/about.html", "<p>sobre</p>"},
      {"/sfx/chat.mp3", "ID3\x04\0\0\0\0\0\0"s},
      {"/talvora.mcpb", "PK\x03\x04\x14\0\0\0\0\0"s},
      {"/caf\xC3\xA9.txt", "cafe"},
      {"/caf\xEF\xBF\xBD.txt", "replaced"},
      {"/100%.txt", "percent"},
      {"/", "slash"},
      {"/a/.html", "dot html"},
  };
  std::vector<OwnedAsset> entries;
  for (const auto& [key, body] : f.files) entries.push_back({key, compress(body), body.size()});
  entries.push_back({std::string(kCorruptKey), "\x1B\x7F not brotli"s, 32});
  auto table = AssetTable::from_entries(std::move(entries));
  if (!table) std::abort();
  f.table = std::move(table).value();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and shared by later ones, so compression is not repeated for each
  // run.
  static const Fixture fixture = make_fixture();
  const std::string_view path(reinterpret_cast<const char*>(data), size);

  const std::string decoded = talvora::percent_decode(path);
  if (!is_valid_utf8(decoded)) std::abort();

  // The answer the lookup order gives, found in the plain map.
  std::string expected_key;
  // Walks the candidates in order and stops at the first one the table holds. The corrupt key
  // counts as a hit: falling through to a later candidate would hide the error get_asset has to
  // report. With no hit, expected_key stays empty.
  for (const std::string& key : talvora::assets::lookup_keys(talvora::assets::normalize_request_path(path))) {
    if (fixture.files.count(key) != 0 || key == kCorruptKey) {
      expected_key = key;
      break;
    }
  }

  const auto asset = talvora::assets::get_asset(fixture.table, path);
  if (!asset.ok()) {
    // An empty expected_key aborts here too, so a path that matches nothing is not an accepted
    // failure.
    if (expected_key != kCorruptKey) std::abort();  // only the corrupt entry may fail
    return 0;
  }
  // Also catches success where failure was due: the corrupt key is not in the map, so serving it
  // aborts.
  const auto served = fixture.files.find(expected_key);
  if (served == fixture.files.end() || asset.value().body != served->second) std::abort();
  // The type must follow the key that was found, which can differ from the path requested.
  if (asset.value().content_type != talvora::assets::choose_content_type(expected_key, served->second)) {
    std::abort();
  }
  return 0;
}
