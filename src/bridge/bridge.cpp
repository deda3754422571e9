#include "bridge/bridge.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <utility>

#include "bridge/request.h"

namespace talvora::bridge {
namespace {

Response run(const CommandHandler& handler, const Call& call) noexcept {
  // Exceptions stop here: this runs under the GUI's C callbacks.
  try {
    Result<nlohmann::json> result = handler(call);
    if (!result) return Response::failure(result.error());
    return Response::success(std::move(result).value());
  } catch (const std::exception& error) {
    return Response::failure(std::string("internal error: ") + error.what());
  } catch (...) {
    return Response::failure("internal error");
  }
}

}  // namespace

std::string random_invoke_key() {
  std::random_device source;
  std::string key;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    key += part;
  }
  return key;
}

Bridge::Bridge(BridgeSettings settings, HostLoop& host, Windows& windows, ServiceHooks hooks)
    : host_(host),
      capability_(talvora_desktop_capability(), settings.allowed_origin),
      invoke_key_(random_invoke_key()),
      events_(host),
      deep_links_(std::move(settings.deep_link_scheme)) {
  add_app_commands(commands_, settings.app);
  add_window_commands(commands_, windows);
  add_event_commands(commands_, events_);
  add_deep_link_commands(commands_, deep_links_);
  add_resource_commands(commands_, resources_);
  add_autostart_commands(commands_, hooks.autostart);
  add_notification_commands(commands_, hooks.notify);
  add_opener_commands(commands_, hooks.open_url);
  add_process_commands(commands_, hooks.process);
  add_google_login_command(commands_, hooks.google_login);
}

bool Bridge::key_matches(std::string_view key) const {
  // Compared in constant time: how long a wrong key takes must not tell how
  // much of it was right.
  if (key.size() != invoke_key_.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    difference |= static_cast<unsigned char>(key[i] ^ invoke_key_[i]);
  }
  return difference == 0;
}

void Bridge::handle_message(std::string_view text, const PageContext& page, Reply reply) noexcept {
  std::optional<Response> refusal;
  try {
    refusal = dispatch(text, page, reply);
  } catch (const std::exception& error) {
    // Out of memory while copying a request: the page still gets its answer.
    refusal = Response::failure(std::string("internal error: ") + error.what());
  }
  if (refusal) reply(std::move(*refusal));
}

std::optional<Response> Bridge::dispatch(std::string_view text, const PageContext& page, const Reply& reply) {
  auto request = decode_request(text);
  if (!request) return Response::failure(request.error());
  Request& r = request.value();

  // A frame of another origin inside the page can post to the handler too,
  // but it cannot know the key the bridge script keeps.
  if (!key_matches(r.key)) {
    return Response::failure("operation \"" + r.cmd + "\" is not permitted for this page");
  }
  if (Status allowed = capability_.check(r.cmd, r.args, page); !allowed) {
    return Response::failure(allowed.error());
  }
  // A permitted operation nothing here implements is refused exactly like
  // one that is not permitted: the page cannot tell the two apart.
  const Command* command = commands_.find(r.cmd);
  if (command == nullptr) return Response::failure("operation \"" + r.cmd + "\" is not permitted");

  if (command->runs == Runs::OnMainThread) {
    host_.run_on_main([this, handler = command->handler, args = std::move(r.args), page, reply] {
      reply(run(handler, Call(args, page, host_)));
    });
  } else {
    host_.run_on_worker([this, handler = command->handler, args = std::move(r.args), page, reply] {
      Response response = run(handler, Call(args, page, host_));
      host_.run_on_main([reply, response = std::move(response)]() mutable { reply(std::move(response)); });
    });
  }
  return std::nullopt;
}

void Bridge::register_command(std::string name, Runs runs, CommandHandler handler) {
  commands_.add(std::move(name), runs, std::move(handler));
}

void Bridge::page_unloaded(std::string_view window_label) { events_.forget_page(window_label); }

void Bridge::emit(std::string_view event, const nlohmann::json& payload) {
  events_.emit(EventTarget::any(), event, payload);
}

void Bridge::emit_to(std::string_view window_label, std::string_view event, const nlohmann::json& payload) {
  events_.emit(EventTarget::window(std::string(window_label)), event, payload);
}

void Bridge::emit_resize(std::string_view window_label, PhysicalSize inner_size) {
  emit_to(window_label, kResizeEvent, {{"width", inner_size.width}, {"height", inner_size.height}});
}

void Bridge::handle_launch_arguments(const std::vector<std::string>& args) {
  std::vector<std::string> links = deep_links_.take_launch_arguments(args);
  if (!links.empty()) emit(kDeepLinkEvent, links);
}

}  // namespace talvora::bridge
