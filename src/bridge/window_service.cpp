// Window operations run on the main thread: they touch the GUI.
#include <array>
#include <utility>

#include "bridge/services.h"

namespace talvora::bridge {
namespace {

using Action = Status (WindowControl::*)();
using Query = Result<bool> (WindowControl::*)();

// Pairs each command name with the WindowControl member it calls; add_window_commands registers
// every row in one loop. The size is spelled out, so a new row needs the 6 raised as well: an
// extra row does not compile, while a size beyond the rows leaves an entry with a null name and a
// null member pointer.
constexpr std::array<std::pair<const char*, Action>, 6> kActions = {{
    {"plugin:window|minimize", &WindowControl::minimize},
    {"plugin:window|maximize", &WindowControl::maximize},
    {"plugin:window|unmaximize", &WindowControl::unmaximize},
    {"plugin:window|toggle_maximize", &WindowControl::toggle_maximize},
    {"plugin:window|close", &WindowControl::close},
    {"plugin:window|start_dragging", &WindowControl::start_dragging},
}};

// Kept apart from kActions because the member type differs: these return a bool, which reaches the
// page as JSON true or false.
constexpr std::array<std::pair<const char*, Query>, 7> kQueries = {{
    {"plugin:window|is_maximized", &WindowControl::is_maximized},
    {"plugin:window|is_minimized", &WindowControl::is_minimized},
    {"plugin:window|is_fullscreen", &WindowControl::is_fullscreen},
    {"plugin:window|is_visible", &WindowControl::is_visible},
    {"plugin:window|is_focused", &WindowControl::is_focused},
    {"plugin:window|is_decorated", &WindowControl::is_decorated},
    {"plugin:window|is_resizable", &WindowControl::is_resizable},
}};

// On success the pointer is never null, so callers test only the Result. An error from reading
// `label` is passed on unchanged.
Result<WindowControl*> window_of(const Call& call, Windows& windows) {
  auto label = call.args().string("label");
  if (!label) return Error{label.error()};
  WindowControl* window = windows.find(label.value());
  if (window == nullptr) return make_error("window \"" + label.value() + "\" not found");
  return window;
}

// Calls `to_json` only on success; value() on a failed Result would throw std::bad_variant_access.
template <typename T, typename ToJson>
Result<nlohmann::json> answer(Result<T> result, ToJson to_json) {
  if (!result) return Error{result.error()};
  return nlohmann::json(to_json(result.value()));
}

// Each inner pair starts with a string, so nlohmann::json builds an object, not an array: 800 by
// 600 gives {"width":800,"height":600}.
nlohmann::json size_json(const PhysicalSize& size) { return {{"width", size.width}, {"height", size.height}}; }
nlohmann::json position_json(const PhysicalPosition& p) { return {{"x", p.x}, {"y", p.y}}; }

// Adds a command that finds the window named by `label` and runs `body`.
template <typename Body>
void add(CommandTable& table, std::string name, Windows& windows, Body body) {
  // The window is looked up on every call, not at registration, so a label unknown at that moment
  // gets the error. `windows` is captured by reference and must outlive the table's use of this
  // command; `body` is copied into it.
  table.add(std::move(name), Runs::OnMainThread, [&windows, body](const Call& call) -> Result<nlohmann::json> {
    auto window = window_of(call, windows);
    if (!window) return Error{window.error()};
    return body(*window.value());
  });
}

}  // namespace

void add_window_commands(CommandTable& table, Windows& windows) {
  for (const auto& entry : kActions) {
    const Action action = entry.second;
    add(table, entry.first, windows, [action](WindowControl& w) { return no_result((w.*action)()); });
  }
  for (const auto& entry : kQueries) {
    const Query query = entry.second;
    add(table, entry.first, windows,
        [query](WindowControl& w) { return answer((w.*query)(), [](bool value) { return nlohmann::json(value); }); });
  }
  // The drag region's double press: a window that cannot be resized keeps
  // its size.
  add(table, "plugin:window|internal_toggle_maximize", windows, [](WindowControl& w) -> Result<nlohmann::json> {
    // Three outcomes: a failed query returns its error, a fixed-size window answers null as a
    // success without toggling, and a resizable one returns the toggle's own outcome.
    auto resizable = w.is_resizable();
    if (!resizable) return Error{resizable.error()};
    if (!resizable.value()) return nlohmann::json(nullptr);
    return no_result(w.toggle_maximize());
  });
  add(table, "plugin:window|title", windows, [](WindowControl& w) {
    return answer(w.title(), [](const std::string& title) { return nlohmann::json(title); });
  });
  add(table, "plugin:window|inner_size", windows, [](WindowControl& w) { return answer(w.inner_size(), size_json); });
  add(table, "plugin:window|outer_size", windows, [](WindowControl& w) { return answer(w.outer_size(), size_json); });
  add(table, "plugin:window|inner_position", windows,
      [](WindowControl& w) { return answer(w.inner_position(), position_json); });
  add(table, "plugin:window|outer_position", windows,
      [](WindowControl& w) { return answer(w.outer_position(), position_json); });
  add(table, "plugin:window|scale_factor", windows,
      [](WindowControl& w) { return answer(w.scale_factor(), [](double factor) { return nlohmann::json(factor); }); });
}

}  // namespace talvora::bridge
