// Putting a new program in place on Linux. The running file is replaced by an
// atomic rename of a finished copy beside it, so at every moment the path
// holds either the old program or the complete new one.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "common/result.h"
#include "updater/archive.h"
#include "updater/version.h"

namespace talvora::updater {

struct LinuxInstall {
  Version update_version;
  Version running_version;
  Bytes payload;                 // verified download: a program, ZIP or tar.gz
  std::filesystem::path target;  // the running executable
  std::uint64_t max_bytes = 0;   // bound for unpacking an archive
};

// The whole install: refuses a version that is not newer than the running
// one, takes the program out of the payload, checks it fits this machine
// and replaces `target`. Nothing is changed unless every step succeeds.
Status install_on_linux(LinuxInstall install);

// The path of the running executable ("/proc/self/exe"), even after the file
// there was already replaced once.
Result<std::filesystem::path> running_executable();

// Whether this user may put a new file in the folder of `target`; a
// system-wide install may not, and is updated by the system instead.
Status can_replace(const std::filesystem::path& target);

// New program bytes must be an ELF file for the same machine as the file
// they replace; anything else fails with "invalid updater binary format".
Status check_program_matches(std::span<const std::uint8_t> program, const std::filesystem::path& current);

// Writes `program` to a new file in the folder of `target`, makes it
// executable with `target`'s permissions, flushes it and renames it over
// `target`. On any failure the temporary file is removed and `target` is
// left as it was.
Status replace_executable(const std::filesystem::path& target, std::span<const std::uint8_t> program);

}  // namespace talvora::updater
