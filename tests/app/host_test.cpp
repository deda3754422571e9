/*
 * Checks startup and the host's reactions to window, tray and menu events against FakePlatform.
 * The Startup tests go through run() from registration to exit code, and use the during_loop hook
 * to act while the program is "running". The HostTest cases call a Host directly on a window that
 * already exists. Most expectations compare the whole log, so an extra, missing or reordered call
 * fails the test.
 */
#include "app/host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "app/app_description.h"
#include "bridge_fixture.h"
#include "fake_platform.h"

namespace talvora::app {
namespace {

using platform::ButtonState;
using platform::CloseAction;
using platform::MouseButton;
using platform::TrayEvent;
using platform::WindowEvent;
using testing::FakePlatform;
using Log = std::vector<std::string>;

// Showing comes first, then unminimizing, then focus; the tray, the menu and a second launch are
// all held to this same sequence.
const Log kShowSequence = {"window.show", "window.unminimize", "window.focus"};

WindowEvent close_request(const std::string& label = "main") { return {WindowEvent::Kind::CloseRequested, label}; }

// The order is part of the contract: single-instance comes first so that a second launch can stop
// there, the handlers and the bridge are in place before the window is created, and autostart and
// the tray follow once it exists.
TEST(Startup, RegistersServicesThenCreatesWindowThenSetsUpThenRunsLoop) {
  FakePlatform platform;
  std::ostringstream err;
  EXPECT_EQ(run(platform, app_description(), {"/usr/bin/talvora"}, err), 0);
  const Log expected = {"register.single-instance",
                        "register.opener",
                        "register.notifications",
                        "register.deep-link",
                        "register.autostart",
                        "register.updater",
                        "register.process",
                        "handlers",
                        "attach_bridge",
                        "create_application",
                        "autostart",
                        "tray",
                        "event_loop"};
  EXPECT_EQ(platform.log, expected);
  EXPECT_EQ(err.str(), "");
}

// The role is looked at right after the first registration. No handlers, window or loop follow,
// but the cleanup still runs.
TEST(Startup, SecondLaunchExitsZeroBeforeAnyWindow) {
  FakePlatform platform;
  platform.role_value = platform::InstanceRole::ForwardedToPrimary;
  std::ostringstream err;
  EXPECT_EQ(run(platform, app_description(), {"/usr/bin/talvora"}, err), 0);
  EXPECT_EQ(platform.log, (Log{"register.single-instance", "exit_cleanup"}));
}

// Each case breaks one step. A failing service or application gives the startup message, and a
// failing tray, which comes after the window, gives the setup message. Autostart is the exception:
// its error is dropped and the loop still runs.
TEST(Startup, FailuresEndWithTheirMessage) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*arrange)(FakePlatform&);
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"service", [](FakePlatform& p) { p.fail_service = platform::Service::Notifications; }, 1,
       "erro ao iniciar o Talvora Desktop: cannot register\n"},
      {"application", [](FakePlatform& p) { p.fail_create = true; }, 1,
       "erro ao iniciar o Talvora Desktop: no display\n"},
      {"tray", [](FakePlatform& p) { p.fail_tray = true; }, 1, "falha na configuração do Talvora Desktop: no tray\n"},
      {"autostart is ignored", [](FakePlatform& p) { p.fail_autostart = true; }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform;
    c.arrange(platform);
    std::ostringstream err;
    EXPECT_EQ(run(platform, app_description(), {"/usr/bin/talvora"}, err), c.code);
    EXPECT_EQ(err.str(), c.message);
    // The loop must be the last thing logged exactly when the run succeeds, so a failed start
    // never reaches it.
    const bool looped = !platform.log.empty() && platform.log.back() == "event_loop";
    EXPECT_EQ(looped, c.code == 0);
  }
}

TEST(Startup, TrayHasItsIdTooltipAndMenu) {
  FakePlatform platform;
  std::ostringstream err;
  ASSERT_EQ(run(platform, app_description(), {"/usr/bin/talvora"}, err), 0);
  EXPECT_EQ(platform.tray.id, "main-tray");
  EXPECT_EQ(platform.tray.tooltip, "Talvora");
  EXPECT_FALSE(platform.tray.menu_on_left_click);
  ASSERT_EQ(platform.tray.menu.size(), 2u);
  EXPECT_EQ(platform.tray.menu[0].id, "open");
  EXPECT_EQ(platform.tray.menu[0].label, "Abrir Talvora");
  EXPECT_EQ(platform.tray.menu[1].id, "quit");
  EXPECT_EQ(platform.tray.menu[1].label, "Sair");
  EXPECT_TRUE(platform.tray.menu[0].enabled && platform.tray.menu[1].enabled);
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake hands out its main window only after this call; without it the host would find no
    // window to show or hide.
    ASSERT_TRUE(platform.create_application());
    // Drops the entry made by the setup, so that each test's log starts empty.
    platform.log.clear();
  }
  FakePlatform platform;
  // Declared after `platform` because it is built from it; members are constructed in this order
  // and destroyed in reverse.
  Host host{platform};
};

