// The loopback sign-in, driven by a fake browser that the fake opener starts:
// it reads the listener's port from the start address and sends the
// requests of each case over real loopback sockets.
#include "signin/google_login.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "signin/confirmation_page.h"

namespace talvora::signin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The exact bytes the browser must receive for every request.
const std::string kExpectedPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Talvora</title></head>"
    "<body style=\"margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:#0a0a0a;color:#fff;font-family:system-ui,sans-serif\"><div style=\"text-align:center\">"
    "<div style=\"font-size:40px\">&#10003;</div><h2 style=\"margin:8px 0\">Login conclu&iacute;do</h2>"
    "<p style=\"color:#999\">Pode fechar esta aba e voltar ao Talvora.</p></div></body></html>";
// The length is computed from the page above, so a change to the page needs no second edit here.
const std::string kExpectedResponse = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                      std::to_string(kExpectedPage.size()) + "\r\nConnection: close\r\n\r\n" +
                                      kExpectedPage;

// Connects to the loopback listener and returns the socket, which the caller must close, or -1.
// Tests also use the -1 as proof that a listener is gone.
int connect_to(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  // Makes recv fail after ten seconds without data, so a listener that never answers fails the
  // test instead of hanging it.
  const timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

// Reads until the other side closes, or until an error or the receive timeout. It does not look at
// Content-Length, so it relies on the server closing after its response.
std::string read_to_end(int fd) {
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) received.append(buffer, static_cast<std::size_t>(n));
  return received;
}

// One connection of the fake browser: pieces sent with pauses between them;
// no pieces at all means a client that connects and stays silent, unless it
// ends its side of the connection right away.
struct Visit {
  std::vector<std::string> pieces;
  // Waited before each piece except the first.
  std::chrono::milliseconds pause = 0ms;
  // Ends the sending direction only; the response can still be read.
  bool end_sending = false;
};

Visit get(const std::string& target) { return {{"GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"}}; }

// Stands in for the system's browser. The login call invokes opener() with the start address,
// which stores the port and starts a thread that runs browse() against the listener. opened_url()
// and port() are set by that call, so read them after the login has returned; responses() joins
// the thread before it hands out the list. The opener keeps a pointer to this object, which must
// therefore outlive the login call.
class FakeBrowser {
 public:
  explicit FakeBrowser(std::vector<Visit> visits) : visits_(std::move(visits)) {}
  ~FakeBrowser() {
    // Destroying a thread that is still joinable ends the process, and a failed ASSERT can leave a
    // test before responses() has joined it.
    if (thread_.joinable()) thread_.join();
  }

  UrlOpener opener() {
    return [this](const std::string& url) -> Status {
      opened_url_ = url;
      const std::string marker = "%3A";
      const std::size_t at = url.rfind(marker);
      port_ = static_cast<std::uint16_t>(std::stoi(url.substr(at + marker.size())));
      // Started after port_ is set, so the thread sees the port. Browsing on its own thread lets
      // the opener return and the login go on to accept.
      thread_ = std::thread([this] { browse(); });
      return Status::success();
    };
  }

  // Waits for the browser to finish; the responses of each visit in order.
  std::vector<std::string> responses() {
    if (thread_.joinable()) thread_.join();
    return responses_;
  }
  const std::string& opened_url() const { return opened_url_; }
  std::uint16_t port() const { return port_; }

 private:
  void browse() {
    // One visit at a time: the next connection opens after the previous response has been read to
    // its end.
    for (const Visit& visit : visits_) {
      const int fd = connect_to(port_);
      if (fd < 0) {
        // Keeps one entry per visit, so that an index into the responses still matches the visit.
        responses_.push_back("<connect failed>");
        continue;
      }
      for (std::size_t i = 0; i < visit.pieces.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(visit.pause);
        ::send(fd, visit.pieces[i].data(), visit.pieces[i].size(), MSG_NOSIGNAL);
      }
      // The listener then reads zero bytes, yet can still send its page.
      if (visit.end_sending) ::shutdown(fd, SHUT_WR);
      responses_.push_back(read_to_end(fd));
      ::close(fd);
    }
  }

  std::vector<Visit> visits_;
  std::thread thread_;
  std::string opened_url_;
  std::uint16_t port_ = 0;
  std::vector<std::string> responses_;
};

// Short timings for tests: the deadline bounds the whole wait, the read window a single connection
// that sends nothing. Tests that measure one of the two pass their own value.
LoginTiming quick(std::chrono::milliseconds deadline = 5s, std::chrono::milliseconds read_window = 2s) {
  return {deadline, 20ms, read_window, {}};
}

