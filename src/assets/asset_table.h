// The read-only table of the web UI's files, each stored Brotli-compressed
// on its own, looked up by key ("/index.html", "/assets/…") in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/perfect_hash.h"
#include "common/result.h"

namespace talvora::assets {

// One stored file. The views point into storage that outlives the table.
struct StoredAsset {
  std::string_view key;
  std::span<const std::uint8_t> compressed;
  std::uint64_t size = 0;  // bytes after decompression
};

// One entry of the packer's generated index: where the file's bytes sit in
// the blob. Entries are written in slot order.
struct PackedIndexEntry {
  std::string_view key;
  std::uint64_t offset = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;
};

// What the packer generates: the index plus the bounds of the linked blob.
struct PackedIndex {
  std::span<const PackedIndexEntry> entries;
  std::span<const std::int32_t> displacements;
  const std::uint8_t* blob_begin = nullptr;
  const std::uint8_t* blob_end = nullptr;
};

// A file given by value, for tables built at run time (tests, fuzzing).
struct OwnedAsset {
  std::string key;
  std::string compressed;
  std::uint64_t size = 0;
};

class AssetTable {
 public:
  // An empty table: every lookup misses.
  AssetTable() = default;

  // Wraps the generated index without copying the blob; fails when the index
  // and the blob or the hash disagree (a packer and host out of step).
  static Result<AssetTable> from_index(const PackedIndex& index);

  // Builds the hash at run time over entries the table then owns.
  static Result<AssetTable> from_entries(std::vector<OwnedAsset> entries);

  // Views handed out by the table point into owned storage, so it moves but
  // never copies.
  AssetTable(AssetTable&&) = default;
  AssetTable& operator=(AssetTable&&) = default;
  AssetTable(const AssetTable&) = delete;
  AssetTable& operator=(const AssetTable&) = delete;

  // The entry stored under exactly this key, or nullptr.
  const StoredAsset* find(std::string_view key) const;

  std::size_t size() const { return slots_.size(); }
  std::span<const StoredAsset> entries() const { return slots_; }

 private:
  AssetTable(PerfectHash hash, std::vector<StoredAsset> slots, std::unique_ptr<const std::vector<OwnedAsset>> owned);

  PerfectHash hash_;
  std::vector<StoredAsset> slots_;  // slots_[i] is the entry the hash puts at slot i
  std::unique_ptr<const std::vector<OwnedAsset>> owned_;
};

}  // namespace talvora::assets
