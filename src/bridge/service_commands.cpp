// Start at login, notifications, the opener, process control and the
// sign-in command: thin checks in front of the hooks the host provides.
#include <algorithm>
#include <limits>

#include "bridge/services.h"

namespace talvora::bridge {
namespace {

// A real address never holds control characters or spaces (a link's href is
// percent-encoded); refusing them keeps odd text away from other programs.
bool is_plain_address(const std::string& url) {
  return !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace

void add_autostart_commands(CommandTable& table, const AutostartHooks& hooks) {
  if (hooks.enable) {
    table.add("plugin:autostart|enable", Runs::OnWorker,
              [enable = hooks.enable](const Call&) { return no_result(enable()); });
  }
  if (hooks.disable) {
    table.add("plugin:autostart|disable", Runs::OnWorker,
              [disable = hooks.disable](const Call&) { return no_result(disable()); });
  }
  if (hooks.is_enabled) {
    table.add("plugin:autostart|is_enabled", Runs::OnWorker,
              [is_enabled = hooks.is_enabled](const Call&) -> Result<nlohmann::json> {
                auto enabled = is_enabled();
                if (!enabled) return Error{enabled.error()};
                return nlohmann::json(enabled.value());
              });
  }
}

void add_notification_commands(CommandTable& table, const Notifier& notify) {
  if (!notify) return;
  // Desktop notifications need no consent from the user.
  table.add("plugin:notification|is_permission_granted", Runs::OnWorker,
            [](const Call&) -> Result<nlohmann::json> { return nlohmann::json(true); });
  table.add("plugin:notification|request_permission", Runs::OnWorker,
            [](const Call&) -> Result<nlohmann::json> { return nlohmann::json("granted"); });
  table.add("plugin:notification|notify", Runs::OnWorker, [notify](const Call& call) -> Result<nlohmann::json> {
    auto options = call.args().object("options");
    if (!options) return Error{options.error()};
    Arguments fields(*options.value());
    auto title = fields.string("title");
    if (!title) return make_error("options: " + title.error());
    auto body = fields.optional_string("body");
    if (!body) return make_error("options: " + body.error());
    return no_result(notify(title.value(), body.value().value_or("")));
  });
}

void add_opener_commands(CommandTable& table, const UrlOpener& open_url) {
  if (!open_url) return;
  table.add("plugin:opener|open_url", Runs::OnWorker, [open_url](const Call& call) -> Result<nlohmann::json> {
    auto url = call.args().string("url");
    if (!url) return Error{url.error()};
    // Choosing the program would let the page pick what runs.
    if (call.args().find("with") != nullptr) return make_error("opening with a chosen program is not supported");
    if (!is_plain_address(url.value())) return wrong_argument("url", "an address without spaces or control characters");
    return no_result(open_url(url.value()));
  });
}

void add_process_commands(CommandTable& table, const ProcessHooks& hooks) {
  if (hooks.exit) {
    table.add("plugin:process|exit", Runs::OnWorker, [exit = hooks.exit](const Call& call) -> Result<nlohmann::json> {
      int code = 0;
      if (call.args().find("code") != nullptr) {
        auto value = call.args().integer("code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!value) return Error{value.error()};
        code = static_cast<int>(value.value());
      }
      exit(code);
      return nlohmann::json(nullptr);
    });
  }
  if (hooks.restart) {
    table.add("plugin:process|restart", Runs::OnWorker,
              [restart = hooks.restart](const Call&) -> Result<nlohmann::json> {
                restart();
                return nlohmann::json(nullptr);
              });
  }
}

void add_google_login_command(CommandTable& table, const GoogleLogin& google_login) {
  if (!google_login) return;
  table.add("google_login", Runs::OnWorker, [google_login](const Call& call) -> Result<nlohmann::json> {
    auto api_base = call.args().string("apiBase");
    if (!api_base) return Error{api_base.error()};
    auto token = google_login(api_base.value());
    if (!token) return Error{token.error()};
    return nlohmann::json(std::move(token).value());
  });
}

}  // namespace talvora::bridge
