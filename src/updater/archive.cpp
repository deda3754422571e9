/*
 * Reduces an update payload held in memory to the bytes of one ELF program. The leading bytes
 * choose the path: an ELF file is returned as it is, a ZIP is read through its directory, and a
 * gzip is inflated and then read as tar. Both archive readers produce a list of regular files,
 * from which one program is picked by name or, failing that, as the sole ELF member. Declared
 * sizes and offsets are compared with the input before the data they describe is read, and the
 * caller's byte limit bounds what is unpacked. Damaged, unsupported or ambiguous archives end in
 * an error, with no partial result.
 */
#include "updater/archive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace talvora::updater {
namespace {

constexpr const char* kInvalidFormat = "invalid updater binary format";

bool starts_with_bytes(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  // The size test must come first, because std::equal reads as many bytes as the signature has.
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool is_elf(std::span<const std::uint8_t> bytes) { return starts_with_bytes(bytes, {0x7f, 'E', 'L', 'F'}); }

// Little-endian fields of the ZIP format.
std::uint32_t le(std::span<const std::uint8_t> bytes, std::size_t offset, int width) {
  // Builds the value from the highest byte down, so 50 4b 05 06 becomes 0x06054b50. There is no
  // range check here: callers must know that `offset + width` lies inside `bytes`.
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

Error corrupt(const char* what) { return make_error(std::string("the update archive is damaged: ") + what); }
Error too_large(std::uint64_t max) {
  return make_error("the update archive expands beyond the allowed " + std::to_string(max) + " bytes");
}

// Raw deflate (ZIP) or gzip, into at most `max` bytes.
Result<Bytes> inflate_bounded(std::span<const std::uint8_t> in, int window_bits, std::uint64_t max, bool multi_member) {
  // Zeroed allocator fields make zlib use its own allocator.
  z_stream stream{};
  if (inflateInit2(&stream, window_bits) != Z_OK) return make_error("could not start decompression");
  // Frees zlib's state on each return below, early errors included.
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};

  Bytes out;
  std::uint8_t buffer[64 * 1024];
  std::size_t consumed = 0;
  while (true) {
    // zlib counts available input in a 32-bit uInt, so larger input is fed in pieces of at most 1
    // GiB.
    const std::size_t chunk = std::min<std::size_t>(in.size() - consumed, 1u << 30);
    stream.next_in = const_cast<Bytef*>(in.data() + consumed);
    stream.avail_in = static_cast<uInt>(chunk);
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    const int rc = inflate(&stream, Z_NO_FLUSH);
    // `avail_in` now holds what zlib left unread, so the next round resumes at the first unused
    // byte.
    consumed += chunk - stream.avail_in;
    const std::size_t produced = sizeof buffer - stream.avail_out;
    // `out` never grows past `max`, so this subtraction cannot wrap. Testing before the append
    // means that at most one buffer of excess output is ever produced.
    if (produced > max - out.size()) return too_large(max);
    out.insert(out.end(), buffer, buffer + produced);
    if (rc == Z_STREAM_END) {
      // gzip allows several members one after another.
      if (multi_member && consumed < in.size() && starts_with_bytes(in.subspan(consumed), {0x1f, 0x8b})) {
        // The reset keeps the window settings and does not touch `out`, so the members' outputs
        // are joined and share one limit. Trailing bytes without a gzip signature are ignored.
        inflateReset(&stream);
        continue;
      }
      return out;
    }
    // Cut-off input returns Z_OK until it is used up; the next round can make no progress and
    // gives Z_BUF_ERROR with nothing left to feed. Without this test the loop would never end.
    if (rc == Z_BUF_ERROR && stream.avail_in == 0 && consumed == in.size())
      return corrupt("compressed data ends early");
    if (rc != Z_OK && rc != Z_BUF_ERROR) return corrupt("compressed data is invalid");
  }
}

// --- ZIP ---------------------------------------------------------------

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;

// The end record is 22 bytes plus a comment of up to 65535, so only that much of the tail is
// searched, from the back. A match must also have a comment length that reaches exactly to the end
// of the file, which rejects most chance signatures. In a 100-byte file the first position tried
// is 78, which fits an empty comment.
std::optional<std::size_t> find_end_of_directory(std::span<const std::uint8_t> zip) {
  if (zip.size() < 22) return std::nullopt;
  const std::size_t lowest = zip.size() >= 22 + 0xffff ? zip.size() - 22 - 0xffff : 0;
  for (std::size_t pos = zip.size() - 22 + 1; pos-- > lowest;) {
    if (le(zip, pos, 4) == kEndOfDirectory && pos + 22 + le(zip, pos + 20, 2) == zip.size()) return pos;
  }
  return std::nullopt;
}

// The upper byte of the version field names the system that made the entry; on Unix the upper half
// of the attributes holds the file mode. A symbolic link with mode 0120777 masks to 0120000 and is
// reported, while a mode without type bits passes as a regular file.
bool is_unix_link_or_special(std::uint32_t version_made_by, std::uint32_t external_attributes) {
  constexpr std::uint32_t kUnix = 3;
  if ((version_made_by >> 8) != kUnix) return false;
  const std::uint32_t type = (external_attributes >> 16) & 0170000;
  return type != 0 && type != 0100000;  // 0100000: regular file
}

}  // namespace

PayloadFormat detect_payload_format(std::span<const std::uint8_t> bytes) {
  if (is_elf(bytes)) return PayloadFormat::Elf;
  if (starts_with_bytes(bytes, {'M', 'Z'})) return PayloadFormat::WindowsExecutable;
  if (starts_with_bytes(bytes, {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1})) return PayloadFormat::MsiPackage;
  if (starts_with_bytes(bytes, {'P', 'K', 0x03, 0x04})) return PayloadFormat::Zip;
  if (starts_with_bytes(bytes, {0x1f, 0x8b})) return PayloadFormat::Gzip;
  return PayloadFormat::Unknown;
}

// Walks the central directory and takes sizes, checksum and method from there, not from the local
// headers. Folders, links and entries without a name are skipped before their data is looked at.
// Duplicate names are kept, and `total` never exceeds `max_total`.
Result<std::vector<ArchiveMember>> read_zip(std::span<const std::uint8_t> zip, std::uint64_t max_total) {
  const std::optional<std::size_t> end = find_end_of_directory(zip);
  if (!end) return corrupt("no ZIP directory");
  const std::uint32_t disk = le(zip, *end + 4, 2);
  const std::uint32_t directory_disk = le(zip, *end + 6, 2);
  const std::uint32_t count = le(zip, *end + 10, 2);
  const std::uint32_t directory_size = le(zip, *end + 12, 4);
  const std::uint32_t directory_offset = le(zip, *end + 16, 4);
  if (disk != 0 || directory_disk != 0) return make_error("multi-part ZIP archives are not supported");
  if (count == 0xffff || directory_size == 0xffffffff || directory_offset == 0xffffffff) {
    return make_error("ZIP64 archives are not supported");
  }
  // The sum is done in 64 bits, since in 32 bits 0xfffffff0 + 0x20 would wrap to 0x10 and pass.
  if (std::uint64_t{directory_offset} + directory_size > *end) return corrupt("ZIP directory out of range");

  std::vector<ArchiveMember> members;
  std::uint64_t total = 0;
  std::size_t pos = directory_offset;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The previous entry's extra and comment lengths were added to `pos` without a check; if they
    // led outside the directory, it is caught here before any field is read.
    if (pos + 46 > *end || le(zip, pos, 4) != kDirectoryEntry) return corrupt("bad ZIP directory entry");
    const std::uint32_t made_by = le(zip, pos + 4, 2);
    const std::uint32_t flags = le(zip, pos + 8, 2);
    const std::uint32_t method = le(zip, pos + 10, 2);
    const std::uint32_t crc = le(zip, pos + 16, 4);
    const std::uint32_t compressed_size = le(zip, pos + 20, 4);
    const std::uint32_t size = le(zip, pos + 24, 4);
    const std::uint32_t name_length = le(zip, pos + 28, 2);
    const std::uint32_t extra_length = le(zip, pos + 30, 2);
    const std::uint32_t comment_length = le(zip, pos + 32, 2);
    const std::uint32_t external_attributes = le(zip, pos + 38, 4);
    const std::uint32_t local_offset = le(zip, pos + 42, 4);
    if (pos + 46 + name_length > *end) return corrupt("ZIP entry name out of range");
    std::string path(reinterpret_cast<const char*>(zip.data() + pos + 46), name_length);
    pos += 46 + name_length + extra_length + comment_length;

    if (path.empty() || path.back() == '/' || is_unix_link_or_special(made_by, external_attributes)) continue;
    if (flags & 1) return make_error("encrypted ZIP archives are not supported");
    if (compressed_size == 0xffffffff || size == 0xffffffff) return make_error("ZIP64 archives are not supported");
    // The declared size is charged before unpacking, and the size check after unpacking holds the
    // entry to it.
    if (size > max_total - total) return too_large(max_total);

    if (std::uint64_t{local_offset} + 30 > zip.size() || le(zip, local_offset, 4) != kLocalHeader) {
      return corrupt("bad ZIP local header");
    }
    // The name and extra lengths are read again from the local header because its extra field may
    // differ from the directory's. With a header at 0, a 7-byte name and no extra field, the data
    // starts at 37.
    const std::uint64_t data_start =
        std::uint64_t{local_offset} + 30 + le(zip, local_offset + 26, 2) + le(zip, local_offset + 28, 2);
    if (data_start + compressed_size > zip.size()) return corrupt("ZIP entry data out of range");
    const auto stored = zip.subspan(static_cast<std::size_t>(data_start), compressed_size);

    Bytes data;
    if (method == 0) {
      if (compressed_size != size) return corrupt("stored ZIP entry has two sizes");
      data.assign(stored.begin(), stored.end());
    } else if (method == 8) {
      // Negative window bits select raw deflate, without a zlib header. The entry's own size is
      // the limit, so it cannot unpack to more than was checked against the total.
      auto inflated = inflate_bounded(stored, -MAX_WBITS, size, false);
      if (!inflated) return make_error(inflated.error());
      data = std::move(inflated).value();
    } else {
      return make_error("the update archive uses an unsupported ZIP compression method");
    }
    // Inflating only guards against too much output; data that ends short of the declared size is
    // caught here.
    if (data.size() != size) return corrupt("ZIP entry size mismatch");
    if (crc32(0L, data.data(), static_cast<uInt>(data.size())) != crc) return corrupt("ZIP entry checksum mismatch");
    total += size;
    members.push_back({std::move(path), std::move(data)});
  }
  return members;
}

