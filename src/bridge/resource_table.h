// Host-side objects a page refers to by a numeric `rid` (the pending update,
// for one). The page releases one with "plugin:resources|close".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/result.h"

namespace talvora::bridge {

class Resource {
 public:
  virtual ~Resource() = default;
};

// Thread-safe: services on worker threads add and look up, the page closes.
class ResourceTable {
 public:
  // Keeps `resource` and answers its new rid. Rids are never reused while
  // the program runs, so a stale rid cannot reach a newer object.
  std::uint64_t add(std::shared_ptr<Resource> resource);

  // The resource with `rid` if it is a T; nullptr when there is none or it
  // is of another kind.
  template <typename T>
  std::shared_ptr<T> get(std::uint64_t rid) const {
    return std::dynamic_pointer_cast<T>(find(rid));
  }

  // A service that numbers its resources itself (the updater's pending
  // updates) hands over how to close one: true when it knew the rid. Only
  // one numbering may be in use, or rids of the two would collide.
  void add_owner(std::function<bool(std::uint64_t rid)> close);

  // Releases the resource, here or at its owner; an unknown rid is an error.
  Status close(std::uint64_t rid);

 private:
  std::shared_ptr<Resource> find(std::uint64_t rid) const;

  mutable std::mutex mutex_;
  std::uint64_t next_rid_ = 1;
  std::unordered_map<std::uint64_t, std::shared_ptr<Resource>> resources_;
  std::vector<std::function<bool(std::uint64_t)>> owners_;
};

}  // namespace talvora::bridge
