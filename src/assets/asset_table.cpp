/*
 * Builds the lookup table in one of two ways, then answers finds from it. A generated index is
 * checked entry by entry against its blob and its hash, while entries given by value get a hash
 * computed for them; both paths end in the same private constructor with the slots in hash order.
 * A find then costs one slot computation and one key comparison.
 */
#include "assets/asset_table.h"

#include <utility>

namespace talvora::assets {

AssetTable::AssetTable(PerfectHash hash, std::vector<StoredAsset> slots,
                       std::unique_ptr<const std::vector<OwnedAsset>> owned)
    : hash_(std::move(hash)), slots_(std::move(slots)), owned_(std::move(owned)) {}

Result<AssetTable> AssetTable::from_index(const PackedIndex& index) {
  const std::size_t n = index.entries.size();
  if (index.displacements.size() != n) {
    return make_error("asset index: displacement count does not match the entry count");
  }
  if (index.blob_end < index.blob_begin) return make_error("asset index: blob bounds reversed");
  const auto blob_size = static_cast<std::uint64_t>(index.blob_end - index.blob_begin);

  PerfectHash hash(std::vector<std::int32_t>(index.displacements.begin(), index.displacements.end()));
  std::vector<StoredAsset> slots;
  slots.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const PackedIndexEntry& e = index.entries[i];
    // The first test keeps the subtraction from going below zero, and subtracting instead of
    // adding offset and size keeps huge values from wrapping. With a 100-byte blob, offset 90 and
    // size 20 fail because 20 > 10.
    if (e.offset > blob_size || e.compressed_size > blob_size - e.offset) {
      return make_error("asset index: entry lies outside the blob: " + std::string(e.key));
    }
    // Every stored key must come back to its own slot, or lookups would miss.
    if (hash.slot(e.key) != i) {
      return make_error("asset index: hash does not place the entry: " + std::string(e.key));
    }
    slots.push_back(
        StoredAsset{e.key, std::span<const std::uint8_t>(index.blob_begin + e.offset, e.compressed_size), e.size});
  }
  return AssetTable(std::move(hash), std::move(slots), nullptr);
}

Result<AssetTable> AssetTable::from_entries(std::vector<OwnedAsset> entries) {
  std::vector<std::string_view> keys;
  keys.reserve(entries.size());
  for (const OwnedAsset& e : entries) keys.push_back(e.key);
  Result<PerfectHash> hash = PerfectHash::build(keys);
  if (!hash) return make_error(hash.error());

  // The entries reach their final heap address before any view is taken, since a short string may
  // keep its characters inside the string object itself. Moving the table later moves only the
  // pointer, so the views stay valid.
  auto owned = std::make_unique<const std::vector<OwnedAsset>>(std::move(entries));
  std::vector<StoredAsset> slots(owned->size());
  for (const OwnedAsset& e : *owned) {
    slots[hash.value().slot(e.key)] = StoredAsset{
        e.key,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(e.compressed.data()), e.compressed.size()),
        e.size};
  }
  return AssetTable(std::move(hash).value(), std::move(slots), std::move(owned));
}

const StoredAsset* AssetTable::find(std::string_view key) const {
  // The slot is a remainder by the number of slots, so an empty table has to answer first.
  if (slots_.empty()) return nullptr;
  const StoredAsset& candidate = slots_[hash_.slot(key)];
  return candidate.key == key ? &candidate : nullptr;
}

}  // namespace talvora::assets
