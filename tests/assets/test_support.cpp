/*
 * Builds asset tables in memory for the tests: contents are Brotli-compressed, stored with their
 * original length and handed to the table as owned entries.
 */
#include "test_support.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace talvora::assets::testing {

std::string brotli_compress(std::string_view bytes) {
  // The size goes in as the capacity of the buffer and comes back as the number of bytes written,
  // to which the string is then cut.
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  std::string out(size, '\0');
  const bool ok = BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                                        reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                                        reinterpret_cast<std::uint8_t*>(out.data()));
  EXPECT_TRUE(ok);
  out.resize(size);
  return out;
}

OwnedAsset packed(std::string key, std::string_view content) {
  return OwnedAsset{std::move(key), brotli_compress(content), content.size()};
}

AssetTable table_of(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<OwnedAsset> entries;
  for (const auto& [key, content] : files) entries.push_back(packed(key, content));
  Result<AssetTable> table = AssetTable::from_entries(std::move(entries));
  EXPECT_TRUE(table.ok()) << (table.ok() ? "" : table.error());
  // ASSERT cannot be used in a function that returns a value, so a failed build yields an empty
  // table.
  return table.ok() ? std::move(table).value() : AssetTable();
}

}  // namespace talvora::assets::testing
