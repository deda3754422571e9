// From a pending update to a replaced program: the download with its
// progress events and byte bound, the signature check (fixtures signed by
// the minisign program) and the install. Whenever a step is refused, the
// program file must be exactly as before and no restart requested.
#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <thread>

#include "support/update_env.h"
#include "updater/updater.h"

namespace talvora::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Reply;
using test::SignatureForm;
using test::TestServer;
using namespace std::chrono_literals;

// A test publishes an installer and its manifest on the HTTPS server, runs update against program_
// and then looks at the file, the recorded events and the number of restarts. The folder holds
// nothing but the program between steps, because expect_program_untouched compares its whole
// content.
class DownloadInstallTest : public testing::Test {
 protected:
  // Writes the running program anew for each test. The new one is padded to 300 * 1024 = 307200
  // bytes, a size that the download bounds below rely on.
  void SetUp() override {
    program_ = dir_ / "talvora";
    test::write_bytes(program_, old_program_);
    fs::permissions(program_, fs::perms(0755));
    new_program_ = test::fake_program("talvora 0.2.0", "0.2.0");
    new_program_.resize(300 * 1024, 0x5a);  // several pieces on the wire
  }

  // Publishes `served` as the installer with a signature made over `signed_bytes`.
  void publish(const Bytes& served, const Bytes& signed_bytes, const test::MinisignKey& key,
               SignatureForm form = SignatureForm::Prehashed, bool send_length = true) {
    // The signer works on a file and leaves a .minisig beside it. Both are removed below, or they
    // would count as leftovers in the program's folder.
    const fs::path file = dir_ / "fixture.bin";
    test::write_bytes(file, signed_bytes);
    const std::string signature = test::minisign_sign(key, file, "timestamp:1762178700\tfile:talvora", form);
    // The manifest carries the complete signature file as base64, comments included, and not just
    // the signature itself.
    signature_ = test::base64(signature);
    fs::remove(file);
    fs::remove(file.string() + ".minisig");
    Reply installer{200, std::string(served.begin(), served.end())};
    installer.send_content_length = send_length;
    server_.route("/talvora", installer);
    publish_manifest();
  }

  // Separate from publish so that a test can change signature_ and publish it again while the
  // installer stays as it is.
  void publish_manifest() {
    const json manifest = {
        {"version", "0.2.0"},
        {"platforms", {{"linux-x86_64", {{"url", server_.url("/talvora")}, {"signature", signature_}}}}}};
    server_.route("/update.json", Reply{200, manifest.dump()});
  }

  UpdaterConfig config() const {
    UpdaterConfig config;
    config.endpoints = {server_.url("/update.json")};
    config.public_key = test::update_env().release_key.configured;
    config.current_version = "0.1.48";
    config.os = Os::Linux;
    config.arch = Arch::X86_64;
    config.ca_file = test::update_env().certificates.ca_file.string();
    // Points the install at the temporary program, so the running test binary is never replaced.
    config.executable = program_;
    return config;
  }

  // Runs check + download_and_install; returns the result of the latter.
  Status update(const UpdaterConfig& config) {
    // The callback only counts, so asking for a restart does not end the test process.
    Updater updater(config, [this] { ++restarts_; });
    auto record = updater.check({});
    // The prefix keeps a failed check apart from a failed download or install, which are what the
    // tests are about.
    if (!record) return make_error("check: " + record.error());
    if (!record.value()) return make_error("check: no update");
    // Some tests call update several times, and the events must come from the latest run.
    events_.clear();
    return updater.download_and_install(record.value()->rid, [this](const DownloadEvent& e) { events_.push_back(e); });
  }

  void expect_program_untouched() {
    EXPECT_EQ(test::read_bytes(program_), old_program_);
    EXPECT_EQ(restarts_, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    // The folder must hold the program and nothing else, so a leftover download or backup copy
    // fails the test as well.
    EXPECT_EQ(names, std::vector<std::string>{"talvora"});
  }

  // Adds up the piece lengths, since Started and Finished carry none. The sum has to match the
  // size of what was served.
  std::uint64_t progress_total() const {
    std::uint64_t total = 0;
    for (const DownloadEvent& e : events_) {
      if (e.kind == DownloadEvent::Kind::Progress) total += e.chunk_length;
    }
    return total;
  }

  test::TempDir dir_;
  TestServer server_{TestServer::Transport::Tls, test::update_env().certificates};
  fs::path program_;
  const Bytes old_program_ = test::fake_program("talvora 0.1.48");
  Bytes new_program_;
  std::string signature_;
  std::vector<DownloadEvent> events_;
  int restarts_ = 0;
};

TEST_F(DownloadInstallTest, DownloadsVerifiesReplacesAndAsksForARestart) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    // The first round has replaced the program, so the old one is put back; otherwise the second
    // form could pass without installing anything.
    test::write_bytes(program_, old_program_);
    restarts_ = 0;
    publish(new_program_, new_program_, test::update_env().release_key, form);

