// The native services the page reaches through the bridge, assembled from
// the platform's hooks: window, events, start at login, notifications, the
// opener, deep links, process control, self-update and the browser sign-in.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "platform/platform.h"
#include "updater/updater.h"

namespace talvora::app {

class PageServices {
 public:
  // `platform` must outlive the services; `executable` is the program file
  // that start at login names.
  PageServices(platform::Platform& platform, const platform::AppConfig& config, const std::filesystem::path& executable,
               updater::UpdaterConfig update_config);

  bridge::Bridge& bridge() { return *bridge_; }

  // A launch's arguments (the first launch's or a second launch's): deep
  // links among them reach the page.
  void handle_launch_arguments(const std::vector<std::string>& args);

 private:
  void register_updater_commands();

  platform::Platform& platform_;
  std::unique_ptr<updater::Updater> updater_;
  std::unique_ptr<bridge::Bridge> bridge_;
};

// The origin the program's own pages are served from.
std::string own_page_origin(const platform::AppConfig& config);

}  // namespace talvora::app
