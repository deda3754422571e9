/*
 * Binds the platform's XDG autostart functions to the three autostart hooks; each lambda keeps its
 * own copies of what it needs, so the hooks outlive this call.
 */
#include "bridge/autostart/xdg_autostart_hooks.h"

#include "platform/xdg_autostart.h"

namespace talvora::bridge {

AutostartHooks xdg_autostart_hooks(std::string name, std::filesystem::path executable) {
  AutostartHooks hooks;
  hooks.enable = [name, executable] { return platform::xdg_autostart_enable(name, executable); };
  hooks.disable = [name] { return platform::xdg_autostart_disable(name); };
  hooks.is_enabled = [name]() -> Result<bool> { return platform::xdg_autostart_is_enabled(name); };
  return hooks;
}

}  // namespace talvora::bridge
