/*
 * Checks that a log call gives one line tagged with its level on standard error, and that a
 * capture takes the lines instead while it is in scope.
 */
#include "platform/log.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LogTest, WritesOneTaggedLineToStandardError) {
  testing::internal::CaptureStderr();
  LogWarning("settings file moved\nto a new name");
  LogDebug("alice bob");
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output,
            "orvella: warning: settings file moved to a new name\norvella: debug: alice bob\n");
}

TEST(LogTest, ASinkReceivesTheLinesUntilItIsRemoved) {
  {
    platform_test::LogCapture capture;
    LogError("no\r\nspace");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    // The carriage return and the newline each become a space, so two spaces remain.
    EXPECT_EQ(capture.lines()[0].message, "no  space");
  }
  testing::internal::CaptureStderr();
  LogInfo("back");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "orvella: info: back\n");
}

}  // namespace
}  // namespace platform
