/*
 * Checks the perfect hash and the asset table that looks keys up through it. Key lists of several
 * sizes are hashed and compared slot by slot, then tables are built in two ways: from owned
 * entries compressed in memory, and from a packed index that points into a blob. The first kind is
 * probed with stored and absent keys, the second with an index that is damaged in one respect at a
 * time.
 */
#include "assets/asset_table.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "assets/perfect_hash.h"
#include "test_support.h"

namespace talvora::assets {
namespace {

using testing::packed;

// Keys like the UI's, plus short and near-identical ones that a weak hash or
// a slot mix-up would confuse.
std::vector<std::string> sample_keys(std::size_t count) {
  std::vector<std::string> keys = {
      "", "/", "/a", "/b", "a/", "/index.html", "/index.htm", "/assets/index-BDZe-42x.js", "/assets/index-BDZe-42y.js"};
  // The loop runs on the size of the list, so the nine fixed keys come first and generated ones
  // fill the rest. A count of 300 gives chunk-0 to chunk-290, which is why chunk-300 can serve as
  // an absent key below.
  for (std::size_t i = 0; keys.size() < count; ++i) {
    keys.push_back("/assets/chunk-" + std::to_string(i) + ".js");
  }
  return keys;
}

TEST(PerfectHash, GivesEveryKeyItsOwnSlot) {
  for (std::size_t n : {1u, 2u, 3u, 176u, 5000u}) {
    const std::vector<std::string> keys = sample_keys(n);
    // The views borrow their characters from the strings above, which must stay alive and
    // unchanged while the views are in use.
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    Result<PerfectHash> hash = PerfectHash::build(views);
    ASSERT_TRUE(hash.ok()) << hash.error();

    std::set<std::size_t> slots;
    for (std::string_view key : views) {
      const std::size_t slot = hash.value().slot(key);
      EXPECT_LT(slot, views.size());
      slots.insert(slot);
    }
    // Together with the range check in the loop, as many distinct slots as keys means that the
    // slots 0 to n - 1 are filled without a gap.
    EXPECT_EQ(slots.size(), views.size()) << "two keys share a slot for n = " << n;

    // Rebuilt from the stored displacements alone, as the host does.
    const std::vector<std::int32_t> stored(hash.value().displacements().begin(), hash.value().displacements().end());
    const PerfectHash reloaded(stored);
    for (std::string_view key : views) EXPECT_EQ(reloaded.slot(key), hash.value().slot(key));
  }
}

TEST(PerfectHash, RefusesDuplicateKeys) {
  // Equal keys land in the same slot whatever the displacements are, so no build could separate
  // them; the error has to name the repeated key.
  const std::array<std::string_view, 3> keys{"/a.js", "/b.js", "/a.js"};
  Result<PerfectHash> hash = PerfectHash::build(keys);
  ASSERT_FALSE(hash.ok());
  EXPECT_NE(hash.error().find("/a.js"), std::string::npos);
}

TEST(AssetTable, FindsExactlyTheStoredKeys) {
  std::vector<OwnedAsset> entries;
  for (const std::string& key : sample_keys(300)) entries.push_back(packed(key, "content of " + key));
  Result<AssetTable> built = AssetTable::from_entries(std::move(entries));
  ASSERT_TRUE(built.ok()) << built.error();
  // Moving must not invalidate the keys the table points at (short keys live
  // inside the string objects themselves).
  const AssetTable table = std::move(built).value();

  EXPECT_EQ(table.size(), 300u);
  for (const std::string& key : sample_keys(300)) {
    const StoredAsset* entry = table.find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry->key, key);
  }
  for (const char* absent : {"/c", "/index", "/assets/chunk-300.js", "/INDEX.HTML", "/a/"}) {
    EXPECT_EQ(table.find(absent), nullptr) << absent;
  }
  EXPECT_EQ(AssetTable().find("/index.html"), nullptr);
}

TEST(AssetTable, RefusesAnIndexThatDisagreesWithItsBlob) {
  const std::array<std::string_view, 2> keys{"/index.html", "/a.js"};
  Result<PerfectHash> hash = PerfectHash::build(keys);
  ASSERT_TRUE(hash.ok());
  std::array<PackedIndexEntry, 2> entries{};
  for (std::string_view key : keys) {
    // Entries are placed by slot, not in the order of the keys, because a lookup goes straight to
    // the slot its key hashes to.
    entries[hash.value().slot(key)] = PackedIndexEntry{key, 0, 4, 10};
  }
  const std::array<std::uint8_t, 8> blob{};
  const std::vector<std::int32_t> displacements(hash.value().displacements().begin(),
                                                hash.value().displacements().end());
  const PackedIndex good{entries, displacements, blob.data(), blob.data() + blob.size()};
  // The unchanged index has to be accepted first; otherwise the refusals below could stem from
  // something other than the one altered part.
  ASSERT_TRUE(AssetTable::from_index(good).ok());

  PackedIndex short_blob = good;
  short_blob.blob_end = blob.data() + 3;
  EXPECT_FALSE(AssetTable::from_index(short_blob).ok());

  // With two entries, swapping puts both keys in the wrong slot while the blob and the
  // displacements stay valid.
  std::array<PackedIndexEntry, 2> swapped{entries[1], entries[0]};
  PackedIndex wrong_slots = good;
  wrong_slots.entries = swapped;
  EXPECT_FALSE(AssetTable::from_index(wrong_slots).ok());

  PackedIndex missing_displacement = good;
  missing_displacement.displacements = std::span(displacements).first(1);
  EXPECT_FALSE(AssetTable::from_index(missing_displacement).ok());
}

}  // namespace
}  // namespace talvora::assets
