/*
 * Gives n keys n slots without collisions, and finds a key's slot again from one stored number per
 * bucket. Seed 0 hashes a key to its bucket; the bucket's number is then either the seed of a
 * second hash or a slot written down directly. Crowded buckets are placed by trial while there is
 * room, and the lone keys fill what is left.
 */
#include "assets/perfect_hash.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_set>

namespace talvora::assets {

namespace {

// Seeds tried per bucket before giving up; a good hash needs a few dozen.
constexpr std::uint32_t kMaxDisplacement = 1u << 24;

}  // namespace

std::uint64_t key_hash(std::string_view key, std::uint32_t seed) {
  // FNV-1a over the bytes, started from the seed, then a 64-bit finaliser so
  // that nearby seeds give unrelated slots.
  std::uint64_t h = 0xcbf29ce484222325ULL ^ (std::uint64_t{seed} * 0x9e3779b97f4a7c15ULL);
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return h;
}

std::size_t PerfectHash::slot(std::string_view key) const {
  const std::size_t n = displacements_.size();
  const std::int32_t d = displacements_[key_hash(key, 0) % n];
  // Undoes the direct encoding: -1 gives slot 0 and -6 gives slot 5. The arithmetic is done in 64
  // bits so that negating cannot overflow.
  if (d < 0) return static_cast<std::size_t>(-(static_cast<std::int64_t>(d) + 1));
  return key_hash(key, static_cast<std::uint32_t>(d)) % n;
}

Result<PerfectHash> PerfectHash::build(std::span<const std::string_view> keys) {
  const std::size_t n = keys.size();
  // Slot numbers are stored as negative 32-bit values, so they have to fit in that range.
  if (n > static_cast<std::size_t>(INT32_MAX)) return make_error("too many keys for the asset index");
  {
    std::unordered_set<std::string_view> seen;
    for (std::string_view key : keys) {
      if (!seen.insert(key).second) return make_error("duplicate asset key: " + std::string(key));
    }
  }

  std::vector<std::vector<std::size_t>> buckets(n);
  for (std::size_t i = 0; i < n; ++i) buckets[key_hash(keys[i], 0) % n].push_back(i);

  // Largest buckets first, while most slots are still free.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  // Empty buckets keep 0. A key outside the set that lands in one still gets a slot within range,
  // and the caller's key comparison turns it away.
  std::vector<std::int32_t> displacements(n, 0);
  std::vector<bool> taken(n, false);
  std::vector<std::size_t> slots;
  std::size_t next = 0;
  for (; next < n && buckets[order[next]].size() > 1; ++next) {
    const auto& bucket = buckets[order[next]];
    bool placed = false;
    // Seed 0 is skipped because it sent all these keys to the same bucket and would put them on
    // one slot again.
    for (std::uint32_t d = 1; d < kMaxDisplacement && !placed; ++d) {
      slots.clear();
      placed = true;
      for (std::size_t key_index : bucket) {
        const std::size_t s = key_hash(keys[key_index], d) % n;
        // `slots` catches two keys of this bucket meeting each other. `taken` changes only once
        // the whole bucket fits, so a failed seed leaves nothing to undo.
        if (taken[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) {
          placed = false;
          break;
        }
        slots.push_back(s);
      }
      if (placed) {
        for (std::size_t s : slots) taken[s] = true;
        displacements[order[next]] = static_cast<std::int32_t>(d);
      }
    }
    if (!placed) return make_error("no perfect hash found for the asset keys");
  }

  // Single-key buckets go straight to the free slots that remain.
  std::size_t free_slot = 0;
  // There are as many slots as keys and each placed key used one, so a free slot remains for each
  // key left and the scan cannot run past the end.
  for (; next < n && buckets[order[next]].size() == 1; ++next) {
    while (taken[free_slot]) ++free_slot;
    taken[free_slot] = true;
    displacements[order[next]] = -static_cast<std::int32_t>(free_slot) - 1;
  }
  return PerfectHash(std::move(displacements));
}

}  // namespace talvora::assets
