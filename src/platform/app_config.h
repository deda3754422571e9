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
  bool shadow = true;
  bool file_drop = true;  // host-level file drop onto the window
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
  std::vector<std::string> icons;  // icon files of the bundle
  WindowConfig window;             // exactly one window
  std::vector<std::string> deep_link_schemes;
  std::string update_endpoint;
  std::string update_public_key;
  std::string capability;
  std::string content_security_policy;  // empty: none
};

}  // namespace talvora::platform
