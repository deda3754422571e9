// A host loop and windows that record instead of acting: jobs wait in queues
// until the test runs them, so each test sees which thread a command asked
// for and in what order things happen.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridge/bridge.h"

namespace talvora::bridge::testing {

class FakeLoop : public HostLoop {
 public:
  struct Evaluation {
    std::string window;
    std::string script;
  };

  void run_on_main(std::function<void()> job) override { main_jobs.push_back(std::move(job)); }
  void run_on_worker(std::function<void()> job) override { worker_jobs.push_back(std::move(job)); }
  void eval_in_page(std::string_view window, std::string script) override {
    evaluations.push_back({std::string(window), std::move(script)});
  }

  // Runs queued jobs, workers first, until both queues are empty.
  void drain() {
    while (!main_jobs.empty() || !worker_jobs.empty()) {
      run_all(worker_jobs);
      run_all(main_jobs);
    }
  }

  std::deque<std::function<void()>> main_jobs;
  std::deque<std::function<void()>> worker_jobs;
  std::vector<Evaluation> evaluations;

 private:
  static void run_all(std::deque<std::function<void()>>& jobs) {
    while (!jobs.empty()) {
      auto job = std::move(jobs.front());
      jobs.pop_front();
      job();
    }
  }
};

class FakeWindow : public WindowControl {
 public:
  Status minimize() override { return act("minimize"); }
  Status maximize() override { return act("maximize"); }
  Status unmaximize() override { return act("unmaximize"); }
  Status toggle_maximize() override { return act("toggle_maximize"); }
  Status close() override { return act("close"); }
  Status start_dragging() override { return act("start_dragging"); }

  Result<bool> is_maximized() override { return maximized; }
  Result<bool> is_minimized() override { return false; }
  Result<bool> is_fullscreen() override { return false; }
  Result<bool> is_visible() override { return true; }
  Result<bool> is_focused() override { return true; }
  Result<bool> is_decorated() override { return false; }
  Result<bool> is_resizable() override { return resizable; }
  Result<std::string> title() override { return std::string("Talvora"); }
  Result<PhysicalSize> inner_size() override { return PhysicalSize{2800, 1760}; }
  Result<PhysicalSize> outer_size() override { return make_error("no frame extents yet"); }
  Result<PhysicalPosition> inner_position() override { return PhysicalPosition{-8, 40}; }
  Result<PhysicalPosition> outer_position() override { return PhysicalPosition{-8, 40}; }
  Result<double> scale_factor() override { return 2.0; }

  std::vector<std::string> actions;
  bool maximized = false;
  bool resizable = true;

 private:
  Status act(const char* name) {
    actions.emplace_back(name);
    return Status::success();
  }
};

class FakeWindows : public Windows {
 public:
  WindowControl* find(std::string_view label) override {
    auto it = windows.find(std::string(label));
    return it == windows.end() ? nullptr : it->second;
  }
  std::map<std::string, WindowControl*> windows;
};

// Records every answer; a request must get exactly one.
struct Answers {
  Reply reply_to(int request) {
    return [this, request](Response response) { received.emplace_back(request, std::move(response)); };
  }
  std::vector<std::pair<int, Response>> received;
};

inline constexpr const char* kPrivateOrigin = "talvora-ui://host.localhost";

inline PageContext main_page() { return {kPrivateOrigin, "main"}; }

}  // namespace talvora::bridge::testing
