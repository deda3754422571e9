// The native services behind the page's operations. Each adds its commands
// to the table; a service whose hook is missing adds nothing, so its
// operations are refused instead of pretending to work.
#pragma once

#include <functional>
#include <string>

#include "bridge/commands.h"
#include "bridge/deep_links.h"
#include "bridge/event_hub.h"
#include "bridge/host_seams.h"
#include "bridge/resource_table.h"
#include "common/result.h"

namespace talvora::bridge {

struct AppInfo {
  std::string name;         // "Talvora"
  std::string version;      // "0.1.48"
  std::string identifier;   // the reverse-domain application identifier
  std::string bundle_type;  // how the program was packaged; empty: unknown
};

// Start at login. The real hooks write the user's XDG autostart entry.
struct AutostartHooks {
  std::function<Status()> enable;
  std::function<Status()> disable;
  std::function<Result<bool>()> is_enabled;
};

// Shows a desktop notification.
using Notifier = std::function<Status(const std::string& title, const std::string& body)>;

// Hands an address to the desktop's default handler for its scheme. The real
// one goes through GIO, never a shell, so the address is never a command.
using UrlOpener = std::function<Status(const std::string& url)>;

// Both end the process, so they need not return; they are called on a
// worker thread and should hand the request to the main loop.
struct ProcessHooks {
  std::function<void(int exit_code)> exit;
  std::function<void()> restart;
};

// The program's own sign-in command: answers the token for `api_base`.
using GoogleLogin = std::function<Result<std::string>(const std::string& api_base)>;

void add_app_commands(CommandTable& table, const AppInfo& app);
void add_window_commands(CommandTable& table, Windows& windows);
void add_event_commands(CommandTable& table, EventHub& events);
void add_deep_link_commands(CommandTable& table, const DeepLinks& links);
void add_autostart_commands(CommandTable& table, const AutostartHooks& hooks);
void add_notification_commands(CommandTable& table, const Notifier& notify);
void add_opener_commands(CommandTable& table, const UrlOpener& open_url);
void add_process_commands(CommandTable& table, const ProcessHooks& hooks);
void add_resource_commands(CommandTable& table, ResourceTable& resources);
void add_google_login_command(CommandTable& table, const GoogleLogin& google_login);

// "null" for a command that succeeded with no result, or its error.
Result<nlohmann::json> no_result(const Status& status);

}  // namespace talvora::bridge
