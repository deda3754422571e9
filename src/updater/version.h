// Semantic versions as published in the update manifest. Only ordering
// matters to the updater: an update is offered and installed only when its
// version is strictly greater than the running one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace talvora::updater {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers, in order
  std::string build;                     // kept for display, ignored by ordering

  // The canonical text, without a leading "v".
  std::string to_string() const;
};

// Strict semantic-versioning syntax; one leading "v" is accepted because
// release tags are often written that way.
Result<Version> parse_version(std::string_view text);

// Negative, zero or positive like strcmp. Pre-release versions sort before
// their release; build metadata never affects the order.
int compare_versions(const Version& a, const Version& b);

inline bool is_newer(const Version& candidate, const Version& running) {
  return compare_versions(candidate, running) > 0;
}

}  // namespace talvora::updater
