// The web view's side of the page bridge: the event loop and the window as
// the bridge drives them, and the script-message handler that carries the
// page's requests.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "bridge/bridge.h"
#include "bridge/host_seams.h"
#include "bridge/workers.h"

namespace talvora::platform::gtk {

// Runs jobs on the GLib main loop and on worker threads. Thread-safe.
class GtkHostLoop final : public bridge::HostLoop {
 public:
  void run_on_main(std::function<void()> job) override;
  void run_on_worker(std::function<void()> job) override;
  void eval_in_page(std::string_view window_label, std::string script) override;
  std::stop_token worker_stop_token() const override { return workers_.stop_token(); }

  // Asks the workers to stop and waits up to `bound`; false when one is still
  // running (it may still use the services).
  bool stop_workers(std::chrono::milliseconds bound) { return workers_.stop(bound); }

  // Main thread: the web view of the window `label` (nullptr when it goes).
  void set_view(std::string label, WebKitWebView* view);

 private:
  std::string label_;
  WebKitWebView* view_ = nullptr;  // touched on the main thread only
  bridge::Workers workers_;
};

// The main window's operations for the page. Main thread only.
class GtkWindowControl final : public bridge::WindowControl {
 public:
  explicit GtkWindowControl(GtkWindow* window) : window_(window) {}

  Status minimize() override;
  Status maximize() override;
  Status unmaximize() override;
  Status toggle_maximize() override;
  Status close() override;
  Status start_dragging() override;
  Result<bool> is_maximized() override;
  Result<bool> is_minimized() override;
  Result<bool> is_fullscreen() override;
  Result<bool> is_visible() override;
  Result<bool> is_focused() override;
  Result<bool> is_decorated() override;
  Result<bool> is_resizable() override;
  Result<std::string> title() override;
  Result<bridge::PhysicalSize> inner_size() override;
  Result<bridge::PhysicalSize> outer_size() override;
  Result<bridge::PhysicalPosition> inner_position() override;
  Result<bridge::PhysicalPosition> outer_position() override;
  Result<double> scale_factor() override;

 private:
  GtkWindow* window_;
};

class GtkWindows final : public bridge::Windows {
 public:
  void add(std::string label, GtkWindow* window);
  void remove_all();
  bridge::WindowControl* find(std::string_view label) override;

 private:
  std::string label_;
  std::unique_ptr<GtkWindowControl> control_;
};

// Adds the bridge's scripts to `manager` and routes the page's messages to
// `bridge`. Both must outlive the web view.
void connect_page_bridge(WebKitUserContentManager* manager, WebKitWebView* view, const std::string& label,
                         bridge::Bridge& bridge);

}  // namespace talvora::platform::gtk
