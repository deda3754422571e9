/*
 * Gives each host service a fixed lowercase name; the switch has no default, and a value outside
 * the enumeration falls through to "unknown".
 */
#include "platform/platform.h"

namespace talvora::platform {

const char* service_name(Service service) {
  switch (service) {
    case Service::SingleInstance: return "single-instance";
    case Service::Opener: return "opener";
    case Service::Notifications: return "notifications";
    case Service::DeepLink: return "deep-link";
    case Service::Autostart: return "autostart";
    case Service::Updater: return "updater";
    case Service::Process: return "process";
  }
  return "unknown";
}

}  // namespace talvora::platform
