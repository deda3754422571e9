/*
 * Checks the bridge between page and host by sending it JSON messages and looking at the answers,
 * the recorded service calls and the scripts meant for the page. Jobs wait in a fake loop, so a
 * test can see what was queued before draining it. Events and channel messages travel the other
 * way, as scripts that call a numbered page callback, and are parsed back into that number and a
 * payload. Many tests concern refusals: a foreign page, a wrong key, an operation that is not
 * permitted, bad arguments or a failing service.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bridge_fixture.h"

namespace talvora::bridge::testing {
namespace {

using nlohmann::json;

// The page callback a delivery script calls, and its payload.
struct Delivery {
  std::uint32_t callback = 0;
  json payload;
};

// Takes a script such as runCallback(11,{...}); apart at the first comma after the call and at the
// last ");". Commas and ");" inside the payload therefore do no harm, which the test with a
// hostile string relies on.
Delivery parse_delivery(const std::string& script) {
  const std::string call = "window.__HOST_INTERNALS__.runCallback(";
  const auto start = script.find(call);
  EXPECT_NE(start, std::string::npos) << script;
  // The EXPECT records the failure but does not leave the function, so a default delivery with
  // callback 0 is returned here.
  if (start == std::string::npos) return {};
  const auto comma = script.find(',', start);
  const auto end = script.rfind(");");
  Delivery delivery;
  // std::stoul stops at the first character that is not a digit, so the comma and whatever follows
  // it are ignored.
  delivery.callback = static_cast<std::uint32_t>(std::stoul(script.substr(start + call.size(), comma)));
  delivery.payload = json::parse(script.substr(comma + 1, end - comma - 1));
  return delivery;
}

TEST_F(BridgeTest, AnswersTheProgramsOwnFacts) {
  EXPECT_EQ(call("plugin:app|version").value(), "0.1.48");
  EXPECT_EQ(call("plugin:app|name").value(), "Talvora");
  EXPECT_EQ(call("plugin:app|identifier").value(), "app.talvora.desktop");
}

TEST_F(BridgeTest, RefusesBeforeAnyServiceRuns) {
  const PageContext foreign{"https://evil.example", "main"};
  // Each row fails for one reason: the page's origin, an operation or URL that is not permitted,
  // the page's window, or the key. The last row sends the right key with one character added,
  // which a comparison of prefixes would accept.
  const std::pair<std::string, PageContext> cases[] = {
      {message("plugin:notification|notify", {{"options", {{"title", "x"}}}}), foreign},
      {message("plugin:opener|open_url", {{"url", "file:///etc/passwd"}}), main_page()},
      {message("plugin:window|set_title", {{"label", "main"}, {"value", "x"}}), main_page()},
      {message("plugin:window|show", {{"label", "main"}}), main_page()},
      {message("google_login", {{"apiBase", "https://api.talvora.app"}}), foreign},
      {message("plugin:process|exit", {{"code", 0}}), {kPrivateOrigin, "other"}},
      // A frame of another origin inside the page posts without the key.
      {json{{"cmd", "plugin:autostart|disable"}, {"args", json::object()}}.dump(), main_page()},
      {json{{"cmd", "plugin:autostart|disable"}, {"key", key + "0"}}.dump(), main_page()},
  };
  // The two autostart rows try to switch this off, so it has to start as true for the check at the
  // end to prove that they had no effect.
  calls.autostart = true;
  for (const auto& [text, page] : cases) {
    Answers answers;
    bridge->handle_message(text, page, answers.reply_to(0));
    // Refused on the spot: nothing was queued for a service.
    EXPECT_TRUE(loop.main_jobs.empty() && loop.worker_jobs.empty()) << text;
    ASSERT_EQ(answers.received.size(), 1u) << text;
    EXPECT_FALSE(answers.received.front().second.ok()) << text;
    EXPECT_NE(answers.received.front().second.error().find("not permitted"), std::string::npos)
        << answers.received.front().second.error();
  }
  EXPECT_TRUE(calls.notifications.empty());
  EXPECT_TRUE(calls.opened.empty());
  EXPECT_TRUE(calls.exits.empty());
  EXPECT_TRUE(calls.logins.empty());
  EXPECT_TRUE(calls.autostart);
  EXPECT_TRUE(window.actions.empty());
}

TEST_F(BridgeTest, PermittedOperationsWithoutAServiceAreRefusedLikeUnpermittedOnes) {
  // The wording for an unpermitted operation serves as the reference. The operations below must
  // give the same text, so the page cannot tell "no service" from "not permitted".
  const std::string unpermitted = call("plugin:window|set_title").error();
  ASSERT_EQ(unpermitted, "operation \"plugin:window|set_title\" is not permitted");
  for (const char* cmd : {"plugin:menu|new", "plugin:path|join", "plugin:tray|set_tooltip", "plugin:updater|check",
                          "plugin:window|theme", "plugin:app|bundle_type"}) {
    Response response = call(cmd);
    ASSERT_FALSE(response.ok()) << cmd;
    EXPECT_EQ(response.error(), "operation \"" + std::string(cmd) + "\" is not permitted");
  }
}

TEST(BridgeBundleType, AnswersTheInstallerKindOfTheBuild) {
  FakeLoop loop;
  FakeWindows windows;
  BridgeSettings settings = test_settings();
  settings.app.bundle_type = "deb";
  // Settings are fixed at construction, so another bundle type needs its own bridge, and with it
  // its own key. No hooks are needed, because the answer comes from the settings.
  Bridge bridge(settings, loop, windows, ServiceHooks{});
  Answers answers;
  bridge.handle_message(
      json{{"cmd", "plugin:app|bundle_type"}, {"args", json::object()}, {"key", key_of(bridge)}}.dump(), main_page(),
      answers.reply_to(0));
  loop.drain();
  ASSERT_EQ(answers.received.size(), 1u);
  EXPECT_EQ(answers.received.front().second.value(), "deb");
}

TEST(BridgeWithoutHooks, RefusesInsteadOfPretending) {
  FakeLoop loop;
  FakeWindows windows;
  // No hook is set here, and calling an empty std::function would throw. The operations must be
  // refused before it comes to that.
  Bridge bridge(test_settings(), loop, windows, ServiceHooks{});
  const std::string key = key_of(bridge);
  for (const char* cmd :
       {"plugin:autostart|enable", "plugin:autostart|is_enabled", "plugin:notification|is_permission_granted",
        "plugin:notification|notify", "plugin:opener|open_url", "plugin:process|restart", "google_login"}) {
    Answers answers;
    // The same arguments go to each operation, although notify would need "options" and
    // google_login "apiBase". The answer is still "not permitted", so a missing service is noticed
    // before missing arguments.
    bridge.handle_message(json{{"cmd", cmd}, {"args", {{"url", "https://x.example"}}}, {"key", key}}.dump(),
                          main_page(), answers.reply_to(0));
    loop.drain();
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received.front().second.error(), "operation \"" + std::string(cmd) + "\" is not permitted");
  }
}

TEST_F(BridgeTest, RunsWindowOperationsOnTheMainThreadAndOthersOnWorkers) {
  Answers answers;
  bridge->handle_message(message("plugin:window|minimize", {{"label", "main"}}), main_page(), answers.reply_to(1));
  bridge->handle_message(message("plugin:autostart|enable", {}), main_page(), answers.reply_to(2));
  // One job in each queue and no answer yet: handling a message just schedules the work.
  EXPECT_EQ(loop.main_jobs.size(), 1u);
  EXPECT_EQ(loop.worker_jobs.size(), 1u);
  EXPECT_TRUE(answers.received.empty());

  // The worker's answer is handed back to the main thread, not given there.
  auto worker_job = std::move(loop.worker_jobs.front());
  // The job is taken off the queue before it runs, so the queue is already consistent if the job
  // adds work of its own.
  loop.worker_jobs.pop_front();
  worker_job();
  EXPECT_TRUE(calls.autostart);
  EXPECT_TRUE(answers.received.empty());
  // The two jobs are the minimize request, still waiting, and the answer that the worker has just
  // posted.
  EXPECT_EQ(loop.main_jobs.size(), 2u);

  loop.drain();
  ASSERT_EQ(answers.received.size(), 2u);
  EXPECT_EQ(window.actions, std::vector<std::string>{"minimize"});
}

TEST_F(BridgeTest, DrivesTheWindowByItsLabel) {
  EXPECT_EQ(call("plugin:window|is_maximized", {{"label", "main"}}).value(), false);
  for (const char* action : {"minimize", "toggle_maximize", "maximize", "unmaximize", "close", "start_dragging"}) {
    Response response = call(std::string("plugin:window|") + action, {{"label", "main"}});
    EXPECT_TRUE(response.ok()) << action;
    // An operation without a result succeeds with null, which the page can tell from an error.
    EXPECT_TRUE(response.value().is_null()) << action;
  }
  EXPECT_EQ(window.actions, (std::vector<std::string>{"minimize", "toggle_maximize", "maximize", "unmaximize", "close",
                                                      "start_dragging"}));

  EXPECT_EQ(call("plugin:window|inner_size", {{"label", "main"}}).value(), (json{{"width", 2800}, {"height", 1760}}));
  // The negative coordinate has to arrive as it is: a window may lie partly beyond the left edge
  // of the screen.
  EXPECT_EQ(call("plugin:window|inner_position", {{"label", "main"}}).value(), (json{{"x", -8}, {"y", 40}}));
  EXPECT_EQ(call("plugin:window|scale_factor", {{"label", "main"}}).value(), 2.0);
  EXPECT_EQ(call("plugin:window|title", {{"label", "main"}}).value(), "Talvora");
  // This error comes from the window itself, and the bridge passes its text on unchanged.
  EXPECT_EQ(call("plugin:window|outer_size", {{"label", "main"}}).error(), "no frame extents yet");
}

TEST_F(BridgeTest, TogglesMaximizeOnDoublePressOnlyForAResizableWindow) {
  EXPECT_TRUE(call("plugin:window|internal_toggle_maximize", {{"label", "main"}}).ok());
  // For a window of fixed size the second request still succeeds but does nothing, which leaves
  // one recorded action after two calls.
  window.resizable = false;
  EXPECT_TRUE(call("plugin:window|internal_toggle_maximize", {{"label", "main"}}).ok());
  EXPECT_EQ(window.actions, std::vector<std::string>{"toggle_maximize"});
}

// One request that must be refused, with the beginning of the expected error.
struct BadArguments {
  const char* cmd;
  json args;
  const char* error;
};

TEST_F(BridgeTest, RefusesMissingOrMistypedArgumentsWithoutReachingTheService) {
  // The rows go through absent, mistyped and out-of-range values. A null label counts as missing,
  // not as a wrong type. The handler must be a whole number that fits in 32 unsigned bits, so -1,
  // 1.5 and "7" fail. The exit code 4294967296.0 is a whole number too, but at 2^32 it is too
  // large for a 32-bit integer. A URL with a line break is refused as a whole, not cut at the
  // break.
  const BadArguments cases[] = {
      {"plugin:window|minimize", json::object(), "missing argument \"label\""},
      {"plugin:window|minimize", {{"label", nullptr}}, "missing argument \"label\""},
      {"plugin:window|minimize", {{"label", 1}}, "argument \"label\" must be a string"},
      {"plugin:window|close", {{"label", "settings"}}, "window \"settings\" not found"},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", {{"kind", "Any"}}}},
       "missing argument \"handler\""},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", {{"kind", "Any"}}}, {"handler", -1}},
       "argument \"handler\" must be an integer from 0 to 4294967295"},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", {{"kind", "Any"}}}, {"handler", 1.5}},
       "argument \"handler\" must be an integer"},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", {{"kind", "Any"}}}, {"handler", "7"}},
       "argument \"handler\" must be an integer"},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", {{"kind", "Window"}}}, {"handler", 7}},
       "argument \"target\" must be"},
      {"plugin:event|listen",
       {{"event", "host://resize"}, {"target", "main"}, {"handler", 7}},
       "argument \"target\" must be"},
      {"plugin:event|listen",
       {{"event", "no spaces"}, {"target", {{"kind", "Any"}}}, {"handler", 7}},
       "argument \"event\" must be a name"},
      {"plugin:event|unlisten", {{"event", "host://resize"}}, "missing argument \"eventId\""},
      {"plugin:event|emit", {{"payload", 1}}, "missing argument \"event\""},
      {"plugin:notification|notify", json::object(), "missing argument \"options\""},
      {"plugin:notification|notify", {{"options", "Oi"}}, "argument \"options\" must be an object"},
      {"plugin:notification|notify", {{"options", {{"body", "b"}}}}, "options: missing argument \"title\""},
      {"plugin:notification|notify",
       {{"options", {{"title", "t"}, {"body", 3}}}},
       "options: argument \"body\" must be a string"},
      {"plugin:opener|open_url",
       {{"url", "https://x.example"}, {"with", "xterm"}},
       "opening with a chosen program is not supported"},
      {"plugin:opener|open_url", {{"url", "https://x.example/\n--new-window"}}, "argument \"url\" must be"},
      {"plugin:resources|close", {{"rid", "1"}}, "argument \"rid\" must be an integer"},
      {"plugin:process|exit", {{"code", "0"}}, "argument \"code\" must be an integer"},
      {"plugin:process|exit", {{"code", 4294967296.0}}, "argument \"code\" must be an integer"},
      {"google_login", json::object(), "missing argument \"apiBase\""},
      {"google_login", {{"apiBase", json::array({"https://x"})}}, "argument \"apiBase\" must be a string"},
  };
  for (const BadArguments& bad : cases) {
    Response response = call(bad.cmd, bad.args);
    ASSERT_FALSE(response.ok()) << bad.cmd << " " << bad.args;
    // Comparing the beginning lets a row leave out the rest of a message: one handler row spells
    // out the range, the others stop at "an integer".
    EXPECT_TRUE(response.error().starts_with(bad.error)) << bad.cmd << ": " << response.error();
  }
  EXPECT_TRUE(window.actions.empty());
  EXPECT_TRUE(calls.notifications.empty());
  EXPECT_TRUE(calls.opened.empty());
  EXPECT_TRUE(calls.exits.empty());
  EXPECT_TRUE(calls.logins.empty());
}

TEST_F(BridgeTest, HandsTheServicesWhatThePageAsked) {
  EXPECT_EQ(call("plugin:notification|is_permission_granted").value(), true);
  EXPECT_EQ(call("plugin:notification|request_permission").value(), "granted");
  EXPECT_TRUE(
      call("plugin:notification|notify", {{"options", {{"title", "Nova tarefa"}, {"body", "Cliente X"}}}}).ok());
  EXPECT_TRUE(call("plugin:notification|notify", {{"options", {{"title", "Só título"}}}}).ok());
  // A notification without a body reaches the hook with an empty string in its place.
  EXPECT_EQ(calls.notifications,
            (std::vector<std::pair<std::string, std::string>>{{"Nova tarefa", "Cliente X"}, {"Só título", ""}}));

  EXPECT_TRUE(call("plugin:opener|open_url", {{"url", "https://talvora.app/ajuda"}}).ok());
  EXPECT_EQ(calls.opened, std::vector<std::string>{"https://talvora.app/ajuda"});

  EXPECT_EQ(call("plugin:autostart|is_enabled").value(), false);
  EXPECT_TRUE(call("plugin:autostart|enable").ok());
  EXPECT_EQ(call("plugin:autostart|is_enabled").value(), true);
  EXPECT_TRUE(call("plugin:autostart|disable").ok());
  EXPECT_EQ(call("plugin:autostart|is_enabled").value(), false);

  EXPECT_TRUE(call("plugin:process|exit", {{"code", 3}}).ok());
  EXPECT_TRUE(call("plugin:process|exit").ok());
  // The second exit request has no code, and the hook receives 0 for it.
  EXPECT_EQ(calls.exits, (std::vector<int>{3, 0}));
  EXPECT_TRUE(call("plugin:process|restart").ok());
  EXPECT_EQ(calls.restarts, 1);

  EXPECT_EQ(call("google_login", {{"apiBase", "https://api.talvora.app/"}}).value(), "token-for-test");
  // The address arrives exactly as the page sent it, trailing "/" included.
  EXPECT_EQ(calls.logins, std::vector<std::string>{"https://api.talvora.app/"});
}

TEST_F(BridgeTest, PassesAServiceErrorToThePage) {
  // Needed just to build a full set of hooks. It is declared before the bridge because those hooks
  // refer to it.
  HookCalls unused;
  ServiceHooks hooks = recording_hooks(unused);
  hooks.autostart.enable = [] { return Status(make_error("cannot write ~/.config/autostart")); };
  FakeLoop other_loop;
  // The fixture's bridge already has its hooks, so the failing one needs a bridge of its own, with
  // a separate loop that is drained below.
  Bridge failing(test_settings(), other_loop, windows, hooks);
  Answers answers;
  // The message has no "args" at all, which is accepted for an operation that needs none.
  failing.handle_message(json{{"cmd", "plugin:autostart|enable"}, {"key", key_of(failing)}}.dump(), main_page(),
                         answers.reply_to(0));
  other_loop.drain();
  ASSERT_EQ(answers.received.size(), 1u);
  EXPECT_EQ(answers.received.front().second.error(), "cannot write ~/.config/autostart");
  // The hook's text is passed on word for word, wrapped in an object whose "error" key marks the
  // failure.
  EXPECT_EQ(answers.received.front().second.page_json(), R"({"error":"cannot write ~/.config/autostart"})");
}

TEST_F(BridgeTest, TurnsAThrowingCommandIntoAnError) {
  // The updater check is refused in the fixture until a command is registered for it, as an
  // earlier test shows. From here on, the request reaches this function.
  bridge->register_command("plugin:updater|check", Runs::OnWorker,
                           [](const Call&) -> Result<json> { throw std::runtime_error("boom"); });
  Response response = call("plugin:updater|check");
  ASSERT_FALSE(response.ok());
  // The exception is caught and its text becomes the answer. If it escaped the job, the page would
  // wait for a reply that does not come.
  EXPECT_EQ(response.error(), "internal error: boom");
}

TEST_F(BridgeTest, AnswersMalformedMessagesOnce) {
  // The rows range from text that is not JSON, through JSON that is not an object, to objects with
  // a field of the wrong type. None carries the key either, so the test asks for one failed answer
  // and leaves the wording open.
  for (const char* text : {"", "{", "[1,2]", R"({"cmd":5})", R"({"cmd":"plugin:app|version","args":7})"}) {
    Response response = answer_to(text);
    EXPECT_FALSE(response.ok()) << text;
  }
}

TEST_F(BridgeTest, DeliversEventsToTheirListeners) {
  const json any = {{"kind", "Any"}};
  const json main_window = {{"kind", "Window"}, {"label", "main"}};
  const json other_window = {{"kind", "Window"}, {"label", "other"}};
  const auto resize =
      call("plugin:event|listen", {{"event", "host://resize"}, {"target", main_window}, {"handler", 11}});
  const auto resize_other =
      call("plugin:event|listen", {{"event", "host://resize"}, {"target", other_window}, {"handler", 12}});
  const auto custom = call("plugin:event|listen", {{"event", "kestrel:sync"}, {"target", any}, {"handler", 13}});
  ASSERT_TRUE(resize.ok() && resize_other.ok() && custom.ok());
  // Listener ids must differ, since unlisten uses the id to pick the one to remove.
  EXPECT_NE(resize.value(), custom.value());

  bridge->emit_resize("main", PhysicalSize{1920, 1080});
  // Two listeners wait for this event, but callback 12 is bound to the window "other", so a resize
  // of "main" produces one script, for callback 11.
  ASSERT_EQ(loop.evaluations.size(), 1u);
  EXPECT_EQ(loop.evaluations[0].window, "main");
  Delivery delivery = parse_delivery(loop.evaluations[0].script);
  EXPECT_EQ(delivery.callback, 11u);
  // The payload carries the id that listen returned, so the page can tell which registration the
  // event belongs to.
  EXPECT_EQ(
      delivery.payload,
      (json{{"event", "host://resize"}, {"id", resize.value()}, {"payload", {{"width", 1920}, {"height", 1080}}}}));

  // A page's own emit reaches listeners of that event whatever their target.
  loop.evaluations.clear();
  EXPECT_TRUE(call("plugin:event|emit", {{"event", "kestrel:sync"}, {"payload", {{"n", 1}}}}).ok());
  // An event without listeners is no error; it succeeds and adds no script.
  EXPECT_TRUE(call("plugin:event|emit", {{"event", "nobody-listens"}}).ok());
  ASSERT_EQ(loop.evaluations.size(), 1u);
  EXPECT_EQ(parse_delivery(loop.evaluations[0].script).callback, 13u);

  // emit_to reaches listeners for that window and for any target.
  loop.evaluations.clear();
  EXPECT_TRUE(call("plugin:event|emit_to", {{"event", "host://resize"}, {"target", other_window}}).ok());
  ASSERT_EQ(loop.evaluations.size(), 1u);
  // The listener for "main" is skipped although it waits for the same event, because its target is
  // another window.
  EXPECT_EQ(parse_delivery(loop.evaluations[0].script).callback, 12u);

  // After unlisten the listener hears nothing more.
  loop.evaluations.clear();
  EXPECT_TRUE(call("plugin:event|unlisten", {{"event", "host://resize"}, {"eventId", resize.value()}}).ok());
  bridge->emit_resize("main", PhysicalSize{800, 600});
  // Callback 12 is still registered at this point, but a resize of "main" does not concern it, so
  // there is no script at all.
  EXPECT_TRUE(loop.evaluations.empty());
}

TEST_F(BridgeTest, ForgetsTheListenersOfAPageThatWentAway) {
  ASSERT_TRUE(call("plugin:event|listen",
                   {{"event", "host://resize"}, {"target", {{"kind", "Window"}, {"label", "main"}}}, {"handler", 5}})
                  .ok());
  // Callback numbers belong to the page that registered them. If the listener stayed, the next
  // page in this window would be called with a number it did not hand out.
  bridge->page_unloaded("main");
  bridge->emit_resize("main", PhysicalSize{800, 600});
  EXPECT_TRUE(loop.evaluations.empty());
}

TEST_F(BridgeTest, EncodesEventPayloadsAsInertJson) {
  ASSERT_TRUE(call("plugin:event|listen", {{"event", "x"}, {"target", {{"kind", "Any"}}}, {"handler", 9}}).ok());
  // Unescaped, the quote and bracket would end the call early and run what follows. The string
  // also holds a Unicode line separator, a closing script tag and a byte that is not valid UTF-8.
  const std::string hostile = "\");alert(1);(\"\u2028</script>\xff";
  bridge->emit("x", hostile);
  ASSERT_EQ(loop.evaluations.size(), 1u);
  const std::string& script = loop.evaluations[0].script;
  // The loop variable is unsigned because a plain char may be signed; a byte such as 0xFF would
  // then be negative and pass the comparison.
  for (unsigned char c : script) EXPECT_LT(c, 0x80) << "scripts stay ASCII";
  // Parsing the script gives the text back unchanged except for the invalid byte, which has become
  // U+FFFD, the three bytes EF BF BD.
  EXPECT_EQ(parse_delivery(script).payload["payload"], "\");alert(1);(\"\u2028</script>\xef\xbf\xbd");
}

TEST_F(BridgeTest, RemembersAndAnnouncesDeepLinksFromLaunches) {
  // Before a launch brings a link the answer is null, not an empty list.
  EXPECT_TRUE(call("plugin:deep-link|get_current").value().is_null());
  ASSERT_TRUE(
      call("plugin:event|listen", {{"event", "deep-link://new-url"}, {"target", {{"kind", "Any"}}}, {"handler", 3}})
          .ok());

  // The arguments are filtered by scheme, regardless of case: the option and the https address are
  // dropped, and the two links keep their order and spelling.
  bridge->handle_launch_arguments({"--hidden", "talvora://task/42", "https://talvora.app", "TALVORA:board"});
  const json first = json::array({"talvora://task/42", "TALVORA:board"});
  EXPECT_EQ(call("plugin:deep-link|get_current").value(), first);
  // Both links arrive in a single event with a list, not as one event per link.
  ASSERT_EQ(loop.evaluations.size(), 1u);
  EXPECT_EQ(parse_delivery(loop.evaluations[0].script).payload["payload"], first);

  // A second launch without a deep link leaves the current one alone.
  bridge->handle_launch_arguments({"/usr/bin/talvora"});
  EXPECT_EQ(call("plugin:deep-link|get_current").value(), first);
  EXPECT_EQ(loop.evaluations.size(), 1u);

  bridge->handle_launch_arguments({"talvora://docs/7", "talvorax:nope", "talvora"});
  // New links replace the earlier ones. "talvorax:nope" begins with the same letters but has
  // another scheme, and "talvora" lacks the colon, so neither counts.
  EXPECT_EQ(call("plugin:deep-link|get_current").value(), json::array({"talvora://docs/7"}));
}

TEST_F(BridgeTest, ClosesResourcesByRid) {
  // The destructor sets the flag, which lets the test see the moment the object is released.
  struct Update : Resource {
    explicit Update(bool& released) : released(released) {}
    ~Update() override { released = true; }
    bool& released;
  };
  bool released = false;
  // The test keeps no pointer of its own, so the table holds the last reference and closing the id
  // destroys the object.
  const std::uint64_t rid = bridge->resources().add(std::make_shared<Update>(released));
  EXPECT_NE(bridge->resources().get<Update>(rid), nullptr);

  EXPECT_TRUE(call("plugin:resources|close", {{"rid", rid}}).ok());
  EXPECT_TRUE(released);
  EXPECT_EQ(bridge->resources().get<Update>(rid), nullptr);
  // An id is good for one close; the second attempt is refused with the id in the message.
  EXPECT_EQ(call("plugin:resources|close", {{"rid", rid}}).error(),
            "resource id " + std::to_string(rid) + " is invalid");

  // A service with its own numbering closes its resources through the table.
  std::vector<std::uint64_t> closed_elsewhere;
  // The function reports whether the id was its own. It is asked about both numbers below but
  // accepts just 900, so closing 901 fails.
  bridge->resources().add_owner([&](std::uint64_t id) {
    closed_elsewhere.push_back(id);
    return id == 900;
  });
  EXPECT_TRUE(call("plugin:resources|close", {{"rid", 900}}).ok());
  EXPECT_FALSE(call("plugin:resources|close", {{"rid", 901}}).ok());
  EXPECT_EQ(closed_elsewhere, (std::vector<std::uint64_t>{900, 901}));
}

TEST_F(BridgeTest, SendsChannelMessagesInOrderAndEndsOnce) {
  bridge->register_command("plugin:updater|download_and_install", Runs::OnWorker, [](const Call& call) -> Result<json> {
    auto channel = call.channel("onEvent");
    // A bad channel argument ends the command here, and its error becomes the answer that the last
    // loop checks.
    if (!channel) return Error{channel.error()};
    channel.value().send({{"event", "Started"}, {"data", {{"contentLength", 10}}}});
    channel.value().send({{"event", "Progress"}, {"data", {{"chunkLength", 10}}}});
    channel.value().send({{"event", "Finished"}});
    return json(nullptr);
  });
  ASSERT_TRUE(call("plugin:updater|download_and_install", {{"onEvent", "__CHANNEL__:77"}, {"rid", 1}}).ok());
  // Three messages were sent; the fourth script is the end mark, added when the channel goes out
  // of scope.
  ASSERT_EQ(loop.evaluations.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    Delivery delivery = parse_delivery(loop.evaluations[i].script);
    EXPECT_EQ(delivery.callback, 77u);
    // The index starts at 0 and rises by one per script, so the page can put messages back in
    // order or notice a gap.
    EXPECT_EQ(delivery.payload["index"], i);
  }
  EXPECT_EQ(parse_delivery(loop.evaluations[0].script).payload["message"]["event"], "Started");
  // The channel went out of scope without end(): the page still hears it.
  EXPECT_EQ(parse_delivery(loop.evaluations[3].script).payload, (json{{"index", 3}, {"end", true}}));

  // A channel is a string made of the prefix and a number. The rows lack the prefix, the digits or
  // a valid digit, pass a bare number, or use a negative one.
  for (const json& bad : {json("77"), json("__CHANNEL__:"), json("__CHANNEL__:x1"), json(77), json("__CHANNEL__:-1")}) {
    Response response = call("plugin:updater|download_and_install", {{"onEvent", bad}, {"rid", 1}});
    EXPECT_EQ(response.error(), "argument \"onEvent\" must be a channel") << bad;
  }
}

TEST(Channel, SendsNothingAfterItsEnd) {
  FakeLoop loop;
  Channel channel(loop, "main", 4);
  channel.send("a");
  channel.end();
  channel.send("b");
  channel.end();
  // Two scripts remain of four calls: "a" with index 0 and the end mark with index 1. The later
  // send and the second end leave no trace.
  ASSERT_EQ(loop.evaluations.size(), 2u);
  EXPECT_NE(loop.evaluations[1].script.find(R"({"index":1,"end":true})"), std::string::npos);
}

TEST(Response, WrapsValuesSoThePageCanTellNullFromFailure) {
  // The key carries the outcome: {"ok":null} is a success without a result, whereas a bare null
  // would say nothing about it.
  EXPECT_EQ(Response::success(nullptr).page_json(), R"({"ok":null})");
  EXPECT_EQ(Response::success(json{{"width", 1}}).page_json(), R"({"ok":{"width":1}})");
  EXPECT_EQ(Response::failure("não").page_json(), R"({"error":"n\u00e3o"})");
}

}  // namespace
}  // namespace talvora::bridge::testing
