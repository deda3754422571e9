/*
 * Makes throwaway certificates with openssl and runs a loopback HTTP server that answers from a
 * table of prepared replies. The constructor binds the socket and starts one thread, which accepts
 * a client, reads its request head, records it, looks up the reply and sends it before taking the
 * next client. Tests call route() and requests() from their own thread, so the route table and the
 * request log are shared under mutex_. Connection hides whether bytes travel over TLS or the plain
 * socket, so the request handling is written once.
 */
#include "support/test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "support/tools.h"

namespace talvora::test {

namespace fs = std::filesystem;

// The commands use bare file names because run() starts them inside `folder`; the returned paths
// have the folder joined on for callers elsewhere.
TestCertificates make_test_certificates(const fs::path& folder) {
  TestCertificates made{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
  const std::string curve = "ec_paramgen_curve:prime256v1";
  write_text(folder / "server.ext",
             "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
             "basicConstraints=CA:FALSE\n"
             "keyUsage=digitalSignature\n"
             "extendedKeyUsage=serverAuth\n");
  const std::vector<std::vector<std::string>> steps = {
      {OPENSSL_PROGRAM,
       "req",
       "-x509",
       "-newkey",
       "ec",
       "-pkeyopt",
       curve,
       "-nodes",
       "-keyout",
       "ca.key",
       "-out",
       "ca.pem",
       "-days",
       "2",
       "-subj",
       "/CN=Talvora test authority",
       "-addext",
       "basicConstraints=critical,CA:TRUE",
       "-addext",
       "keyUsage=critical,keyCertSign,cRLSign"},
      {OPENSSL_PROGRAM, "req", "-newkey", "ec", "-pkeyopt", curve, "-nodes", "-keyout", "server.key", "-out",
       "server.csr", "-subj", "/CN=localhost"},
      {OPENSSL_PROGRAM, "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
       "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
  };
  // Order matters: the last step signs server.csr with ca.pem and ca.key, which the first two
  // steps produce, so the first failure ends the work.
  for (const auto& step : steps) {
    if (run(step, folder) != 0) throw std::runtime_error("openssl failed making the test certificates");
  }
  return made;
}

namespace {

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Reads and writes over TLS or the bare socket.
struct Connection {
  int fd;
  SSL* ssl;

  // Both calls return a positive byte count on success; zero or less means the peer closed, the
  // wait timed out or an error occurred, and handle() stops reading on it.
  long read(char* buffer, std::size_t size) {
    return ssl ? SSL_read(ssl, buffer, static_cast<int>(size)) : ::recv(fd, buffer, size, 0);
  }
  // A send may take just part of the data, so the loop continues from `sent` until all of it is
  // accepted. False means the connection is of no further use.
  bool write(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const long n = ssl ? SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                         : ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
};

std::string lower(std::string text) {
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which would be undefined behaviour.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

TestServer::TestServer(Transport transport, const TestCertificates& certificates) : transport_(transport) {
  // TLS writes to a client that already hung up (a timed-out or aborted
  // download) must fail, not end the test run.
  ::signal(SIGPIPE, SIG_IGN);
  if (transport_ == Transport::Tls) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context || SSL_CTX_use_certificate_chain_file(context, certificates.certificate_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, certificates.key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
      throw std::runtime_error("cannot load the test server certificate");
    }
    tls_context_ = context;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, so the system picks a free one and parallel test runs don't collide;
  // getsockname then reads back the number that url() needs.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot start the test server");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because serve() uses the listener and the TLS context as soon as it runs.
  thread_ = std::thread([this] { serve(); });
}

TestServer::~TestServer() {
  stopping_ = true;
  // The join comes before the listener is closed and the context freed, since the thread uses
  // both. It waits for a request in progress, including its delay. In plain mode the context is
  // null, which SSL_CTX_free accepts.
  thread_.join();
  ::close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(tls_context_));
}

void TestServer::route(const std::string& path, Reply reply) {
  // Routes may be added or replaced while the server runs; a second call for the same path
  // overwrites the first reply.
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

std::string TestServer::url(const std::string& path) const {
  return std::string(transport_ == Transport::Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> TestServer::requests() const {
  // Returns a copy made under the lock, so the caller can inspect it while the thread keeps
  // appending.
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestServer::serve() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    // The 50 ms limit lets the loop look at stopping_ again even when no client comes; without it
    // the destructor's join could wait forever.
    if (::poll(&ready, 1, 50) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Limits each blocking receive or send to five seconds, so a silent client can't hold up the
    // single server thread for good.
    const timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    handle(fd);
    ::close(fd);
  }
}

void TestServer::handle(int fd) {
  SSL* ssl = nullptr;
  if (tls_context_) {
    ssl = SSL_new(static_cast<SSL_CTX*>(tls_context_));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {  // e.g. a client that does not trust us
      SSL_free(ssl);
      // OpenSSL keeps its error queue per thread, and this thread serves the later clients too, so
      // leftovers are dropped here.
      ERR_clear_error();
      return;
    }
  }
  Connection connection{fd, ssl};

  std::string request;
  char buffer[4096];
  // Stops at the blank line that ends the headers; a request body is not waited for. The size is
  // checked between reads, so a request can reach at most 65535 + 4096 bytes.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const long n = connection.read(buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }

  SeenRequest seen;
  const std::size_t line_end = request.find("\r\n");
  const std::string line = request.substr(0, line_end);
  const std::size_t first_space = line.find(' ');
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
  // 4, "/a?b=1". With no space at all, npos + 1 wraps to 0, the search fails again and the target
  // stays empty.
  const std::size_t second_space = line.find(' ', first_space + 1);
  if (first_space != std::string::npos && second_space != std::string::npos) {
    seen.target = line.substr(first_space + 1, second_space - first_space - 1);
  }
  std::size_t pos = line_end == std::string::npos ? request.size() : line_end + 2;
  while (pos < request.size()) {
    const std::size_t end = request.find("\r\n", pos);
    // A line end found right at `pos` is the empty line after the last header.
    if (end == std::string::npos || end == pos) break;
    const std::string header = request.substr(pos, end - pos);
    if (const std::size_t colon = header.find(':'); colon != std::string::npos) {
      std::string value = header.substr(colon + 1);
      // A value made of spaces alone gives npos here, which erases it entirely. If a header name
      // repeats, the later value replaces the earlier one.
      value.erase(0, value.find_first_not_of(' '));
      seen.headers[lower(header.substr(0, colon))] = value;
    }
    pos = end + 2;
  }

  Reply reply;
  {
    // The request is logged before any answer goes out, so a client that has its reply will find
    // the request in requests(). The reply is copied so the lock isn't held through the delay and
    // the writes.
    std::lock_guard lock(mutex_);
    requests_.push_back(seen);
    const auto it = routes_.find(seen.target.substr(0, seen.target.find('?')));
    if (it != routes_.end()) {
      reply = it->second;
    } else {
      reply.status = 404;
      reply.body = "not found";
    }
  }

  std::this_thread::sleep_for(reply.delay);
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  if (reply.send_content_length && reply.status != 204) {
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  }
  head += "Connection: close\r\n\r\n";
  if (connection.write(head) && reply.status != 204) {
    // Several writes, so the client sees the body arrive in pieces.
    constexpr std::size_t kPiece = 16 * 1024;
    // A body of 40000 bytes goes out as 16384, 16384 and 7232. A failed write ends the loop, since
    // the client has gone.
    for (std::size_t at = 0; at < reply.body.size(); at += kPiece) {
      if (!connection.write(reply.body.substr(at, kPiece))) break;
    }
  }
  if (ssl) {
    // Sends the TLS close notice before the socket is shut, so a client reading a body without a
    // length can tell its end from a cut connection.
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  ::shutdown(fd, SHUT_WR);
}

}  // namespace talvora::test