    const Status updated = update(config());
    ASSERT_TRUE(updated.ok()) << updated.error();
    EXPECT_EQ(test::read_bytes(program_), new_program_);
    EXPECT_EQ(restarts_, 1);

    // Started with the length, Progress pieces adding up to it, Finished last.
    ASSERT_GE(events_.size(), 4u);
    EXPECT_EQ(events_.front().kind, DownloadEvent::Kind::Started);
    EXPECT_EQ(events_.front().content_length, new_program_.size());
    EXPECT_EQ(events_.back().kind, DownloadEvent::Kind::Finished);
    EXPECT_EQ(progress_total(), new_program_.size());
    // The first and last events were checked above. Four events or more mean at least two pieces,
    // so this also shows that progress is reported along the way.
    for (std::size_t i = 1; i + 1 < events_.size(); ++i) EXPECT_EQ(events_[i].kind, DownloadEvent::Kind::Progress);
  }
}

TEST_F(DownloadInstallTest, WithoutAContentLengthStartedCarriesNone) {
  publish(new_program_, new_program_, test::update_env().release_key, SignatureForm::Prehashed, false);
  const Status updated = update(config());
  ASSERT_TRUE(updated.ok()) << updated.error();
  ASSERT_FALSE(events_.empty());
  EXPECT_FALSE(events_.front().content_length.has_value());
  // `data` stays as an empty object when the length is unknown; it is neither left out nor null.
  EXPECT_EQ(to_json(events_.front()), json::parse(R"({"event":"Started","data":{}})"));
  EXPECT_EQ(progress_total(), new_program_.size());
}

// The event's fields are kind, content length and chunk length, in that order. Each message shows
// just the one that belongs to its kind, and Finished has no `data` at all.
TEST_F(DownloadInstallTest, ChannelMessagesHaveThePagesShape) {
  EXPECT_EQ(to_json({DownloadEvent::Kind::Started, 1234, 0}),
            json::parse(R"({"event":"Started","data":{"contentLength":1234}})"));
  EXPECT_EQ(to_json({DownloadEvent::Kind::Progress, std::nullopt, 512}),
            json::parse(R"({"event":"Progress","data":{"chunkLength":512}})"));
  EXPECT_EQ(to_json({DownloadEvent::Kind::Finished, std::nullopt, 0}), json::parse(R"({"event":"Finished"})"));
}

TEST_F(DownloadInstallTest, RefusedUpdatesLeaveTheProgramRunningAsItWas) {
  Bytes tampered = new_program_;
  // Flips a single bit a third of the way in. The length and the first bytes stay the same, so
  // only the signature check can notice.
  tampered[tampered.size() / 3] ^= 0x01;
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::uint64_t max_bytes;
    const char* message_part;
  } rows[] = {
      {"a tampered installer", [&] { publish(tampered, new_program_, test::update_env().release_key); }, 1 << 30,
       "does not match"},
      {"an installer signed with another key",
       [&] { publish(new_program_, new_program_, test::update_env().other_key); }, 1 << 30, "another key"},
      {"an altered trusted comment",
       [&] {
         // Puts the installer and the manifest in place first; the signature is then swapped for
         // the altered one below.
         publish(new_program_, new_program_, test::update_env().release_key);
         // Re-encode the signature file with a different trusted comment.
         const fs::path file = dir_ / "fixture.bin";
         test::write_bytes(file, new_program_);
         std::string sig = test::minisign_sign(test::update_env().release_key, file, "timestamp:1762178700");
         fs::remove(file);
         fs::remove(file.string() + ".minisig");
         const std::size_t at = sig.find("timestamp:1762178700");
         // "timestamp:1762178700" is 10 + 10 = 20 characters, and the replacement is as long. The
         // signature over the file still holds, so the refusal has to come from the second
         // signature, which covers the trusted comment.
         sig.replace(at, 20, "timestamp:1999999999");
         signature_ = test::base64(sig);
         publish_manifest();
       },
       1 << 30, "trusted comment"},
      {"a signature that is not base64",
       [&] {
         publish(new_program_, new_program_, test::update_env().release_key);
         signature_ = "not base64 at all";
         publish_manifest();
       },
       1 << 30, ".sig file"},
      {"an oversized download with a length",
       [&] { publish(new_program_, new_program_, test::update_env().release_key); }, 100 * 1024, "larger than"},
      {"an oversized download without a length",
       [&] { publish(new_program_, new_program_, test::update_env().release_key, SignatureForm::Prehashed, false); },
       100 * 1024, "larger than"},
      {"a missing installer",
       [&] {
         publish(new_program_, new_program_, test::update_env().release_key);
         // Replaces the installer's reply after publishing, so the manifest still points to an
         // address that now answers 404.
         server_.route("/talvora", Reply{404, "gone"});
       },
       1 << 30, "404"},
      {"an installer that is not a program",
       [&] {
         // The text is signed with the right key and passes that check, so it is refused for not
         // being a program.
         const Bytes text = {'h', 'e', 'l', 'l', 'o'};
         publish(text, text, test::update_env().release_key);
       },
       1 << 30, "invalid updater binary format"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row publishes everything again, so nothing carries over from the row before.
    row.arrange();
    UpdaterConfig limited = config();
    // The small bound is 100 * 1024 = 102400 bytes against an installer of 307200. It must hold
    // whether or not the server announces the length.
    limited.max_download_bytes = row.max_bytes;
    const Status updated = update(limited);
    ASSERT_FALSE(updated.ok());
    EXPECT_NE(updated.error().find(row.message_part), std::string::npos) << updated.error();
    // Runs after every row, so a row that left something behind is caught there and not in a later
    // one.
    expect_program_untouched();
  }
}

