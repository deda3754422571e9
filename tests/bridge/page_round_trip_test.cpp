// The host's side and the page's side of the bridge together: the scripts the
// bridge hands out run in Node (a stand-in for the web view), their posted
// requests go back through the bridge, and the bridge's own callback scripts
// run in the page. Catches a mismatch between the two sides that tests of
// each side alone cannot see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge_fixture.h"

namespace talvora::bridge::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the page in a fresh context: the scripts, then the requests of a small
// page program, then the host's evaluations. Callback ids are drawn 1, 2, ...
// so the host side can address them before the page runs.
constexpr const char* kHarness = R"JS(
const vm = require("node:vm");
const fs = require("node:fs");
const input = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const posted = [];
let drawn = 0;
const page = {
  console,
  EventTarget,
  addEventListener() {},
  crypto: { getRandomValues(values) { values[0] = ++drawn; return values; } },
  webkit: { messageHandlers: { talvora: { postMessage(text) {
    posted.push(text);
    return Promise.resolve(JSON.parse(input.answers.shift()));
  } } } },
};
page.window = page;
vm.createContext(page);
for (const script of input.scripts) vm.runInContext(script, page);

const host = page.__HOST_INTERNALS__;
const heard = [];
host.transformCallback((event) => heard.push(event));                          // callback 1
const progress = [];
const channel = new host.Channel((message) => progress.push(message));          // callback 2
(async () => {
  const version = await host.invoke("plugin:app|version");
  await host.invoke("plugin:updater|download_and_install", { onEvent: channel, rid: 1 });
  new page.Notification("Nova tarefa", { body: "Cliente X" });
  for (const script of input.evaluations) vm.runInContext(script, page);
  process.stdout.write(JSON.stringify({ label: host.metadata.currentWindow.label, version, heard, progress, posted }));
})().catch((error) => { process.stdout.write(JSON.stringify({ error: String(error) })); });
)JS";

bool node_available() { return std::system("node --version >/dev/null 2>&1") == 0; }

std::string run_node(const fs::path& harness, const fs::path& input) {
  const std::string command = "node " + harness.string() + " " + input.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  ::pclose(pipe);
  return output;
}

TEST_F(BridgeTest, PageScriptsAndHostUnderstandEachOther) {
  if (!node_available()) GTEST_SKIP() << "node is not installed";
  const fs::path dir = fs::temp_directory_path() / ("talvora-bridge-page-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  // Host side, before the page runs: the page's callback 1 listens to resize
  // events and callback 2 is a channel; their deliveries are queued.
  ASSERT_TRUE(call("plugin:event|listen",
                   {{"event", "host://resize"}, {"target", {{"kind", "Window"}, {"label", "main"}}}, {"handler", 1}})
                  .ok());
  bridge->emit_resize("main", PhysicalSize{2560, 1440});
  {
    Channel channel(loop, "main", 2);
    channel.send({{"event", "Started"}, {"data", {{"contentLength", 4}}}});
    channel.send({{"event", "Progress"}, {"data", {{"chunkLength", 4}}}});
    channel.send({{"event", "Finished"}});
  }
  json evaluations = json::array();
  for (auto it = loop.evaluations.rbegin(); it != loop.evaluations.rend(); ++it) {
    evaluations.push_back(it->script);  // the page must cope with any order
  }

  const json input = {
      {"scripts", bridge->page_scripts("main")},
      {"answers",
       {Response::success("0.1.48").page_json(), Response::success(nullptr).page_json(),
        Response::success(nullptr).page_json()}},
      {"evaluations", evaluations},
  };
  std::ofstream(dir / "harness.js") << kHarness;
  std::ofstream(dir / "input.json") << input.dump();
  const std::string output = run_node(dir / "harness.js", dir / "input.json");
  fs::remove_all(dir);

  const json page = json::parse(output, nullptr, false);
  ASSERT_TRUE(page.is_object()) << output;
  ASSERT_FALSE(page.contains("error")) << page["error"];
  EXPECT_EQ(page["label"], "main");
  EXPECT_EQ(page["version"], "0.1.48");
  EXPECT_EQ(page["heard"],
            json::array({{{"event", "host://resize"}, {"id", 1}, {"payload", {{"width", 2560}, {"height", 1440}}}}}));
  EXPECT_EQ(page["progress"], json::array({{{"event", "Started"}, {"data", {{"contentLength", 4}}}},
                                           {{"event", "Progress"}, {"data", {{"chunkLength", 4}}}},
                                           {{"event", "Finished"}}}));

  // What the page posted is what the bridge accepts.
  ASSERT_EQ(page["posted"].size(), 3u);
  EXPECT_EQ(answer_to(page["posted"][0].get<std::string>()).value(), "0.1.48");
  const json download = json::parse(page["posted"][1].get<std::string>());
  EXPECT_EQ(download["args"]["onEvent"], "__CHANNEL__:2");
  EXPECT_TRUE(answer_to(page["posted"][2].get<std::string>()).ok());
  EXPECT_EQ(calls.notifications, (std::vector<std::pair<std::string, std::string>>{{"Nova tarefa", "Cliente X"}}));
}

}  // namespace
}  // namespace talvora::bridge::testing
