// The update check against a real HTTPS server whose certificate comes from
// a test authority that only these tests trust.
#include <gtest/gtest.h>

#include "support/update_env.h"
#include "updater/minisign.h"
#include "updater/updater.h"

namespace talvora::updater {
namespace {

using nlohmann::json;
using test::Reply;
using test::TestServer;

// The version that the manifests are compared with. Parts compare as numbers: 0.1.9 is older than
// 0.1.48, although it sorts after it as text.
constexpr const char* kRunning = "0.1.48";

// One entry for the manifest's `platforms`. The check reads the address and signature as plain
// fields and these tests never get as far as a download, so nothing has to answer at that address.
json platform(const std::string& key) {
  return {{key, {{"url", "https://127.0.0.1:1/talvora"}, {"signature", "c2ln"}}}};
}

Reply manifest_reply(const std::string& version, json platforms = platform("linux-x86_64-bin")) {
  json manifest = {{"version", version}, {"notes", "Melhorias"}, {"pub_date", "2025-11-03T14:05:00Z"}};
  if (!platforms.is_null()) manifest["platforms"] = std::move(platforms);
  return Reply{200, manifest.dump(), {{"Content-Type", "application/json"}}};
}

// A 204 reply carries no body by the rules of HTTP, so the filler text goes with the other
// statuses.
Reply status_reply(int status) { return Reply{status, status == 204 ? "" : "nada"}; }

// An install of the bare executable on Linux x86_64. With this setup the check looks for
// "linux-x86_64-bin" first and then "linux-x86_64".
UpdaterConfig config_for(std::vector<std::string> endpoints) {
  UpdaterConfig config;
  config.endpoints = std::move(endpoints);
  config.public_key = test::update_env().release_key.configured;
  config.current_version = kRunning;
  config.os = Os::Linux;
  config.arch = Arch::X86_64;
  config.installer_kind = kInstallerBinary;
  // Makes the test authority trusted for this updater alone. Clearing the field leaves the
  // system's own trust, which does not know that authority.
  config.ca_file = test::update_env().certificates.ca_file.string();
  return config;
}

// Both servers are members, so every test starts with fresh routes and an empty request log. Tests
// that assert that no request arrived depend on this.
class CheckTest : public testing::Test {
 protected:
  TestServer https_{TestServer::Transport::Tls, test::update_env().certificates};
  TestServer http_{TestServer::Transport::Plain, test::update_env().certificates};
};

// One address in a row's endpoint list. A path without a reply is never routed, which is how a row
// gets an address that the server does not know.
struct Endpoint {
  std::string path;  // served by the HTTPS server unless `url` is set
  std::optional<Reply> reply;
  // The empty default lets rows leave this field out.
  std::string url{};  // an address of its own (a closed port)
};

// Runs a table of endpoint lists through check, which tries them in order until one gives a usable
// answer. A 204 counts as an answer, so a 500 followed by a 204 is "no update" and not an error.
// In the size-bound row the manifest is valid JSON behind 2 MiB of spaces, so its size is the only
// reason to refuse it.
TEST_F(CheckTest, UpdateCases) {
  const std::string closed_port = "https://127.0.0.1:1/update.json";
  // A manifest without `platforms`, where the address and signature stand beside the version.
  json with_top_level = {{"version", "0.2.0"}, {"url", "https://127.0.0.1:1/t"}, {"signature", "c2ln"}};
  const struct Row {
    const char* name;
    std::vector<Endpoint> endpoints;
    const char* version;  // a record with this version
    const char* error;    // or an error containing this; both null: no update
    bool trust_test_authority = true;
  } rows[] = {
      {"a newer version gives a record", {{"/u.json", manifest_reply("0.2.0")}}, "0.2.0", nullptr},
      {"a leading v is accepted", {{"/u.json", manifest_reply("v0.1.49")}}, "0.1.49", nullptr},
      {"the next version's pre-release is newer",
       {{"/u.json", manifest_reply("0.1.49-beta.2")}},
       "0.1.49-beta.2",
       nullptr},
      {"the same version gives null", {{"/u.json", manifest_reply("0.1.48")}}, nullptr, nullptr},
      {"an older version gives null", {{"/u.json", manifest_reply("0.1.9")}}, nullptr, nullptr},
      {"this version's pre-release is older", {{"/u.json", manifest_reply("0.1.48-rc.1")}}, nullptr, nullptr},
      {"204 gives null", {{"/u.json", status_reply(204)}}, nullptr, nullptr},
      {"a 404 endpoint, then a working one",
       {{"/missing.json", std::nullopt}, {"/u.json", manifest_reply("0.2.0")}},
       "0.2.0",
       nullptr},
      {"an unreachable endpoint, then a working one",
       {{"", std::nullopt, closed_port}, {"/u.json", manifest_reply("0.2.0")}},
       "0.2.0",
       nullptr},
      {"a 500, then a 204", {{"/a.json", status_reply(500)}, {"/b.json", status_reply(204)}}, nullptr, nullptr},
      {"an endpoint answering non-JSON, then a working one",
       {{"/a.json", Reply{200, "<html>oops</html>"}}, {"/u.json", manifest_reply("0.2.0")}},
       "0.2.0",
       nullptr},
      {"every endpoint failing",
       {{"/a.json", status_reply(404)}, {"/b.json", status_reply(500)}},
       nullptr,
       "Could not fetch a valid release JSON from the remote"},
      {"a redirect that stays on HTTPS is followed",
       {{"/old.json", Reply{302, "", {{"Location", "/u.json"}}}}, {"/u.json", manifest_reply("0.2.0")}},
       "0.2.0",
       nullptr},
      {"a manifest beyond the size bound",
       {{"/u.json", Reply{200, std::string(2 * 1024 * 1024, ' ') + manifest_reply("0.2.0").body}}},
       nullptr,
       "Could not fetch a valid release JSON from the remote"},
      {"a server the system does not trust",
       {{"/u.json", manifest_reply("0.2.0")}},
       nullptr,
       "Could not fetch a valid release JSON from the remote",
       false},
      {"only the bare target key", {{"/u.json", manifest_reply("0.2.0", platform("linux-x86_64"))}}, "0.2.0", nullptr},
      {"url and signature at the top level", {{"/u.json", Reply{200, with_top_level.dump()}}}, "0.2.0", nullptr},
      {"no platform entry",
       {{"/u.json", manifest_reply("0.2.0", platform("windows-x86_64-nsis"))}},
       nullptr,
       "no platform entry \"linux-x86_64-bin\" or \"linux-x86_64\""},
      {"a missing signature",
       {{"/u.json", manifest_reply("0.2.0", {{"linux-x86_64-bin", {{"url", "https://127.0.0.1:1/t"}}}})}},
       nullptr,
       "has no `signature`"},
      {"a bad pub_date",
       {{"/u.json",
         Reply{200, json{{"version", "0.2.0"}, {"pub_date", "3 de novembro"}, {"platforms", platform("linux-x86_64")}}
                        .dump()}}},
       nullptr,
       "`pub_date`"},
  };
  // Routes outlive a row because the servers live as long as the test. Each row therefore sets the
  // replies it needs, and "/missing.json" stays unknown because no row gives it one.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> urls;
    for (const Endpoint& endpoint : row.endpoints) {
      // An address of its own goes in unchanged, so this endpoint never touches the test server.
      if (!endpoint.url.empty()) {
        urls.push_back(endpoint.url);
        continue;
      }
      if (endpoint.reply) https_.route(endpoint.path, *endpoint.reply);
      urls.push_back(https_.url(endpoint.path));
    }
    UpdaterConfig config = config_for(urls);
    // The server and its certificate stay the same and only the trust changes, so a failure in
    // this row comes from the certificate check.
    if (!row.trust_test_authority) config.ca_file.clear();
    Updater updater(config, nullptr);
    auto result = updater.check({});
    // An expected error wins, then an expected version; with both null the check must succeed and
    // hold no record.
    if (row.error) {
      ASSERT_FALSE(result.ok());
      EXPECT_NE(result.error().find(row.error), std::string::npos) << result.error();
    } else {
      ASSERT_TRUE(result.ok()) << result.error();
      if (row.version) {
        // Stops the test here, since the next line reads through the optional.
        ASSERT_TRUE(result.value().has_value());
        EXPECT_EQ(result.value()->version, row.version);
      } else {
        // The text after << is evaluated only when the expectation fails, and then there is a
        // record to read the version from.
        EXPECT_FALSE(result.value().has_value()) << result.value()->version;
      }
    }
  }
}

// One plain http address anywhere in the list refuses the whole list. In the second case the HTTPS
// endpoint comes first and would have offered an update, yet it is not asked either, so the
// addresses are checked before the first request goes out.
TEST_F(CheckTest, PlainHttpIsRefusedBeforeAnyRequest) {
  http_.route("/u.json", manifest_reply("0.2.0"));
  https_.route("/u.json", manifest_reply("0.2.0"));
  for (const std::vector<std::string>& endpoints :
       {std::vector<std::string>{http_.url("/u.json")},
        std::vector<std::string>{https_.url("/u.json"), http_.url("/u.json")}}) {
    Updater updater(config_for(endpoints), nullptr);
    auto result = updater.check({});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("HTTPS"), std::string::npos) << result.error();
  }
  EXPECT_TRUE(http_.requests().empty());
  EXPECT_TRUE(https_.requests().empty());