TEST_F(DownloadInstallTest, TheUpdateMayComeAsAZipHoldingTheProgram) {
  fs::create_directories(dir_ / "pack" / "Talvora");
  test::write_bytes(dir_ / "pack" / "Talvora" / "talvora", new_program_);
  // zip runs inside "pack", so the member is called "Talvora/talvora", with no trace of the
  // temporary path.
  ASSERT_EQ(test::run({ZIP_PROGRAM, "-q", "-r", (dir_ / "update.zip").string(), "Talvora"}, dir_ / "pack"), 0);
  const Bytes zip = test::read_bytes(dir_ / "update.zip");
  fs::remove_all(dir_ / "pack");
  fs::remove(dir_ / "update.zip");

  // The signature covers the ZIP as downloaded, not the program inside, so the check comes before
  // unpacking.
  publish(zip, zip, test::update_env().release_key);
  const Status updated = update(config());
  ASSERT_TRUE(updated.ok()) << updated.error();
  EXPECT_EQ(test::read_bytes(program_), new_program_);
}

TEST_F(DownloadInstallTest, InstallNeedsAVerifiedDownloadFirst) {
  // The installer itself is intact but signed with a key that the configuration does not accept.
  publish(new_program_, new_program_, test::update_env().other_key);
  Updater updater(config(), [this] { ++restarts_; });
  auto record = updater.check({});
  ASSERT_TRUE(record.ok() && record.value());
  const std::uint64_t rid = record.value()->rid;

  EXPECT_FALSE(updater.install(rid).ok());            // nothing downloaded yet
  EXPECT_FALSE(updater.download(rid, nullptr).ok());  // wrong key: nothing kept
  // A refused download must count as no download. If its bytes were kept, this install would run
  // them.
  const Status install = updater.install(rid);
  ASSERT_FALSE(install.ok());
  EXPECT_NE(install.error().find("not been downloaded"), std::string::npos) << install.error();
  expect_program_untouched();
}

TEST_F(DownloadInstallTest, QuittingStopsADownloadThatStalls) {
  publish(new_program_, new_program_, test::update_env().release_key);
  Reply stalled{200, std::string(new_program_.begin(), new_program_.end())};
  // The stop comes after 200 ms and the reply after 3 s. The limit of 2500 ms lies between them,
  // so the download passes only if the stop interrupts the wait and not because the server
  // answered.
  stalled.delay = 3s;  // the server says nothing for a while
  // Takes the place of the reply that publish set, while the manifest and its signature stay
  // valid.
  server_.route("/talvora", stalled);

  std::stop_source quit;
  UpdaterConfig with_quit = config();
  with_quit.cancel = quit.get_token();
  Updater updater(with_quit, [this] { ++restarts_; });
  auto record = updater.check({});
  ASSERT_TRUE(record.ok() && record.value()) << (record.ok() ? "no update" : record.error());
  std::thread quitter([&] {
    std::this_thread::sleep_for(200ms);
    quit.request_stop();
  });
  const auto start = std::chrono::steady_clock::now();
  const Status done = updater.download_and_install(record.value()->rid, [](const DownloadEvent&) {});
  // Joined before the first ASSERT that could leave the test: destroying a thread that was not
  // joined ends the whole process.
  quitter.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
  ASSERT_FALSE(done.ok());
  EXPECT_NE(done.error().find("cancelled"), std::string::npos) << done.error();
  expect_program_untouched();
}

}  // namespace
}  // namespace talvora::updater
