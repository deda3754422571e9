// One running instance per user: a lock file held with flock(2) and a Unix
// socket on which the running instance hears from later launches. Both live
// in the user's runtime directory, named from the application identifier.
// The kernel drops the lock when a process dies, and the socket file is
// replaced by the next primary, so nothing left by a crash blocks a start.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "common/result.h"

namespace talvora::platform {

// $XDG_RUNTIME_DIR, or the user's cache directory where none is set.
std::filesystem::path user_runtime_dir();

class SingleInstanceGuard {
 public:
  enum class Outcome {
    Primary,    // this process runs the program
    Forwarded,  // another instance runs and has received the payload
  };

  SingleInstanceGuard(std::filesystem::path runtime_dir, const std::string& identifier);
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // Becomes the primary instance, or hands `payload` (marked with
  // `message_id`) to the running one. When the running instance holds the
  // lock but cannot be reached, this process starts as a primary without a
  // listener, as a lone instance would.
  Result<Outcome> start(std::uint32_t message_id, const std::string& payload);

  // The listening socket of a primary (to watch for readability), or -1.
  int listen_fd() const { return listen_fd_; }

  // Accepts one waiting launch and reads its message. Returns the payload when
  // it came from this user and carries `message_id`; nothing otherwise.
  std::optional<std::string> accept_message(std::uint32_t message_id);

  // The two halves of accept_message: taking a waiting connection (never
  // blocks; -1 when none waits) and reading its message, which closes `fd`
  // and gives up at `deadline` however slowly the client sends.
  int accept_connection();
  static std::optional<std::string> read_message(int fd, std::uint32_t message_id,
                                                 std::chrono::milliseconds deadline = std::chrono::seconds(1));

  const std::filesystem::path& lock_path() const { return lock_path_; }
  const std::filesystem::path& socket_path() const { return socket_path_; }

  // How long a later launch keeps trying to reach a primary that holds the
  // lock but is not listening yet.
  std::chrono::milliseconds connect_patience{1000};

 private:
  Status listen();
  Result<bool> forward(std::uint32_t message_id, const std::string& payload);

  std::filesystem::path runtime_dir_;
  std::filesystem::path lock_path_;
  std::filesystem::path socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
};

}  // namespace talvora::platform