// --- tar ---------------------------------------------------------------

namespace {

constexpr std::size_t kBlock = 512;

// A tar text field that fills its whole width has no closing NUL, so the search for one must stop
// at `length`.
std::string field_text(std::span<const std::uint8_t> header, std::size_t offset, std::size_t length) {
  const auto* begin = reinterpret_cast<const char*>(header.data() + offset);
  return std::string(begin, strnlen(begin, length));
}

// Octal numbers padded with spaces or NULs, or GNU's base-256 form for big ones.
std::optional<std::uint64_t> tar_number(std::span<const std::uint8_t> header, std::size_t offset, std::size_t length) {
  // The top bit of the first byte marks the base-256 form, and the other seven bits start the
  // number.
  if (header[offset] & 0x80) {
    std::uint64_t value = header[offset] & 0x7f;
    for (std::size_t i = 1; i < length; ++i) {
      // A value below 2^55 stays below 2^63 after the shift, so nothing is lost off the top.
      if (value >> 55) return std::nullopt;
      value = (value << 8) | header[offset + i];
    }
    return value;
  }
  std::uint64_t value = 0;
  bool any = false;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = static_cast<char>(header[offset + i]);
    // Padding before the digits is skipped and padding after them ends the number: "0000644" and a
    // NUL give 420. A field of padding alone reads as 0.
    if (c == ' ' || c == '\0') {
      if (any) break;
      continue;
    }
    if (c < '0' || c > '7' || (value >> 60)) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(c - '0');
    any = true;
  }
  return value;
}