  // A redirect from HTTPS to plain http is not followed either.
  https_.route("/moved.json", Reply{302, "", {{"Location", http_.url("/u.json")}}});
  Updater updater(config_for({https_.url("/moved.json")}), nullptr);
  EXPECT_FALSE(updater.check({}).ok());
  // The plain server knows "/u.json", so a followed redirect would have shown up in its log.
  EXPECT_TRUE(http_.requests().empty());
}

// The address that the default policy refuses is accepted once the policy allows http on the
// loopback interface. Nothing else in the configuration differs.
TEST_F(CheckTest, DevelopmentBuildsMayUseLoopbackHttp) {
  http_.route("/u.json", manifest_reply("0.2.0"));
  UpdaterConfig config = config_for({http_.url("/u.json")});
  config.transport = TransportPolicy::HttpsOrLoopbackHttp;
  Updater updater(config, nullptr);
  auto result = updater.check({});
  ASSERT_TRUE(result.ok()) << result.error();
  ASSERT_TRUE(result.value().has_value());
}

// Two checks that both answer "no update", with the reason said once on stderr.
void expect_no_update_said_once(Updater& updater, const std::string& reason) {
  // The capture takes everything the process writes to stderr until GetCapturedStderr ends it, so
  // both checks have to run in between.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    auto result = updater.check({});
    EXPECT_TRUE(result.ok()) << result.error();
    // EXPECT_TRUE above does not stop on failure, so ok() is asked again before value() is read.
    EXPECT_FALSE(result.ok() && result.value().has_value());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(reason), std::string::npos) << said;
  // The first and the last match are at the same place only when the text occurs once. With no
  // match both would be npos and equal too, which is why the line above has to find it first.
  EXPECT_EQ(said.find(reason), said.rfind(reason)) << "said once: " << said;
}

