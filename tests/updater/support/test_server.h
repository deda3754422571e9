// A small HTTP server for update tests, over TLS with a certificate from a
// test authority made at test time (trusted only through the updater's
// test-only `ca_file`), or over plain HTTP. One request per connection.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace talvora::test {

// A test certificate authority and a server certificate for 127.0.0.1 and
// localhost, made with the openssl program.
struct TestCertificates {
  std::filesystem::path ca_file;
  std::filesystem::path certificate_file;
  std::filesystem::path key_file;
};
TestCertificates make_test_certificates(const std::filesystem::path& folder);

struct Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers{};
  // Without a length the body ends when the connection closes.
  bool send_content_length = true;
  std::chrono::milliseconds delay{0};  // before the answer starts
};

struct SeenRequest {
  std::string target;                          // path and query as sent
  std::map<std::string, std::string> headers;  // names in lower case
};

class TestServer {
 public:
  enum class Transport { Tls, Plain };

  TestServer(Transport transport, const TestCertificates& certificates);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Answers `path` (without query) with `reply`; unknown paths get 404.
  void route(const std::string& path, Reply reply);
  std::string url(const std::string& path) const;
  std::vector<SeenRequest> requests() const;

 private:
  void serve();
  void handle(int fd);

  Transport transport_;
  void* tls_context_ = nullptr;  // SSL_CTX*
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<SeenRequest> requests_;
  std::thread thread_;
};

}  // namespace talvora::test
