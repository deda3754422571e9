#include "updater/install_linux.h"

#include "updater/version_note.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace talvora::updater {
namespace {

namespace fs = std::filesystem;

std::string system_message(int error) { return std::strerror(error); }

// Closes a descriptor once; the destructor only covers early returns.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release_and_close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 ? ::close(fd) : 0;
  }

 private:
  int fd_;
};

Status write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return make_error(system_message(errno));
    }
    written += static_cast<std::size_t>(n);
  }
  return Status::success();
}

// ELF identification and e_machine: the first 20 bytes of the header.
constexpr std::size_t kElfIdentity = 20;

bool is_elf(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kElfIdentity && bytes[0] == 0x7f && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F';
}

}  // namespace

Result<fs::path> running_executable() {
  std::error_code error;
  std::string path = fs::read_symlink("/proc/self/exe", error).string();
  if (error) return make_error("cannot find the running program: " + error.message());
  // After an earlier update the link reads "<path> (deleted)"; the path
  // itself holds the newer program.
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.size() > kDeleted.size() && path.ends_with(kDeleted) && !fs::exists(path, error)) {
    path.resize(path.size() - kDeleted.size());
  }
  return fs::path(path);
}

Status check_program_matches(std::span<const std::uint8_t> program, const fs::path& current) {
  if (!is_elf(program)) return make_error("invalid updater binary format");
  std::array<std::uint8_t, kElfIdentity> header{};
  FileDescriptor fd(::open(current.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return make_error("cannot read the running program: " + system_message(errno));
  const ssize_t n = ::pread(fd.get(), header.data(), header.size(), 0);
  if (n == static_cast<ssize_t>(header.size()) && is_elf(header)) {
    // Class (32/64-bit), byte order and machine must all agree.
    const bool same =
        program[4] == header[4] && program[5] == header[5] && program[18] == header[18] && program[19] == header[19];
    if (!same) return make_error("invalid updater binary format: the update is built for another machine");
  }
  return Status::success();
}

Status replace_executable(const fs::path& target, std::span<const std::uint8_t> program) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const auto failed = [&](const std::string& why) {
    return make_error("cannot install the update in " + folder.string() + ": " + why);
  };

  struct stat current {};
  if (::stat(target.c_str(), &current) != 0) return failed(system_message(errno));

  // A hidden name beside the program. Built by appending: GCC 12 warns
  // wrongly about `"." + std::string` under -O2 (GCC bug 105329).
  std::string hidden_name(1, '.');
  hidden_name.append(target.filename().string()).append(".update-XXXXXX");
  std::string temporary = (folder / hidden_name).string();
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) return failed(system_message(errno));

  // From here on, every failure removes the half-made file.
  const auto discard = [&](int error) {
    (void)fd.release_and_close();
    ::unlink(temporary.c_str());
    return failed(system_message(error));
  };
  if (Status written = write_all(fd.get(), program); !written) {
    (void)fd.release_and_close();
    ::unlink(temporary.c_str());
    return failed(written.error());
  }
  // The old program's permission bits, never set-id; at least runnable by its owner.
  const mode_t mode = (current.st_mode & 0777) | S_IRUSR | S_IXUSR;
  if (::fchmod(fd.get(), mode) != 0) return discard(errno);
  if (::fsync(fd.get()) != 0) return discard(errno);
  if (fd.release_and_close() != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failed(system_message(error));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failed(system_message(error));
  }
  // Make the rename itself durable; a failure here changes nothing visible.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) (void)::fsync(dir.get());
  return Status::success();
}

Status can_replace(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  if (::access(folder.c_str(), W_OK) == 0) return Status::success();
  return make_error("the program's folder " + folder.string() + " is not writable (" + std::strerror(errno) +
                    "): updates for this install come through the system");
}

Status install_on_linux(LinuxInstall install) {
  // The check refuses older versions already; the install refuses them on
  // its own so that no other path can install one.
  if (!is_newer(install.update_version, install.running_version)) {
    return make_error("refusing to install version " + install.update_version.to_string() +
                      ": it is not newer than the running version " + install.running_version.to_string());
  }
  auto program = extract_program(std::move(install.payload), install.target.filename().string(), install.max_bytes);
  if (!program) return make_error(program.error());
  if (Status matches = check_program_matches(program.value(), install.target); !matches) return matches;
  // The manifest's version is not signed; the file's own note is, with the
  // rest of the file.
  const std::optional<Version> own = embedded_version(program.value());
  if (!own) return make_error("refusing to install the update: the program carries no version note");
  if (!is_newer(*own, install.running_version)) {
    return make_error("refusing to install version " + own->to_string() +
                      " (the program's own note): it is not newer than the running version " +
                      install.running_version.to_string());
  }
  return replace_executable(install.target, program.value());
}

}  // namespace talvora::updater
