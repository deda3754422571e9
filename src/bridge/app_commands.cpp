// The program's own name, version, identifier and installer kind, and the
// answer shape shared by operations that return nothing.
#include "bridge/services.h"

namespace talvora::bridge {

Result<nlohmann::json> no_result(const Status& status) {
  if (!status) return Error{status.error()};
  return nlohmann::json(nullptr);
}

void add_app_commands(CommandTable& table, const AppInfo& app) {
  auto constant = [](std::string value) {
    return [value = std::move(value)](const Call&) -> Result<nlohmann::json> { return nlohmann::json(value); };
  };
  table.add("plugin:app|version", Runs::OnWorker, constant(app.version));
  table.add("plugin:app|name", Runs::OnWorker, constant(app.name));
  table.add("plugin:app|identifier", Runs::OnWorker, constant(app.identifier));
  if (!app.bundle_type.empty()) table.add("plugin:app|bundle_type", Runs::OnWorker, constant(app.bundle_type));
}

}  // namespace talvora::bridge
