// Updates found by a check and not yet released: host-side resources that
// the page names by a numeric id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "updater/download.h"
#include "updater/http_client.h"
#include "updater/manifest.h"

namespace talvora::updater {

struct PendingUpdate {
  Release release;
  // The check's request settings, reused for the download.
  std::vector<Header> extra_headers;
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::string> proxy;

  // Set by a download only after the signature matched.
  std::mutex mutex;
  std::optional<Bytes> verified_payload;
};

class PendingUpdates {
 public:
  std::uint64_t add(std::shared_ptr<PendingUpdate> update);
  // Shared, so a close while a download runs only ends the page's handle.
  std::shared_ptr<PendingUpdate> find(std::uint64_t rid) const;
  bool close(std::uint64_t rid);

 private:
  mutable std::mutex mutex_;
  std::uint64_t next_rid_ = 1;
  std::map<std::uint64_t, std::shared_ptr<PendingUpdate>> updates_;
};

}  // namespace talvora::updater
