/*
 * Finds, downloads and installs program updates for a caller that refers to them by number.
 * check() asks the endpoints in order, reads the first manifest that parses and stores a newer
 * release in `pending_` under a rid. download() looks up that rid, fetches the payload and keeps
 * it only once its signature matches; install() takes the payload out and hands it to the Linux
 * installer. The calls must come in that order, and the stored PendingUpdate carries the state
 * between them.
 */
#include "updater/updater.h"

#include <cstdio>

#include <algorithm>
#include <cctype>

#include "updater/archive.h"
#include "updater/install_linux.h"
#include "updater/manifest.h"
#include "updater/minisign.h"
#include "updater/version.h"

namespace talvora::updater {
namespace {

using nlohmann::json;

constexpr const char* kNoEndpoints = "Updater does not have any endpoints set.";
constexpr const char* kNoValidRelease = "Could not fetch a valid release JSON from the remote";
constexpr const char* kUnknownUpdate = "the update was released or never existed";

// Headers the caller did not override, then the caller's own.
std::vector<Header> merge_headers(std::vector<Header> defaults, const std::vector<Header>& extra) {
  // Header names are compared without regard to case. The casts matter because tolower is
  // undefined for negative char values.
  const auto same_name = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  // A caller's "accept" removes the default "Accept", so the request does not carry both. Repeated
  // names within `extra` are all kept.
  std::erase_if(defaults, [&](const Header& d) {
    return std::any_of(extra.begin(), extra.end(), [&](const Header& e) { return same_name(d.name, e.name); });
  });
  defaults.insert(defaults.end(), extra.begin(), extra.end());
  return defaults;
}

}  // namespace

// Absent date and notes become null rather than being left out, so the object has the same keys
// for each record.
json to_json(const UpdateRecord& record) {
  return {{"rid", record.rid},
          {"currentVersion", record.current_version},
          {"version", record.version},
          {"date", record.date ? json(*record.date) : json(nullptr)},
          {"body", record.body ? json(*record.body) : json(nullptr)},
          {"rawJson", record.raw_json}};
}

// Null arguments give the defaults, and a null field counts as not given. Unknown fields are
// ignored.
Result<CheckOptions> check_options_from_json(const json& args) {
  CheckOptions options;
  if (args.is_null()) return options;
  if (!args.is_object()) return make_error("the update check arguments are not an object");

  if (const auto it = args.find("headers"); it != args.end() && !it->is_null()) {
    // Two shapes are accepted: an object, where a name occurs once, and a list of pairs, which can
    // repeat a name and keeps its order.
    if (it->is_object()) {
      for (const auto& [name, value] : it->items()) {
        if (!value.is_string()) return make_error("the value of header \"" + name + "\" is not text");
        options.headers.push_back({name, value.get<std::string>()});
      }
    } else if (it->is_array()) {
      for (const json& pair : *it) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          return make_error("`headers` must hold [name, value] pairs of text");
        }
        options.headers.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
      }
    } else {
      return make_error("`headers` must be an object or a list of pairs");
    }
    // Runs after either shape has filled the list, so both pass the same check.
    for (const Header& header : options.headers) {
      if (Status valid = check_header(header); !valid) return make_error(valid.error());
    }
  }
  if (const auto it = args.find("timeout"); it != args.end() && !it->is_null()) {
    // A day is far beyond any sensible request; the bound keeps the value in range.
    constexpr std::int64_t kMaxTimeout = 24 * 60 * 60 * 1000;
    // Unsigned values are compared as unsigned first, because one above the int64 range could turn
    // negative when read as signed and slip under the limit. 0 and 86400000 pass; -1, 86400001 and
    // the floating-point 1500.0 are refused.
    if (!it->is_number_integer() ||
        (it->is_number_unsigned() ? it->get<std::uint64_t>() > kMaxTimeout
                                  : it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > kMaxTimeout)) {
      return make_error("`timeout` must be a whole number of milliseconds");
    }
    options.timeout = std::chrono::milliseconds(it->get<std::int64_t>());
  }
  if (const auto it = args.find("proxy"); it != args.end() && !it->is_null()) {
    if (!it->is_string()) return make_error("`proxy` must be text");
    options.proxy = it->get<std::string>();
  }
  if (const auto it = args.find("target"); it != args.end() && !it->is_null()) {
    if (!it->is_string() || it->get<std::string>().empty()) return make_error("`target` must be a non-empty text");
    options.target = it->get<std::string>();
  }
  return options;
}

