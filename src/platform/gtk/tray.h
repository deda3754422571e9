// The tray icon: a StatusNotifierItem where the desktop runs a watcher for
// one, an XEmbed status icon otherwise.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/result.h"
#include "platform/platform.h"

namespace talvora::platform::gtk {

class Tray {
 public:
  virtual ~Tray() = default;
};

struct TrayCallbacks {
  std::function<void(const TrayEvent&)> on_event;
  std::function<void(const std::string& menu_id)> on_menu;
};

// `icon_dir` is where the icon is written for a StatusNotifierItem, which
// takes icons by file name.
Result<std::unique_ptr<Tray>> create_tray(const TrayDescription& description, GdkPixbuf* icon,
                                          const std::filesystem::path& icon_dir, TrayCallbacks callbacks);

}  // namespace talvora::platform::gtk