bool checksum_ok(std::span<const std::uint8_t> header) {
  const std::optional<std::uint64_t> stored = tar_number(header, 148, 8);
  std::uint64_t sum = 0;
  // The checksum's own eight bytes count as spaces, because that is how the sum is defined for the
  // writer too.
  for (std::size_t i = 0; i < kBlock; ++i) sum += (i >= 148 && i < 156) ? ' ' : header[i];
  return stored && *stored == sum;
}

// The "path" record of a pax extended header, if any ("LEN path=VALUE\n").
std::optional<std::string> pax_path(std::string_view records) {
  while (!records.empty()) {
    const std::size_t space = records.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::size_t length = 0;
    for (char c : records.substr(0, space)) {
      if (c < '0' || c > '9') return std::nullopt;
      length = length * 10 + static_cast<std::size_t>(c - '0');
      // Stopping as soon as the length exceeds the remaining text also keeps the multiplication
      // from overflowing on a long run of digits.
      if (length > records.size()) return std::nullopt;
    }
    // Guarantees at least the space and the newline, so the subtraction below cannot go negative.
    if (length <= space + 1 || length > records.size()) return std::nullopt;
    // The length covers the whole record, its own digits included: "12 path=a/b" and its newline
    // are 12 bytes, so 8 remain after "12 " and before the newline.
    std::string_view record = records.substr(space + 1, length - space - 2);  // without the trailing "\n"
    if (record.substr(0, 5) == "path=") return std::string(record.substr(5));
    records.remove_prefix(length);
  }
  return std::nullopt;
}

}  // namespace

