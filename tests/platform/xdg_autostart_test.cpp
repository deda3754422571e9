/*
 * Checks the autostart entry that is written for the desktop: where it lies, what it contains and
 * when it counts as enabled. The fixture points XDG_CONFIG_HOME at a temporary folder, so the
 * tests never touch the user's real autostart entries. The quoting test needs no folder because it
 * looks at the generated text alone.
 */
#include "platform/xdg_autostart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace talvora::platform {
namespace {

namespace fs = std::filesystem;

class AutostartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tas-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Keeps "not set" apart from "set to an empty value", so that TearDown can restore either. The
    // copy is needed because setenv may invalidate the pointer from getenv.
    saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    if (saved)
      setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
  }
  static std::string read(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so the content checks then fail.
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path dir;
  std::optional<std::string> saved;
};

TEST_F(AutostartTest, EnableWritesAnEnabledEntryThatDisableRemoves) {
  EXPECT_FALSE(xdg_autostart_is_enabled("Talvora"));
  ASSERT_TRUE(xdg_autostart_enable("Talvora", "/opt/talvora/talvora").ok());

  const fs::path entry = dir / "autostart" / "Talvora.desktop";
  EXPECT_EQ(xdg_autostart_path("Talvora"), entry);
  const std::string text = read(entry);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  // The newlines on both sides make this match a whole line, not a part of a longer value.
  EXPECT_NE(text.find("\nExec=/opt/talvora/talvora\n"), std::string::npos);
  EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos);
  EXPECT_TRUE(xdg_autostart_is_enabled("Talvora"));

  ASSERT_TRUE(xdg_autostart_disable("Talvora").ok());
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(xdg_autostart_is_enabled("Talvora"));
  EXPECT_TRUE(xdg_autostart_disable("Talvora").ok()) << "already gone is fine";
}

TEST_F(AutostartTest, EnableReplacesAnEntryTheUserSwitchedOff) {
  fs::create_directories(dir / "autostart");
  // The file exists but Hidden=true switches it off, so the enabled check has to read the content.
  // Enabling must then overwrite it.
  std::ofstream(dir / "autostart" / "Talvora.desktop") << "[Desktop Entry]\nHidden=true\n";
  EXPECT_FALSE(xdg_autostart_is_enabled("Talvora"));
  ASSERT_TRUE(xdg_autostart_enable("Talvora", "/usr/bin/talvora").ok());
  EXPECT_TRUE(xdg_autostart_is_enabled("Talvora"));
}

TEST(AutostartEntry, QuotesPathsTheDesktopWouldSplitOrExpand) {
  struct Case {
    const char* path;
    const char* exec;
  };
  // A space forces quotes, and % is doubled because a single one starts a field code. The dollar
  // sign has two backslashes in the file, four in this source: reading the desktop file's string
  // value turns two into one, and that one escapes the dollar inside the quotes.
  const Case cases[] = {
      {"/usr/bin/talvora", "Exec=/usr/bin/talvora\n"},
      {"/home/ana/My Apps/talvora", "Exec=\"/home/ana/My Apps/talvora\"\n"},
      {"/home/a$b/t", "Exec=\"/home/a\\\\$b/t\"\n"},
      {"/home/50%/t", "Exec=\"/home/50%%/t\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(xdg_autostart_entry("Talvora", c.path).find(c.exec), std::string::npos)
        << xdg_autostart_entry("Talvora", c.path);
  }
}

}  // namespace
}  // namespace talvora::platform
