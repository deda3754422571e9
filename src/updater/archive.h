// The downloaded payload: recognising what it is by its first bytes, and
// reading the ZIP and tar.gz archives an update may come in. Every reader
// stops at a byte bound, so a small archive cannot expand without limit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace talvora::updater {

using Bytes = std::vector<std::uint8_t>;

enum class PayloadFormat { Elf, WindowsExecutable, MsiPackage, Zip, Gzip, Unknown };

PayloadFormat detect_payload_format(std::span<const std::uint8_t> bytes);

struct ArchiveMember {
  std::string path;  // as stored, "/"-separated
  Bytes data;
};

// Regular files only; directories, links and devices are left out. The
// members' total size may not exceed `max_total`.
Result<std::vector<ArchiveMember>> read_zip(std::span<const std::uint8_t> zip, std::uint64_t max_total);
Result<std::vector<ArchiveMember>> read_tar(std::span<const std::uint8_t> tar, std::uint64_t max_total);
Result<Bytes> gunzip(std::span<const std::uint8_t> gz, std::uint64_t max_bytes);

// The Linux program inside a payload: the payload itself when it is an
// executable, otherwise the archive member named `program_name` (any folder),
// or failing that the archive's only executable. Anything else fails with
// "invalid updater binary format".
Result<Bytes> extract_program(Bytes payload, std::string_view program_name, std::uint64_t max_bytes);

}  // namespace talvora::updater
