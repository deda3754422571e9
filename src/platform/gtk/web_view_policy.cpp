#include "platform/gtk/web_view_policy.h"

#include <memory>
#include <optional>

#include "bridge/host_seams.h"
#include "bridge/navigation.h"
#include "platform/crash_guard.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/window_edges.h"

namespace talvora::platform::gtk {
namespace {

using bridge::NavigationVerdict;

struct PolicyState {
  ViewPolicy policy;
  CrashGuard crashes;
};

// Shown after a second crash in a short time instead of reloading in a loop.
// The button loads the start page of the same origin again.
constexpr const char* kCrashPage = R"html(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Talvora</title>
<style>
body{font:15px system-ui,sans-serif;display:flex;align-items:center;justify-content:center;height:100vh;margin:0;color:#222}
main{max-width:420px;text-align:center}
button{font:inherit;padding:8px 20px;border-radius:6px;border:0;background:#4f46e5;color:#fff;cursor:pointer}
</style></head>
<body><main>
<h1>O Talvora parou de responder</h1>
<p>A página fechou inesperadamente duas vezes seguidas. Seus dados continuam salvos.</p>
<button id="reload" onclick="location.replace('/')">Recarregar</button>
</main></body></html>)html";

bool own_page(const PolicyState& state, const char* uri) {
  return uri && bridge::top_level_navigation(uri, state.policy.own_origins) == NavigationVerdict::Load;
}

void hand_over(const PolicyState& state, const char* uri) {
  if (uri && bridge::openable_address(uri) && state.policy.open_externally) state.policy.open_externally(uri);
}

const char* request_uri(WebKitNavigationAction* action) {
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  return request ? webkit_uri_request_get_uri(request) : nullptr;
}

// Frames may show the web; local files and unknown schemes never load (a
// file dropped on the page would otherwise replace it), and mail and
// telephone addresses go to the opener.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer user) {
  const auto* state = static_cast<const PolicyState*>(user);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // WebKit's navigation decision does not say which frame navigates; the
    // answer's does. A foreign page for the top frame is dropped before it
    // replaces ours, which stays as it was, and goes to the opener.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    if (own_page(*state, uri)) return FALSE;
    hand_over(*state, uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  const char* uri = request_uri(webkit_navigation_policy_decision_get_navigation_action(navigation));
  switch (bridge::frame_navigation(uri ? uri : "", state->policy.own_origins)) {
    case NavigationVerdict::Load: return FALSE;
    case NavigationVerdict::HandToOpener: hand_over(*state, uri); break;
    case NavigationVerdict::Refuse: break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A foreign address that never answered (no network, no such host) fails
// the top frame's load before any answer could be checked: it goes to the
// opener too, and no error page replaces ours.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer user) {
  const auto* state = static_cast<const PolicyState*>(user);
  if (own_page(*state, uri)) return FALSE;
  // Dropped by the answer's check above, which already handed it over.
  const bool dropped =
      g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
  if (!dropped) hand_over(*state, uri);
  return TRUE;
}

// Nothing else should get here; if a foreign document ever commits (a
// top-level data: address, say) the window goes back to our start page
// rather than stay without its title bar.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer user) {
  const auto* state = static_cast<const PolicyState*>(user);
  if (event != WEBKIT_LOAD_COMMITTED || own_page(*state, webkit_web_view_get_uri(view))) return;
  webkit_web_view_load_uri(view, (state->policy.own_origins.front() + "/").c_str());
}

// window.open and links to a new window: the program has one window, so
// the address goes to the opener and no view is created.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer user) {
  hand_over(*static_cast<const PolicyState*>(user), request_uri(action));
  return nullptr;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer user) {
  // Ending it ourselves (on quit) is no crash.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* state = static_cast<PolicyState*>(user);
  const char* uri = webkit_web_view_get_uri(view);
  g_printerr("talvora: the web process ended (%s)\n",
             reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crash");
  // Local storage lives in the network process, so the session survives.
  if (state->crashes.on_crash(CrashGuard::Clock::now()) == CrashResponse::Reload) {
    webkit_web_view_reload(view);
    return;
  }
  const std::string base = own_page(*state, uri) ? std::string(uri) : state->policy.own_origins.front() + "/";
  webkit_web_view_load_alternate_html(view, kCrashPage, base.c_str(), base.c_str());
}

// Camera, microphone, screen and notifications for our own pages only. The
// request does not name the frame that asked; cross-origin frames are
// already refused by the engine unless our page delegated the feature to
// them, so the top page's origin decides.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer user) {
  const auto* state = static_cast<const PolicyState*>(user);
  const bool wanted = WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) ||
                      WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request) ||
                      WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request);
  if (wanted && own_page(*state, webkit_web_view_get_uri(view))) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

void configure_media(WebKitWebView* view, bool mock_devices) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_media_stream(settings, TRUE);
  webkit_settings_set_enable_mediasource(settings, TRUE);
  // A no-op where the engine is built without WebRTC (Debian's 2.50 is).
  webkit_settings_set_enable_webrtc(settings, TRUE);
  if (mock_devices) webkit_settings_set_enable_mock_capture_devices(settings, TRUE);
}

// --- resize border -------------------------------------------------------

