/*
 * Keeps the page listeners in one list under a mutex and turns each event into callback scripts
 * for the listeners it reaches. Registering and removing change that list; emit reads it under the
 * same lock and hands the finished scripts to the host loop after releasing it. Ids come from a
 * counter that forgetting a page does not reset, so a reloaded page gets new ones.
 */
#include "bridge/event_hub.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bridge/page_callback.h"
#include "bridge/response.h"

namespace talvora::bridge {
namespace {

// Labels decide only when both sides are labelled: an event for "main" reaches listeners for Any
// and for "main", but not one for "settings".
bool reaches(const EventTarget& target, const EventTarget& wanted) {
  return target.kind == EventTarget::Kind::Any || wanted.kind == EventTarget::Kind::Any || target.label == wanted.label;
}

}  // namespace

bool is_event_name(std::string_view name) {
  if (name.empty() || name.size() > 256) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

Result<EventTarget> parse_event_target(const nlohmann::json& value) {
  const Error wrong = make_error("argument \"target\" must be {\"kind\": \"Any\"} or a kind with a label");
  if (!value.is_object()) return wrong;
  auto kind = value.find("kind");
  if (kind == value.end() || !kind->is_string()) return wrong;
  const auto& name = kind->get_ref<const std::string&>();
  if (name == "Any") return EventTarget::any();
  if (name != "Window" && name != "Webview" && name != "WebviewWindow" && name != "AnyLabel") return wrong;
  auto label = value.find("label");
  if (label == value.end() || !label->is_string()) return wrong;
  return EventTarget::window(label->get<std::string>());
}

std::uint32_t EventHub::listen(std::string event, EventTarget target, std::uint32_t handler, std::string page_window) {
  std::lock_guard lock(mutex_);
  const std::uint32_t id = next_id_++;
  listeners_.push_back(Listener{id, std::move(event), std::move(target), handler, std::move(page_window)});
  return id;
}

void EventHub::unlisten(std::string_view event, std::uint32_t listener_id) {
  std::lock_guard lock(mutex_);
  // Both must match, so a right id with another event's name removes nothing.
  std::erase_if(listeners_, [&](const Listener& l) { return l.id == listener_id && l.event == event; });
}

void EventHub::emit(const EventTarget& target, std::string_view event, const nlohmann::json& payload) {
  // The payload is encoded once, whatever the number of listeners.
  const std::string head = "{\"event\":" + json_text(event) + ",\"id\":";
  const std::string tail = ",\"payload\":" + json_text(payload) + "}";

  // A listener removed once the lock is released can still get a script already collected here.
  std::vector<std::pair<std::string, std::string>> deliveries;  // page window, script
  {
    std::lock_guard lock(mutex_);
    for (const Listener& listener : listeners_) {
      if (listener.event != event || !reaches(target, listener.target)) continue;
      deliveries.emplace_back(listener.page_window,
                              callback_script_from_json(listener.handler, head + std::to_string(listener.id) + tail));
    }
  }
  // Handed to the loop outside the lock: a backend may run the script at once.
  for (auto& [window, script] : deliveries) host_.eval_in_page(window, std::move(script));
}

void EventHub::forget_page(std::string_view page_window) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [&](const Listener& l) { return l.page_window == page_window; });
}

}  // namespace talvora::bridge
