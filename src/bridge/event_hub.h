// Page event listeners and the delivery of events to them. Pages listen with
// a callback id; an event reaches each matching listener's page as
// {event, id, payload}, where id is the listener id.
#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/host_seams.h"
#include "common/result.h"

namespace talvora::bridge {

inline constexpr std::string_view kResizeEvent = "host://resize";
inline constexpr std::string_view kDeepLinkEvent = "deep-link://new-url";

// Whom an event is for, or whose events a listener wants. Labelled kinds
// ("Window", "Webview", "WebviewWindow", "AnyLabel") all name a window here:
// each window has exactly one web view.
struct EventTarget {
  enum class Kind { Any, Label };
  Kind kind = Kind::Any;
  std::string label;

  static EventTarget any() { return {}; }
  static EventTarget window(std::string label) { return {Kind::Label, std::move(label)}; }
};

// Reads a target argument ({"kind": "Any"} or {"kind": "Window", "label": ...}).
Result<EventTarget> parse_event_target(const nlohmann::json& value);

// Event names: letters, digits and "-", "/", ":", "_".
bool is_event_name(std::string_view name);

class EventHub {
 public:
  explicit EventHub(HostLoop& host) : host_(host) {}

  // Registers a listener of the page in `page_window`; answers its id.
  std::uint32_t listen(std::string event, EventTarget target, std::uint32_t handler, std::string page_window);
  void unlisten(std::string_view event, std::uint32_t listener_id);

  // Delivers to every listener of `event` that `target` reaches: a listener
  // for any target hears everything; a labelled one hears events for its
  // label and events for any target.
  void emit(const EventTarget& target, std::string_view event, const nlohmann::json& payload);

  // Drops the listeners of a page that is going away (reload, navigation):
  // their callbacks died with it.
  void forget_page(std::string_view page_window);

 private:
  struct Listener {
    std::uint32_t id;
    std::string event;
    EventTarget target;
    std::uint32_t handler;
    std::string page_window;
  };

  HostLoop& host_;
  std::mutex mutex_;
  std::uint32_t next_id_ = 1;
  std::vector<Listener> listeners_;
};

}  // namespace talvora::bridge
