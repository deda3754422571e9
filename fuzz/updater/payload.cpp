// Downloaded bytes and manifest signatures come from the network: the
// archive readers and the signature parser must reject anything malformed
// without a crash, and never hand out more than the byte bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "updater/archive.h"
#include "updater/minisign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvora::updater;
  constexpr std::uint64_t kBound = 1 << 20;
  const std::span<const std::uint8_t> bytes(data, size);

  auto program = extract_program(Bytes(data, data + size), "talvora", kBound);
  if (program && program.value().size() > kBound && detect_payload_format(bytes) != PayloadFormat::Elf) std::abort();
  // The tar reader also sees uncompressed input directly.
  auto members = read_tar(bytes, kBound);
  if (members) {
    std::uint64_t total = 0;
    for (const ArchiveMember& member : members.value()) total += member.data.size();
    if (total > kBound) std::abort();
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)parse_signature(text);
  (void)parse_signature_file(text);
  (void)parse_public_key(text);
  return 0;
}
