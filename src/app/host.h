// The host's own behaviour: close to tray with its one-time notice, the tray
// and its menu, the second launch, and the start-up sequence that wires them.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace talvora::app {

inline constexpr const char* kStartupFailure = "erro ao iniciar o Talvora Desktop";
inline constexpr const char* kSetupFailure = "falha na configuração do Talvora Desktop";
inline constexpr const char* kTrayNoticeTitle = "Talvora continua aberto";
inline constexpr const char* kTrayNoticeBody =
    "Minimizei pra bandeja, perto do relógio. Pra fechar de vez, clique com o botão direito no "
    "ícone do Talvora e em \"Sair\".";
inline constexpr const char* kTrayId = "main-tray";
inline constexpr const char* kMenuOpen = "open";
inline constexpr const char* kMenuQuit = "quit";

platform::TrayDescription main_tray_description();

class Host {
 public:
  // `on_launch_arguments` receives a second launch's arguments (deep links).
  explicit Host(platform::Platform& platform,
                std::function<void(const std::vector<std::string>&)> on_launch_arguments = {})
      : platform_(platform), on_launch_arguments_(std::move(on_launch_arguments)) {}

  // Shows, restores and focuses the main window; each step's error is ignored.
  void show_main_window();

  platform::CloseAction on_window_event(const platform::WindowEvent& event);
  void on_tray_event(const platform::TrayEvent& event);
  void on_menu_event(const std::string& menu_id);
  void on_second_launch(const platform::SecondLaunch& launch);

  // Installs the handlers above on the platform.
  void install_handlers();

  // The one-time setup after the window exists: start at login, then the
  // tray with its menu. An error of the tray aborts start-up.
  Status setup();

 private:
  platform::Platform& platform_;
  std::function<void(const std::vector<std::string>&)> on_launch_arguments_;
  // Shared with any thread that closes the window: read and set in one step.
  std::atomic<bool> tray_notice_shown_{false};
};

// The start-up sequence: registers the services (the single-instance check
// runs first), installs the handlers and the page bridge, creates the window,
// runs the setup step and then the event loop. `args` are this launch's
// arguments. Returns the process exit code; failures are reported on `err`.
int run(platform::Platform& platform, const platform::AppConfig& config, const std::vector<std::string>& args,
        std::ostream& err);

}  // namespace talvora::app
