// The script's background and clock actions: how they are read (and refused), and the
// clock the game then sees, moving on with game time only.
#include "app/automation/automation_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "app/automation/automation_script.h"
#include "platform/recording/settable_clock.h"

namespace {

using app::AutomationScript;
using app::ScriptAction;
using platform::LocalDateTime;

TEST(AutomationClockActions, BackgroundAndClockAreReadFromTheScript) {
  const AutomationScript s = AutomationScript::Parse(
      R"({"t":1,"background":true}
{"t":2,"background":false}
{"t":0,"clock":"2024-12-31T23:59:59"})",
      "s.jsonl");
  // The actions come back ordered by time, not by line: the clock action is written last but is
  // due at 0, so it is first.
  ASSERT_EQ(s.actions().size(), 3u);
  EXPECT_EQ(s.actions()[0].kind, ScriptAction::Kind::Clock);
  EXPECT_EQ(s.actions()[0].clock, (LocalDateTime{2024, 12, 31, 23, 59, 59}));
  EXPECT_EQ(s.actions()[1].kind, ScriptAction::Kind::Background);
  EXPECT_TRUE(s.actions()[1].background);
  EXPECT_FALSE(s.actions()[2].background);
}

TEST(AutomationClockActions, AMalformedActionNamesItsLine) {
  // In order: two values that are not booleans, a space instead of the T, a month and day of one
  // digit, 30 February, hour 24, a number instead of text, and two actions on one line.
  const char* const bad[] = {
      R"({"t":0,"background":1})",
      R"({"t":0,"background":"yes"})",
      R"({"t":0,"clock":"2024-06-01 12:00:00"})",
      R"({"t":0,"clock":"2024-6-1T12:00:00"})",
      R"({"t":0,"clock":"2024-02-30T12:00:00"})",
      R"({"t":0,"clock":"2024-06-01T24:00:00"})",
      R"({"t":0,"clock":20240601})",
      R"({"t":0,"clock":"2024-06-01T12:00:00","background":true})",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    try {
      AutomationScript::Parse(std::string("\n") + line, "s.jsonl");
      ADD_FAILURE() << "accepted";
    } catch (const app::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("s.jsonl line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(AutomationClock, ShowsTheDeviceUntilSetThenMovesWithGameTime) {
  platform::SettableClock device({2030, 1, 1, 0, 0, 0});
  double game = 5.0;
  // The function holds game by reference, so each increase below is game time passing for the
  // clock.
  app::AutomationClock clock(device, [&] { return game; });
  EXPECT_EQ(clock.Now(), device.Now());

  clock.Set({2024, 6, 1, 12, 0, 0});
  device.Advance(3600);  // the device's own time no longer matters
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 6, 1, 12, 0, 0}));
  game += 1.0;
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 6, 1, 12, 0, 1})) << "a second of game time";
  game += 90.5;
  // 91.5 seconds of game time have passed since Set. 12:00:00 plus 91.5 s is 12:01:31.5, and the
  // half second is dropped.
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 6, 1, 12, 1, 31}));
  EXPECT_EQ(clock.UnixSeconds(), clock.ToUnixSeconds(clock.Now()));
}

}  // namespace
