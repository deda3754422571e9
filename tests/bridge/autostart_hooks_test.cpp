/*
 * Runs the autostart hooks against real files: XDG_CONFIG_HOME is pointed at a temporary folder,
 * and what the hooks report is compared with the entry on disk.
 */
#include "bridge/autostart/xdg_autostart_hooks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace talvora::bridge {
namespace {

namespace fs = std::filesystem;

// The autostart operations end up as the user's entry on disk.
TEST(XdgAutostartHooks, TurnTheEntryOnDiskOnAndOff) {
  // The process id keeps simultaneous runs apart; a leftover folder with the same id is removed
  // first.
  const fs::path home = fs::temp_directory_path() / ("talvora-bridge-xdg-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  const char* previous = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous != nullptr ? previous : "";
  ASSERT_EQ(::setenv("XDG_CONFIG_HOME", home.c_str(), 1), 0);

  AutostartHooks hooks = xdg_autostart_hooks("Talvora", "/opt/talvora/talvora");
  const fs::path entry = home / "autostart" / "Talvora.desktop";

  EXPECT_EQ(hooks.is_enabled().value(), false);
  ASSERT_TRUE(hooks.enable().ok());
  EXPECT_TRUE(fs::exists(entry));
  EXPECT_EQ(hooks.is_enabled().value(), true);
  ASSERT_TRUE(hooks.disable().ok());
  EXPECT_EQ(hooks.is_enabled().value(), false);
  EXPECT_TRUE(hooks.disable().ok()) << "disabling twice is not an error";

  // A variable that was unset must be unset again, which differs from setting it to an empty
  // string.
  if (previous != nullptr) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  fs::remove_all(home);
}

}  // namespace
}  // namespace talvora::bridge