TEST(StartAddress, OneSlashBeforeAuthAndTheEncodedRedirect) {
  const struct {
    const char* api_base;
    const char* expected;
  } rows[] = {
      {"https://api.talvora.example", "https://api.talvora.example/auth/oauth/google/start?redirect="},
      {"https://api.talvora.example/", "https://api.talvora.example/auth/oauth/google/start?redirect="},
      {"https://api.talvora.example//", "https://api.talvora.example/auth/oauth/google/start?redirect="},
      {"http://localhost:3001", "http://localhost:3001/auth/oauth/google/start?redirect="},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(start_address(row.api_base, 54321), std::string(row.expected) + "http%3A%2F%2F127.0.0.1%3A54321%2F");
  }
}

TEST(GoogleLogin, AFaviconRequestThenTheTokenDecodedLikeAForm) {
  // The favicon request carries no token and must not end the wait. In the second, %2B becomes a
  // plus and the bare plus a space, so "abc%2Bdef+ghi" gives "abc+def ghi".
  FakeBrowser browser({get("/favicon.ico"), get("/?token=abc%2Bdef+ghi&state=1")});
  auto token = google_login_blocking("https://api.talvora.example//", browser.opener(), quick());
  ASSERT_TRUE(token.ok()) << token.error();
  EXPECT_EQ(token.value(), "abc+def ghi");

  EXPECT_EQ(browser.opened_url(),
            "https://api.talvora.example/auth/oauth/google/start?redirect=http%3A%2F%2F127.0.0.1%3A" +
                std::to_string(browser.port()) + "%2F");
  // Both requests got the confirmation page, byte for byte.
  const std::vector<std::string> responses = browser.responses();
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_EQ(responses[0], kExpectedResponse);
  EXPECT_EQ(responses[1], kExpectedResponse);
  EXPECT_EQ(confirmation_response(), kExpectedResponse);
  // The listener is gone once the call has answered.
  const int late = connect_to(browser.port());
  EXPECT_LT(late, 0);
  if (late >= 0) ::close(late);
}

TEST(GoogleLogin, TheProvidersErrorEndsTheWait) {
  // An empty token does not win over the error next to it, while oauth_error counts even when its
  // value is empty. The result is the fixed text "oauth_error", not the provider's value.
  for (const char* target : {"/?oauth_error=access_denied", "/?token=&oauth_error=x", "/?oauth_error="}) {
    FakeBrowser browser({get(target)});
    auto result = google_login_blocking("https://api.talvora.example", browser.opener(), quick());
    ASSERT_FALSE(result.ok()) << target;
    EXPECT_EQ(result.error(), "oauth_error") << target;
    EXPECT_EQ(browser.responses().at(0), kExpectedResponse);
  }
}

TEST(GoogleLogin, RequestsWithoutUsableParametersLeaveTheWaitGoing) {
  // None of the first five visits may end the wait. The split request is not put back together:
  // its first read ends at "/?tok", so "split" is never taken as the token. An empty token and a
  // name in another case count as no token.
  FakeBrowser browser({
      // The first read holds only part of the request line.
      {{"GET /?tok", "en=split HTTP/1.1\r\n\r\n"}, 300ms},
      // Connects and ends its side without a byte: an empty read.
      {{}, 0ms, true},
      // The token lies beyond the 4096 bytes of the single read.
      get("/?pad=" + std::string(5000, 'p') + "&token=too-late"),
      get("/?token="),
      get("/?Token=wrong-case"),
      get("/?token=final"),
  });
  auto token = google_login_blocking("https://api.talvora.example", browser.opener(), quick());
  ASSERT_TRUE(token.ok()) << token.error();
  EXPECT_EQ(token.value(), "final");
  const std::vector<std::string> responses = browser.responses();
  // Shows that the listener went through every visit in turn and took the token from the last.
  ASSERT_EQ(responses.size(), 6u);
  EXPECT_EQ(responses[0], kExpectedResponse);
  EXPECT_EQ(responses[5], kExpectedResponse);
}

TEST(GoogleLogin, NoRequestAnswersTimeoutAtTheDeadline) {
  FakeBrowser browser({});
  const auto started = Clock::now();
  auto result = google_login_blocking("https://api.talvora.example", browser.opener(), quick(300ms));
  const auto elapsed = Clock::now() - started;
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "timeout");
  // Checked from both sides: the wait must neither give up early nor run on far beyond its 300 ms.
  EXPECT_GE(elapsed, 300ms);
  EXPECT_LT(elapsed, 1500ms);
}

