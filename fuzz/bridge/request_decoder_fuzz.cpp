// Page messages are untrusted text. Feeds arbitrary bytes to the request
// decoder and, when they decode, runs them through the whole bridge as the
// program's own page would (with the right key), so every service's argument
// checks see hostile arguments too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../../tests/bridge/fake_host.h"
#include "bridge/request.h"

using namespace talvora;
using namespace talvora::bridge;

namespace {

ServiceHooks idle_hooks() {
  ServiceHooks hooks;
  hooks.notify = [](const std::string&, const std::string&) { return Status::success(); };
  hooks.open_url = [](const std::string&) { return Status::success(); };
  hooks.autostart.enable = [] { return Status::success(); };
  hooks.autostart.disable = [] { return Status::success(); };
  hooks.autostart.is_enabled = []() -> Result<bool> { return false; };
  hooks.process.exit = [](int) {};
  hooks.process.restart = [] {};
  hooks.google_login = [](const std::string&) -> Result<std::string> { return std::string("token"); };
  return hooks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto request = decode_request(text);
  if (!request) return 0;

  testing::FakeLoop loop;
  testing::FakeWindow window;
  testing::FakeWindows windows;
  windows.windows["main"] = &window;
  BridgeSettings settings;
  settings.app = {"Talvora", "0.1.48", "app.talvora.desktop", "deb"};
  settings.allowed_origin = testing::kPrivateOrigin;
  Bridge bridge(settings, loop, windows, idle_hooks());

  const nlohmann::json message = {
      {"cmd", request.value().cmd}, {"args", request.value().args}, {"key", bridge.invoke_key()}};
  int answers = 0;
  bridge.handle_message(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), testing::main_page(),
                        [&answers](Response response) {
                          ++answers;
                          (void)response.page_json();
                        });
  loop.drain();
  // Every request is answered exactly once, whatever it holds.
  if (answers != 1) __builtin_trap();
  return 0;
}