// Closing is always answered with Prevent here, which keeps the program alive in the tray. The
// second close adds only "window.hide" to the log, even though the window was shown in between.
TEST_F(HostTest, FirstCloseHidesAndShowsTheNoticeOnceLaterClosesOnlyHide) {
  EXPECT_EQ(host.on_window_event(close_request()), CloseAction::Prevent);
  host.show_main_window();
  EXPECT_EQ(host.on_window_event(close_request()), CloseAction::Prevent);

  ASSERT_EQ(platform.notices.size(), 1u);
  EXPECT_EQ(platform.notices[0].title, "Talvora continua aberto");
  EXPECT_EQ(platform.notices[0].body,
            "Minimizei pra bandeja, perto do relógio. Pra fechar de vez, clique com o botão direito no ícone do "
            "Talvora e em \"Sair\".");
  EXPECT_EQ(platform.log,
            (Log{"window.hide", "notify", "window.show", "window.unminimize", "window.focus", "window.hide"}));
}

// Both calls fail, yet the notice is still attempted after the failed hide and the close is still
// prevented, so an error in either cannot end the program.
TEST_F(HostTest, CloseStillHidesWhenTheNoticeOrHideFails) {
  platform.fail_notify = true;
  platform.main_window.fail_all = true;
  EXPECT_EQ(host.on_window_event(close_request()), CloseAction::Prevent);
  EXPECT_EQ(platform.log, (Log{"window.hide", "notify"}));
}

// Both the label and the kind have to match: a close request for another window and another event
// on "main" are each left alone.
TEST_F(HostTest, OtherWindowsAndEventsKeepTheDefault) {
  EXPECT_EQ(host.on_window_event(close_request("other")), CloseAction::Default);
  EXPECT_EQ(host.on_window_event({WindowEvent::Kind::Other, "main"}), CloseAction::Default);
  EXPECT_TRUE(platform.log.empty());
  EXPECT_TRUE(platform.notices.empty());
}