// A folder under /proc cannot be created or written even by root, so the result does not depend on
// which user runs the tests. The server does offer a newer version; the install is what rules it
// out.
TEST_F(CheckTest, AnUpdateThisInstallCannotWriteIsNotOffered) {
  https_.route("/u.json", manifest_reply("0.2.0"));
  UpdaterConfig config = config_for({https_.url("/u.json")});
  // A system-wide install: the program's folder is not the user's to write.
  config.executable = "/proc/talvora-system-install/talvora";
  Updater updater(config, nullptr);
  expect_no_update_said_once(updater, "not writable");
}

TEST_F(CheckTest, APackageManagerInstallIsOfferedNothingAndSaysSoOnce) {
  // The manifest has an entry that fits a deb install, so a missing entry cannot be the reason
  // that nothing is offered.
  https_.route("/u.json", manifest_reply("0.2.0", platform("linux-x86_64-deb")));
  const std::filesystem::path folder = testing::TempDir();
  const struct Row {
    const char* name;
    // An empty list is an error for the bare executable. Here it must give "no update", so the
    // kind of install has to be looked at before the endpoints.
    std::vector<std::string> endpoints;
  } rows[] = {
      {"a server offering a newer version", {https_.url("/u.json")}},
      {"no update address at all", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UpdaterConfig config = config_for(row.endpoints);
    config.installer_kind = kInstallerDeb;
    // A folder this user may write (root may write /usr/bin): the file is the package manager's all the same.
    config.executable = folder / "talvora";
    Updater updater(config, nullptr);
    expect_no_update_said_once(updater, "installed by the package manager, which brings its updates");
  }
  EXPECT_TRUE(https_.requests().empty()) << "a package-manager install never asks the update server";

  // The same server and folder offer the update to the bare executable.
  UpdaterConfig bare = config_for({https_.url("/u.json")});
  bare.executable = folder / "talvora";
  // The route held a deb entry so far. The bare executable looks for other keys, so it needs the
  // default manifest.
  https_.route("/u.json", manifest_reply("0.2.0"));
  auto offered = Updater(bare, nullptr).check({});
  ASSERT_TRUE(offered.ok()) << offered.error();
  EXPECT_TRUE(offered.value().has_value());
}

TEST_F(CheckTest, NoEndpointsIsAnError) {
  Updater updater(config_for({}), nullptr);
  auto result = updater.check({});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "Updater does not have any endpoints set.");
}

