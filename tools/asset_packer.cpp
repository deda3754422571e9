// Packs the web UI's build output into the executable.
//
//   asset_packer --dist DIR --out DIR --name NAME [--quality 0..11] [--jobs N]
//
// Writes three files into --out:
//   NAME.bin        every file compressed with Brotli on its own, back to back
//   NAME.S          links NAME.bin with .incbin (no giant C++ array to compile)
//   NAME_index.cpp  the `PackedIndex` NAME_index: keys, offsets, sizes and the
//                   perfect-hash displacements, entries in slot order
#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/perfect_hash.h"
#include "common/result.h"

namespace fs = std::filesystem;
using talvora::Error;
using talvora::make_error;
using talvora::Result;
using talvora::Status;

namespace {

struct Options {
  fs::path dist;
  fs::path out;
  std::string name;
  int quality = 11;
  unsigned jobs = 0;  // 0: one per core
};

struct PackedFile {
  std::string key;  // "/" + path below dist, with "/" separators
  fs::path source;
  std::uint64_t size = 0;
  std::string compressed;
};

constexpr std::string_view kUsage =
    "usage: asset_packer --dist DIR --out DIR --name NAME [--quality 0..11] [--jobs N]\n";

bool is_identifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Result<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return make_error("missing value after " + std::string(flag));
    const std::string_view value = argv[++i];
    if (flag == "--dist") {
      options.dist = value;
    } else if (flag == "--out") {
      options.out = value;
    } else if (flag == "--name") {
      options.name = value;
    } else if (flag == "--quality") {
      const auto quality = parse_int(value);
      if (!quality || *quality < BROTLI_MIN_QUALITY || *quality > BROTLI_MAX_QUALITY) {
        return make_error("--quality must be 0..11");
      }
      options.quality = *quality;
    } else if (flag == "--jobs") {
      const auto jobs = parse_int(value);
      if (!jobs || *jobs < 0) return make_error("--jobs must be a number of threads");
      options.jobs = static_cast<unsigned>(*jobs);
    } else {
      return make_error("unknown option " + std::string(flag));
    }
  }
  if (options.dist.empty() || options.out.empty() || options.name.empty()) {
    return make_error("--dist, --out and --name are required");
  }
  if (!is_identifier(options.name)) return make_error("--name must be a C identifier");
  return options;
}

Result<std::vector<PackedFile>> list_files(const fs::path& dist) {
  std::error_code ec;
  if (!fs::is_directory(dist, ec)) {
    return make_error("the web UI build output " + dist.string() + " does not exist; run `npm run build` first");
  }
  std::vector<PackedFile> files;
  fs::recursive_directory_iterator it(dist, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string relative = it->path().lexically_relative(dist).generic_string();
    const std::uint64_t size = it->file_size(ec);
    if (ec) break;
    files.push_back(PackedFile{"/" + relative, it->path(), size, {}});
  }
  if (ec) return make_error("cannot list " + dist.string() + ": " + ec.message());
  std::sort(files.begin(), files.end(), [](const PackedFile& a, const PackedFile& b) { return a.key < b.key; });
  return files;
}

Result<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return make_error("cannot read " + path.string());
  return bytes;
}

Result<std::string> brotli(std::string_view input, int quality) {
  std::size_t encoded_size = BrotliEncoderMaxCompressedSize(input.size());
  if (encoded_size == 0) return make_error("too large to compress");
  std::string out(encoded_size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, input.size(),
                             reinterpret_cast<const std::uint8_t*>(input.data()), &encoded_size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    return make_error("compression failed");
  }
  out.resize(encoded_size);
  return out;
}

// A quick pass first: files that barely shrink (images, sounds, archives) are
// stored as that pass left them, since the slow high qualities would only
// spend time on them.
constexpr int kTrialQuality = 5;
constexpr double kIncompressibleRatio = 0.95;

Status compress_file(PackedFile& file, int quality) {
  Result<std::string> bytes = read_file(file.source);
  if (!bytes) return Error{bytes.error()};
  const std::string& input = bytes.value();
  file.size = input.size();

  Result<std::string> compressed = brotli(input, std::min(quality, kTrialQuality));
  const bool incompressible = compressed && static_cast<double>(compressed.value().size()) >
                                                kIncompressibleRatio * static_cast<double>(input.size());
  if (compressed && quality > kTrialQuality && !incompressible) compressed = brotli(input, quality);
  if (!compressed) return Error{"cannot compress " + file.source.string() + ": " + compressed.error()};
  file.compressed = std::move(compressed).value();
  return Status::success();
}

// Compresses on every core, largest files first so no thread is left with
// one big file at the end.
Status compress_all(std::vector<PackedFile>& files, int quality, unsigned jobs) {
  std::vector<PackedFile*> queue;
  for (PackedFile& f : files) queue.push_back(&f);
  std::sort(queue.begin(), queue.end(), [](const PackedFile* a, const PackedFile* b) { return a->size > b->size; });

  std::atomic<std::size_t> next{0};
  std::vector<Status> results(queue.size());
  auto worker = [&] {
    for (std::size_t i = next++; i < queue.size(); i = next++) results[i] = compress_file(*queue[i], quality);
  };
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> threads;
  for (unsigned t = 1; t < jobs; ++t) threads.emplace_back(worker);
  worker();
  threads.clear();

  for (const Status& status : results) {
    if (!status) return status;
  }
  return Status::success();
}

