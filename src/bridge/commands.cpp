/*
 * Opens channels to the calling page from request arguments, and stores the handlers that
 * Bridge::dispatch looks up by name.
 */
#include "bridge/commands.h"

namespace talvora::bridge {

Result<Channel> Call::channel(std::string_view name) const {
  const nlohmann::json* value = args().find(name);
  if (value == nullptr) return missing_argument(name);
  auto id = parse_channel_argument(*value);
  if (!id) return wrong_argument(name, "a channel");
  return Channel(host_, page_.window_label, id.value());
}

void CommandTable::add(std::string name, Runs runs, CommandHandler handler) {
  commands_.insert_or_assign(std::move(name), Command{runs, std::move(handler)});
}

const Command* CommandTable::find(std::string_view name) const {
  auto it = commands_.find(name);
  // The pointer refers to the table's own entry; adding other commands leaves it valid, but
  // replacing this one changes what it points to.
  return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace talvora::bridge
