// The application description: what the platform builds the program from.
//
// Three settings of the description live with the code that enforces them,
// so each has one record:
// - what the window's page may call: bridge::talvora_desktop_capability()
//   (bridge/capability.cpp);
// - the update endpoint and public key: updater::build_config(), fixed by the
//   build (updater/build_settings.h.in);
// - the window and tray icon: icons/128x128.png, linked into the program.
// No content security policy is set: the pages are served as built.
#pragma once

#include <string_view>

#include "platform/app_config.h"
#include "updater/target.h"

namespace talvora::app {

inline constexpr const char* kProductName = "Talvora";
#ifndef TALVORA_PROGRAM_VERSION
#error "TALVORA_PROGRAM_VERSION must be set by the build"
#endif
// The project's version ("0.1.48"); test builds may set another one.
inline constexpr const char* kVersion = TALVORA_PROGRAM_VERSION;
inline constexpr const char* kMainWindowLabel = "main";
inline constexpr const char* kDevServerUrl = "http://localhost:1420/";

// The constant record for this build (identifier and front end come from the
// build settings). The installer kind is the executable's own: one build
// links the same host into the bare program and into the packaged one.
platform::AppConfig app_description(std::string_view installer_kind = updater::kInstallerBinary);

// Builds the description on its own thread with an 8 MiB stack and waits for
// it; stops the process at once if that fails.
platform::AppConfig build_app_description(std::string_view installer_kind);

}  // namespace talvora::app
