// The application description: the constant record the platform builds the
// application from. The host's values live in app/app_description.cpp.
#pragma once

#include <string>
#include <vector>

namespace talvora::platform {

struct WindowConfig {
  std::string label;
  std::string title;
  int width = 0;  // logical pixels
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool centered = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focused = true;
  bool fullscreen = false;
  bool maximized = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool transparent = false;
  // Off: a drop is the page's alone and never loads the dropped item in the
  // window. The GTK backend builds no host-level drop, so it refuses "on".
  bool file_drop = true;
};

// Where the window's page comes from.
struct FrontEnd {
  enum class Kind { EmbeddedAssets, DevServer };
  Kind kind = Kind::EmbeddedAssets;
  std::string dev_url;       // for DevServer
  std::string page;          // the page opened from the embedded table
  std::string asset_scheme;  // the private origin the table is served from:
  std::string asset_host;    // asset_scheme "://" asset_host

  std::string private_origin() const { return asset_scheme + "://" + asset_host; }
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  FrontEnd front_end;
  WindowConfig window;  // exactly one window
  std::vector<std::string> deep_link_schemes;
  // How this executable was packaged: "bin" (a bare executable that updates
  // itself) or "deb" (a Debian package, updated by the package manager). It
  // picks the update manifest's entry and is what "plugin:app|bundle_type" answers.
  std::string installer_kind;
};

}  // namespace talvora::platform
