/*
 * Decides whether a page's request may go on to a command. A constant table lists the permitted
 * operations, some tied to a scope that limits one argument, and Capability indexes that table by
 * name once, at construction. Each check then goes from the page to the command to its arguments:
 * window and origin first, next the bare commands, then the indexed operations and any scope. What
 * is not listed is refused, and the refusal text goes back to the page through Bridge::dispatch,
 * which checks the key before it asks here.
 */
#include "bridge/capability.h"

#include <algorithm>
#include <array>

namespace talvora::bridge {
namespace {

constexpr std::array<std::string_view, 4> kOpenableAddresses = {"http://", "https://", "mailto:", "tel:"};
// The scope looks only at the argument named "url"; a request that carries its address under
// another name is refused, because within_scope finds nothing to match.
constexpr UrlScope kOpenUrlScope{"url", kOpenableAddresses};

constexpr std::array<std::string_view, 1> kWindows = {"main"};
constexpr std::array<std::string_view, 1> kCommands = {"google_login"};

// Every read-only window query, the window buttons and dragging; no setter,
// no show, hide or focus. Every notification, start-at-login, updater and
// process operation. Links only to web, mail and telephone addresses.
constexpr PermittedOperation kOperations[] = {
    {"plugin:app|bundle_type"},
    {"plugin:app|identifier"},
    {"plugin:app|name"},
    {"plugin:app|register_listener"},
    {"plugin:app|remove_listener"},
    {"plugin:app|supports_multiple_windows"},
    {"plugin:app|version"},
    {"plugin:app|shell_version"},

    {"plugin:autostart|disable"},
    {"plugin:autostart|enable"},
    {"plugin:autostart|is_enabled"},

    {"plugin:deep-link|get_current"},

    {"plugin:event|emit"},
    {"plugin:event|emit_to"},
    {"plugin:event|listen"},
    {"plugin:event|unlisten"},

    {"plugin:image|from_bytes"},
    {"plugin:image|from_path"},
    {"plugin:image|new"},
    {"plugin:image|rgba"},
    {"plugin:image|size"},

    {"plugin:menu|append"},
    {"plugin:menu|create_default"},
    {"plugin:menu|get"},
    {"plugin:menu|insert"},
    {"plugin:menu|is_checked"},
    {"plugin:menu|is_enabled"},
    {"plugin:menu|items"},
    {"plugin:menu|new"},
    {"plugin:menu|popup"},
    {"plugin:menu|prepend"},
    {"plugin:menu|remove"},
    {"plugin:menu|remove_at"},
    {"plugin:menu|set_accelerator"},
    {"plugin:menu|set_as_app_menu"},
    {"plugin:menu|set_as_help_menu_for_nsapp"},
    {"plugin:menu|set_as_window_menu"},
    {"plugin:menu|set_as_windows_menu_for_nsapp"},
    {"plugin:menu|set_checked"},
    {"plugin:menu|set_enabled"},
    {"plugin:menu|set_icon"},
    {"plugin:menu|set_text"},
    {"plugin:menu|text"},

    {"plugin:notification|batch"},
    {"plugin:notification|cancel"},
    {"plugin:notification|check_permissions"},
    {"plugin:notification|create_channel"},
    {"plugin:notification|delete_channel"},
    {"plugin:notification|get_active"},
    {"plugin:notification|get_pending"},
    {"plugin:notification|is_permission_granted"},
    {"plugin:notification|list_channels"},
    {"plugin:notification|notify"},
    {"plugin:notification|permission_state"},
    {"plugin:notification|register_action_types"},
    {"plugin:notification|register_listener"},
    {"plugin:notification|remove_active"},
    {"plugin:notification|request_permission"},
    {"plugin:notification|show"},

    {"plugin:opener|open_url", &kOpenUrlScope},
    {"plugin:opener|reveal_item_in_dir"},

    {"plugin:path|basename"},
    {"plugin:path|dirname"},
    {"plugin:path|extname"},
    {"plugin:path|is_absolute"},
    {"plugin:path|join"},
    {"plugin:path|normalize"},
    {"plugin:path|resolve"},
    {"plugin:path|resolve_directory"},

    {"plugin:process|exit"},
    {"plugin:process|restart"},

    {"plugin:resources|close"},

    {"plugin:tray|get_by_id"},
    {"plugin:tray|new"},
    {"plugin:tray|remove_by_id"},
    {"plugin:tray|set_icon"},
    {"plugin:tray|set_icon_as_template"},
    {"plugin:tray|set_icon_with_as_template"},
    {"plugin:tray|set_menu"},
    {"plugin:tray|set_show_menu_on_left_click"},
    {"plugin:tray|set_temp_dir_path"},
    {"plugin:tray|set_title"},
    {"plugin:tray|set_tooltip"},
    {"plugin:tray|set_visible"},

    {"plugin:updater|check"},
    {"plugin:updater|download"},
    {"plugin:updater|download_and_install"},
    {"plugin:updater|install"},

    {"plugin:webview|get_all_webviews"},
    {"plugin:webview|internal_toggle_devtools"},
    {"plugin:webview|webview_position"},
    {"plugin:webview|webview_size"},

    {"plugin:window|activity_name"},
    {"plugin:window|available_monitors"},
    {"plugin:window|close"},
    {"plugin:window|current_monitor"},
    {"plugin:window|cursor_position"},
    {"plugin:window|get_all_windows"},
    {"plugin:window|inner_position"},
    {"plugin:window|inner_size"},
    {"plugin:window|internal_toggle_maximize"},
    {"plugin:window|is_always_on_top"},
    {"plugin:window|is_closable"},
    {"plugin:window|is_decorated"},
    {"plugin:window|is_enabled"},
    {"plugin:window|is_focused"},
    {"plugin:window|is_fullscreen"},
    {"plugin:window|is_maximizable"},
    {"plugin:window|is_maximized"},
    {"plugin:window|is_minimizable"},
    {"plugin:window|is_minimized"},
    {"plugin:window|is_resizable"},
    {"plugin:window|is_visible"},
    {"plugin:window|maximize"},
    {"plugin:window|minimize"},
    {"plugin:window|monitor_from_point"},
    {"plugin:window|outer_position"},
    {"plugin:window|outer_size"},
    {"plugin:window|primary_monitor"},
    {"plugin:window|scale_factor"},
    {"plugin:window|scene_identifier"},
    {"plugin:window|start_dragging"},
    {"plugin:window|theme"},
    {"plugin:window|title"},
    {"plugin:window|toggle_maximize"},
    {"plugin:window|unmaximize"},
};

// The values follow the member order of CapabilityDescription. Windows and commands have the same
// span type, so swapping them would still compile and would refuse every page. The spans point at
// the constant arrays above, which live as long as the program.
constexpr CapabilityDescription kTalvoraDesktop{
    "talvora-desktop", "Talvora Desktop", kWindows, kOperations, kCommands,
};

// Bridge::dispatch builds the text for a permitted command without a handler itself, and it has to
// stay identical to refused(cmd, "is not permitted"), or the page could tell the two cases apart.
Error refused(std::string_view cmd, std::string_view why) {
  return make_error("operation \"" + std::string(cmd) + "\" " + std::string(why));
}

bool within_scope(const UrlScope& scope, const nlohmann::json& args) {
  auto value = args.find(scope.argument);
  // A missing argument, or args that are not an object, ends the search at end() and is refused.
  // The string test has to come before get_ref, which throws on any other type.
  if (value == args.end() || !value->is_string()) return false;
  const auto& address = value->get_ref<const std::string&>();
  return std::any_of(scope.prefixes.begin(), scope.prefixes.end(),
                     [&](std::string_view prefix) { return address.starts_with(prefix); });
}

}  // namespace

const CapabilityDescription& talvora_desktop_capability() { return kTalvoraDesktop; }

// The allowed origin goes through page_origin because check compares origins as plain text, so
// both sides must have the same form. The description is kept by reference and must outlive this
// object.
Capability::Capability(const CapabilityDescription& description, std::string_view allowed_origin)
    : description_(description), allowed_origin_(page_origin(allowed_origin)) {
  for (const PermittedOperation& operation : description_.operations) {
    // Key and pointer both refer into the description's own table; nothing is copied. If a name
    // were listed twice, emplace would keep the first entry, and the scope of the second would
    // have no effect.
    operations_.emplace(operation.name, &operation);
  }
}

Status Capability::check(std::string_view cmd, const nlohmann::json& args, const PageContext& page) const {
  // The label must equal a listed window exactly, so with the present list a page in any window
  // but "main" is refused, even when its origin is the right one.
  const bool own_window = std::find(description_.windows.begin(), description_.windows.end(), page.window_label) !=
                          description_.windows.end();
  // An empty origin is opaque (about:blank, data:) and never the program's.
  if (!own_window || page.origin.empty() || page.origin != allowed_origin_) {
    return refused(cmd, "is not permitted for this page");
  }
  // Bare commands are accepted before the operations are looked up, so no scope applies to them:
  // "google_login" passes with any arguments and has to validate them in its own handler.
  if (std::find(description_.commands.begin(), description_.commands.end(), cmd) != description_.commands.end()) {
    return Status::success();
  }
  auto found = operations_.find(cmd);
  if (found == operations_.end()) return refused(cmd, "is not permitted");
  const UrlScope* scope = found->second->scope;
  // A null scope means the operation takes any arguments. The test for null must stay first, since
  // the scope is dereferenced right after it.
  if (scope != nullptr && !within_scope(*scope, args)) {
    return refused(cmd, "is not permitted for this address");
  }
  // Success means permitted, not available: dispatch still has to find a handler in the command
  // table.
  return Status::success();
}

}  // namespace talvora::bridge
