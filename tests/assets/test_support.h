// Small asset tables built in memory, so tests need no UI build.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.h"

namespace talvora::assets::testing {

std::string brotli_compress(std::string_view bytes);

// An entry stored the way the packer stores it.
OwnedAsset packed(std::string key, std::string_view content);

// A table of (key, content) pairs; fails the calling test on a build error.
AssetTable table_of(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace talvora::assets::testing