TEST(GoogleLogin, ASilentClientNeverHoldsTheWaitPastItsDeadline) {
  // Even with a read window far longer than the deadline.
  FakeBrowser browser({Visit{}});
  const auto started = Clock::now();
  // The read has to be cut to what is left of the deadline, 600 ms at most, or this call would
  // take the full 30 seconds.
  auto result = google_login_blocking("https://api.talvora.example", browser.opener(), quick(600ms, 30s));
  const auto elapsed = Clock::now() - started;
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "timeout");
  EXPECT_LT(elapsed, 2000ms);
  // Even a client that sent nothing gets the page before its connection is closed.
  EXPECT_EQ(browser.responses().at(0), kExpectedResponse);
}

TEST(GoogleLogin, ASilentClientDoesNotBlockTheRealRedirect) {
  // The silent connection is taken first; the real one waits in the queue.
  FakeBrowser browser({Visit{}, get("/?token=after-silence")});
  // Here the read window is the short one: the silent visit costs about 300 ms of the ten seconds,
  // and the redirect is then served.
  auto token = google_login_blocking("https://api.talvora.example", browser.opener(), quick(10s, 300ms));
  ASSERT_TRUE(token.ok()) << token.error();
  EXPECT_EQ(token.value(), "after-silence");
}

TEST(GoogleLogin, BrowserFailuresAnswerAtOnceAndCloseTheListener) {
  std::string opened;
  std::uint16_t port = 0;
  const UrlOpener failing = [&](const std::string& url) -> Status {
    opened = url;
    // The port is already in the address, so the listener exists before the browser is opened and
    // has to be closed again when opening fails.
    port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind("%3A") + 3)));
    return make_error("no default browser");
  };
  auto result = google_login_blocking("https://api.talvora.example", failing, quick());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "open browser: no default browser");
  const int late = connect_to(port);
  EXPECT_LT(late, 0);
  if (late >= 0) ::close(late);

  // Only web addresses go to the system's URL handler.
  for (const char* base : {"file:///etc", "javascript:alert(1)//", "talvora://x", ""}) {
    bool called = false;
    auto refused = google_login_blocking(
        base,
        [&](const std::string&) -> Status {
          called = true;
          return Status::success();
        },
        quick());
    ASSERT_FALSE(refused.ok()) << base;
    // rfind with position 0 is a "starts with" test; the rest of the message is left open.
    EXPECT_EQ(refused.error().rfind("open browser: ", 0), 0u) << refused.error();
    // The refusal has to come before the opener is called, not from it.
    EXPECT_FALSE(called) << base;
  }
}

TEST(GoogleLogin, EachCallOwnsItsListener) {
  FakeBrowser first({get("/?token=one")});
  FakeBrowser second({get("/?token=two")});
  // Two sign-ins waiting at the same time, each on its own thread.
  auto first_done = std::async(std::launch::async,
                               [&] { return google_login_blocking("https://a.example", first.opener(), quick()); });
  // The async policy forces a thread of its own. A deferred call would run inside get(), and the
  // two waits would no longer overlap.
  auto second_done = std::async(std::launch::async,
                                [&] { return google_login_blocking("https://a.example", second.opener(), quick()); });
  // Both results are fetched before port() is read, because the openers write the ports on the
  // other threads.
  auto one = first_done.get();
  auto two = second_done.get();
  EXPECT_NE(first.port(), second.port());
  ASSERT_TRUE(one.ok() && two.ok());
  EXPECT_EQ(one.value(), "one");
  EXPECT_EQ(two.value(), "two");
}

TEST(GoogleLogin, QuittingEndsTheWaitAtOnce) {
  std::stop_source quit;
  // With a deadline of 60 seconds, an answer within two can come only from the stop request.
  LoginTiming timing = quick(60s);
  timing.cancel = quit.get_token();
  std::thread quitter([&] {
    // Gives the login time to open the browser and start waiting, so the stop arrives during the
    // wait.
    std::this_thread::sleep_for(100ms);
    quit.request_stop();
  });
  const auto start = std::chrono::steady_clock::now();
  auto token = google_login_blocking(
      "https://api.talvora.example",
      [](const std::string&) {
        return Status::success();  // a browser that never comes back
      },
      timing);
  // Joined before the first ASSERT, since leaving the test with a joinable thread would end the
  // process.
  quitter.join();
  ASSERT_FALSE(token.ok());
  EXPECT_EQ(token.error(), "cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

}  // namespace
}  // namespace talvora::signin
