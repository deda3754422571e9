// A bridge wired to the fake host, with hooks that record what reached them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_host.h"

namespace talvora::bridge::testing {

// What the recording hooks saw, in call order. The autostart flag is also the state that
// is_enabled reports, so a change made through one hook shows through another.
struct HookCalls {
  std::vector<std::pair<std::string, std::string>> notifications;
  std::vector<std::string> opened;
  std::vector<int> exits;
  int restarts = 0;
  bool autostart = false;
  std::vector<std::string> logins;
};

// The hooks keep a reference to the record, which must therefore outlive the bridge that owns
// them.
inline ServiceHooks recording_hooks(HookCalls& calls) {
  ServiceHooks hooks;
  hooks.notify = [&calls](const std::string& title, const std::string& body) {
    calls.notifications.emplace_back(title, body);
    return Status::success();
  };
  hooks.open_url = [&calls](const std::string& url) {
    calls.opened.push_back(url);
    return Status::success();
  };
  hooks.autostart.enable = [&calls] {
    calls.autostart = true;
    return Status::success();
  };
  hooks.autostart.disable = [&calls] {
    calls.autostart = false;
    return Status::success();
  };
  hooks.autostart.is_enabled = [&calls]() -> Result<bool> { return calls.autostart; };
  hooks.process.exit = [&calls](int code) { calls.exits.push_back(code); };
  hooks.process.restart = [&calls] { ++calls.restarts; };
  hooks.google_login = [&calls](const std::string& api_base) -> Result<std::string> {
    calls.logins.push_back(api_base);
    return std::string("token-for-test");
  };
  return hooks;
}

inline BridgeSettings test_settings() {
  BridgeSettings settings;
  settings.app = {"Talvora", "0.1.48", "app.talvora.desktop", ""};
  settings.allowed_origin = kPrivateOrigin;
  return settings;
}

// The invoke key as the bridge script receives it.
inline std::string key_of(const Bridge& bridge) {
  const std::string script = bridge.page_scripts("main").front();
  const std::string marker = "\"key\":\"";
  // The search runs from the end of the script, and the result moves past the marker to the first
  // character of the key; the key ends at the next quote.
  const auto start = script.rfind(marker) + marker.size();
  return script.substr(start, script.find('"', start) - start);
}

class BridgeTest : public ::testing::Test {
 protected:
  // The hooks are made before the member they refer to is constructed. That works because they
  // store just the reference and do not run until a request is handled.
  BridgeTest() : BridgeTest(recording_hooks(calls)) {}
  explicit BridgeTest(ServiceHooks hooks) {
    windows.windows["main"] = &window;
    bridge = std::make_unique<Bridge>(test_settings(), loop, windows, std::move(hooks));
    key = key_of(*bridge);
  }

  std::string message(const std::string& cmd, const nlohmann::json& args) const {
    // Carries the bridge's own key; without it the request is refused.
    return nlohmann::json{{"cmd", cmd}, {"args", args}, {"key", key}}.dump();
  }

  // Sends one request and runs the loop; the request must be answered
  // exactly once.
  Response call(const std::string& cmd, const nlohmann::json& args = nlohmann::json::object(),
                const PageContext& page = main_page()) {
    return answer_to(message(cmd, args), page);
  }

  Response answer_to(const std::string& text, const PageContext& page = main_page()) {
    Answers answers;
    bridge->handle_message(text, page, answers.reply_to(0));
    // Runs the queued jobs, including the one that hands a worker's answer back to the main
    // thread.
    loop.drain();
    EXPECT_EQ(answers.received.size(), 1u) << text;
    // The EXPECT above does not stop the function, and front() on an empty vector would be
    // undefined.
    if (answers.received.empty()) return Response::failure("no answer");
    return answers.received.front().second;
  }

  // The bridge is declared after the record, loop and windows it uses, so it is destroyed before
  // them.
  HookCalls calls;
  FakeLoop loop;
  FakeWindow window;
  FakeWindows windows;
  std::unique_ptr<Bridge> bridge;
  std::string key;
};

}  // namespace talvora::bridge::testing