// Steps from header to header, with `pos` on a block boundary while blocks remain. A single
// all-zero block ends the archive, and running out of data before one is an error. Only regular
// files are returned, in archive order.
Result<std::vector<ArchiveMember>> read_tar(std::span<const std::uint8_t> tar, std::uint64_t max_total) {
  std::vector<ArchiveMember> members;
  std::uint64_t total = 0;
  std::optional<std::string> long_name;  // from a GNU "L" or pax "x" header, for the next member
  std::size_t pos = 0;
  while (true) {
    if (pos + kBlock > tar.size()) return corrupt("tar archive ends early");
    const auto header = tar.subspan(pos, kBlock);
    if (std::all_of(header.begin(), header.end(), [](std::uint8_t b) { return b == 0; })) break;
    if (!checksum_ok(header)) return corrupt("tar header checksum mismatch");
    const std::optional<std::uint64_t> size = tar_number(header, 124, 12);
    // The test at the top of the loop ensures that a full header fits, so the subtraction cannot
    // wrap.
    if (!size || *size > tar.size() - pos - kBlock) return corrupt("tar member out of range");
    const char type = static_cast<char>(header[156]);
    const auto data = tar.subspan(pos + kBlock, static_cast<std::size_t>(*size));
    // Data is padded to whole blocks: 700 bytes take up 1024, so `pos` moves on by 1536 with the
    // header.
    pos += kBlock + static_cast<std::size_t>((*size + kBlock - 1) / kBlock * kBlock);
    // The last padding may be cut off; the next round then finds no further block and reports the
    // early end.
    if (pos > tar.size()) pos = tar.size();

    if (type == 'L') {
      const auto* text = reinterpret_cast<const char*>(data.data());
      long_name = std::string(text, strnlen(text, data.size()));
      continue;
    }
    if (type == 'x') {
      long_name = pax_path(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
      continue;
    }
    std::string path = field_text(header, 0, 100);
    if (field_text(header, 257, 5) == "ustar") {
      const std::string prefix = field_text(header, 345, 155);
      if (!prefix.empty()) path = prefix + "/" + path;
    }
    // The stored name is taken and cleared before the type is tested, so a folder with a long name
    // uses it up and does not pass it on to the next file.
    if (long_name) path = *std::exchange(long_name, std::nullopt);
    if (type != '0' && type != '\0') continue;  // directories, links, devices, global headers
    if (*size > max_total - total) return too_large(max_total);
    total += *size;
    members.push_back({std::move(path), Bytes(data.begin(), data.end())});
  }
  return members;
}

Result<Bytes> gunzip(std::span<const std::uint8_t> gz, std::uint64_t max_bytes) {
  // Adding 16 to the window bits makes zlib expect a gzip header and check the trailer's checksum
  // and length.
  return inflate_bounded(gz, 16 + MAX_WBITS, max_bytes, true);
}

namespace {

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Members satisfying `rule`: none, exactly one (its index), or too many.
enum class Match { None, One, Several };
// `index` is set at the first match and left alone when there is none, so it identifies a member
// only when the result is One.
template <typename Rule>
Match find_single(const std::vector<ArchiveMember>& members, Rule rule, std::size_t& index) {
  Match match = Match::None;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!rule(members[i])) continue;
    if (match == Match::One) return Match::Several;
    match = Match::One;
    index = i;
  }
  return match;
}

// The name is compared without its folders and decides first: two members called `program_name` in
// different folders are an error, even if only one is an ELF file. The search by content runs only
// when no name matches.
Result<Bytes> choose_program(std::vector<ArchiveMember> members, std::string_view program_name) {
  std::size_t index = 0;
  Match match = find_single(
      members, [&](const ArchiveMember& m) { return base_name(m.path) == program_name; }, index);
  // An archive whose program has another name still works if nothing else in it could be meant.
  if (match == Match::None)
    match = find_single(
        members, [](const ArchiveMember& m) { return is_elf(m.data); }, index);
  switch (match) {
    case Match::None:
      return make_error("the update archive holds no program named \"" + std::string(program_name) + "\"");
    case Match::Several: return make_error("the update archive holds more than one candidate program");
    case Match::One: break;
  }
  // A match by name says nothing about the content, so a script with the right name is refused
  // here.
  if (!is_elf(members[index].data)) return make_error(kInvalidFormat);
  return std::move(members[index].data);
}

}  // namespace

Result<Bytes> extract_program(Bytes payload, std::string_view program_name, std::uint64_t max_bytes) {
  switch (detect_payload_format(payload)) {
    case PayloadFormat::Elf: return payload;
    case PayloadFormat::Zip: {
      auto members = read_zip(payload, max_bytes);
      if (!members) return make_error(members.error());
      return choose_program(std::move(members).value(), program_name);
    }
    case PayloadFormat::Gzip: {
      // The limit covers the whole tar here, headers and padding included, and is then applied to
      // its members' data as well.
      auto tar = gunzip(payload, max_bytes);
      if (!tar) return make_error(tar.error());
      auto members = read_tar(tar.value(), max_bytes);
      if (!members) return make_error(members.error());
      return choose_program(std::move(members).value(), program_name);
    }
    // Windows executables and MSI packages are recognised but end here, with the same error as
    // unknown data.
    default: return make_error(kInvalidFormat);
  }
}

}  // namespace talvora::updater
