#include <iostream>
#include <string>
#include <vector>

#include "app/app_description.h"
#include "app/host.h"
#include "platform/gtk/gtk_platform.h"

int main(int argc, char** argv) {
  using namespace talvora;
  const platform::AppConfig config = app::build_app_description();
  const std::vector<std::string> args(argv, argv + argc);
  auto platform = platform::gtk::create_platform(config, args);
  return app::run(*platform, config, args, std::cerr);
}
