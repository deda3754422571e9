/*
 * Checks that a GPU is recognised by a render node entry in the device folder, using temporary
 * folders filled with ordinary files. A display card entry alone does not count, and a missing
 * folder gives false instead of an error.
 */
#include "platform/render_node.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace talvora::platform {
namespace {

namespace fs = std::filesystem;

TEST(RenderNode, OnlyARenderNodeCountsAsAGpu) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    bool expected;
  };
  const Case cases[] = {
      {"no devices", {}, false},
      {"display card without a render node", {"card0", "by-path"}, false},
      {"render node", {"card0", "renderD128"}, true},
      {"render node alone", {"renderD129"}, true},
  };
  for (const Case& c : cases) {
    // mkdtemp writes the final name into this array, so it must be writable and fresh for each
    // case.
    char pattern[] = "/tmp/trn-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    for (const std::string& entry : c.entries) std::ofstream(dir / entry).put('\n');
    EXPECT_EQ(has_render_node(dir), c.expected) << c.name;
    fs::remove_all(dir);
  }
}

TEST(RenderNode, MissingDeviceFolderMeansNoGpu) { EXPECT_FALSE(has_render_node("/nonexistent/dri")); }

}  // namespace
}  // namespace talvora::platform
