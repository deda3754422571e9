// Downloading an installer: progress events for the page, a hard bound on
// how many bytes one entry may deliver, and the signature check before the
// bytes are handed on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/result.h"
#include "updater/http_client.h"
#include "updater/minisign.h"

namespace talvora::updater {

struct DownloadEvent {
  enum class Kind { Started, Progress, Finished };
  Kind kind = Kind::Started;
  std::optional<std::uint64_t> content_length;  // Started: from the response header, when sent
  std::uint64_t chunk_length = 0;               // Progress: bytes in this piece
};

// The channel message body: {"event": "Started", "data": {"contentLength": N}},
// {"event": "Progress", "data": {"chunkLength": N}} or {"event": "Finished"}.
nlohmann::json to_json(const DownloadEvent& event);

using DownloadEventSink = std::function<void(const DownloadEvent&)>;

using Bytes = std::vector<std::uint8_t>;

// GETs `request.url` into memory, reporting Started / Progress... / Finished,
// and fails as soon as the size announced or received exceeds `max_bytes`.
Result<Bytes> download_bounded(const HttpGet& request, std::uint64_t max_bytes, const DownloadEventSink& on_event);

// Checks `signature` (the manifest's base64 text) over `bytes` with `key`.
Status verify_download(const Bytes& bytes, const std::string& signature, const PublicKey& key);

}  // namespace talvora::updater
