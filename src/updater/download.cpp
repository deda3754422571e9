/*
 * Fetches an update into memory and checks its signature as two separate steps. The download hands
 * http_get a head handler that turns away bad statuses and oversized announcements, and a body
 * handler that appends pieces under the same limit and reports their sizes. The returned bytes are
 * still unverified: the caller has to pass them to verify_download before using them.
 */
#include "updater/download.h"

namespace talvora::updater {
namespace {

Error too_large(std::uint64_t max_bytes) {
  return make_error("the update is larger than the allowed " + std::to_string(max_bytes) + " bytes");
}

}  // namespace

nlohmann::json to_json(const DownloadEvent& event) {
  switch (event.kind) {
    case DownloadEvent::Kind::Started: {
      // Without an announced length, "data" is still sent, as an empty object.
      nlohmann::json data = nlohmann::json::object();
      if (event.content_length) data["contentLength"] = *event.content_length;
      return {{"event", "Started"}, {"data", data}};
    }
    case DownloadEvent::Kind::Progress: return {{"event", "Progress"}, {"data", {{"chunkLength", event.chunk_length}}}};
    case DownloadEvent::Kind::Finished: return {{"event", "Finished"}};
  }
  return nullptr;
}

Result<Bytes> download_bounded(const HttpGet& request, std::uint64_t max_bytes, const DownloadEventSink& on_event) {
  Bytes bytes;
  const auto emit = [&](const DownloadEvent& event) {
    if (on_event) on_event(event);
  };
  BodyHandlers handlers;
  handlers.on_head = [&](const ResponseHead& head) -> Status {
    if (head.status < 200 || head.status > 299) {
      return make_error("the update download failed with HTTP status " + std::to_string(head.status));
    }
    if (head.content_length && *head.content_length > max_bytes) return too_large(max_bytes);
    // Reserving only after the limit check keeps an announced size from claiming more than
    // max_bytes.
    if (head.content_length) bytes.reserve(static_cast<std::size_t>(*head.content_length));
    emit({DownloadEvent::Kind::Started, head.content_length, 0});
    return Status::success();
  };
  handlers.on_body = [&](std::span<const std::uint8_t> piece) -> Status {
    // The stored size never exceeds max_bytes, so the subtraction cannot wrap: with a limit of 100
    // and 90 held, 10 more pass and 11 fail.
    if (piece.size() > max_bytes - bytes.size()) return too_large(max_bytes);
    bytes.insert(bytes.end(), piece.begin(), piece.end());
    emit({DownloadEvent::Kind::Progress, std::nullopt, piece.size()});
    return Status::success();
  };
  auto head = http_get(request, handlers);
  if (!head) return make_error(head.error());
  // A failed transfer returns above, so listeners may see Started without Finished.
  emit({DownloadEvent::Kind::Finished, std::nullopt, 0});
  return bytes;
}

Status verify_download(const Bytes& bytes, const std::string& signature, const PublicKey& key) {
  auto parsed = parse_signature(signature);
  if (!parsed) return make_error(parsed.error());
  return verify_signature(key, parsed.value(), bytes);
}

}  // namespace talvora::updater