// The placeholders become linux, x86_64, 0.1.48 and bin. The last one is written with its braces
// percent-encoded, as a URL library may leave them, and must be filled all the same. Only the
// filled path is routed, so a placeholder left in place would make the check fail.
TEST_F(CheckTest, SendsTheHeadersAndFillsThePlaceholders) {
  https_.route("/linux/x86_64/0.1.48/bin.json", manifest_reply("0.2.0"));
  Updater updater(config_for({https_.url("/{{target}}/{{arch}}/{{current_version}}/%7B%7Bbundle_type%7D%7D.json")}),
                  nullptr);
  // "accept" is in lower case on purpose: header names match in any case, so it must take the
  // place of the default.
  auto result = updater.check_json({{"headers", {{"X-Canal", "beta"}, {"accept", "application/json, */*"}}}});
  ASSERT_TRUE(result.ok()) << result.error();
  ASSERT_TRUE(result.value().is_object());

  const auto requests = https_.requests();
  // Guards the indexing below and shows that one check sends one request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/linux/x86_64/0.1.48/bin.json");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "talvora-updater/0.1.48");
  EXPECT_EQ(requests[0].headers.at("accept"), "application/json, */*");  // the caller's replaces the default
  EXPECT_EQ(requests[0].headers.at("x-canal"), "beta");

  https_.route("/plain.json", manifest_reply("0.2.0"));
  Updater plain(config_for({https_.url("/plain.json")}), nullptr);
  ASSERT_TRUE(plain.check({}).ok());
  // The log holds the requests of both updaters, so the last one belongs to the second.
  EXPECT_EQ(https_.requests().back().headers.at("accept"), "application/json");
}

// Each check that finds an update stores it under a new rid, even for the same version, and the
// rid stays usable until close. Closing one leaves the other alone, closing twice reports false,
// and a closed rid can no longer be installed.
TEST_F(CheckTest, AnswersTheRecordAndKeepsEachUpdateUntilClosed) {
  const Reply reply = manifest_reply("0.2.0");
  https_.route("/u.json", reply);
  Updater updater(config_for({https_.url("/u.json")}), nullptr);

  auto first = updater.check_json(nullptr);
  ASSERT_TRUE(first.ok()) << first.error();
  const json& record = first.value();
  EXPECT_EQ(record["currentVersion"], "0.1.48");
  EXPECT_EQ(record["version"], "0.2.0");
  EXPECT_EQ(record["date"], "2025-11-03T14:05:00Z");
  EXPECT_EQ(record["body"], "Melhorias");
  // The whole manifest is passed on as it was parsed, including fields that have no place in the
  // record.
  EXPECT_EQ(record["rawJson"], json::parse(reply.body));
  // The rid is read as an unsigned number below, so any other type has to stop the test here.
  ASSERT_TRUE(record["rid"].is_number_unsigned());

  auto second = updater.check_json(json::object());
  ASSERT_TRUE(second.ok());
  const std::uint64_t rid1 = record["rid"].get<std::uint64_t>();
  const std::uint64_t rid2 = second.value()["rid"].get<std::uint64_t>();
  EXPECT_NE(rid1, rid2);

  EXPECT_TRUE(updater.close(rid1));
  EXPECT_FALSE(updater.close(rid1));
  const Status gone = updater.download_and_install(rid1, nullptr);
  ASSERT_FALSE(gone.ok());
  EXPECT_NE(gone.error().find("released"), std::string::npos) << gone.error();
  EXPECT_TRUE(updater.close(rid2));

  // Without date and notes the record says null.
  https_.route("/bare.json", Reply{200, json{{"version", "0.2.0"}, {"platforms", platform("linux-x86_64")}}.dump()});
  Updater bare(config_for({https_.url("/bare.json")}), nullptr);
  auto bare_record = bare.check_json(nullptr);
  ASSERT_TRUE(bare_record.ok());
  EXPECT_TRUE(bare_record.value()["date"].is_null());
  EXPECT_TRUE(bare_record.value()["body"].is_null());
}

