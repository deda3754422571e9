#include <iostream>
#include <string>
#include <vector>

#include "app/app_description.h"
#include "app/host.h"
#include "platform/gtk/gtk_platform.h"

// Each packaging of the program compiles this file with its own kind.
#ifndef TALVORA_INSTALLER_KIND
#error "TALVORA_INSTALLER_KIND must be set by the build"
#endif

int main(int argc, char** argv) {
  using namespace talvora;
  const platform::AppConfig config = app::build_app_description(TALVORA_INSTALLER_KIND);
  const std::vector<std::string> args(argv, argv + argc);
  auto platform = platform::gtk::create_platform(config, args);
  return app::run(*platform, config, args, std::cerr);
}
