// Start at login on freedesktop desktops, for the autostart operations.
#pragma once

#include <filesystem>
#include <string>

#include "bridge/services.h"

namespace talvora::bridge {

// Hooks that write, remove and read the user's autostart entry `name`
// ("Talvora"), which starts `executable` with no arguments.
AutostartHooks xdg_autostart_hooks(std::string name, std::filesystem::path executable);

}  // namespace talvora::bridge
