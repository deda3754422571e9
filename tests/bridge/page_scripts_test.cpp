/*
 * Compares strings only: which script comes at which position and with which settings, which
 * address pattern limits the scripts to a page, and the exact text of a callback call. No
 * JavaScript runs here, so a syntax error inside a script would pass.
 */
#include "bridge/scripts/page_scripts.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/page_callback.h"

namespace talvora::bridge {
namespace {

TEST(PageScripts, ComeInOrderWithTheBridgeCalledWithItsSettings) {
  const auto scripts = page_scripts("main", "0123abcd");
  ASSERT_EQ(scripts.size(), 4u);
  EXPECT_NE(scripts[0].find("__HOST_INTERNALS__"), std::string::npos);
  EXPECT_TRUE(scripts[0].ends_with(R"(({"handler":"talvora","key":"0123abcd","label":"main"});)"
                                   "\n"))
      << scripts[0].substr(scripts[0].size() - 80);
  EXPECT_NE(scripts[1].find("data-host-drag-region"), std::string::npos);
  EXPECT_NE(scripts[2].find("plugin:opener|open_url"), std::string::npos);
  EXPECT_NE(scripts[3].find("plugin:notification|notify"), std::string::npos);
}

TEST(PageScripts, AreLimitedToTheProgramsOwnPages) {
  EXPECT_EQ(script_allow_list("talvora-ui://host.localhost"), "talvora-ui://host.localhost/*");
  EXPECT_EQ(script_allow_list("http://localhost:1420/"), "http://localhost/*");
  EXPECT_EQ(script_allow_list("http://[::1]:1420"), "http://[::1]/*");
}

TEST(CallbackScript, CallsTheHiddenRunnerWithAJsonLiteral) {
  EXPECT_EQ(callback_script(42, {{"index", 0}, {"message", "a\"b"}}),
            R"(window.__HOST_INTERNALS__&&window.__HOST_INTERNALS__.runCallback(42,{"index":0,"message":"a\"b"});)");
}

}  // namespace
}  // namespace talvora::bridge
