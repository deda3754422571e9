/*
 * Decides by a file lock whether this process is the primary, and carries messages from later
 * launches to it. start() tries the lock: the winner keeps it and listens on a Unix socket beside
 * it, while a loser connects to that socket and sends one header and payload. The primary picks
 * messages up with accept_message, or with accept_connection followed by read_message. The lock
 * alone settles the role, so the socket file is created and removed only while the lock is held.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace talvora::platform {
namespace fs = std::filesystem;

namespace {

// Checked on both sides: before sending, and before the reader allocates a buffer of the size the
// header claims.
constexpr std::size_t kMaxPayload = 1 << 20;
constexpr int kReadTimeoutMs = 1000;

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

bool fill_address(const fs::path& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const std::string text = path.string();
  // An equal length is refused too, because the terminating NUL needs the last byte.
  if (text.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
  return true;
}

bool write_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
    // process. A short send is normal, so the loop continues from where it stopped.
    ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

using Clock = std::chrono::steady_clock;

// Reads `size` bytes before `deadline`: a client that sends one byte now
// and then cannot hold the reader longer than that.
bool read_all(int fd, void* data, std::size_t size, Clock::time_point deadline) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    // Recomputed on every pass, so partial reads and interrupted polls use up the same budget
    // instead of restarting it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    ssize_t n = ::recv(fd, p, size, MSG_DONTWAIT);
    // Readiness from poll is only a hint; if nothing is there after all, wait again rather than
    // fail.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Message layout: id (u32, little endian), length (u32, little endian), bytes.
void put_u32(unsigned char* out, std::uint32_t v) {
  // Shifting fixes the byte order whatever the machine's own: 1542 (0x0606) is written as 06 06 00
  // 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get_u32(const unsigned char* in) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

fs::path user_runtime_dir() {
  // Relative or empty values are skipped, so the result does not depend on the working directory
  // each launch starts in. With only HOME=/home/a set, the result is /home/a/.cache.
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir == '/') return dir;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return cache;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".cache";
}

SingleInstanceGuard::SingleInstanceGuard(fs::path runtime_dir, const std::string& identifier)
    : runtime_dir_(std::move(runtime_dir)),
      lock_path_(runtime_dir_ / (identifier + "-sim")),
      socket_path_(runtime_dir_ / (identifier + "-sic")) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  // The socket file goes before the lock is released; in the other order a new primary could
  // already have bound its own socket at this path, and the unlink would remove it.
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    ::unlink(socket_path_.c_str());
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

Result<SingleInstanceGuard::Outcome> SingleInstanceGuard::start(std::uint32_t message_id, const std::string& payload) {
  std::error_code ec;
  fs::create_directories(runtime_dir_, ec);
  if (!fs::is_directory(runtime_dir_)) return make_error("runtime directory: " + runtime_dir_.string());

  lock_fd_ = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) return make_error(errno_text("lock " + lock_path_.string()));

  // The kernel drops the lock when its holder dies, so a leftover lock file never blocks a launch.
  // LOCK_NB makes a second launch fail here at once instead of waiting for the first to exit.
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
    if (Status listening = listen(); !listening) return Error{listening.error()};
    return Outcome::Primary;
  }
  if (errno != EWOULDBLOCK) return make_error(errno_text("lock " + lock_path_.string()));
  ::close(lock_fd_);
  lock_fd_ = -1;

  Result<bool> forwarded = forward(message_id, payload);
  if (!forwarded) return Error{forwarded.error()};
  // A launch that could not deliver its message runs as Primary too, but without lock or socket:
  // listen_fd_ stays -1 and accept_connection returns -1.
  return forwarded.value() ? Outcome::Forwarded : Outcome::Primary;
}

Status SingleInstanceGuard::listen() {
  sockaddr_un addr;
  if (!fill_address(socket_path_, addr)) return make_error("socket path too long: " + socket_path_.string());
  // We hold the lock, so any socket file here was left by an instance that died.
  ::unlink(socket_path_.c_str());
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_fd_ < 0) return make_error(errno_text("socket"));
  // bind creates the socket file with the mode the umask leaves, so this makes it accessible to
  // the owner only. The umask belongs to the whole process and is put back right after.
  const mode_t old_mask = ::umask(0077);
  const int bound = ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::umask(old_mask);
  if (bound != 0 || ::listen(listen_fd_, 8) != 0) {
    // The text is built before close, which may overwrite errno.
    std::string error = errno_text("listen " + socket_path_.string());
    ::close(listen_fd_);
    listen_fd_ = -1;
    return make_error(error);
  }
  return Status::success();
}

Result<bool> SingleInstanceGuard::forward(std::uint32_t message_id, const std::string& payload) {
  // The limit also keeps the cast of the size to 32 bits below lossless.
  if (payload.size() > kMaxPayload) return make_error("launch message too large");
  sockaddr_un addr;
  if (!fill_address(socket_path_, addr)) return false;

  const auto deadline = std::chrono::steady_clock::now() + connect_patience;
  while (true) {
    // Each attempt takes a new socket, and the deadline is checked only after a failure, so at
    // least one connection is tried even with no patience left.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return make_error(errno_text("socket"));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      unsigned char header[8];
      put_u32(header, message_id);
      put_u32(header + 4, static_cast<std::uint32_t>(payload.size()));
      const bool sent = write_all(fd, header, sizeof header) && write_all(fd, payload.data(), payload.size());
      ::close(fd);
      return sent;
    }
    ::close(fd);
    // The primary may hold the lock a moment before it listens.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<std::string> SingleInstanceGuard::accept_message(std::uint32_t message_id) {
  const int fd = accept_connection();
  if (fd < 0) return std::nullopt;
  return read_message(fd, message_id, std::chrono::milliseconds(kReadTimeoutMs));
}

int SingleInstanceGuard::accept_connection() {
  if (listen_fd_ < 0) return -1;
  // Neither call blocks: with no launch waiting this returns -1, and the accepted descriptor is
  // non-blocking as well.
  return ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}

std::optional<std::string> SingleInstanceGuard::read_message(int fd, std::uint32_t message_id,
                                                             std::chrono::milliseconds deadline) {
  // One time limit covers header and payload together. This method owns `fd` and closes it on
  // every outcome; a wrong user, id or size, or a late message, gives an empty result.
  const Clock::time_point until = Clock::now() + deadline;
  std::optional<std::string> result;
  ucred peer{};
  socklen_t peer_len = sizeof peer;
  unsigned char header[8];
  // Only a launch by the same user may bring the window forward.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peer_len) == 0 && peer.uid == ::getuid() &&
      read_all(fd, header, sizeof header, until)) {
    const std::uint32_t id = get_u32(header);
    const std::uint32_t size = get_u32(header + 4);
    if (id == message_id && size <= kMaxPayload) {
      std::string payload(size, '\0');
      if (read_all(fd, payload.data(), size, until)) result = std::move(payload);
    }
  }
  ::close(fd);
  return result;
}

}  // namespace talvora::platform
