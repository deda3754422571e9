/*
 * Connects the page's commands to the platform, the updater and the sign-in flow. The constructor
 * builds the updater, then a bridge whose hooks call the platform, and finally registers the
 * updater commands, which need both objects. Those commands run on workers, while exit and restart
 * are posted to the main loop. One restart function serves both the updater and the page, and the
 * loop's stop token lets quitting interrupt downloads and a pending sign-in.
 */
#include "app/page_services.h"

#include "bridge/autostart/xdg_autostart_hooks.h"
#include "signin/google_login.h"

namespace talvora::app {

// The result becomes the bridge's allowed origin, so it has to match where the page is really
// loaded from: the development server's URL or the private asset scheme.
std::string own_page_origin(const platform::AppConfig& config) {
  if (config.front_end.kind == platform::FrontEnd::Kind::DevServer) {
    return bridge::page_origin(config.front_end.dev_url);
  }
  return config.front_end.private_origin();
}

// The hooks keep references to the platform and its loop, so both must outlive this object and any
// work it has posted.
PageServices::PageServices(platform::Platform& platform, const platform::AppConfig& config,
                           const std::filesystem::path& executable, updater::UpdaterConfig update_config)
    : platform_(platform) {
  // Both hooks run on worker threads; the loop itself does the ending.
  auto& loop = platform.host_loop();
  auto restart = [&platform, &loop] {
    loop.run_on_main([&platform] {
      // If the platform declines the restart, the process still ends, with code 0.
      if (!platform.request_restart()) platform.end_process(0);
    });
  };
  // The description names how this executable was packaged; the updater
  // picks its manifest entry (or offers nothing) by it, and
  // "plugin:app|bundle_type" answers it.
  update_config.installer_kind = config.installer_kind;
  // Quitting stops a download under way instead of waiting for it.
  update_config.cancel = loop.worker_stop_token();
  // The configuration is moved away here, so the installer kind and stop token have to be set
  // above.
  updater_ = std::make_unique<updater::Updater>(std::move(update_config), restart);

  bridge::BridgeSettings settings;
  settings.app = {config.product_name, config.version, config.identifier, config.installer_kind};
  settings.allowed_origin = own_page_origin(config);
  // Only the first scheme reaches the bridge; with an empty list the setting keeps its default.
  if (!config.deep_link_schemes.empty()) settings.deep_link_scheme = config.deep_link_schemes.front();

  bridge::ServiceHooks hooks;
  hooks.notify = [&platform](const std::string& title, const std::string& body) {
    return platform.notify(title, body);
  };
  hooks.open_url = [&platform](const std::string& url) { return platform.open_url(url); };
  hooks.autostart = bridge::xdg_autostart_hooks(config.product_name, executable);
  hooks.process.exit = [&platform, &loop](int code) {
    // The code is captured by value because the posted function can run after the hook has
    // returned.
    loop.run_on_main([&platform, code] {
      if (!platform.request_exit(code)) {
        platform.exit_cleanup();
        platform.end_process(code);
      }
    });
  };
  hooks.process.restart = restart;
  // Blocks the calling worker until the sign-in ends; the platform is used only to open the URL.
  hooks.google_login = [&platform, &loop](const std::string& api_base) {
    signin::LoginTiming timing;
    timing.cancel = loop.worker_stop_token();  // quitting ends the wait
    return signin::google_login_blocking(
        api_base, [&platform](const std::string& url) { return platform.open_url(url); }, timing);
  };

  bridge_ = std::make_unique<bridge::Bridge>(std::move(settings), loop, platform.windows(), std::move(hooks));
  register_updater_commands();
}

void PageServices::register_updater_commands() {
  using bridge::Call;
  using bridge::Runs;
  // The commands capture this reference, not the owning pointer, so updater_ must not be replaced
  // while they are registered.
  updater::Updater& updater = *updater_;
  bridge_->register_command("plugin:updater|check", Runs::OnWorker,
                            [&updater](const Call& call) { return updater.check_json(call.json()); });

  // The page's channel receives the download's progress events in order.
  auto with_channel = [](const Call& call, auto&& action) -> Result<nlohmann::json> {
    Result<bridge::Channel> channel = call.channel("onEvent");
    // The error is wrapped anew because a failed channel result is a different type from the JSON
    // result returned here. Both the channel and the rid are checked before the action, so a
    // malformed call starts no download.
    if (!channel) return Error{channel.error()};
    Result<std::uint32_t> rid = call.args().id("rid");
    if (!rid) return Error{rid.error()};
    const bridge::Channel events = channel.value();
    // The sink holds its own copy of the channel and turns each event into JSON as it arrives.
    Status done =
        action(rid.value(), [events](const updater::DownloadEvent& event) { events.send(updater::to_json(event)); });
    // Reached on success and failure alike, after the action has returned, so the channel is
    // closed before the command's result is given back.
    events.end();
    return bridge::no_result(done);
  };
  bridge_->register_command("plugin:updater|download", Runs::OnWorker, [&updater, with_channel](const Call& call) {
    return with_channel(call, [&updater](std::uint64_t rid, const updater::DownloadEventSink& sink) {
      return updater.download(rid, sink);
    });
  });
  bridge_->register_command(
      "plugin:updater|download_and_install", Runs::OnWorker, [&updater, with_channel](const Call& call) {
        return with_channel(call, [&updater](std::uint64_t rid, const updater::DownloadEventSink& sink) {
          return updater.download_and_install(rid, sink);
        });
      });
  // Takes a rid but no channel, so the page gets a final result and no progress events.
  bridge_->register_command("plugin:updater|install", Runs::OnWorker, [&updater](const Call& call) {
    Result<std::uint32_t> rid = call.args().id("rid");
    // The type is spelled out so that both return statements give the lambda the same return type.
    if (!rid) return Result<nlohmann::json>(Error{rid.error()});
    return bridge::no_result(updater.install(rid.value()));
  });
  // The updater numbers its own pending updates; "resources|close" reaches them here.
  bridge_->resources().add_owner([&updater](std::uint64_t rid) { return updater.close(rid); });
}

// Used for this launch's arguments and for those a second launch forwards, so it can run more than
// once.
void PageServices::handle_launch_arguments(const std::vector<std::string>& args) {
  bridge_->handle_launch_arguments(args);
}

}  // namespace talvora::app