struct Border {
  GtkWindow* window;
  std::optional<WindowEdge> shown;  // the edge whose cursor is set
};

GdkWindowEdge gdk_edge(WindowEdge edge) {
  switch (edge) {
    case WindowEdge::NorthWest: return GDK_WINDOW_EDGE_NORTH_WEST;
    case WindowEdge::North: return GDK_WINDOW_EDGE_NORTH;
    case WindowEdge::NorthEast: return GDK_WINDOW_EDGE_NORTH_EAST;
    case WindowEdge::West: return GDK_WINDOW_EDGE_WEST;
    case WindowEdge::East: return GDK_WINDOW_EDGE_EAST;
    case WindowEdge::SouthWest: return GDK_WINDOW_EDGE_SOUTH_WEST;
    case WindowEdge::South: return GDK_WINDOW_EDGE_SOUTH;
    case WindowEdge::SouthEast: return GDK_WINDOW_EDGE_SOUTH_EAST;
  }
  return GDK_WINDOW_EDGE_EAST;
}

const char* cursor_name(WindowEdge edge) {
  switch (edge) {
    case WindowEdge::NorthWest: return "nw-resize";
    case WindowEdge::North: return "n-resize";
    case WindowEdge::NorthEast: return "ne-resize";
    case WindowEdge::West: return "w-resize";
    case WindowEdge::East: return "e-resize";
    case WindowEdge::SouthWest: return "sw-resize";
    case WindowEdge::South: return "s-resize";
    case WindowEdge::SouthEast: return "se-resize";
  }
  return "default";
}

std::optional<WindowEdge> edge_under(const Border& border, GtkWidget* view, double x, double y) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(border.window));
  const bool free_size = gtk_window_get_resizable(border.window) && gdk_window &&
                         (gdk_window_get_state(gdk_window) &
                          (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED)) == 0;
  return window_edge_at(x, y, gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view), free_size);
}

void show_cursor(Border& border, GtkWidget* view, std::optional<WindowEdge> edge) {
  if (edge == border.shown) return;
  border.shown = edge;
  GdkWindow* gdk_window = gtk_widget_get_window(view);
  if (!gdk_window) return;
  if (!edge) {
    // The page sets its own cursor again on its next change.
    gdk_window_set_cursor(gdk_window, nullptr);
    return;
  }
  auto cursor = adopt(gdk_cursor_new_from_name(gtk_widget_get_display(view), cursor_name(*edge)));
  gdk_window_set_cursor(gdk_window, cursor.get());
}

// Handlers run before the view's own, so a press on the border never
// reaches the page; motion there is kept from the page too, or its cursor
// would replace the resize arrow.
gboolean on_border_motion(GtkWidget* view, GdkEventMotion* event, gpointer user) {
  auto* border = static_cast<Border*>(user);
  const std::optional<WindowEdge> edge = edge_under(*border, view, event->x, event->y);
  show_cursor(*border, view, edge);
  return edge ? TRUE : FALSE;
}

gboolean on_border_press(GtkWidget* view, GdkEventButton* event, gpointer user) {
  auto* border = static_cast<Border*>(user);
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  const std::optional<WindowEdge> edge = edge_under(*border, view, event->x, event->y);
  if (!edge) return FALSE;
  gtk_window_begin_resize_drag(border->window, gdk_edge(*edge), static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
  return TRUE;
}

gboolean on_border_leave(GtkWidget* view, GdkEventCrossing*, gpointer user) {
  show_cursor(*static_cast<Border*>(user), view, std::nullopt);
  return FALSE;
}

}  // namespace

void attach_view_policy(WebKitWebView* view, ViewPolicy policy) {
  configure_media(view, policy.mock_capture_devices);
  auto* state = std::make_unique<PolicyState>(PolicyState{std::move(policy), CrashGuard{}}).release();
  // The first connection owns the state; it goes when the view does.
  g_signal_connect_data(view, "decide-policy", G_CALLBACK(on_decide_policy), state, destroy_owned_closure<PolicyState>,
                        GConnectFlags{});
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), state);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), state);
  g_signal_connect(view, "create", G_CALLBACK(on_create), state);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), state);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), state);
}

void keep_drops_in_page(WebKitUserContentManager* manager) {
  // Listeners on the window run after the page's own; a drag no page code
  // took shows "not allowed" and ends without a drop.
  constexpr const char* kKeepDrops = R"js((() => {
  addEventListener("dragover", (event) => {
    if (event.defaultPrevented) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = "none";
  });
  addEventListener("drop", (event) => event.preventDefault());
})();)js";
  g_autoptr(WebKitUserScript) script = webkit_user_script_new(
      kKeepDrops, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

void attach_resize_border(GtkWindow* window, GtkWidget* view) {
  gtk_widget_add_events(view, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_LEAVE_NOTIFY_MASK);
  auto* border = std::make_unique<Border>(Border{window, std::nullopt}).release();
  g_signal_connect_data(view, "motion-notify-event", G_CALLBACK(on_border_motion), border,
                        destroy_owned_closure<Border>, GConnectFlags{});
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_border_press), border);
  g_signal_connect(view, "leave-notify-event", G_CALLBACK(on_border_leave), border);
}

}  // namespace talvora::platform::gtk
