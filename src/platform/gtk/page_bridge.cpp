/*
 * Carries a WebKit page's requests to the bridge and its answers back, and gives the bridge a GTK
 * main loop and a window to act on. connect_page_bridge injects the scripts, hangs a Connection on
 * the view and hooks up the signals; on_script_message then looks that Connection up for a request
 * and answers through the kept reply object. GtkHostLoop works the other way, queueing jobs and
 * page scripts onto the GLib main loop. GtkWindowControl turns window calls into GTK requests and
 * reports geometry in physical pixels, while GtkWindows hands it out by label.
 */
#include "platform/gtk/page_bridge.h"

#include <memory>
#include <thread>

#include "platform/gtk/gobject_ptr.h"

namespace talvora::platform::gtk {
namespace {

using Job = std::function<void()>;

// The idle source owns the Job, so nothing is freed here. Returning G_SOURCE_REMOVE makes this a
// one-shot, after which GLib calls the destroy notify given in run_on_main.
gboolean run_job(gpointer data) {
  (*static_cast<Job*>(data))();
  return G_SOURCE_REMOVE;
}

// A window that is not realized has no GdkWindow yet; it counts as having none of the states
// rather than being an error.
bool has_state(GtkWindow* window, GdkWindowState state) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk_window && (gdk_window_get_state(gdk_window) & state) != 0;
}

// GTK measures in logical pixels and the bridge's types in physical ones: 800 at scale 2 gives
// 1600. Negative input becomes 0, since the unsigned cast would turn it into a huge size.
std::uint32_t physical(int logical, int scale) { return static_cast<std::uint32_t>(logical < 0 ? 0 : logical * scale); }

// What the page's requests are answered with; kept on the view, so it goes
// with the view and the manager's handler (tied to the view) goes first.
struct Connection {
  std::string label;
  // Borrowed, not owned: the bridge has to outlive the view that carries this record.
  bridge::Bridge* bridge;
};

constexpr const char* kConnectionKey = "talvora-page-bridge";

Connection* connection_of(WebKitWebView* view) {
  return static_cast<Connection*>(g_object_get_data(G_OBJECT(view), kConnectionKey));
}

// One page request. The reply object is kept until the bridge answers,
// which may be long after this returns (a download, the sign-in wait); the
// answer comes back on the main thread.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer user_data) {
  auto* view = static_cast<WebKitWebView*>(user_data);
  const Connection* connection = connection_of(view);
  // A message that is not a string leaves this null and reaches the bridge as empty text, so the
  // bridge still gets to answer it.
  g_autofree char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  const char* uri = webkit_web_view_get_uri(view);
  bridge::PageContext page{bridge::page_origin(uri ? uri : ""), connection->label};

  // Shared so the answer callback stays copyable; both add a reference.
  std::shared_ptr<WebKitScriptMessageReply> kept_reply(webkit_script_message_reply_ref(reply),
                                                       FreeWith<webkit_script_message_reply_unref>{});
  // The answer can only be built inside a script context, and `value` is only lent for the
  // duration of the signal, so the context gets a reference of its own.
  std::shared_ptr<JSCContext> context(retain(jsc_value_get_context(value)).release(), GObjectUnref{});
  connection->bridge->handle_message(text ? text : "", page, [kept_reply, context](bridge::Response response) {
    const std::string json = response.page_json();
    auto answer = adopt(jsc_value_new_from_json(context.get(), json.c_str()));
    if (answer) {
      webkit_script_message_reply_return_value(kept_reply.get(), answer.get());
    } else {
      // The page waits on a promise for this reply. Sending an error when no value could be made
      // lets that promise reject instead of staying pending.
      webkit_script_message_reply_return_error_message(kept_reply.get(), "the host's answer could not be read");
    }
  });
  // TRUE tells WebKit that the request is taken and that the reply may follow later through the
  // kept object.
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  // The old page's listeners and callbacks went with it. Not before the
  // commit: a load stopped before it (a foreign address) leaves the page.
  if (event == WEBKIT_LOAD_COMMITTED) {
    // A view's first load commits too, so the bridge also gets this call when there was no earlier
    // page.
    const Connection* connection = connection_of(view);
    connection->bridge->page_unloaded(connection->label);
  }
}

}  // namespace

void GtkHostLoop::run_on_main(std::function<void()> job) {
  // Always deferred, so a job never runs inside the caller's own stack.
  auto owned = std::make_unique<Job>(std::move(job));
  // g_idle_add_full may be called from any thread and attaches to the default main context. Jobs
  // share one priority, so they run in the order they were queued.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_job, owned.release(), destroy_owned<Job>);
}

void GtkHostLoop::run_on_worker(std::function<void()> job) {
  // Dropped once quitting began: the page is going away with the program.
  (void)workers_.start(std::move(job));
}

void GtkHostLoop::eval_in_page(std::string_view window_label, std::string script) {
  // The label is copied because the caller's view of it may be gone when the job runs. The job
  // also holds `this`, so the loop must outlive what it has queued.
  run_on_main([this, label = std::string(window_label), script = std::move(script)] {
    // Checked when the job runs, not when it is queued: the view may have been cleared or replaced
    // in between, and the script is then dropped.
    if (!view_ || label != label_) return;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  });
}

void GtkHostLoop::set_view(std::string label, WebKitWebView* view) {
  label_ = std::move(label);
  view_ = view;
}