Updater::Updater(UpdaterConfig config, std::function<void()> request_restart)
    : config_(std::move(config)), request_restart_(std::move(request_restart)) {}

std::string Updater::user_agent() const { return "talvora-updater/" + config_.current_version; }

// Holds the settings shared by manifest and payload requests; headers, timeout and proxy are left
// for the caller to fill in.
HttpGet Updater::request_to(const std::string& url) const {
  HttpGet request;
  request.url = url;
  request.ca_file = config_.ca_file;
  request.policy = config_.transport;
  request.cancel = config_.cancel;
  return request;
}

// An empty optional means there is nothing to offer, which is not an error: a package-managed
// copy, a 204 answer, a version that is not newer, or a program file that cannot be replaced.
Result<std::optional<UpdateRecord>> Updater::check(const CheckOptions& options) {
  // Not even asked: whatever the server offers, this copy is not ours to replace.
  if (updated_by_package_manager(config_.installer_kind)) {
    // The same once-flag guards the message further down, so the two share a single report.
    std::call_once(uninstallable_reported_, [] {
      std::fprintf(stderr,
                   "talvora: updates not offered: installed by the package manager, which brings its updates\n");
    });
    return std::optional<UpdateRecord>{};
  }
  if (config_.endpoints.empty()) return make_error(kNoEndpoints);

  const PlaceholderValues values{config_.current_version, os_name(config_.os), arch_name(config_.arch),
                                 config_.installer_kind};
  std::vector<std::string> urls;
  // All addresses are filled in and checked before the first request, so a refused one fails the
  // check even when an earlier endpoint would have answered.
  for (const std::string& endpoint : config_.endpoints) {
    urls.push_back(fill_placeholders(endpoint, values));
    // A refused address is a broken build setting: say so rather than skip it.
    if (Status allowed = check_transport(urls.back(), config_.transport); !allowed) return make_error(allowed.error());
  }

  std::optional<json> fetched;  // the first manifest any endpoint delivers
  for (const std::string& url : urls) {
    HttpGet request = request_to(url);
    request.headers = merge_headers({{"Accept", "application/json"}, {"User-Agent", user_agent()}}, options.headers);
    request.timeout = options.timeout;
    request.proxy = options.proxy;

    std::string body;
    BodyHandlers handlers;
    handlers.on_head = [](const ResponseHead& head) -> Status {
      if (head.status < 200 || head.status > 299) return make_error("HTTP status " + std::to_string(head.status));
      return Status::success();
    };
    handlers.on_body = [&](std::span<const std::uint8_t> piece) -> Status {
      // `body` never grows past the limit, so the subtraction cannot wrap. With a limit of 1000
      // and 900 bytes held, a piece of 100 is taken and one of 101 is refused.
      if (piece.size() > config_.max_manifest_bytes - body.size()) return make_error("release JSON too large");
      body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
      return Status::success();
    };
    auto head = http_get(request, handlers);
    if (!head) continue;  // unreachable, refused or failing: try the next endpoint
    // 204 is the server's answer that no update exists, so the later endpoints are not asked. It
    // has to be handled before parsing, since an empty body is not JSON and would count as a
    // failed endpoint.
    if (head.value().status == 204) return std::optional<UpdateRecord>{};
    // With exceptions off, bad JSON gives a discarded value and the next endpoint is tried. JSON
    // that parses ends the search, so a manifest read_release refuses later is an error, not a
    // reason to go on.
    json manifest = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (manifest.is_discarded()) continue;
    fetched = std::move(manifest);
    break;
  }
  if (!fetched) return make_error(kNoValidRelease);

  // A caller's target replaces only the platform part: "custom" with installer kind "bin" looks
  // for "custom-bin", then "custom".
  const std::string target = options.target.value_or(target_name(config_.os, config_.arch));
  auto release = read_release(*fetched, target, config_.installer_kind);
  if (!release) return make_error(release.error());
  auto running = parse_version(config_.current_version);
  if (!running) return make_error(running.error());
  if (!is_newer(release.value().version, running.value())) return std::optional<UpdateRecord>{};
  // An update that cannot be installed is not offered: the banner would
  // only fail after the download. Said once, not at every check.
  auto program_file = install_target();
  Status installable = program_file ? can_replace(program_file.value()) : Status(Error{program_file.error()});
  if (!installable) {
    std::call_once(uninstallable_reported_,
                   [&] { std::fprintf(stderr, "talvora: updates not offered: %s\n", installable.error().c_str()); });
    return std::optional<UpdateRecord>{};
  }

  // The request settings are kept with the release so that download() needs nothing but the rid.
  auto update = std::make_shared<PendingUpdate>();
  update->release = std::move(release).value();
  update->extra_headers = options.headers;
  update->timeout = options.timeout;
  update->proxy = options.proxy;

  UpdateRecord record;
  record.current_version = config_.current_version;
  record.version = update->release.version.to_string();
  record.date = update->release.pub_date;
  record.body = update->release.notes;
  record.raw_json = update->release.raw;
  // Must stay the last use of `update`: the move leaves it null, and the lines above still read
  // the release through it.
  record.rid = pending_.add(std::move(update));
  return std::optional<UpdateRecord>{std::move(record)};
}

