/*
 * Registers the commands that report the program's identity, close a resource by its number and
 * return the current deep links. The handlers answer with JSON or an error. Those for resources
 * and links keep references to the objects passed in, which must outlive the handlers.
 */
#include "bridge/services.h"

namespace talvora::bridge {

Result<nlohmann::json> no_result(const Status& status) {
  if (!status) return Error{status.error()};
  return nlohmann::json(nullptr);
}

void add_app_commands(CommandTable& table, const AppInfo& app) {
  // Each handler owns its copy of the text, so `app` need not outlive the registration.
  auto constant = [](std::string value) {
    return
        [value = std::move(value)](const Call&) -> Result<nlohmann::json> { return nlohmann::json(value); };
  };
  table.add("plugin:app|version", Runs::OnWorker, constant(app.version));
  table.add("plugin:app|name", Runs::OnWorker, constant(app.name));
  table.add("plugin:app|identifier", Runs::OnWorker, constant(app.identifier));
  if (!app.bundle_type.empty())
    table.add("plugin:app|bundle_type", Runs::OnWorker, constant(app.bundle_type));
}

void add_resource_commands(CommandTable& table, ResourceTable& resources) {
  table.add("plugin:resources|close", Runs::OnWorker,
            [&resources](const Call& call) -> Result<nlohmann::json> {
              // Up to 2^53 a double holds each integer exactly, so a number sent by the page
              // cannot have been rounded to a neighbouring rid.
              auto rid = call.args().integer("rid", 0, std::int64_t{1} << 53);
              if (!rid) return Error{rid.error()};
              return no_result(resources.close(static_cast<std::uint64_t>(rid.value())));
            });
}

void add_deep_link_commands(CommandTable& table, const DeepLinks& links) {
  table.add("plugin:deep-link|get_current", Runs::OnWorker, [&links](const Call&) -> Result<nlohmann::json> {
    auto current = links.current();
    // Having no links is a normal answer, null, and not an error.
    if (!current) return nlohmann::json(nullptr);
    return nlohmann::json(*current);
  });
}

}  // namespace talvora::bridge