// For this and the next two, success means the request was sent. The window manager acts on it
// later, so a state query right afterwards can still give the old answer.
Status GtkWindowControl::minimize() {
  gtk_window_iconify(window_);
  return Status::success();
}

Status GtkWindowControl::maximize() {
  gtk_window_maximize(window_);
  return Status::success();
}

Status GtkWindowControl::unmaximize() {
  gtk_window_unmaximize(window_);
  return Status::success();
}

Status GtkWindowControl::toggle_maximize() { return gtk_window_is_maximized(window_) ? unmaximize() : maximize(); }

Status GtkWindowControl::close() {
  // The same request the window manager's close makes, so close to tray applies.
  gtk_window_close(window_);
  return Status::success();
}

Status GtkWindowControl::start_dragging() {
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_)));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return make_error("no pointer to drag with");
  gint x = 0, y = 0;
  // The position is in root-window coordinates, which is what gtk_window_begin_move_drag expects.
  // No scaling is applied, as both calls use logical pixels.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
  return Status::success();
}

Result<bool> GtkWindowControl::is_maximized() { return static_cast<bool>(gtk_window_is_maximized(window_)); }
Result<bool> GtkWindowControl::is_minimized() { return has_state(window_, GDK_WINDOW_STATE_ICONIFIED); }
Result<bool> GtkWindowControl::is_fullscreen() { return has_state(window_, GDK_WINDOW_STATE_FULLSCREEN); }
Result<bool> GtkWindowControl::is_visible() { return static_cast<bool>(gtk_widget_get_visible(GTK_WIDGET(window_))); }
Result<bool> GtkWindowControl::is_focused() { return static_cast<bool>(gtk_window_is_active(window_)); }
Result<bool> GtkWindowControl::is_decorated() { return static_cast<bool>(gtk_window_get_decorated(window_)); }
Result<bool> GtkWindowControl::is_resizable() { return static_cast<bool>(gtk_window_get_resizable(window_)); }
Result<std::string> GtkWindowControl::title() {
  const char* title = gtk_window_get_title(window_);
  return std::string(title ? title : "");
}

Result<bridge::PhysicalSize> GtkWindowControl::inner_size() {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  return bridge::PhysicalSize{physical(width, scale), physical(height, scale)};
}

Result<bridge::PhysicalSize> GtkWindowControl::outer_size() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  // Before the window is realized there is no frame to measure, so the size without decorations
  // stands in for it.
  if (!gdk_window) return inner_size();
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk_window, &frame);
  const int scale = gdk_window_get_scale_factor(gdk_window);
  return bridge::PhysicalSize{physical(frame.width, scale), physical(frame.height, scale)};
}

Result<bridge::PhysicalPosition> GtkWindowControl::inner_position() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  // Unlike a size, a position has no useful fallback before the window is realized, so both
  // position queries fail instead.
  if (!gdk_window) return make_error("the window is not shown");
  gint x = 0, y = 0;
  gdk_window_get_origin(gdk_window, &x, &y);
  const int scale = gdk_window_get_scale_factor(gdk_window);
  // Coordinates keep their sign, as a window can lie left of or above the origin: (-50, 20) at
  // scale 2 gives (-100, 40).
  return bridge::PhysicalPosition{x * scale, y * scale};
}

Result<bridge::PhysicalPosition> GtkWindowControl::outer_position() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdk_window) return make_error("the window is not shown");
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk_window, &frame);
  const int scale = gdk_window_get_scale_factor(gdk_window);
  return bridge::PhysicalPosition{frame.x * scale, frame.y * scale};
}

Result<double> GtkWindowControl::scale_factor() {
  return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_)));
}

// Holds one window at a time. A second call replaces the first control, and pointers that find
// returned earlier become invalid, as they do after remove_all.
void GtkWindows::add(std::string label, GtkWindow* window) {
  label_ = std::move(label);
  control_ = std::make_unique<GtkWindowControl>(window);
}

void GtkWindows::remove_all() { control_.reset(); }

bridge::WindowControl* GtkWindows::find(std::string_view label) {
  // remove_all leaves label_ in place, so the control itself is tested first; a matching label
  // alone does not mean there is a window.
  return control_ && label == label_ ? control_.get() : nullptr;
}

void connect_page_bridge(WebKitUserContentManager* manager, WebKitWebView* view, const std::string& label,
                         bridge::Bridge& bridge) {
  const std::string allow_list = bridge.script_allow_list();
  // WebKit takes the allow list as a null-terminated array; here it holds a single pattern.
  const char* allow[] = {allow_list.c_str(), nullptr};
  for (const std::string& source : bridge.page_scripts(label)) {
    g_autoptr(WebKitUserScript) script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(manager, script);
  }

  auto connection = std::make_unique<Connection>(Connection{label, &bridge});
  // Must come before the handlers are connected, because both of them use the Connection without a
  // null check. The view frees it through the destroy notify.
  g_object_set_data_full(G_OBJECT(view), kConnectionKey, connection.release(), destroy_owned<Connection>);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "talvora", nullptr);
  // The view holds the manager, which may outlive it; the handler dies with the view.
  g_signal_connect_object(manager, "script-message-with-reply-received::talvora", G_CALLBACK(on_script_message), view,
                          GConnectFlags{});
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace talvora::platform::gtk
