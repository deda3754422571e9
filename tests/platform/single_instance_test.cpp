/*
 * Plays several launches of the program inside one process, each as its own SingleInstanceGuard on
 * a shared temporary folder. The first start takes the lock and listens; a later start sends its
 * payload to that socket and reports Forwarded. The primary reads nothing until the test calls
 * accept_message or read_message, so the tests decide when a message is taken. The last test
 * covers the payload text by itself, without sockets.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/second_launch.h"

namespace talvora::platform {
namespace {

namespace fs = std::filesystem;
// In hexadecimal 0x0606, which is why the slow client's header starts with the bytes 06 06 00 00.
constexpr std::uint32_t kId = 1542;
constexpr const char* kIdentifier = "test.talvora.desktop";

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Unix socket path has to fit in sun_path, 108 bytes on Linux, so the folder name must stay
    // short.
    char pattern[] = "/tmp/tsi-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Waits for the primary's socket to have a connection, then reads it.
  static std::optional<std::string> receive(SingleInstanceGuard& primary) {
    pollfd pfd{primary.listen_fd(), POLLIN, 0};
    // The two seconds are a bound for failures. A message that was already sent makes the socket
    // readable at once.
    if (::poll(&pfd, 1, 2000) != 1) return std::nullopt;
    return primary.accept_message(kId);
  }

  fs::path dir;
};

TEST_F(SingleInstanceTest, SecondLaunchForwardsItsPayloadToThePrimary) {
  SingleInstanceGuard primary(dir, kIdentifier);
  ASSERT_EQ(primary.start(kId, "unused").value(), SingleInstanceGuard::Outcome::Primary);
  EXPECT_EQ(primary.lock_path(), dir / "test.talvora.desktop-sim");
  EXPECT_EQ(primary.socket_path(), dir / "test.talvora.desktop-sic");

  const std::string payload = encode_second_launch("/home/ana", {"/usr/bin/talvora", "talvora://abrir"});
  SingleInstanceGuard second(dir, kIdentifier);
  // This returns before the primary has accepted anything: the kernel queues the connection and
  // buffers the payload, so one thread can play both sides.
  ASSERT_EQ(second.start(kId, payload).value(), SingleInstanceGuard::Outcome::Forwarded);
  EXPECT_EQ(second.listen_fd(), -1);

  std::optional<std::string> received = receive(primary);
  ASSERT_TRUE(received.has_value());
  const SecondLaunch launch = decode_second_launch(*received);
  EXPECT_EQ(launch.cwd, "/home/ana");
  EXPECT_EQ(launch.args, (std::vector<std::string>{"/usr/bin/talvora", "talvora://abrir"}));
}

TEST_F(SingleInstanceTest, MessagesWithAnotherIdAreIgnored) {
  SingleInstanceGuard primary(dir, kIdentifier);
  ASSERT_TRUE(primary.start(kId, "").ok());
  SingleInstanceGuard other(dir, kIdentifier);
  // The sender still sees Forwarded. The id is compared by the reader, which drops the message.
  ASSERT_EQ(other.start(99, "x|y").value(), SingleInstanceGuard::Outcome::Forwarded);
  EXPECT_FALSE(receive(primary).has_value());
}

TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceDoNotBlockTheNextStart) {
  // A crash leaves the lock file (unlocked: the kernel dropped the lock) and a
  // socket file nobody listens on.
  {
    std::FILE* f = std::fopen((dir / "test.talvora.desktop-sim").c_str(), "w");
    std::fclose(f);
  }
  {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, (dir / "test.talvora.desktop-sic").c_str());
    // bind creates the socket file and close does not remove it. A later bind to the same path
    // fails with "address in use" while the file exists, so the next start has to clear it away.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  }
  SingleInstanceGuard next(dir, kIdentifier);
  ASSERT_EQ(next.start(kId, "").value(), SingleInstanceGuard::Outcome::Primary);

  SingleInstanceGuard later(dir, kIdentifier);
  // An empty directory and no arguments still make a message that arrives, distinct from the
  // nullopt of a dropped one.
  ASSERT_EQ(later.start(kId, encode_second_launch("", {})).value(), SingleInstanceGuard::Outcome::Forwarded);
  EXPECT_TRUE(receive(next).has_value());
}

TEST_F(SingleInstanceTest, AnUnreachablePrimaryLetsTheLaunchStartNormally) {
  // Someone holds the lock but never listens.
  int holder = ::open((dir / "test.talvora.desktop-sim").c_str(), O_RDWR | O_CREAT, 0600);
  // A flock lock belongs to the open file description, so this descriptor counts as another holder
  // even within the same process.
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

  SingleInstanceGuard launch(dir, kIdentifier);
  // Bounds how long start keeps trying to connect. Once it runs out, start answers Primary
  // although the lock is held elsewhere.
  launch.connect_patience = std::chrono::milliseconds(100);
  EXPECT_EQ(launch.start(kId, "x").value(), SingleInstanceGuard::Outcome::Primary);
  ::close(holder);
}

TEST_F(SingleInstanceTest, ThePrimaryRemovesItsSocketWhenItEnds) {
  {
    SingleInstanceGuard primary(dir, kIdentifier);
    ASSERT_TRUE(primary.start(kId, "").ok());
    EXPECT_TRUE(fs::exists(primary.socket_path()));
  }
  EXPECT_FALSE(fs::exists(dir / "test.talvora.desktop-sic"));
  SingleInstanceGuard next(dir, kIdentifier);
  EXPECT_EQ(next.start(kId, "").value(), SingleInstanceGuard::Outcome::Primary);
}

TEST_F(SingleInstanceTest, ASlowClientIsDroppedAtTheOverallDeadline) {
  SingleInstanceGuard primary(dir, kIdentifier);
  ASSERT_TRUE(primary.start(kId, "").ok());
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, primary.socket_path().c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  pollfd pfd{primary.listen_fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&pfd, 1, 2000), 1);
  // Accepting is split from reading here so that read_message can be given its own short deadline.
  const int connection = primary.accept_connection();
  ASSERT_GE(connection, 0);
  // One byte of the header every 200 ms: each read is quick, the whole is not.
  std::thread trickle([client] {
    // Eight bytes at 200 ms apart need at least 1400 ms, far beyond the 500 ms deadline.
    const unsigned char header[8] = {0x06, 0x06, 0, 0, 4, 0, 0, 0};
    for (unsigned char byte : header) {
      // The reader may have closed its end by now. MSG_NOSIGNAL turns the SIGPIPE that would kill
      // the test into a failed send, which ends the loop.
      if (::send(client, &byte, 1, MSG_NOSIGNAL) != 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SingleInstanceGuard::read_message(connection, kId, std::chrono::milliseconds(500)), std::nullopt);
  // Leaves 400 ms of slack over the deadline, yet is too short for the whole header to have
  // arrived.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  trickle.join();
  ::close(client);
}

TEST(SecondLaunchMessage, SplitsAtEveryBar) {
  struct Case {
    std::string data;
    std::string cwd;
    std::vector<std::string> args;
  };
  // The first bar ends the directory and each further one separates arguments, so "/w|a||b" keeps
  // the empty argument between a and b. Text without a bar is a directory alone. The explicit
  // lengths keep the final NUL in the string, which decoding drops; the last two cases show that
  // it may be absent.
  const Case cases[] = {
      {std::string("/w|/bin/t|a|b\0", 14), "/w", {"/bin/t", "a", "b"}},
      {std::string("|/bin/t\0", 8), "", {"/bin/t"}},  // working directory unreadable
      {"/w|a||b", "/w", {"a", "", "b"}},
      {"/only-cwd", "/only-cwd", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const SecondLaunch launch = decode_second_launch(c.data);
    EXPECT_EQ(launch.cwd, c.cwd);
    EXPECT_EQ(launch.args, c.args);
  }
  // The 12 bytes include the one NUL that encoding appends.
  EXPECT_EQ(encode_second_launch("/w", {"/bin/t", "a"}), std::string("/w|/bin/t|a\0", 12));
}

}  // namespace
}  // namespace talvora::platform
