// Minimal perfect hash over a fixed key set (hash and displace).
//
// The asset packer builds it when the program is built and the host rebuilds
// the same lookup from the stored displacements, so both sides must use this
// one header: a change to `key_hash` changes every slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"

namespace talvora::assets {

// Seeded 64-bit hash of a key; seed 0 chooses the bucket, a bucket's
// displacement is the seed that places its keys.
std::uint64_t key_hash(std::string_view key, std::uint32_t seed);

class PerfectHash {
 public:
  // Places n distinct keys on the slots 0..n-1, one key per slot.
  static Result<PerfectHash> build(std::span<const std::string_view> keys);

  // One displacement per bucket, as `build` stored them.
  explicit PerfectHash(std::vector<std::int32_t> displacements) : displacements_(std::move(displacements)) {}
  PerfectHash() = default;

  std::size_t size() const { return displacements_.size(); }

  // The only slot the key can occupy if it is in the set; for a key outside
  // the set it is some slot whose stored key must still be compared.
  // Requires size() > 0.
  std::size_t slot(std::string_view key) const;

  std::span<const std::int32_t> displacements() const { return displacements_; }

 private:
  // d >= 0: the bucket's keys sit at key_hash(key, d) % n;
  // d < 0: the bucket holds a single key, placed directly at -d - 1.
  std::vector<std::int32_t> displacements_;
};

}  // namespace talvora::assets