TEST_F(CheckTest, TheTargetArgumentPicksAnotherEntryAndTheTimeoutIsApplied) {
  https_.route("/u.json",
               manifest_reply("0.2.0", {{"windows-x86_64", {{"url", "https://x/win"}, {"signature", "s"}}}}));
  Updater updater(config_for({https_.url("/u.json")}), nullptr);
  // The manifest has a Windows entry and nothing for this configuration, so without the argument
  // there is no match.
  EXPECT_FALSE(updater.check_json(nullptr).ok());
  // The argument is the complete key to look up, used in place of the system and kind of install
  // from the configuration.
  auto record = updater.check_json({{"target", "windows-x86_64"}});
  ASSERT_TRUE(record.ok()) << record.error();
  EXPECT_EQ(record.value()["version"], "0.2.0");

  Reply slow = manifest_reply("0.2.0");
  // The reply comes after 1500 ms and the check may take 200 ms. The limit of 1400 ms below is
  // less than the delay, so a check that waited for the server cannot pass, while a slow machine
  // still has room.
  slow.delay = std::chrono::milliseconds(1500);
  https_.route("/slow.json", slow);
  Updater slow_updater(config_for({https_.url("/slow.json")}), nullptr);
  const auto started = std::chrono::steady_clock::now();
  auto timed_out = slow_updater.check_json({{"timeout", 200}});
  EXPECT_FALSE(timed_out.ok());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
}

TEST(CheckOptions, ReadsThePagesArgumentsAndRejectsBadOnes) {
  auto options =
      check_options_from_json({{"headers", json::array({json::array({"X-A", "1"}), json::array({"X-B", ""})})},
                               {"timeout", 30000},
                               {"proxy", "http://proxy.local:3128"},
                               {"target", "linux-x86_64"}});
  ASSERT_TRUE(options.ok()) << options.error();
  ASSERT_EQ(options.value().headers.size(), 2u);
  // The order of the list is kept, and a header with an empty value is not dropped.
  EXPECT_EQ(options.value().headers[1].name, "X-B");
  EXPECT_EQ(options.value().timeout, std::chrono::milliseconds(30000));
  EXPECT_EQ(options.value().proxy, "http://proxy.local:3128");
  EXPECT_EQ(options.value().target, "linux-x86_64");
  EXPECT_TRUE(check_options_from_json(nullptr).ok());
  // A field that is null counts as one that was left out.
  EXPECT_TRUE(check_options_from_json({{"headers", nullptr}, {"timeout", nullptr}}).ok());

  // A line break inside a value would end that header and start another, so it is refused, as is a
  // space in a name. The other values have the wrong type or shape, such as a pair with one
  // element, a fractional or negative timeout, an empty target, or an array in place of the
  // object.
  for (const json& bad :
       {json{{"headers", {{"X-A", "1\r\nHost: evil"}}}}, json{{"headers", {{"Bad Name", "1"}}}},
        json{{"headers", {{"X-A", 1}}}}, json{{"headers", "X-A: 1"}},
        json{{"headers", json::array({json::array({"X-A"})})}}, json{{"timeout", -1}}, json{{"timeout", 1.5}},
        json{{"timeout", "30s"}}, json{{"proxy", 3128}}, json{{"target", ""}}, json::array()}) {
    EXPECT_FALSE(check_options_from_json(bad).ok()) << bad.dump();
  }
}

// Looks at the values this build carries rather than at test values, so a malformed key or version
// in the build's settings fails here.
TEST(BuildConfig, CarriesAUsableKeyAndVersion) {
  const UpdaterConfig config = build_config();
  auto key = parse_public_key(config.public_key);
  EXPECT_TRUE(key.ok()) << key.error();
  EXPECT_TRUE(parse_version(config.current_version).ok()) << config.current_version;
  // The list may be empty, and then there is nothing to check.
  for (const std::string& endpoint : config.endpoints) {
    EXPECT_TRUE(endpoint.ends_with("/desktop/update.json")) << endpoint;
  }
}

}  // namespace
}  // namespace talvora::updater
