#include "assets/content_type.h"

#include <array>
#include <cstdint>
#include <utility>

namespace talvora::assets {

namespace {

// Bytes as unsigned values; reads past the end give -1 so that a short file
// simply fails to match.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}

  int at(std::size_t i) const { return i < data_.size() ? static_cast<unsigned char>(data_[i]) : -1; }
  bool has(std::size_t offset, std::string_view magic) const {
    return data_.size() >= offset + magic.size() && data_.substr(offset, magic.size()) == magic;
  }
  bool starts_with(std::string_view magic) const { return has(0, magic); }
  std::size_t size() const { return data_.size(); }
  // Multi-byte fields read as 0 when they run past the end.
  std::uint32_t big_endian(std::size_t i, std::size_t width) const {
    if (i + width > data_.size()) return 0;
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) value = value << 8 | byte(i + k);
    return value;
  }
  std::uint32_t little_endian32(std::size_t i) const {
    if (i + 4 > data_.size()) return 0;
    return byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24;
  }
  bool contains_within(std::size_t limit, std::string_view needle) const {
    return data_.substr(0, limit).find(needle) != std::string_view::npos;
  }

 private:
  std::uint32_t byte(std::size_t i) const { return static_cast<unsigned char>(data_[i]); }

  std::string_view data_;
};

using namespace std::string_view_literals;

// Byte-order marks say "this is text" even where the rest would match a
// binary signature (FF FE also has the shape of an MPEG audio frame).
bool starts_with_text_bom(const Bytes& b) {
  return b.starts_with("\xEF\xBB\xBF"sv) || b.starts_with("\xFF\xFE"sv) || b.starts_with("\xFE\xFF"sv);
}

// A bare MPEG audio frame header (no ID3 tag): 11 sync bits, then version,
// layer, bit rate and sample rate fields that are not the reserved values.
bool is_mpeg_audio_frame(const Bytes& b) {
  if (b.size() < 4 || b.at(0) != 0xFF || (b.at(1) & 0xE0) != 0xE0) return false;
  const int version = (b.at(1) >> 3) & 0x3;
  const int layer = (b.at(1) >> 1) & 0x3;
  const int bitrate = (b.at(2) >> 4) & 0xF;
  const int sample_rate = (b.at(2) >> 2) & 0x3;
  const int emphasis = b.at(3) & 0x3;
  return version != 1 && layer != 0 && bitrate != 0xF && sample_rate != 3 && emphasis != 2;
}

bool is_id3_tag(const Bytes& b) {
  // "ID3", then major and minor version bytes, which are never 0xFF.
  return b.starts_with("ID3") && b.at(3) >= 2 && b.at(3) < 0xFF && b.at(4) >= 0 && b.at(4) < 0xFF;
}

// ADTS framing of AAC: the same sync bits as MPEG audio with layer 0.
bool is_adts(const Bytes& b) { return b.at(0) == 0xFF && (b.at(1) & 0xF6) == 0xF0; }

// An sfnt (TrueType/OpenType) header: numTables is followed by searchRange,
// which must be 16 times the largest power of two not above numTables.
bool is_sfnt(const Bytes& b) {
  const std::uint32_t tables = b.big_endian(4, 2);
  if (b.size() < 12 || tables == 0 || tables > 256) return false;
  std::uint32_t power = 1;
  while (power * 2 <= tables) power *= 2;
  return b.big_endian(6, 2) == power * 16;
}

bool is_bmp(const Bytes& b) {
  // "BM", four reserved zero bytes at 6, and a known DIB header size at 14.
  if (!b.starts_with("BM") || b.size() < 18 || b.little_endian32(6) != 0) return false;
  const std::uint32_t header = b.little_endian32(14);
  for (std::uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (header == known) return true;
  }
  return false;
}

bool is_ico(const Bytes& b) { return b.starts_with("\x00\x00\x01\x00"sv) && b.size() >= 6 && (b.at(4) | b.at(5)) != 0; }

bool is_bzip2(const Bytes& b) {
  return b.starts_with("BZh") && b.at(3) >= '1' && b.at(3) <= '9' &&
         (b.has(4, "\x31\x41\x59\x26\x53\x59"sv) || b.has(4, "\x17\x72\x45\x38\x50\x90"sv));
}

