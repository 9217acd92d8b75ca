#include "app/headless_host.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace app {
namespace {

// Host time is what scripts and traces are timed by: frame n runs at exactly n/60 s, an
// hour in as on the first frame (a sum of float frame times drifts by then).
TEST(HeadlessHostTest, FrameNRunsAtNOverSixtySecondsForAnHour) {
  test_support::TestWorld world;
  HeadlessHost host(world.engine());
  long long seen = 0, wrong = 0;
  double firstWrong = -1.0;
  host.beforeFrame = [&](double hostTime) {
    if (hostTime != double(seen) / 60.0 && wrong++ == 0) firstWrong = hostTime;
    ++seen;
  };
  host.Run(3600.0);
  EXPECT_EQ(host.framesRun(), 216000);
  EXPECT_EQ(seen, 216000);
  EXPECT_EQ(wrong, 0) << "first wrong host time: " << firstWrong;
}

}  // namespace
}  // namespace app
