// The application description: what the platform builds the program from.
#pragma once

#include "platform/app_config.h"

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
// build settings).
platform::AppConfig app_description();

// Builds the description on its own thread with an 8 MiB stack and waits for
// it; stops the process at once if that fails.
platform::AppConfig build_app_description();

}  // namespace talvora::app
