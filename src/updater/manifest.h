// Reading the update manifest: the published version, its notes and date,
// and the one platform entry (installer address and signature) that applies
// to this build.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/result.h"
#include "updater/version.h"

namespace talvora::updater {

struct PlatformEntry {
  std::string url;
  std::string signature;  // base64 of a minisign signature file
};

struct Release {
  Version version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;  // already checked to be RFC 3339
  PlatformEntry entry;
  nlohmann::json raw;  // the manifest as received
};

// The manifest keys tried for a build, most specific first:
// target + "-" + installer kind, then the target alone.
std::vector<std::string> platform_keys(std::string_view target, std::string_view installer_kind);

// Validates the manifest and picks the entry for `target` and
// `installer_kind`. Without a `platforms` object, a top-level `url` and
// `signature` apply to every build.
Result<Release> read_release(const nlohmann::json& manifest, std::string_view target, std::string_view installer_kind);

}  // namespace talvora::updater
