#include "signin/google_login.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "signin/confirmation_page.h"
#include "signin/query.h"

namespace talvora::signin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxRequestBytes = 4096;

std::string system_message(int error) { return std::strerror(error); }

class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { reset(); }

  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_;
};

// Accept errors that only mean "no usable connection this time": nothing is
// waiting, the client gave up before we took it, or (see accept(2)) a
// network error already pending on the new connection.
bool nothing_to_accept(int error) {
  switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case ENETUNREACH: return true;
    default: return false;
  }
}

std::chrono::milliseconds until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

// One read of at most 4096 bytes, once the client has sent something or the
// wait is over; a silent client or a read error gives nothing.
std::string read_once(int fd, std::chrono::milliseconds wait) {
  pollfd ready{fd, POLLIN, 0};
  int polled;
  do {
    polled = ::poll(&ready, 1, static_cast<int>(wait.count()));
  } while (polled < 0 && errno == EINTR);
  if (polled <= 0) return {};
  char buffer[kMaxRequestBytes];
  ssize_t n;
  do {
    n = ::recv(fd, buffer, sizeof buffer, 0);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Write errors are ignored: the browser may already be gone.
void write_reply(int fd, std::chrono::milliseconds wait) {
  const timeval limit{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
  (void)::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const std::string reply = confirmation_response();
  std::size_t sent = 0;
  while (sent < reply.size()) {
    const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Closing with unread request bytes would reset the connection and could
// cost the browser the page; end our side first and drop what is queued.
void close_gently(Socket& connection) {
  (void)::shutdown(connection.get(), SHUT_WR);
  char discard[kMaxRequestBytes];
  while (::recv(connection.get(), discard, sizeof discard, MSG_DONTWAIT) > 0) {
  }
  connection.reset();
}

Result<std::string> wait_for_redirect(Socket listener, const LoginTiming& timing) {
  const int flags = ::fcntl(listener.get(), F_GETFL);
  if (flags >= 0) (void)::fcntl(listener.get(), F_SETFL, flags | O_NONBLOCK);
  const Clock::time_point deadline = Clock::now() + timing.deadline;

  while (true) {
    Socket connection(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) {
      const int error = errno;
      if (!nothing_to_accept(error)) return make_error("accept: " + system_message(error));
      if (timing.cancel.stop_requested()) return make_error("cancelled");
      if (Clock::now() >= deadline) return make_error("timeout");
      std::this_thread::sleep_for(std::min(timing.poll_interval, until(deadline)));
      continue;
    }

    const std::string line = request_line(read_once(connection.get(), std::min(timing.read_window, until(deadline))));
    const std::optional<std::string> token = query_parameter(line, "token");
    const bool provider_error = query_parameter(line, "oauth_error").has_value();
    write_reply(connection.get(), timing.read_window);
    close_gently(connection);

    if (token && !token->empty()) return *token;
    if (provider_error) return make_error("oauth_error");
    // Anything else (a favicon request, an empty or cut-off request) leaves
    // the wait going, but never past its deadline.
    if (Clock::now() >= deadline) return make_error("timeout");
  }
}

}  // namespace

std::string start_address(std::string_view api_base, std::uint16_t port) {
  while (!api_base.empty() && api_base.back() == '/') api_base.remove_suffix(1);
  return std::string(api_base) + "/auth/oauth/google/start?redirect=http%3A%2F%2F127.0.0.1%3A" + std::to_string(port) +
         "%2F";
}

namespace {

// Binds the one-shot listener and hands the provider's start address to the
// browser; the listener is what the wait then watches.
Result<Socket> open_listener(std::string_view api_base, const UrlOpener& open) {
  Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.get() < 0) return make_error("bind: " + system_message(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.get(), SOMAXCONN) != 0) {
    return make_error("bind: " + system_message(errno));
  }

  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    return make_error(system_message(errno));
  }
  const std::string url = start_address(api_base, ntohs(bound.sin_port));

  // The address goes to the system's URL handler, so only web addresses
  // leave the program, whatever the page passed as its API base.
  const std::string_view base = api_base;
  const auto has_prefix = [&](std::string_view prefix) {
    if (base.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(base[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!has_prefix("https://") && !has_prefix("http://")) {
    return make_error("open browser: the API address is not an http or https address");
  }
  if (Status opened = open ? open(url) : Status(make_error("no browser opener")); !opened) {
    return make_error("open browser: " + opened.error());
  }

  return listener;
}

}  // namespace

Result<std::string> google_login_blocking(std::string_view api_base, const UrlOpener& open, const LoginTiming& timing) {
  Result<Socket> listener = open_listener(api_base, open);
  if (!listener) return Error{listener.error()};
  try {
    return wait_for_redirect(std::move(listener).value(), timing);
  } catch (const std::exception& e) {
    return make_error(std::string("join: ") + e.what());
  }
}

}  // namespace talvora::signin
