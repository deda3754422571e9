// The window-shell layer: everything the host logic asks of the operating
// system, and nothing more. Host logic talks only to these interfaces, so it
// runs against a fake in unit tests; each operating system has one backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/result.h"
#include "platform/app_config.h"

namespace talvora::bridge {
class Bridge;
class HostLoop;
class Windows;
}  // namespace talvora::bridge

namespace talvora::platform {

// The host services, registered at start-up in a fixed order.
enum class Service {
  SingleInstance,
  Opener,
  Notifications,
  DeepLink,
  Autostart,
  Updater,
  Process,
};

const char* service_name(Service service);

enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Down, Up };

struct TrayEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  Kind kind = Kind::Click;
  MouseButton button = MouseButton::Left;
  ButtonState state = ButtonState::Up;  // meaningful for clicks only
};

struct WindowEvent {
  enum class Kind { CloseRequested, Other };
  Kind kind = Kind::Other;
  std::string label;
};

// What the window-event handler tells the platform to do with a close request.
enum class CloseAction { Default, Prevent };

struct MenuItem {
  std::string id;
  std::string label;
  bool enabled = true;
};

struct TrayDescription {
  std::string id;
  std::string tooltip;
  std::vector<MenuItem> menu;
  bool menu_on_left_click = false;
};

struct SecondLaunch {
  std::vector<std::string> args;
  std::string cwd;
};

// Handlers the host logic installs; the platform calls them on the main thread.
struct Handlers {
  std::function<CloseAction(const WindowEvent&)> on_window_event;
  std::function<void(const TrayEvent&)> on_tray_event;
  std::function<void(const std::string& menu_id)> on_menu_event;
  std::function<void(const SecondLaunch&)> on_second_launch;
};

// The outcome of the single-instance check, made while services register.
enum class InstanceRole { Primary, ForwardedToPrimary };

class Window {
 public:
  virtual ~Window() = default;
  virtual Status show() = 0;
  virtual Status hide() = 0;
  virtual Status unminimize() = 0;
  virtual Status set_focus() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Registers one host service. Registering the single-instance guard runs
  // its check; `role()` then tells whether this process is a second launch
  // that has already handed its arguments to the running instance.
  virtual Status register_service(Service service) = 0;
  virtual InstanceRole role() const = 0;

  virtual void set_handlers(Handlers handlers) = 0;

  // Creates the application and its one window, pointed at the front end.
  virtual Status create_application() = 0;

  // The window with that label, or nullptr.
  virtual Window* window(const std::string& label) = 0;

  virtual Status enable_autostart() = 0;
  virtual Status notify(const std::string& title, const std::string& body) = 0;
  virtual Status create_tray(const TrayDescription& tray) = 0;

  // The event loop and the windows as the page bridge drives them.
  virtual bridge::HostLoop& host_loop() = 0;
  virtual bridge::Windows& windows() = 0;
  // The bridge the web view sends page messages to and takes its page
  // scripts from; set before create_application, outlives the event loop.
  virtual void attach_bridge(bridge::Bridge& bridge) = 0;

  // Hands an address to the desktop's default handler (browser, mail).
  virtual Status open_url(const std::string& url) = 0;

  // Runs the event loop until an exit is requested; returns the exit code.
  virtual int run_event_loop() = 0;
  // Asks the running loop to end with `code`; false if it cannot be delivered.
  virtual bool request_exit(int code) = 0;
  // Releases what the platform holds before the process ends outside the loop.
  virtual void exit_cleanup() = 0;
  // Ends the process at once with `code`.
  virtual void end_process(int code) = 0;
  // Ends the event loop so that the program starts again once it returns;
  // false if the loop cannot be asked.
  virtual bool request_restart() = 0;
};

}  // namespace talvora::platform
