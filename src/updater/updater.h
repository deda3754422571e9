// Self-update: the check against the update manifest, the download with its
// signature check, and the install that replaces the running program.
//
// How the bridge calls it (every call blocks on network or disk, so run it on
// a worker thread, never on the main loop):
//   "plugin:updater|check" (args)        -> updater.check_json(args): null or the update record
//   "plugin:updater|download_and_install" (onEvent, rid)
//                                         -> updater.download_and_install(rid, sink), where the
//                                            sink sends to_json(event) as the channel's next message
//   "plugin:updater|download" (onEvent, rid) -> updater.download(rid, sink)
//   "plugin:updater|install" (rid)        -> updater.install(rid)
//   "plugin:resources|close" (rid)        -> updater.close(rid)
// An error's text is the rejection the page receives. The restart hook given
// to the constructor is called after a successful install; it runs on the
// calling worker thread and should hand the restart to the main loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/result.h"
#include "updater/download.h"
#include "updater/endpoint.h"
#include "updater/http_client.h"
#include "updater/pending_updates.h"
#include "updater/target.h"

namespace talvora::updater {

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string public_key;  // minisign public key, see parse_public_key
  std::string current_version;
  Os os = this_os();
  Arch arch = this_arch();
  // How the program was packaged (target.h); the application description names it.
  std::string installer_kind = kInstallerBinary;
  TransportPolicy transport = TransportPolicy::HttpsOnly;
  std::string ca_file;  // tests only; empty: the system's certificate store
  std::uint64_t max_manifest_bytes = 1024 * 1024;
  std::uint64_t max_download_bytes = 256ull * 1024 * 1024;
  // The file an install replaces; empty: the running executable.
  std::filesystem::path executable;
  // Set when the program quits; stops a check or download under way.
  std::stop_token cancel;
};

// The program's own settings, fixed when it was built. The installer kind is
// left at its default: it belongs to the executable (platform::AppConfig).
UpdaterConfig build_config();

// The page's optional check arguments.
struct CheckOptions {
  std::vector<Header> headers;
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::string> proxy;
  std::optional<std::string> target;  // replaces the target name in the manifest keys
};

// `headers` as an object of names to values or a list of [name, value]
// pairs, `timeout` in milliseconds, `proxy` an address, `target` a text.
Result<CheckOptions> check_options_from_json(const nlohmann::json& args);

struct UpdateRecord {
  std::uint64_t rid = 0;
  std::string current_version;
  std::string version;
  std::optional<std::string> date;
  std::optional<std::string> body;
  nlohmann::json raw_json;
};

// {"rid", "currentVersion", "version", "date", "body", "rawJson"}; absent
// date and body are null.
nlohmann::json to_json(const UpdateRecord& record);

class Updater {
 public:
  Updater(UpdaterConfig config, std::function<void()> request_restart);

  // Null when there is no newer version; otherwise a pending update is kept
  // under the record's rid until close.
  Result<std::optional<UpdateRecord>> check(const CheckOptions& options);
  Result<nlohmann::json> check_json(const nlohmann::json& args);

  // Downloads and verifies; the verified bytes stay with the pending update.
  Status download(std::uint64_t rid, const DownloadEventSink& on_event);
  // Installs verified bytes, then asks for the restart.
  Status install(std::uint64_t rid);
  Status download_and_install(std::uint64_t rid, const DownloadEventSink& on_event);

  // False when no such update is pending.
  bool close(std::uint64_t rid);

 private:
  HttpGet request_to(const std::string& url) const;
  // The file an install replaces.
  Result<std::filesystem::path> install_target() const;
  std::string user_agent() const;

  UpdaterConfig config_;
  std::function<void()> request_restart_;
  PendingUpdates pending_;
  std::mutex install_mutex_;
  std::once_flag uninstallable_reported_;
};

}  // namespace talvora::updater
