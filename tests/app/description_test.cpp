/*
 * Pins the values of the application description that the host and the window depend on, so that a
 * changed size, flag or version shows up as a failing test.
 */
#include "app/app_description.h"

#include <gtest/gtest.h>

namespace talvora::app {
namespace {

TEST(AppDescription, MatchesTheProgramAndItsOneWindow) {
  const platform::AppConfig config = build_app_description(updater::kInstallerDeb);
  EXPECT_EQ(config.product_name, "Talvora");
  EXPECT_EQ(config.version, "0.1.48");
  EXPECT_FALSE(config.identifier.empty());
  EXPECT_EQ(config.deep_link_schemes, std::vector<std::string>{"talvora"});
  // The installer kind comes from the argument given to build_app_description above.
  EXPECT_EQ(config.installer_kind, "deb");

  const platform::WindowConfig& w = config.window;
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Talvora");
  EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(1400, 880));
  EXPECT_EQ(std::make_pair(w.min_width, w.min_height), std::make_pair(1040, 640));
  EXPECT_TRUE(w.centered && w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.visible && w.focused);
  // Joined with "or", so a single flag that is set fails the check.
  EXPECT_FALSE(w.decorations || w.fullscreen || w.maximized || w.always_on_top || w.skip_taskbar || w.transparent ||
               w.file_drop);
}

}  // namespace
}  // namespace talvora::app
