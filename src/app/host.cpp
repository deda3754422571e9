/*
 * Runs the desktop program from service registration to the event loop, and keeps it alive in the
 * tray when its main window is closed. The start-up function builds the page services first, then
 * the Host that forwards launch arguments to them, and connects both to the platform before the
 * application is created. From then on the platform calls back into Host: tray clicks, the menu
 * and second launches all lead to the same show routine, while closing only hides the window. A
 * launch forwarded to a running instance leaves early with code 0.
 */
#include "app/host.h"

#include <array>
#include <ostream>

#include "app/app_description.h"
#include "app/page_services.h"
#include "platform/xdg_autostart.h"
#include "updater/updater.h"

namespace talvora::app {

using platform::Service;

// The menu ids are what on_menu_event compares against. The menu is kept off the left click, which
// on_tray_event uses to show the window.
platform::TrayDescription main_tray_description() {
  platform::TrayDescription tray;
  tray.id = kTrayId;
  tray.tooltip = kProductName;
  tray.menu = {{kMenuOpen, "Abrir Talvora", true}, {kMenuQuit, "Sair", true}};
  tray.menu_on_left_click = false;
  return tray;
}

// Looks the window up on each call and does nothing if there is none, so it can be called at any
// stage.
void Host::show_main_window() {
  platform::Window* window = platform_.window(kMainWindowLabel);
  if (!window) return;
  // Errors are ignored on purpose: a window that fails to focus is still shown.
  (void)window->show();
  (void)window->unminimize();
  (void)window->set_focus();
}

// Only a close request for the main window is intercepted; other events and other windows keep the
// platform's default.
platform::CloseAction Host::on_window_event(const platform::WindowEvent& event) {
  if (event.kind != platform::WindowEvent::Kind::CloseRequested || event.label != kMainWindowLabel) {
    return platform::CloseAction::Default;
  }
  if (platform::Window* window = platform_.window(kMainWindowLabel)) (void)window->hide();
  // exchange returns the previous value, so if two closes race, just one sees false and sends the
  // notice.
  if (!tray_notice_shown_.exchange(true)) {
    (void)platform_.notify(kTrayNoticeTitle, kTrayNoticeBody);
  }
  // Keeps the hidden window in existence, so show_main_window can find it again.
  return platform::CloseAction::Prevent;
}

void Host::on_tray_event(const platform::TrayEvent& event) {
  // Press and release of one left click both land here; showing is idempotent.
  if (event.kind == platform::TrayEvent::Kind::Click && event.button == platform::MouseButton::Left) {
    show_main_window();
  }
}

void Host::on_menu_event(const std::string& menu_id) {
  if (menu_id == kMenuOpen) {
    show_main_window();
  } else if (menu_id == kMenuQuit) {
    // If the platform does not take the exit request, the process is ended directly, with cleanup
    // first.
    if (!platform_.request_exit(0)) {
      platform_.exit_cleanup();
      platform_.end_process(0);
    }
  }
}

void Host::on_second_launch(const platform::SecondLaunch& launch) {
  if (on_launch_arguments_) on_launch_arguments_(launch.args);
  show_main_window();
}

// The handlers capture this, so the Host must outlive their use; in run it stays on the stack
// until the event loop returns.
void Host::install_handlers() {
  platform::Handlers handlers;
  handlers.on_window_event = [this](const platform::WindowEvent& e) { return on_window_event(e); };
  handlers.on_tray_event = [this](const platform::TrayEvent& e) { on_tray_event(e); };
  handlers.on_menu_event = [this](const std::string& id) { on_menu_event(id); };
  handlers.on_second_launch = [this](const platform::SecondLaunch& l) { on_second_launch(l); };
  platform_.set_handlers(std::move(handlers));
}

// A failure to enable autostart is dropped, so only the tray's result decides whether start-up
// goes on.
Status Host::setup() {
  (void)platform_.enable_autostart();
  return platform_.create_tray(main_tray_description());
}

int run(platform::Platform& platform, const platform::AppConfig& config, const std::vector<std::string>& args,
        std::ostream& err) {
  constexpr std::array kServiceOrder = {Service::SingleInstance, Service::Opener,    Service::Notifications,
                                        Service::DeepLink,       Service::Autostart, Service::Updater,
                                        Service::Process};
  const auto fail = [&](const std::string& what) {
    err << kStartupFailure << ": " << what << std::endl;
    return 1;
  };

  for (Service service : kServiceOrder) {
    if (Status status = platform.register_service(service); !status) return fail(status.error());
    // Checked right after the first registration, so a forwarded launch registers no further
    // service and creates no window.
    if (service == Service::SingleInstance && platform.role() == platform::InstanceRole::ForwardedToPrimary) {
      platform.exit_cleanup();
      return 0;
    }
  }

  Result<std::filesystem::path> executable = platform::current_executable_path();
  if (!executable) return fail(executable.error());
  // Declared before host, whose callback refers to it: locals are destroyed in reverse, so
  // services outlives that callback.
  PageServices services(platform, config, executable.value(), updater::build_config());
  Host host(platform, [&services](const std::vector<std::string>& launch_args) {
    services.handle_launch_arguments(launch_args);
  });
  host.install_handlers();
  platform.attach_bridge(services.bridge());
  // This launch's own arguments take the same route as a second launch's, before the application
  // is created.
  services.handle_launch_arguments(args);

  if (Status created = platform.create_application(); !created) return fail(created.error());

  if (Status setup = host.setup(); !setup) {
    err << kSetupFailure << ": " << setup.error() << std::endl;
    return 1;
  }
  return platform.run_event_loop();
}

}  // namespace talvora::app
