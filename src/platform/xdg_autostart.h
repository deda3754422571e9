// Start at login on freedesktop desktops: an entry in the user's XDG
// autostart folder ($XDG_CONFIG_HOME/autostart, default ~/.config/autostart).
#pragma once

#include <filesystem>
#include <string>

#include "common/result.h"

namespace talvora::platform {

// The folder that holds the user's autostart entries.
std::filesystem::path xdg_autostart_dir();

// The entry file for `name` ("Talvora" → ".../Talvora.desktop").
std::filesystem::path xdg_autostart_path(const std::string& name);

// The text of an enabled entry that starts `exe_path` with no arguments.
std::string xdg_autostart_entry(const std::string& name, const std::filesystem::path& exe_path);

// Writes the enabled entry, replacing any earlier one atomically.
Status xdg_autostart_enable(const std::string& name, const std::filesystem::path& exe_path);
// Removes the entry; an entry that is already gone is not an error.
Status xdg_autostart_disable(const std::string& name);
// True when the entry exists and is not marked hidden or disabled.
bool xdg_autostart_is_enabled(const std::string& name);

// The absolute path of the running executable.
Result<std::filesystem::path> current_executable_path();

}  // namespace talvora::platform
