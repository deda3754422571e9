// A platform that records what the host asks of it, in order.
#pragma once

#include <string>
#include <vector>

#include "bridge/host_seams.h"
#include "platform/platform.h"

namespace talvora::testing {

// Stands in for the main window and writes each call to a log it does not own. FakePlatform passes
// its own log, so window and platform calls end up in one sequence and tests can compare their
// order.
class FakeWindow final : public platform::Window {
 public:
  explicit FakeWindow(std::vector<std::string>& log) : log_(log) {}
  Status show() override { return record("show"); }
  Status hide() override { return record("hide"); }
  Status unminimize() override { return record("unminimize"); }
  Status set_focus() override { return record("focus"); }

  // Makes the window calls return an error; they are still logged, which lets a test see that a
  // caller went on after a failure.
  bool fail_all = false;

 private:
  Status record(const std::string& what) {
    log_.push_back("window." + what);
    if (fail_all) return make_error(what + " failed");
    return Status::success();
  }
  std::vector<std::string>& log_;
};

// Jobs wait in queues until the test runs them.
class FakeHostLoop final : public bridge::HostLoop {
 public:
  // Nothing runs inside this call, so a test sees the state before the job and picks the moment it
  // runs.
  void run_on_main(std::function<void()> job) override { main_jobs.push_back(std::move(job)); }
  void run_on_worker(std::function<void()> job) override { worker_jobs.push_back(std::move(job)); }
  void eval_in_page(std::string_view, std::string script) override { scripts.push_back(std::move(script)); }
  std::vector<std::function<void()>> main_jobs, worker_jobs;
  std::vector<std::string> scripts;
};

// Finds no window under any label, for hosts whose bridge never needs to control one.
class NoWindows final : public bridge::Windows {
 public:
  bridge::WindowControl* find(std::string_view) override { return nullptr; }
};

// Keeps one log of the calls whose order matters and lets a test choose which of them fail. Calls
// are logged before the failure is decided, so a failed step still appears in the log. Results a
// test wants to inspect, such as notices, the tray and the handlers, are stored beside it.
class FakePlatform final : public platform::Platform {
 public:
  Status register_service(platform::Service service) override {
    log.push_back(std::string("register.") + platform::service_name(service));
    if (service == fail_service) return make_error("cannot register");
    return Status::success();
  }
  platform::InstanceRole role() const override { return role_value; }
  void set_handlers(platform::Handlers h) override {
    log.push_back("handlers");
    handlers = std::move(h);
  }
  Status create_application() override {
    log.push_back("create_application");
    if (fail_create) return make_error("no display");
    window_exists = true;
    return Status::success();
  }
  // Gives null until create_application has succeeded, and for labels other than "main".
  platform::Window* window(const std::string& label) override {
    return window_exists && label == "main" ? &main_window : nullptr;
  }
  Status enable_autostart() override {
    log.push_back("autostart");
    if (fail_autostart) return make_error("read-only home");
    return Status::success();
  }
  Status notify(const std::string& title, const std::string& body) override {
    log.push_back("notify");
    notices.push_back({title, body});
    if (fail_notify) return make_error("no notification service");
    return Status::success();
  }
  Status create_tray(const platform::TrayDescription& description) override {
    log.push_back("tray");
    tray = description;
    if (fail_tray) return make_error("no tray");
    return Status::success();
  }
  int run_event_loop() override {
    log.push_back("event_loop");
    // The hook plays the part of the running loop. The exit code is read after it returns, so a
    // request_exit made inside the hook decides the result.
    if (during_loop) during_loop();
    return loop_exit_code;
  }
  bool request_exit(int code) override {
    log.push_back("request_exit " + std::to_string(code));
    loop_exit_code = code;
    // False tells the caller that the loop could not be asked, although the code has been stored.
    return exit_deliverable;
  }
  void exit_cleanup() override { log.push_back("exit_cleanup"); }
  // Only logs and then returns, unlike a real end of the process, so code after the call still
  // runs in a test.
  void end_process(int code) override { log.push_back("end_process " + std::to_string(code)); }
  bool request_restart() override {
    log.push_back("request_restart");
    return exit_deliverable;
  }
  bridge::HostLoop& host_loop() override { return loop; }
  bridge::Windows& windows() override { return no_windows; }
  void attach_bridge(bridge::Bridge& b) override {
    log.push_back("attach_bridge");
    attached = &b;
  }
  // Recorded in `opened` and not in `log`, so it does not show up in the order checks.
  Status open_url(const std::string& url) override {
    opened.push_back(url);
    return Status::success();
  }

  struct Notice {
    std::string title, body;
  };

  std::vector<std::string> log;
  std::vector<Notice> notices;
  platform::Handlers handlers;
  platform::TrayDescription tray;
  FakeWindow main_window{log};
  bool window_exists = false;
  platform::InstanceRole role_value = platform::InstanceRole::Primary;
  // A value that matches none of the services registered at startup, so registration succeeds
  // unless a test sets another.
  platform::Service fail_service = static_cast<platform::Service>(-1);
  bool fail_create = false, fail_autostart = false, fail_notify = false, fail_tray = false;
  bool exit_deliverable = true;
  int loop_exit_code = 0;
  std::function<void()> during_loop;
  FakeHostLoop loop;
  NoWindows no_windows;
  // Borrowed from whoever attached it; use it only while that bridge is alive, for example from
  // `during_loop`.
  bridge::Bridge* attached = nullptr;
  std::vector<std::string> opened;
};

}  // namespace talvora::testing