// A C++ string literal for any bytes: printable ASCII as is, everything else
// as a three-digit octal escape (which can never swallow a following digit).
std::string cpp_literal(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"sv";
}

// A path for the assembler's .incbin "...".
std::string asm_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

std::string assembly_source(const std::string& name, const fs::path& blob) {
  std::ostringstream s;
  s << "/* Generated by asset_packer; do not edit. */\n"
    << "\t.section .rodata." << name << ",\"a\",@progbits\n"
    << "\t.balign 16\n"
    << "\t.globl " << name << "_blob_begin\n"
    << "\t.type " << name << "_blob_begin, @object\n"
    << name << "_blob_begin:\n"
    << "\t.incbin " << asm_string(fs::absolute(blob).string()) << "\n"
    << "\t.globl " << name << "_blob_end\n"
    << name << "_blob_end:\n"
    << "\t.size " << name << "_blob_begin, " << name << "_blob_end - " << name << "_blob_begin\n"
    << "\t/* Data only: the stack stays non-executable. */\n"
    << "\t.section .note.GNU-stack,\"\",@progbits\n";
  return s.str();
}

std::string index_source(const std::string& name, const std::vector<PackedFile>& by_slot,
                         const std::vector<std::uint64_t>& offsets, std::span<const std::int32_t> displacements) {
  std::ostringstream s;
  s << "// Generated by asset_packer; do not edit.\n"
    << "#include <array>\n#include <cstdint>\n#include <string_view>\n\n"
    << "#include \"assets/asset_table.h\"\n\n"
    << "extern \"C\" const std::uint8_t " << name << "_blob_begin[];\n"
    << "extern \"C\" const std::uint8_t " << name << "_blob_end[];\n\n"
    << "namespace {\n\nusing namespace std::string_view_literals;\n\n"
    << "// key, offset, compressed size, size\n"
    << "constexpr std::array<talvora::assets::PackedIndexEntry, " << by_slot.size() << "> kEntries{{\n";
  for (std::size_t i = 0; i < by_slot.size(); ++i) {
    s << "    {" << cpp_literal(by_slot[i].key) << ", " << offsets[i] << "u, " << by_slot[i].compressed.size() << "u, "
      << by_slot[i].size << "u},\n";
  }
  s << "}};\n\nconstexpr std::array<std::int32_t, " << displacements.size() << "> kDisplacements{{";
  for (std::size_t i = 0; i < displacements.size(); ++i) {
    s << (i % 12 == 0 ? "\n    " : " ") << displacements[i] << ",";
  }
  s << "\n}};\n\n}  // namespace\n\n"
    << "extern const talvora::assets::PackedIndex " << name << "_index;\n"
    << "const talvora::assets::PackedIndex " << name << "_index{kEntries, kDisplacements, " << name << "_blob_begin, "
    << name << "_blob_end};\n";
  return s.str();
}

Status write_file(const fs::path& path, std::string_view bytes) {
  // Write beside the target and rename, so an interrupted build never leaves
  // a half-written blob that looks up to date.
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) return Error{"cannot write " + temporary.string()};
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) return Error{"cannot write " + path.string() + ": " + ec.message()};
  return Status::success();
}

Status pack(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  Result<std::vector<PackedFile>> listed = list_files(options.dist);
  if (!listed) return Error{listed.error()};
  std::vector<PackedFile>& files = listed.value();

  std::vector<std::string_view> keys;
  for (const PackedFile& f : files) keys.push_back(f.key);
  Result<talvora::assets::PerfectHash> hash = talvora::assets::PerfectHash::build(keys);
  if (!hash) return Error{hash.error()};

  if (Status compressed = compress_all(files, options.quality, options.jobs); !compressed) {
    return compressed;
  }

  // Entries are stored in the order of the slots the hash gives them.
  std::vector<PackedFile> by_slot(files.size());
  for (PackedFile& f : files) {
    const std::size_t slot = hash.value().slot(f.key);
    by_slot[slot] = std::move(f);
  }
  std::string blob;
  std::vector<std::uint64_t> offsets;
  std::uint64_t total_size = 0;
  for (const PackedFile& f : by_slot) {
    offsets.push_back(blob.size());
    blob += f.compressed;
    total_size += f.size;
  }

  std::error_code ec;
  fs::create_directories(options.out, ec);
  if (ec) return Error{"cannot create " + options.out.string() + ": " + ec.message()};
  const fs::path blob_path = options.out / (options.name + ".bin");
  Status written = write_file(blob_path, blob);
  if (written) {
    written = write_file(options.out / (options.name + ".S"), assembly_source(options.name, blob_path));
  }
  if (written) {
    written = write_file(options.out / (options.name + "_index.cpp"),
                         index_source(options.name, by_slot, offsets, hash.value().displacements()));
  }
  if (!written) return written;

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("asset_packer: %zu files, %.1f MB -> %.1f MB (quality %d) in %.1f s\n", by_slot.size(),
              static_cast<double>(total_size) / 1e6, static_cast<double>(blob.size()) / 1e6, options.quality, seconds);
  return Status::success();
}

}  // namespace

int main(int argc, char** argv) {
  Result<Options> options = parse_options(argc, argv);
  if (!options) {
    std::cerr << "asset_packer: " << options.error() << "\n" << kUsage;
    return 2;
  }
  if (Status packed = pack(options.value()); !packed) {
    std::cerr << "asset_packer: " << packed.error() << "\n";
    return 1;
  }
  return 0;
}
