/*
 * Registers the page's four event operations, each turning its arguments into one call on the
 * shared hub. Arguments are checked one after another, and the first bad one ends the call with
 * its error before the hub is touched. The handlers hold the hub by reference, so it must outlive
 * the table.
 */
#include "bridge/services.h"

namespace talvora::bridge {
namespace {

Result<std::string> event_name(const Call& call) {
  auto event = call.args().string("event");
  if (!event) return event;
  if (!is_event_name(event.value())) {
    return wrong_argument("event", "a name of letters, digits and \"-\", \"/\", \":\", \"_\"");
  }
  return event;
}

const nlohmann::json& payload_of(const Call& call) {
  // Static because a reference is returned: an absent or null payload yields this null, which
  // outlives the call.
  static const nlohmann::json kNone;
  const nlohmann::json* payload = call.args().find("payload");
  return payload != nullptr ? *payload : kNone;
}

Result<EventTarget> target_of(const Call& call) {
  const nlohmann::json* target = call.args().find("target");
  if (target == nullptr) return missing_argument("target");
  return parse_event_target(*target);
}

}  // namespace

void add_event_commands(CommandTable& table, EventHub& events) {
  table.add("plugin:event|listen", Runs::OnWorker, [&events](const Call& call) -> Result<nlohmann::json> {
    auto event = event_name(call);
    if (!event) return Error{event.error()};
    auto target = target_of(call);
    if (!target) return Error{target.error()};
    auto handler = call.args().id("handler");
    if (!handler) return Error{handler.error()};
    // The window label comes from the page context, not the arguments, so a page cannot register
    // under another window's label. The answered id is what unlisten takes as eventId.
    return nlohmann::json(
        events.listen(std::move(event.value()), std::move(target.value()), handler.value(), call.page().window_label));
  });

  table.add("plugin:event|unlisten", Runs::OnWorker, [&events](const Call& call) -> Result<nlohmann::json> {
    auto event = event_name(call);
    if (!event) return Error{event.error()};
    auto listener = call.args().id("eventId");
    if (!listener) return Error{listener.error()};
    // An id that matches nothing still answers null, not an error.
    events.unlisten(event.value(), listener.value());
    return nlohmann::json(nullptr);
  });

  table.add("plugin:event|emit", Runs::OnWorker, [&events](const Call& call) -> Result<nlohmann::json> {
    auto event = event_name(call);
    if (!event) return Error{event.error()};
    events.emit(EventTarget::any(), event.value(), payload_of(call));
    return nlohmann::json(nullptr);
  });

  table.add("plugin:event|emit_to", Runs::OnWorker, [&events](const Call& call) -> Result<nlohmann::json> {
    auto event = event_name(call);
    if (!event) return Error{event.error()};
    auto target = target_of(call);
    if (!target) return Error{target.error()};
    // A target of kind Any makes this the same as a plain emit.
    events.emit(target.value(), event.value(), payload_of(call));
    return nlohmann::json(nullptr);
  });
}

}  // namespace talvora::bridge
