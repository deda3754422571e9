/*
 * Hands out numeric ids for shared update objects, counting up from 1 under one mutex; closing an
 * id does not make it available again, and looking up an unknown one gives null.
 */
#include "updater/pending_updates.h"

namespace talvora::updater {

std::uint64_t PendingUpdates::add(std::shared_ptr<PendingUpdate> update) {
  std::lock_guard lock(mutex_);
  const std::uint64_t rid = next_rid_++;
  updates_.emplace(rid, std::move(update));
  return rid;
}

std::shared_ptr<PendingUpdate> PendingUpdates::find(std::uint64_t rid) const {
  std::lock_guard lock(mutex_);
  const auto it = updates_.find(rid);
  return it == updates_.end() ? nullptr : it->second;
}

bool PendingUpdates::close(std::uint64_t rid) {
  std::lock_guard lock(mutex_);
  return updates_.erase(rid) > 0;
}

}  // namespace talvora::updater
