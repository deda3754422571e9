/*
 * Runs real threads through Workers to check its shutdown: stop signals the jobs' token, waits up
 * to the given bound and reports whether they all ended. After stop, start refuses new jobs. The
 * upper time limits are well below the jobs' own waits, so a stop that failed to signal would
 * show.
 */
#include "bridge/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace talvora::bridge {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Workers, StopTellsLongWaitsToEndAndWaitsForThem) {
  Workers workers;
  std::atomic<int> finished = 0;
  for (int i = 0; i < 3; ++i) {
    // The token is copied into the job, while finished is shared by reference.
    ASSERT_TRUE(workers.start([&, token = workers.stop_token()] {
      // A sign-in wait or a download: minutes, unless told to stop.
      const auto until = Clock::now() + 60s;
      while (!token.stop_requested() && Clock::now() < until) std::this_thread::sleep_for(5ms);
      ++finished;
    }));
  }
  EXPECT_EQ(workers.running(), 3u);
  const auto start = Clock::now();
  EXPECT_TRUE(workers.stop(2s));
  EXPECT_LT(Clock::now() - start, 1s);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(workers.running(), 0u);
  // Quitting: nothing new starts.
  EXPECT_FALSE(workers.start([&] { ++finished; }));
  EXPECT_EQ(finished, 3);
}

TEST(Workers, AJobThatIgnoresStopMakesStopSaySoWithinTheBound) {
  // Declared before workers and so destroyed after it: the job still reads the flag while the
  // destructor joins.
  std::atomic<bool> release = false;
  Workers workers;
  ASSERT_TRUE(workers.start([&] {
    while (!release) std::this_thread::sleep_for(5ms);
  }));
  const auto start = Clock::now();
  EXPECT_FALSE(workers.stop(100ms));
  EXPECT_LT(Clock::now() - start, 1s);
  release = true;  // the destructor then joins it
}

TEST(Workers, FinishedThreadsAreJoinedAsNewJobsStart) {
  Workers workers;
  std::atomic<int> done = 0;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(workers.start([&] { ++done; }));
  EXPECT_TRUE(workers.stop(5s));
  EXPECT_EQ(done, 200);
}

}  // namespace
}  // namespace talvora::bridge
