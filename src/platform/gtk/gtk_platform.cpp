#include "platform/gtk/gtk_platform.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libnotify/notify.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "bridge/host_seams.h"
#include "platform/gtk/asset_scheme.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/page_bridge.h"
#include "platform/gtk/tray.h"
#include "platform/gtk/web_view_policy.h"
#include "platform/render_node.h"
#include "platform/second_launch.h"
#include "platform/single_instance.h"
#include "platform/xdg_autostart.h"

extern "C" const unsigned char talvora_icon_png[];
extern "C" const unsigned char talvora_icon_png_end[];

namespace talvora::platform::gtk {
namespace fs = std::filesystem;

namespace {

// How long quitting waits for the workers once they were told to stop.
constexpr std::chrono::milliseconds kWorkerStopBound{2000};

std::string current_directory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();  // empty when it cannot be read
}

fs::path user_dir(const char* (*getter)(), const std::string& identifier) { return fs::path(getter()) / identifier; }

GObjectPtr<GdkPixbuf> load_icon() {
  auto loader = adopt(gdk_pixbuf_loader_new());
  const auto size = static_cast<gsize>(talvora_icon_png_end - talvora_icon_png);
  g_autoptr(GError) error = nullptr;
  if (!gdk_pixbuf_loader_write(loader.get(), talvora_icon_png, size, &error) ||
      !gdk_pixbuf_loader_close(loader.get(), &error)) {
    return nullptr;
  }
  // The loader owns its pixbuf; ours is an added reference.
  return retain(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

class GtkWindowHandle final : public Window {
 public:
  explicit GtkWindowHandle(GtkWindow* window) : window_(window) {}
  Status show() override {
    gtk_widget_show(GTK_WIDGET(window_));
    return Status::success();
  }
  Status hide() override {
    gtk_widget_hide(GTK_WIDGET(window_));
    return Status::success();
  }
  Status unminimize() override {
    gtk_window_deiconify(window_);
    return Status::success();
  }
  Status set_focus() override {
    gtk_window_present(window_);
    return Status::success();
  }

 private:
  GtkWindow* window_;
};

class GtkPlatform final : public Platform {
 public:
  GtkPlatform(AppConfig config, std::vector<std::string> args) : config_(std::move(config)), args_(std::move(args)) {
    // Kept from the start: an update may replace the file while we run.
    if (Result<fs::path> exe = current_executable_path()) executable_ = exe.value();
    choose_renderer();
  }

  ~GtkPlatform() override { release(); }

  Status register_service(Service service) override {
    switch (service) {
      case Service::SingleInstance: return start_single_instance();
      case Service::Notifications:
        // Without a notification service notices are dropped, never fatal.
        notify_init(config_.product_name.c_str());
        return Status::success();
      case Service::Opener:
      case Service::DeepLink:
      case Service::Autostart:
      case Service::Updater:
      case Service::Process: return Status::success();
    }
    return Status::success();
  }

  InstanceRole role() const override { return role_; }

  void set_handlers(Handlers handlers) override { handlers_ = std::move(handlers); }

  Status create_application() override {
    if (!gtk_init_check(nullptr, nullptr)) return make_error("não foi possível abrir a tela (display)");
    icon_ = load_icon();
    if (!icon_) {
      // The icon is linked into the program; failing to decode it is a build fault.
      g_error("the application icon is not a valid PNG");
    }
    gtk_window_set_default_icon(icon_.get());
    return create_main_window();
  }

  Window* window(const std::string& label) override {
    return label == config_.window.label && main_window_ ? main_window_handle_.get() : nullptr;
  }

  Status enable_autostart() override {
    Result<fs::path> exe = current_executable_path();
    if (!exe) return Error{exe.error()};
    return xdg_autostart_enable(config_.product_name, exe.value());
  }

  Status notify(const std::string& title, const std::string& body) override {
    // Showing a notification is a blocking D-Bus call; keep it off the main thread.
    host_loop_.run_on_worker([title, body] {
      auto notification = adopt(notify_notification_new(title.c_str(), body.c_str(), nullptr));
      g_autoptr(GError) error = nullptr;
      notify_notification_show(notification.get(), &error);
    });
    return Status::success();
  }

  Status create_tray(const TrayDescription& description) override {
    TrayCallbacks callbacks;
    callbacks.on_event = [this](const TrayEvent& event) {
      if (handlers_.on_tray_event) handlers_.on_tray_event(event);
    };
    callbacks.on_menu = [this](const std::string& id) {
      if (handlers_.on_menu_event) handlers_.on_menu_event(id);
    };
    auto tray =
        gtk::create_tray(description, icon_.get(), user_runtime_dir() / config_.identifier, std::move(callbacks));
    if (!tray) return Error{tray.error()};
    tray_ = std::move(tray.value());
    return Status::success();
  }

  bridge::HostLoop& host_loop() override { return host_loop_; }
  bridge::Windows& windows() override { return windows_; }
  void attach_bridge(bridge::Bridge& bridge) override { bridge_ = &bridge; }

  Status open_url(const std::string& url) override {
    // The desktop's default handler for the address's scheme; never a shell.
    g_autoptr(GError) error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return Status::success();
    return make_error(error ? error->message : "no handler");
  }

  int run_event_loop() override {
    running_ = true;
    gtk_main();
    running_ = false;
    // Workers use the services the caller destroys once this returns; long
    // waits were told to stop. One that still runs after the bound would use
    // them after they are gone, so the process then ends here, its page data
    // written.
    const bool workers_done = host_loop_.stop_workers(kWorkerStopBound);
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    release();
    if (!workers_done) {
      std::fprintf(stderr, "talvora: a worker did not stop in time; ending now\n");
      std::fflush(nullptr);
      if (restart_) restart_process();
      std::_Exit(exit_code_);
    }
    if (restart_) restart_process();
    return exit_code_;
  }

  bool request_restart() override {
    if (!running_ || gtk_main_level() == 0) return false;
    restart_ = true;
    gtk_main_quit();
    return true;
  }

  bool request_exit(int code) override {
    if (!running_ || gtk_main_level() == 0) return false;
    exit_code_ = code;
    gtk_main_quit();
    return true;
  }

  void exit_cleanup() override { release(); }

  void end_process(int code) override { std::exit(code); }

 private:
  // WebKit reads this before its first view and passes it on to the web
  // process, so it is set here, while no other thread runs. A value the user
  // set wins.
  static void choose_renderer() {
    if (!has_render_node()) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  }

  // Replaces this process with the program file as it is now on disk (an
  // update may have just replaced it), with the same arguments.
  [[noreturn]] void restart_process() {
    std::vector<char*> argv;
    for (std::string& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(executable_.c_str(), argv.data());
    std::fprintf(stderr, "restart: %s\n", std::strerror(errno));
    std::exit(1);
  }

  Status start_single_instance() {
    guard_ = std::make_unique<SingleInstanceGuard>(user_runtime_dir(), config_.identifier);
    Result<SingleInstanceGuard::Outcome> outcome =
        guard_->start(kSecondLaunchMessageId, encode_second_launch(current_directory(), args_));
    if (!outcome) return Error{outcome.error()};
    if (outcome.value() == SingleInstanceGuard::Outcome::Forwarded) {
      role_ = InstanceRole::ForwardedToPrimary;
      return Status::success();
    }
    if (guard_->listen_fd() >= 0) {
      launch_watch_ = g_unix_fd_add(guard_->listen_fd(), G_IO_IN, on_launch_message, this);
    }
    return Status::success();
  }

  // The connection is taken at once; its message is read on a worker with an
  // overall deadline, so a slow client cannot stall the window.
  static gboolean on_launch_message(gint, GIOCondition, gpointer user) {
    auto* self = static_cast<GtkPlatform*>(user);
    const int fd = self->guard_->accept_connection();
    if (fd < 0) return G_SOURCE_CONTINUE;
    self->host_loop_.run_on_worker([self, fd] {
      std::optional<std::string> payload = SingleInstanceGuard::read_message(fd, kSecondLaunchMessageId);
      if (!payload) return;
      self->host_loop_.run_on_main([self, launch = decode_second_launch(*payload)] {
        if (self->running_ && self->handlers_.on_second_launch) self->handlers_.on_second_launch(launch);
      });
    });
    return G_SOURCE_CONTINUE;
  }

  Status create_main_window() {
    const WindowConfig& wc = config_.window;
    // Nothing here would take the files, and WebKit would load them in the window.
    if (wc.file_drop) return make_error("a janela não aceita arquivos soltos (file_drop) neste sistema");
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    main_window_ = GTK_WINDOW(widget);
    gtk_window_set_title(main_window_, wc.title.c_str());
    gtk_window_set_default_size(main_window_, wc.width, wc.height);
    GdkGeometry hints{};
    hints.min_width = wc.min_width;
    hints.min_height = wc.min_height;
    gtk_window_set_geometry_hints(main_window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    if (wc.centered) gtk_window_set_position(main_window_, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(main_window_, wc.resizable);
    gtk_window_set_decorated(main_window_, wc.decorations);
    gtk_window_set_deletable(main_window_, wc.closable);
    gtk_window_set_keep_above(main_window_, wc.always_on_top);
    gtk_window_set_skip_taskbar_hint(main_window_, wc.skip_taskbar);
    if (wc.transparent) make_transparent(widget);
    if (!wc.maximizable || !wc.minimizable) {
      g_signal_connect(widget, "realize", G_CALLBACK(on_realize_functions), &config_.window);
    }
    g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), this);

    GtkWidget* view = create_web_view();
    gtk_container_add(GTK_CONTAINER(widget), view);
    // Undecorated, the window has no frame to resize it by.
    if (!wc.decorations && wc.resizable) attach_resize_border(main_window_, view);
    main_window_handle_ = std::make_unique<GtkWindowHandle>(main_window_);
    windows_.add(wc.label, main_window_);
    g_signal_connect(widget, "configure-event", G_CALLBACK(on_configure), this);

    if (wc.maximized) gtk_window_maximize(main_window_);
    if (wc.fullscreen) gtk_window_fullscreen(main_window_);
    if (wc.visible) {
      gtk_widget_show_all(widget);
      if (wc.focused) gtk_window_present(main_window_);
    }
    return Status::success();
  }

  GtkWidget* create_web_view() {
    const fs::path data_dir = user_dir(g_get_user_data_dir, config_.identifier);
    const fs::path cache_dir = user_dir(g_get_user_cache_dir, config_.identifier);
    // Local storage lives here, so the session survives restarts.
    auto data_manager = adopt(webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                                              "base-cache-directory", cache_dir.c_str(), nullptr));
    web_context_ = adopt(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    if (automation_requested()) allow_automation();
    if (config_.front_end.kind == FrontEnd::Kind::EmbeddedAssets) {
      register_asset_scheme(web_context_.get(), config_.front_end.asset_scheme.c_str());
    }
    auto content_manager = adopt(webkit_user_content_manager_new());
    const bool automated = automation_requested();
    GtkWidget* view =
        GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(), "user-content-manager",
                                content_manager.get(), "is-controlled-by-automation", automated, nullptr));
    web_view_ = WEBKIT_WEB_VIEW(view);
    if (!config_.window.file_drop) keep_drops_in_page(content_manager.get());
    if (bridge_) connect_page_bridge(content_manager.get(), web_view_, config_.window.label, *bridge_);
    host_loop_.set_view(config_.window.label, web_view_);
    attach_view_policy(web_view_, view_policy());
#ifdef TALVORA_TEST_HOOKS
    // Test builds announce every finished load and every address the page
    // shows, so benchmarks and tests can follow the page from outside (also
    // where a web process crash ends the WebDriver session).
    g_signal_connect(view, "load-changed", G_CALLBACK(announce_load), nullptr);
    g_signal_connect(view, "notify::uri", G_CALLBACK(announce_address), nullptr);
#endif
    if (config_.window.transparent) {
      const GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(web_view_, &clear);
    }
    webkit_web_view_load_uri(web_view_, start_url().c_str());
    return view;
  }

  // An RGBA visual where the screen has one (a compositor runs).
  static void make_transparent(GtkWidget* window) {
    GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window));
    if (visual) gtk_widget_set_visual(window, visual);
    gtk_widget_set_app_paintable(window, TRUE);
  }

