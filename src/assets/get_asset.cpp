#include "assets/get_asset.h"

#include <brotli/decode.h>

#include <new>

#include "assets/content_type.h"
#include "assets/request_path.h"

namespace talvora::assets {

namespace {

// No file of the web UI comes near this; a larger recorded size can only be
// a damaged index, and must not turn into a huge allocation.
constexpr std::uint64_t kMaxAssetSize = std::uint64_t{1} << 30;

}  // namespace

Result<std::string> decompress(const StoredAsset& entry) {
  const std::string corrupt = "asset entry cannot be decompressed: " + std::string(entry.key);
  if (entry.size > kMaxAssetSize) return make_error(corrupt);

  std::string body;
  try {
    body.resize(static_cast<std::size_t>(entry.size));
  } catch (const std::bad_alloc&) {
    return make_error("out of memory decompressing asset: " + std::string(entry.key));
  }
  // The buffer is exactly the recorded size: a stream that needs more, or
  // ends early, is as corrupt as one that fails to decode.
  std::size_t decoded_size = body.size();
  const BrotliDecoderResult result = BrotliDecoderDecompress(
      entry.compressed.size(), entry.compressed.data(), &decoded_size, reinterpret_cast<std::uint8_t*>(body.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != body.size()) {
    return make_error(corrupt);
  }
  return body;
}

Result<Asset> get_asset(const AssetTable& table, std::string_view request_path) {
  for (const std::string& key : lookup_keys(normalize_request_path(request_path))) {
    const StoredAsset* entry = table.find(key);
    if (entry == nullptr) continue;

    Result<std::string> body = decompress(*entry);
    if (!body) return make_error(body.error());
    // The type follows the file actually served: a mistyped "/x.js" answered
    // with the HTML page must not be labelled as a script.
    const std::string_view type = choose_content_type(entry->key, body.value());
    return Asset{std::move(body).value(), std::string(type)};
  }
  return make_error("asset not found: " + std::string(request_path));
}

}  // namespace talvora::assets
