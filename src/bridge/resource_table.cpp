#include "bridge/resource_table.h"
#include "bridge/services.h"

#include <string>

namespace talvora::bridge {

std::uint64_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  const std::uint64_t rid = next_rid_++;
  resources_.emplace(rid, std::move(resource));
  return rid;
}

std::shared_ptr<Resource> ResourceTable::find(std::uint64_t rid) const {
  std::lock_guard lock(mutex_);
  auto it = resources_.find(rid);
  return it == resources_.end() ? nullptr : it->second;
}

void ResourceTable::add_owner(std::function<bool(std::uint64_t rid)> close) {
  std::lock_guard lock(mutex_);
  owners_.push_back(std::move(close));
}

Status ResourceTable::close(std::uint64_t rid) {
  std::shared_ptr<Resource> released;
  std::vector<std::function<bool(std::uint64_t)>> owners;
  {
    std::lock_guard lock(mutex_);
    if (auto it = resources_.find(rid); it != resources_.end()) {
      released = std::move(it->second);
      resources_.erase(it);
    } else {
      owners = owners_;
    }
  }
  // Destructors and owners run outside the lock: they may take their time.
  if (released) return Status::success();
  for (const auto& owner_close : owners) {
    if (owner_close(rid)) return Status::success();
  }
  return make_error("resource id " + std::to_string(rid) + " is invalid");
}

// The page's operation on the table.
void add_resource_commands(CommandTable& table, ResourceTable& resources) {
  table.add("plugin:resources|close", Runs::OnWorker, [&resources](const Call& call) -> Result<nlohmann::json> {
    auto rid = call.args().integer("rid", 0, std::int64_t{1} << 53);
    if (!rid) return Error{rid.error()};
    return no_result(resources.close(static_cast<std::uint64_t>(rid.value())));
  });
}

}  // namespace talvora::bridge
