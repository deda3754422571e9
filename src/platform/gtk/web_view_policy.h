// What the main window's web view may do on its own: where it navigates,
// what happens when its web process dies, which permissions it gets, and
// the resize border of the frameless window around it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

namespace talvora::platform::gtk {

struct ViewPolicy {
  // Origins whose pages the window shows (the private origin, or the
  // development server's).
  std::vector<std::string> own_origins;
  // Main thread; hands an address to the desktop's opener without blocking.
  std::function<void(const std::string& address)> open_externally;
  // Test builds: WebKit's mock camera and microphone instead of real devices.
  bool mock_capture_devices = false;
};

// Installs the navigation policy, the crash reload, the permission answers
// and the media settings. The state lives as long as the view.
void attach_view_policy(WebKitWebView* view, ViewPolicy policy);

// Drops stay with the page: a page that takes a drag (cancels its
// "dragover") still gets its "drop"; any other drop is refused, so WebKit
// never loads the dropped file or link in place of the page.
void keep_drops_in_page(WebKitUserContentManager* manager);

// Lets the pointer resize `window` from a few pixels along the edges of
// `view`, which covers the whole undecorated window.
void attach_resize_border(GtkWindow* window, GtkWidget* view);

}  // namespace talvora::platform::gtk
