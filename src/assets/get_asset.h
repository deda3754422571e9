// Answers a request to the private origin from the asset table.
#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.h"
#include "common/result.h"

namespace talvora::assets {

struct Asset {
  std::string body;
  std::string content_type;
};

// The decompressed file that answers `request_path` and its Content-Type.
// Fails only for that one request: when not even "/index.html" is in the
// table, or when the entry found cannot be decompressed.
Result<Asset> get_asset(const AssetTable& table, std::string_view request_path);

// The entry's bytes, checked against the size the packer recorded.
Result<std::string> decompress(const StoredAsset& entry);

}  // namespace talvora::assets