// ISO base media files ("ftyp" box first): MP4, M4A, QuickTime, 3GP, AVIF, HEIC.
std::optional<std::string_view> iso_media_type(const Bytes& b) {
  if (!b.has(4, "ftyp") || b.size() < 12) return std::nullopt;
  const std::uint32_t box_size = b.big_endian(0, 4);
  if (box_size < 12 && box_size != 1) return std::nullopt;
  if (b.has(8, "avif") || b.has(8, "avis")) return "image/avif";
  if (b.has(8, "heic") || b.has(8, "heix") || b.has(8, "mif1")) return "image/heic";
  if (b.has(8, "M4A ") || b.has(8, "M4B ")) return "audio/mp4";
  if (b.has(8, "qt  ")) return "video/quicktime";
  if (b.has(8, "3gp")) return "video/3gpp";
  return "video/mp4";
}

struct Signature {
  std::size_t offset;
  std::string_view magic;
  std::string_view type;
};

// Unambiguous magic numbers; checked in order.
constexpr std::array kSignatures{
    Signature{0, "\x89PNG\r\n\x1A\n"sv, "image/png"},
    Signature{0, "\xFF\xD8\xFF"sv, "image/jpeg"},
    Signature{0, "GIF87a"sv, "image/gif"},
    Signature{0, "GIF89a"sv, "image/gif"},
    Signature{0, "\x00\x00\x00\x0CJXL \r\n\x87\n"sv, "image/jxl"},
    Signature{0, "\xFF\x0A"sv, "image/jxl"},
    Signature{0, "II*\x00"sv, "image/tiff"},
    Signature{0, "MM\x00*"sv, "image/tiff"},
    Signature{0, "%PDF-"sv, "application/pdf"},
    Signature{0, "PK\x03\x04"sv, "application/zip"},
    Signature{0, "PK\x05\x06"sv, "application/zip"},
    Signature{0, "PK\x07\x08"sv, "application/zip"},
    Signature{0, "\x1F\x8B\x08"sv, "application/gzip"},
    Signature{0,
              "\xFD"
              "7zXZ\x00"sv,
              "application/x-xz"},
    Signature{0, "7z\xBC\xAF\x27\x1C"sv, "application/x-7z-compressed"},
    Signature{0, "\x28\xB5\x2F\xFD"sv, "application/zstd"},
    Signature{0, "Rar!\x1A\x07"sv, "application/vnd.rar"},
    Signature{257, "ustar"sv, "application/x-tar"},
    Signature{0,
              "\x00"
              "asm"sv,
              "application/wasm"},
    Signature{0, "wOFF"sv, "font/woff"},
    Signature{0, "wOF2"sv, "font/woff2"},
    Signature{0, "OggS\x00"sv, "audio/ogg"},
    Signature{0, "fLaC"sv, "audio/flac"},
    Signature{0, "MThd\x00\x00\x00\x06"sv, "audio/midi"},
};

}  // namespace

std::optional<std::string_view> sniff_content_type(std::string_view data) {
  const Bytes b(data);
  if (starts_with_text_bom(b)) return std::nullopt;

  for (const Signature& s : kSignatures) {
    if (b.has(s.offset, s.magic)) return s.type;
  }
  if (b.starts_with("RIFF") && b.size() >= 12) {
    if (b.has(8, "WEBP")) return "image/webp";
    if (b.has(8, "WAVE")) return "audio/wav";
    if (b.has(8, "AVI ")) return "video/x-msvideo";
  }
  if (b.starts_with("\x1A\x45\xDF\xA3"sv)) {
    // Matroska; WebM declares its doctype in the header's first bytes.
    return b.contains_within(64, "webm") ? "video/webm" : "video/x-matroska";
  }
  if (auto type = iso_media_type(b)) return type;
  if (is_id3_tag(b) || is_mpeg_audio_frame(b)) return "audio/mpeg";
  if (is_adts(b)) return "audio/aac";
  if (b.starts_with("ttcf") && (b.has(4, "\x00\x01\x00\x00"sv) || b.has(4, "\x00\x02\x00\x00"sv))) {
    return "font/collection";
  }
  if ((b.starts_with("\x00\x01\x00\x00"sv) || b.starts_with("OTTO")) && is_sfnt(b)) {
    return b.starts_with("OTTO") ? "font/otf" : "font/ttf";
  }
  if (is_bmp(b)) return "image/bmp";
  if (is_ico(b)) return "image/vnd.microsoft.icon";
  if (is_bzip2(b)) return "application/x-bzip2";
  return std::nullopt;
}

std::string_view content_type_for_extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);

  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {"bin", "application/octet-stream"},
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
  }};
  for (const auto& [name, type] : kTypes) {
    if (extension == name) return type;
  }
  return "text/html";
}

std::string_view choose_content_type(std::string_view path, std::string_view body) {
  if (!path.ends_with(".svg")) {
    if (auto sniffed = sniff_content_type(body)) return *sniffed;
  }
  return content_type_for_extension(path);
}

}  // namespace talvora::assets