  // The window manager's own maximise and minimise (keyboard, window menu)
  // follow the description, not only the page's title bar.
  static void on_realize_functions(GtkWidget* widget, gpointer user) {
    const auto* wc = static_cast<const WindowConfig*>(user);
    int functions = GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
    if (wc->maximizable) functions |= GDK_FUNC_MAXIMIZE;
    if (wc->minimizable) functions |= GDK_FUNC_MINIMIZE;
    gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(functions));
  }

#ifdef TALVORA_TEST_HOOKS
  // Test builds started with "--automation" (as WebKitWebDriver starts a
  // browser) let a WebDriver session drive the main web view.
  bool automation_requested() const {
    for (const std::string& arg : args_) {
      if (arg == "--automation") return true;
    }
    return false;
  }

  void allow_automation() {
    webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
    g_signal_connect(web_context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer user) {
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_web_view), user);
  }

  // The session asks for a view to drive; it gets the one the program shows.
  static WebKitWebView* on_automation_web_view(WebKitAutomationSession*, gpointer user) {
    return static_cast<GtkPlatform*>(user)->web_view_;
  }
#else
  bool automation_requested() const { return false; }
  void allow_automation() {}
#endif

#ifdef TALVORA_TEST_HOOKS
  static void announce_load(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event == WEBKIT_LOAD_FINISHED) g_printerr("talvora-test: load-finished %s\n", webkit_web_view_get_uri(view));
  }

  static void announce_address(WebKitWebView* view, GParamSpec*, gpointer) {
    g_printerr("talvora-test: address %s\n", webkit_web_view_get_uri(view));
  }
