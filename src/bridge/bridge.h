// The host bridge: the page's requests for native services and the host's
// events back to the page.
//
// How the GTK backend drives it:
//   1. Add `page_scripts(label)` to the web view as document-start user
//      scripts of the top frame, limited to `script_allow_list()`, and
//      register the script-message handler "talvora" with reply.
//   2. On every message, on the main thread: take the message's text (it is
//      a JSON string), the window's label and `page_origin` of the web
//      view's current address, and call `handle_message`. Keep the
//      WebKitScriptMessageReply and, when `Reply` is called, answer with
//      `jsc_value_new_from_json(response.page_json())` through
//      webkit_script_message_reply_return_value.
//   3. Call `page_unloaded(label)` when the web view starts loading a new
//      page (reloads included): the old page's listeners are gone.
//   4. Call `emit_resize` when the window's inner size changes,
//      `handle_launch_arguments` with the first launch's arguments at start
//      and with a second launch's forwarded arguments.
//
// Requests: {"cmd": name, "args": {...}, "key": invoke key}. Each request is
// decoded, its key checked, the capability consulted, and only then is the
// command looked up and run: window commands on the main thread, the others
// on a worker. Every request gets exactly one reply, on the main thread.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/capability.h"
#include "bridge/commands.h"
#include "bridge/deep_links.h"
#include "bridge/event_hub.h"
#include "bridge/host_seams.h"
#include "bridge/resource_table.h"
#include "bridge/response.h"
#include "bridge/scripts/page_scripts.h"
#include "bridge/services.h"

namespace talvora::bridge {

struct BridgeSettings {
  AppInfo app;
  // The origin of the program's own pages: "talvora-ui://host.localhost", or
  // "http://localhost:1420" when the page comes from the development server.
  std::string allowed_origin;
  std::string deep_link_scheme = "talvora";
};

// What the host does for the services; a missing hook leaves its
// operations refused like any operation that is not permitted.
struct ServiceHooks {
  Notifier notify;
  UrlOpener open_url;
  AutostartHooks autostart;
  ProcessHooks process;
  GoogleLogin google_login;
};

class Bridge {
 public:
  // `host` and `windows` must outlive the bridge, and the bridge must
  // outlive every job it handed to `host`.
  Bridge(BridgeSettings settings, HostLoop& host, Windows& windows, ServiceHooks hooks);

  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Main thread. Handles one message a page posted; `reply` is called
  // exactly once, on the main thread, possibly before this returns.
  void handle_message(std::string_view text, const PageContext& page, Reply reply) noexcept;

  // The scripts for the web view of window `window_label`, in order.
  std::vector<std::string> page_scripts(std::string_view window_label) const {
    return bridge::page_scripts(window_label, invoke_key_);
  }
  // The pattern that keeps the scripts to the program's own pages.
  std::string script_allow_list() const { return bridge::script_allow_list(capability_.allowed_origin()); }

  // Main thread, before the first page loads. Adds a command the bridge
  // does not know itself (the updater's); the capability still decides
  // whether a page may call it.
  void register_command(std::string name, Runs runs, CommandHandler handler);

  // Main thread. The page of `window_label` is going away.
  void page_unloaded(std::string_view window_label);

  // Any thread. Host events for the page: to every listener of `event`, or
  // to the listeners of one window.
  void emit(std::string_view event, const nlohmann::json& payload);
  void emit_to(std::string_view window_label, std::string_view event, const nlohmann::json& payload);
  // "host://resize" with the window's new inner size in physical pixels.
  void emit_resize(std::string_view window_label, PhysicalSize inner_size);

  // Any thread. Scans a launch's arguments for deep links; any found become
  // the current one and are sent as "deep-link://new-url".
  void handle_launch_arguments(const std::vector<std::string>& args);

  // For services that keep host-side objects for the page (the updater).
  ResourceTable& resources() { return resources_; }

  // The key the bridge script sends with every request. It belongs in the
  // page scripts only: whoever holds it speaks for the program's page.
  const std::string& invoke_key() const { return invoke_key_; }

 private:
  // The refusal of a request, or nothing once it was handed to the loop.
  std::optional<Response> dispatch(std::string_view text, const PageContext& page, const Reply& reply);
  bool key_matches(std::string_view key) const;

  HostLoop& host_;
  Capability capability_;
  std::string invoke_key_;
  EventHub events_;
  DeepLinks deep_links_;
  ResourceTable resources_;
  CommandTable commands_;
};

// A fresh random key, 32 hexadecimal digits.
std::string random_invoke_key();

}  // namespace talvora::bridge
