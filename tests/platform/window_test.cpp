#include <gtest/gtest.h>

#include <chrono>

#include "platform/crash_guard.h"
#include "platform/window_edges.h"

namespace talvora::platform {
namespace {

TEST(WindowEdges, TheBorderResizesAndCornersAreEasyToHit) {
  constexpr int W = 1400, H = 880;
  struct Case {
    double x, y;
    std::optional<WindowEdge> edge;
  } cases[] = {
      {700, 440, std::nullopt},
      {W - 1, 440, WindowEdge::East},
      {W - 5, 440, WindowEdge::East},
      {W - 6, 440, std::nullopt},
      {0, 440, WindowEdge::West},
      {700, 0, WindowEdge::North},
      {700, H - 1, WindowEdge::South},
      {0, 0, WindowEdge::NorthWest},
      // Along a side, near its end, the corner takes it.
      {W - 1, 10, WindowEdge::NorthEast},
      {10, H - 1, WindowEdge::SouthWest},
      {W - 10, H - 2, WindowEdge::SouthEast},
      // Outside the window (a grab's late motion) is nothing.
      {-1, 440, std::nullopt},
      {W, 440, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(window_edge_at(c.x, c.y, W, H, true), c.edge) << c.x << "," << c.y;
}

TEST(WindowEdges, AMaximizedOrFixedWindowHasNoBorder) {
  EXPECT_EQ(window_edge_at(1399, 440, 1400, 880, false), std::nullopt);
  EXPECT_EQ(window_edge_at(0, 0, 0, 0, true), std::nullopt);
}

TEST(CrashGuard, ReloadsOnceThenShowsTheMessageInsteadOfLooping) {
  using namespace std::chrono_literals;
  CrashGuard guard(60s);
  const auto t0 = CrashGuard::Clock::time_point{} + 1h;
  EXPECT_EQ(guard.on_crash(t0), CrashResponse::Reload);
  EXPECT_EQ(guard.on_crash(t0 + 59s), CrashResponse::ShowMessage);
  // A crash long after the last one is a new incident.
  EXPECT_EQ(guard.on_crash(t0 + 59s + 61s), CrashResponse::Reload);
  EXPECT_EQ(guard.on_crash(t0 + 59s + 62s), CrashResponse::ShowMessage);
}

}  // namespace
}  // namespace talvora::platform
