// The Linux backend of the platform layer: GTK 3 and WebKitGTK 4.1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app_config.h"
#include "platform/platform.h"

namespace talvora::platform::gtk {

std::unique_ptr<Platform> create_platform(AppConfig config, std::vector<std::string> args);

}  // namespace talvora::platform::gtk