#endif

  ViewPolicy view_policy() {
    ViewPolicy policy;
    if (config_.front_end.kind == FrontEnd::Kind::DevServer) {
      policy.own_origins = {bridge::page_origin(config_.front_end.dev_url)};
    } else {
      policy.own_origins = {config_.front_end.private_origin()};
    }
    // The desktop's opener may take a moment (it starts a program).
    policy.open_externally = [this](const std::string& address) {
      host_loop_.run_on_worker([this, address] {
        if (Status opened = open_url(address); !opened)
          g_printerr("talvora: open %s: %s\n", address.c_str(), opened.error().c_str());
      });
    };
#ifdef TALVORA_TEST_HOOKS
    policy.mock_capture_devices = true;
#endif
    return policy;
  }

  std::string start_url() const {
    if (config_.front_end.kind == FrontEnd::Kind::DevServer) return config_.front_end.dev_url;
    return config_.front_end.private_origin() + "/" + config_.front_end.page;
  }

  static gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer user) {
    auto* self = static_cast<GtkPlatform*>(user);
    if (!self->handlers_.on_window_event) return FALSE;
    WindowEvent event{WindowEvent::Kind::CloseRequested, self->config_.window.label};
    return self->handlers_.on_window_event(event) == CloseAction::Prevent ? TRUE : FALSE;
  }

  // "host://resize" carries the new inner size whenever it changes.
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer user) {
    auto* self = static_cast<GtkPlatform*>(user);
    if (self->bridge_ && (event->width != self->last_width_ || event->height != self->last_height_)) {
      self->last_width_ = event->width;
      self->last_height_ = event->height;
      const auto scale = static_cast<std::uint32_t>(gtk_widget_get_scale_factor(GTK_WIDGET(self->main_window_)));
      self->bridge_->emit_resize(self->config_.window.label, {static_cast<std::uint32_t>(event->width) * scale,
                                                              static_cast<std::uint32_t>(event->height) * scale});
    }
    return FALSE;
  }

  void release() {
    tray_.reset();
    host_loop_.set_view("", nullptr);
    windows_.remove_all();
    if (launch_watch_) {
      g_source_remove(launch_watch_);
      launch_watch_ = 0;
    }
    if (main_window_) {
      // Destroying the view lets WebKit write local storage before the process ends.
      gtk_widget_destroy(GTK_WIDGET(main_window_));
      main_window_ = nullptr;
      web_view_ = nullptr;
      main_window_handle_.reset();
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    web_context_.reset();
    guard_.reset();
    if (notify_is_initted()) notify_uninit();
  }

  AppConfig config_;
  std::vector<std::string> args_;
  Handlers handlers_;
  InstanceRole role_ = InstanceRole::Primary;
  std::unique_ptr<SingleInstanceGuard> guard_;
  guint launch_watch_ = 0;
  GObjectPtr<GdkPixbuf> icon_;
  GObjectPtr<WebKitWebContext> web_context_;
  GtkWindow* main_window_ = nullptr;  // owned by GTK's toplevel list
  WebKitWebView* web_view_ = nullptr;
  std::unique_ptr<GtkWindowHandle> main_window_handle_;
  std::unique_ptr<Tray> tray_;
  GtkHostLoop host_loop_;
  GtkWindows windows_;
  bridge::Bridge* bridge_ = nullptr;
  fs::path executable_;
  int last_width_ = -1;
  int last_height_ = -1;
  bool running_ = false;
  bool restart_ = false;
  int exit_code_ = 0;
};

}  // namespace

std::unique_ptr<Platform> create_platform(AppConfig config, std::vector<std::string> args) {
  return std::make_unique<GtkPlatform>(std::move(config), std::move(args));
}

}  // namespace talvora::platform::gtk
