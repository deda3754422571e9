#include "bridge/capability.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fake_host.h"

namespace talvora::bridge {
namespace {

using testing::kPrivateOrigin;
using testing::main_page;

const nlohmann::json kNoArgs = nlohmann::json::object();

TEST(Capability, ListsExactlyTheHundredAndTwentySixOperationsOnce) {
  const auto& description = talvora_desktop_capability();
  std::set<std::string_view> names;
  for (const auto& operation : description.operations) {
    EXPECT_TRUE(operation.name.starts_with("plugin:")) << operation.name;
    EXPECT_TRUE(names.insert(operation.name).second) << "listed twice: " << operation.name;
  }
  EXPECT_EQ(names.size(), 126u);
  EXPECT_EQ(description.identifier, "talvora-desktop");
  EXPECT_EQ(description.description, "Talvora Desktop");
}

TEST(Capability, PermitsEveryListedOperationToTheMainWindowOfThePrivateOrigin) {
  const Capability capability(talvora_desktop_capability(), kPrivateOrigin);
  const nlohmann::json web_address = {{"url", "https://talvora.app/"}};
  for (const auto& operation : talvora_desktop_capability().operations) {
    const nlohmann::json& args = operation.name == "plugin:opener|open_url" ? web_address : kNoArgs;
    Status status = capability.check(operation.name, args, main_page());
    EXPECT_TRUE(status.ok()) << operation.name << ": " << status.error();
  }
  EXPECT_TRUE(capability.check("google_login", kNoArgs, main_page()).ok());
}

struct Refusal {
  const char* why;
  const char* cmd;
  nlohmann::json args;
  PageContext page;
};

TEST(Capability, RefusesWhatItDoesNotPermit) {
  const PageContext foreign{"https://evil.example", "main"};
  const Refusal cases[] = {
      {"a window setter", "plugin:window|set_title", {{"label", "main"}, {"value", "x"}}, main_page()},
      {"showing the window", "plugin:window|show", {{"label", "main"}}, main_page()},
      {"hiding the window", "plugin:window|hide", {{"label", "main"}}, main_page()},
      {"a file address", "plugin:opener|open_url", {{"url", "file:///etc/passwd"}}, main_page()},
      {"a script address", "plugin:opener|open_url", {{"url", "javascript:alert(1)"}}, main_page()},
      {"a leading space hides the scheme", "plugin:opener|open_url", {{"url", " https://x.example"}}, main_page()},
      {"an address that is not text", "plugin:opener|open_url", {{"url", 42}}, main_page()},
      {"no address", "plugin:opener|open_url", kNoArgs, main_page()},
      {"a service that does not exist", "plugin:shell|execute", {{"program", "sh"}}, main_page()},
      {"a bare command that does not exist", "run_anything", kNoArgs, main_page()},
      {"a namespaced sign-in", "plugin:app|google_login", kNoArgs, main_page()},
      {"another origin", "plugin:app|version", kNoArgs, foreign},
      {"the sign-in from another origin", "google_login", {{"apiBase", "https://x"}}, foreign},
      {"the development server in a release build", "plugin:app|version", kNoArgs, {"http://localhost:1420", "main"}},
      {"an opaque origin", "plugin:app|version", kNoArgs, {"", "main"}},
      {"another window", "plugin:app|version", kNoArgs, {kPrivateOrigin, "settings"}},
  };
  const Capability capability(talvora_desktop_capability(), kPrivateOrigin);
  for (const Refusal& refusal : cases) {
    Status status = capability.check(refusal.cmd, refusal.args, refusal.page);
    EXPECT_FALSE(status.ok()) << refusal.why;
    if (!status.ok()) {
      EXPECT_NE(status.error().find(refusal.cmd), std::string::npos) << status.error();
    }
  }
}

TEST(Capability, OpensOnlyWebMailAndTelephoneAddresses) {
  const Capability capability(talvora_desktop_capability(), kPrivateOrigin);
  const std::pair<const char*, bool> cases[] = {
      {"http://talvora.app", true},
      {"https://talvora.app/a?b#c", true},
      {"mailto:ana@talvora.app", true},
      {"tel:+5511999999999", true},
      {"file:///home", false},
      {"javascript:void(0)", false},
      {"data:text/html,<b>x</b>", false},
      {"talvora://task/1", false},
      {"ftp://talvora.app", false},
      {"https:/talvora.app", false},
      {"smb://server/share", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(capability.check("plugin:opener|open_url", {{"url", url}}, main_page()).ok(), allowed) << url;
  }
}

TEST(Capability, AcceptsTheDevelopmentServerWhenThatIsTheAllowedOrigin) {
  const Capability capability(talvora_desktop_capability(), "http://localhost:1420/");
  EXPECT_TRUE(capability.check("plugin:app|version", kNoArgs, {"http://localhost:1420", "main"}).ok());
  EXPECT_FALSE(capability.check("plugin:app|version", kNoArgs, {"http://localhost:1421", "main"}).ok());
  EXPECT_FALSE(capability.check("plugin:app|version", kNoArgs, {kPrivateOrigin, "main"}).ok());
}

TEST(PageOrigin, KeepsSchemeHostAndPortOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"talvora-ui://host.localhost/index.html", "talvora-ui://host.localhost"},
      {"TALVORA-UI://Host.LocalHost/board?task=1#x", "talvora-ui://host.localhost"},
      {"http://localhost:1420/", "http://localhost:1420"},
      {"http://localhost:80/", "http://localhost"},
      {"https://talvora.app:443/x", "https://talvora.app"},
      {"https://talvora.app:8443", "https://talvora.app:8443"},
      {"http://localhost:1420@evil.example/", "http://evil.example"},
      {"http://user:pw@[::1]:1420/x", "http://[::1]:1420"},
      {"http://[::1]/", "http://[::1]"},
      {"about:blank", ""},
      {"data:text/html,hi", ""},
      {"file:///index.html", ""},
      {"", ""},
      {"1http://x/", ""},
  };
  for (const auto& [address, origin] : cases) EXPECT_EQ(page_origin(address), origin) << address;
}

}  // namespace
}  // namespace talvora::bridge
