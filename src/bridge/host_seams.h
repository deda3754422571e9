// What the bridge asks of the window-shell backend. The bridge itself holds
// no GUI types; the GTK backend implements these interfaces and a test
// implements them with queues.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::bridge {

// Who sent a request. Both fields come from the backend, never from the
// message: the page could claim anything.
struct PageContext {
  // scheme://host[:port] of the top frame's current address, lower case,
  // default port dropped; `page_origin` computes it from the address.
  std::string origin;
  // The label of the window whose web view received the message.
  std::string window_label;
};

// The event loop and its workers. All three calls are thread-safe and return
// at once; the job runs later.
class HostLoop {
 public:
  virtual ~HostLoop() = default;

  // Runs `job` on the main thread (the one that owns the windows).
  virtual void run_on_main(std::function<void()> job) = 0;

  // Runs `job` on a worker thread. Jobs may block for minutes (the sign-in
  // wait, a download), so the pool must not be a small fixed one that such
  // jobs can starve.
  virtual void run_on_worker(std::function<void()> job) = 0;

  // Set when the program is quitting: a job that waits long (the sign-in,
  // a download) gives up when it is, so quitting need not wait for it.
  virtual std::stop_token worker_stop_token() const { return {}; }

  // Evaluates `script` in the top frame of the page shown in the window
  // `window_label`, on the main thread; the result and any error are
  // ignored. Scripts for one window run in the order they were handed in.
  virtual void eval_in_page(std::string_view window_label, std::string script) = 0;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// One window's operations, as the page may ask for them. Every call is made
// on the main thread.
class WindowControl {
 public:
  virtual ~WindowControl() = default;

  virtual Status minimize() = 0;
  virtual Status maximize() = 0;
  virtual Status unmaximize() = 0;
  virtual Status toggle_maximize() = 0;
  // A close request, exactly as the window manager's close button makes it,
  // so the host's close-to-tray rule decides what happens.
  virtual Status close() = 0;
  // Starts moving the window with the pointer; the primary button is still
  // held (the page asks on its press).
  virtual Status start_dragging() = 0;

  virtual Result<bool> is_maximized() = 0;
  virtual Result<bool> is_minimized() = 0;
  virtual Result<bool> is_fullscreen() = 0;
  virtual Result<bool> is_visible() = 0;
  virtual Result<bool> is_focused() = 0;
  virtual Result<bool> is_decorated() = 0;
  virtual Result<bool> is_resizable() = 0;
  virtual Result<std::string> title() = 0;
  virtual Result<PhysicalSize> inner_size() = 0;
  virtual Result<PhysicalSize> outer_size() = 0;
  virtual Result<PhysicalPosition> inner_position() = 0;
  virtual Result<PhysicalPosition> outer_position() = 0;
  virtual Result<double> scale_factor() = 0;
};

// The windows of the program by label. Called on the main thread.
class Windows {
 public:
  virtual ~Windows() = default;
  // The window labelled `label`, or nullptr.
  virtual WindowControl* find(std::string_view label) = 0;
};

// The address of the page's origin: scheme://host[:port] in lower case,
// without user information, path, query or fragment, and without the
// scheme's default port. An address without an authority (about:blank,
// data:) has an opaque origin and gives an empty text, which matches nothing.
std::string page_origin(std::string_view address);

}  // namespace talvora::bridge
