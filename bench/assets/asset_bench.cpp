// Figures, never a verdict: how much get_asset adds to Brotli's own decoder
// on the largest packed file, and what the packed UI costs the executable.
//
//   talvora_asset_bench [--runs N] [--exe PATH]
#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/embedded/embedded_table.h"
#include "assets/get_asset.h"

namespace {

using Clock = std::chrono::steady_clock;
using talvora::assets::StoredAsset;

// Takes its argument by value, so sorting leaves the caller's samples in order. Needs at least one
// value. An even count averages the middle pair: {4, 1, 3, 2} sorts to 1, 2, 3, 4, mid is 2, and
// the result is (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Wall time of one call on a clock that never steps back. Whatever the callable allocates and
// frees locally falls inside the measurement, because its locals are destroyed before the second
// clock reading.
template <typename F>
double milliseconds(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Keeps the optimiser from dropping work whose result is unused.
volatile std::size_t g_sink = 0;

// The baseline: one decode into a fresh buffer of the entry's recorded size. Allocation and
// release are timed too, which matches a get_asset call that must also produce a body.
double brotli_alone(const StoredAsset& entry) {
  return milliseconds([&] {
    // Left uninitialised, so the baseline is not charged for zeroing bytes the decoder overwrites.
    auto out = std::make_unique_for_overwrite<std::uint8_t[]>(entry.size);
    // In and out: the buffer's capacity going in, the number of decoded bytes coming out.
    std::size_t size = entry.size;
    if (BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &size, out.get()) !=
        BROTLI_DECODER_RESULT_SUCCESS) {
      std::fprintf(stderr, "brotli failed on %.*s\n", static_cast<int>(entry.key.size()), entry.key.data());
      std::exit(1);
    }
    g_sink = g_sink + out[size / 2];
  });
}

// Times lookup, decoding and destruction of the returned asset together. A failure ends the
// process, so a failed call never enters the samples.
double through_get_asset(const talvora::assets::AssetTable& table, std::string_view key) {
  return milliseconds([&] {
    auto asset = talvora::assets::get_asset(table, key);
    if (!asset.ok()) {
      std::fprintf(stderr, "get_asset failed: %s\n", asset.error().c_str());
      std::exit(1);
    }
    g_sink = g_sink + asset.value().body.size();
  });
}

// Alternates the two so that frequency changes and cache warmth hit both.
void compare(const talvora::assets::AssetTable& table, const StoredAsset& entry, int runs) {
  std::printf("\n%.*s: %.2f MB (%.2f MB compressed)\n", static_cast<int>(entry.key.size()), entry.key.data(),
              static_cast<double>(entry.size) / 1e6, static_cast<double>(entry.compressed.size()) / 1e6);
  // One discarded call of each warms caches and the allocator, so first-use costs stay out of the
  // medians.
  brotli_alone(entry);
  through_get_asset(table, entry.key);
  std::vector<double> brotli, ours;
  for (int r = 0; r < runs; ++r) {
    brotli.push_back(brotli_alone(entry));
    ours.push_back(through_get_asset(table, entry.key));
  }
  const double brotli_ms = median(brotli), ours_ms = median(ours);
  // Throughput counts decoded bytes in units of 1e6. With 2 MB and a median of 4 ms, 2 / (4 / 1e3)
  // prints 500 MB/s.
  const double mb = static_cast<double>(entry.size) / 1e6;
  std::printf("  BrotliDecoderDecompress: median %.3f ms (%.0f MB/s) over %d runs\n", brotli_ms, mb / (brotli_ms / 1e3),
              runs);
  std::printf("  get_asset:               median %.3f ms (%.0f MB/s) over %d runs\n", ours_ms, mb / (ours_ms / 1e3),
              runs);
  std::printf("  ratio get_asset / Brotli: %.3f (target: at most 1.10)\n", ours_ms / brotli_ms);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 31;
  std::string executable = TALVORA_DEFAULT_EXECUTABLE;
  // Flags are read in pairs with their values. A last flag without a value is ignored, and an
  // unknown flag is skipped along with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    // atoi gives 0 for text that is not a number, and max lifts that and negative counts to 1, so
    // median always gets a sample.
    if (flag == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (flag == "--exe") executable = argv[i + 1];
  }

  const auto& table = talvora::assets::embedded_table();
  // Must come before front() below, which needs at least one entry.
  if (table.size() == 0) {
    std::fprintf(stderr, "the embedded table is empty\n");
    return 1;
  }
  std::uint64_t total_size = 0, total_compressed = 0;
  const StoredAsset* largest = &table.entries().front();
  for (const StoredAsset& e : table.entries()) {
    total_size += e.size;
    total_compressed += e.compressed.size();
    // Strictly greater, so the first of several equally large entries is kept.
    if (e.size > largest->size) largest = &e;
  }
  std::printf("table: %zu entries, %.2f MB -> %.2f MB compressed\n", table.size(),
              static_cast<double>(total_size) / 1e6, static_cast<double>(total_compressed) / 1e6);

  // The largest file, and the largest script module if that is another one:
  // scripts are what the page waits for.
  const StoredAsset* largest_script = nullptr;
  for (const StoredAsset& e : table.entries()) {
    if (e.key.ends_with(".js") && (largest_script == nullptr || e.size > largest_script->size)) {
      largest_script = &e;
    }
  }
  compare(table, *largest, runs);
  // Compares addresses, not keys: both point into the same table, so equal pointers mean the
  // script was already measured above.
  if (largest_script != nullptr && largest_script != largest) compare(table, *largest_script, runs);

  std::vector<double> all;
  // Capped because each pass decodes the whole table: the default 31 runs gives 11 passes, while
  // --runs 5 gives 5.
  for (int r = 0; r < std::min(runs, 11); ++r) {
    // Only the outer time is kept. The inner call's own measurement is thrown away, though its
    // clock readings are part of the total.
    all.push_back(milliseconds([&] {
      for (const StoredAsset& e : table.entries()) through_get_asset(table, e.key);
    }));
  }
  std::printf("\nevery entry once through get_asset: median %.2f ms\n", median(all));

  std::error_code ec;
  // The error_code overload reports a missing file without throwing, so the timings still end in
  // exit code 0 when the executable was not built.
  const auto size = std::filesystem::file_size(executable, ec);
  if (ec) {
    std::printf("executable: %s not built; no size\n", executable.c_str());
  } else {
    std::printf("executable: %s, %.2f MB (packed UI %.2f MB of it)\n", executable.c_str(),
                static_cast<double>(size) / 1e6, static_cast<double>(total_compressed) / 1e6);
  }
  return 0;
}