TEST_F(HostTest, OnlyLeftClicksShowTheWindow) {
  struct Case {
    TrayEvent event;
    bool shows;
  };
  // Press and release of the left button each count, so one physical click may run the sequence
  // twice. A double click does not count, nor do pointer moves that carry the left button in their
  // data.
  const Case cases[] = {
      {{TrayEvent::Kind::Click, MouseButton::Left, ButtonState::Down}, true},
      {{TrayEvent::Kind::Click, MouseButton::Left, ButtonState::Up}, true},
      {{TrayEvent::Kind::Click, MouseButton::Right, ButtonState::Up}, false},
      {{TrayEvent::Kind::Click, MouseButton::Right, ButtonState::Down}, false},
      {{TrayEvent::Kind::Click, MouseButton::Middle, ButtonState::Up}, false},
      {{TrayEvent::Kind::DoubleClick, MouseButton::Left, ButtonState::Up}, false},
      {{TrayEvent::Kind::Enter, MouseButton::Left, ButtonState::Up}, false},
      {{TrayEvent::Kind::Move, MouseButton::Left, ButtonState::Up}, false},
      {{TrayEvent::Kind::Leave, MouseButton::Left, ButtonState::Up}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    platform.log.clear();
    host.on_tray_event(cases[i].event);
    EXPECT_EQ(platform.log, cases[i].shows ? kShowSequence : Log{});
  }
}

// Each step reports an error, and the log must still hold all three.
TEST_F(HostTest, ShowMainWindowTriesEveryStepDespiteErrors) {
  platform.main_window.fail_all = true;
  host.show_main_window();
  EXPECT_EQ(platform.log, kShowSequence);
}

TEST_F(HostTest, SecondLaunchBringsTheWindowForwardAndIgnoresItsArguments) {
  // The deep link among the arguments must leave no trace: the log holds the show sequence and
  // nothing else.
  host.on_second_launch({{"--anything", "talvora://x"}, "/tmp"});
  EXPECT_EQ(platform.log, kShowSequence);
}

TEST_F(HostTest, MenuOpenShowsQuitEndsWithZeroUnknownIsIgnored) {
  host.on_menu_event("open");
  EXPECT_EQ(platform.log, kShowSequence);

  platform.log.clear();
  host.on_menu_event("something-else");
  EXPECT_TRUE(platform.log.empty());

  host.on_menu_event("quit");
  EXPECT_EQ(platform.log, (Log{"request_exit 0"}));
}

// When the request cannot be delivered, the host does the loop's remaining work itself: cleanup
// first, then the end of the process with the same code.
TEST_F(HostTest, QuitEndsTheProcessItselfWhenTheLoopCannotBeAsked) {
  platform.exit_deliverable = false;
  host.on_menu_event("quit");
  EXPECT_EQ(platform.log, (Log{"request_exit 0", "exit_cleanup", "end_process 0"}));
}

// Runs every job the services queued, on either side, until none is left.
void drain(testing::FakeHostLoop& loop) {
  // Jobs may queue further jobs on either side, so both queues are looked at again after each
  // batch; worker jobs go first when both have some.
  while (!loop.worker_jobs.empty() || !loop.main_jobs.empty()) {
    auto& queue = loop.worker_jobs.empty() ? loop.main_jobs : loop.worker_jobs;
    // The batch is moved out before it runs. A job that queues another would otherwise grow the
    // vector being iterated and invalidate the loop.
    for (auto& job : std::exchange(queue, {})) job();
  }
}

// A "deb" build must report its kind to the page and answer update checks with null.
TEST(Startup, APackageManagerInstallNamesItselfAndOffersTheUpdateBannerNothing) {
  FakePlatform platform;
  std::vector<bridge::Response> answers;
  platform.during_loop = [&] {
    bridge::Bridge& page_bridge = *platform.attached;
    // The check is sent twice to prove that the notice on stderr is not repeated.
    for (const char* cmd : {"plugin:app|bundle_type", "plugin:updater|check", "plugin:updater|check"}) {
      // The key is taken from the attached bridge itself, so the message is sent as the main page
      // would send it.
      const nlohmann::json message = {
          {"cmd", cmd}, {"args", nlohmann::json::object()}, {"key", bridge::testing::key_of(page_bridge)}};
      page_bridge.handle_message(message.dump(), bridge::testing::main_page(),
                                 [&](bridge::Response response) { answers.push_back(std::move(response)); });
      // Runs the queued work on the test's own thread, so a command's answer is in before the next
      // command is sent.
      drain(platform.loop);
    }
  };
  std::ostringstream err;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run(platform, app_description(updater::kInstallerDeb), {"/usr/bin/talvora"}, err), 0);
  // The notice goes to the process's stderr and not to the stream given to run(), hence the
  // capture.
  const std::string said = ::testing::internal::GetCapturedStderr();

  // Stops the test here if an answer is missing, since the lines below index into the list.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].value(), "deb");
  // Null, not an error: the build's update address (refused or unreachable in a test) was never asked.
  for (const bridge::Response& check : {answers[1], answers[2]}) {
    ASSERT_TRUE(check.ok()) << check.error();
    EXPECT_TRUE(check.value().is_null()) << check.value().dump();
  }
  const std::string notice = "installed by the package manager";
  EXPECT_NE(said.find(notice), std::string::npos) << said;
  // The first and the last occurrence are at the same position only if the text appears once.
  EXPECT_EQ(said.find(notice), said.rfind(notice)) << "said once: " << said;
}

// Goes through the handlers that run() installed, as the platform would. The close hides the
// window and gives the one notice; the quit then stores 0 over the 7, and run() returns what the
// loop returned.
TEST(Startup, QuitWhileHiddenInTheTrayEndsWithZero) {
  FakePlatform platform;
  platform.loop_exit_code = 7;  // overwritten by the exit request
  platform.during_loop = [&] {
    EXPECT_EQ(platform.handlers.on_window_event(close_request()), CloseAction::Prevent);
    platform.handlers.on_menu_event("quit");
  };
  std::ostringstream err;
  EXPECT_EQ(run(platform, app_description(), {"/usr/bin/talvora"}, err), 0);
  EXPECT_EQ(platform.notices.size(), 1u);
}

}  // namespace
}  // namespace talvora::app