// "No update" becomes JSON null, while a failure stays an error, so callers can tell the two
// apart.
Result<json> Updater::check_json(const json& args) {
  auto options = check_options_from_json(args);
  if (!options) return make_error(options.error());
  auto record = check(options.value());
  if (!record) return make_error(record.error());
  return record.value() ? to_json(*record.value()) : json(nullptr);
}

// The shared pointer keeps the update alive for the whole transfer even if its rid is closed
// meanwhile. A failed download or signature check returns before the store, so a payload verified
// earlier stays as it was.
Status Updater::download(std::uint64_t rid, const DownloadEventSink& on_event) {
  const std::shared_ptr<PendingUpdate> update = pending_.find(rid);
  if (!update) return make_error(kUnknownUpdate);
  // A missing or broken key is found before any byte is fetched.
  auto key = parse_public_key(config_.public_key);
  if (!key) return make_error(key.error());

  HttpGet request = request_to(update->release.entry.url);
  request.headers =
      merge_headers({{"Accept", "application/octet-stream"}, {"User-Agent", user_agent()}}, update->extra_headers);
  request.timeout = update->timeout;
  request.proxy = update->proxy;
  auto bytes = download_bounded(request, config_.max_download_bytes, on_event);
  if (!bytes) return make_error(bytes.error());
  if (Status verified = verify_download(bytes.value(), update->release.entry.signature, key.value()); !verified) {
    return verified;
  }
  // Locked only for the store, so the mutex is not held during the transfer.
  std::lock_guard lock(update->mutex);
  update->verified_payload = std::move(bytes).value();
  return Status::success();
}

Result<std::filesystem::path> Updater::install_target() const {
  // A configured path takes precedence over the running file. check() and install() both resolve
  // it here, so the file tested for replacement is chosen the same way as the one replaced.
  if (!config_.executable.empty()) return config_.executable;
  return running_executable();
}

Status Updater::install(std::uint64_t rid) {
  const std::shared_ptr<PendingUpdate> update = pending_.find(rid);
  if (!update) return make_error(kUnknownUpdate);
  // Lets one install run at a time. It is taken before the update's own mutex, and download()
  // takes only the latter, so the two locks are not acquired in opposite orders.
  std::lock_guard install_lock(install_mutex_);

  std::optional<Bytes> payload;
  {
    // The bytes are handed over once: a second install needs a new download.
    std::lock_guard lock(update->mutex);
    // exchange really empties the optional. A plain move would leave it holding a moved-from
    // value, and a second install would pass the check below.
    payload = std::exchange(update->verified_payload, std::nullopt);
  }
  if (!payload) return make_error("the update has not been downloaded and verified");

  auto running = parse_version(config_.current_version);
  if (!running) return make_error(running.error());
  auto target = install_target();
  if (!target) return make_error(target.error());
  // The payload is already taken at this point, so a failure here also calls for a new download.
  // The download limit serves as the unpacking limit too.
  Status installed = install_on_linux({update->release.version, std::move(running).value(), std::move(*payload),
                                       std::move(target).value(), config_.max_download_bytes});
  if (!installed) return installed;
  // Asked for only after the file was replaced, and skipped when no callback was given.
  // `install_lock` is still held, so another install waits until the callback returns.
  if (request_restart_) request_restart_();
  return Status::success();
}

// install() looks the rid up again, so a close() between the two steps makes it fail as an unknown
// update even though the download succeeded.
Status Updater::download_and_install(std::uint64_t rid, const DownloadEventSink& on_event) {
  if (Status downloaded = download(rid, on_event); !downloaded) return downloaded;
  return install(rid);
}

bool Updater::close(std::uint64_t rid) { return pending_.close(rid); }

}  // namespace talvora::updater
