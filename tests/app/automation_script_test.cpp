// The automation script reader: accepted actions, their order, and errors naming the line.
#include <gtest/gtest.h>

#include "app/automation/automation_script.h"

using app::AutomationScript;
using app::ScriptAction;
using app::ScriptError;

TEST(AutomationScriptTest, ReadsEveryActionKindAndKeepsFileOrderAtEqualTimes) {
  const auto s = AutomationScript::Parse(
      "{\"t\":1,\"snapshot\":\"late\"}\n"
      "\n"
      "{\"t\":0.5,\"pointer\":\"down\",\"world\":[1.5,-2]}\n"
      "{\"t\":0.5,\"pointer\":\"up\",\"screen\":[10,20]}\n"
      "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}\n"
      "{\"t\":0,\"setting\":\"ORVELLA_SAVED_USERNAME\",\"string\":\"Ann\"}\n",
      "s.jsonl");
  const auto& a = s.actions();
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].kind, ScriptAction::Kind::SettingInt);
  EXPECT_EQ(a[0].intValue, 1);
  EXPECT_EQ(a[1].kind, ScriptAction::Kind::SettingString);
  EXPECT_EQ(a[1].stringValue, "Ann");
  EXPECT_EQ(a[2].phase, ScriptAction::PointerPhase::Down);
  EXPECT_EQ(a[2].space, ScriptAction::Space::World);
  // A world point is written as [x, z], yet its second number is stored in y, the same member a
  // screen point uses.
  EXPECT_FLOAT_EQ(a[2].y, -2.f);
  EXPECT_EQ(a[3].phase, ScriptAction::PointerPhase::Up);
  EXPECT_EQ(a[3].space, ScriptAction::Space::Screen);
  EXPECT_EQ(a[4].key, "late");
  // The line number is the place in the file and survives the sort, so the action that ends up
  // last still says 1.
  EXPECT_EQ(a[4].line, 1);
}

TEST(AutomationScriptTest, HandsOutActionsWhenTheirTimeComes) {
  auto s = AutomationScript::Parse(
      "{\"t\":0.5,\"snapshot\":\"a\"}\n{\"t\":0.5,\"snapshot\":\"b\"}\n", "s");
  ScriptAction out;
  // 29/60 is about 0.483, just before the actions at 0.5. 30/60 is exactly 0.5, and an action is
  // due as soon as the time equals its own.
  EXPECT_FALSE(s.NextDue(29.0 / 60.0, out));
  ASSERT_TRUE(s.NextDue(30.0 / 60.0, out));
  EXPECT_EQ(out.key, "a");
  // Each call hands out one action, so a caller has to ask again at the same time until it gets
  // false.
  ASSERT_TRUE(s.NextDue(30.0 / 60.0, out));
  EXPECT_EQ(out.key, "b");
  // True right after the last action is handed out; no further call that returns false is needed.
  EXPECT_TRUE(s.Finished());
}

// A swipe becomes the pointer of a finger: down at its start, a move every 1/60 s along
// the line (the last on the end point), up at its end; a text to type keeps its field.
TEST(AutomationScriptTest, ASwipeIsHandedOutAsItsPointerStepsAndTypeKeepsItsField) {
  const auto s = AutomationScript::Parse(
      "{\"t\":1,\"swipe\":{\"from\":[400,480],\"to\":[100,480],\"seconds\":0.05}}\n"
      "{\"t\":2,\"type\":\"Ann\",\"into\":\"usernameInputField\"}\n",
      "s.jsonl");
  const auto& a = s.actions();
  // 0.05 s holds three steps of 1/60 s, so the 300 units from 400 to 100 are covered in moves to
  // 300, 200 and 100. With the down, the up and the typed text that makes six actions.
  ASSERT_EQ(a.size(), 6u);
  using Phase = ScriptAction::PointerPhase;
  const Phase phases[] = {Phase::Down, Phase::Move, Phase::Move, Phase::Move, Phase::Up};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(a[size_t(i)].kind, ScriptAction::Kind::Pointer);
    EXPECT_EQ(a[size_t(i)].space, ScriptAction::Space::Screen);
    EXPECT_EQ(a[size_t(i)].phase, phases[i]) << i;
  }
  EXPECT_DOUBLE_EQ(a[0].t, 1.0);
  EXPECT_FLOAT_EQ(a[0].x, 400.f);
  EXPECT_FLOAT_EQ(a[1].x, 300.f);
  EXPECT_FLOAT_EQ(a[3].x, 100.f);
  EXPECT_DOUBLE_EQ(a[4].t, 1.05);
  EXPECT_FLOAT_EQ(a[4].x, 100.f);
  EXPECT_EQ(a[5].kind, ScriptAction::Kind::Type);
  // The text goes to stringValue and the name of the field to key.
  EXPECT_EQ(a[5].stringValue, "Ann");
  EXPECT_EQ(a[5].key, "usernameInputField");
}

// Each expected text is a part of the message, so the wording around it may change. The file name
// is checked for every case as well.
TEST(AutomationScriptTest, MalformedLinesNameTheLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // 1e400 is well-formed JSON but beyond the range of a double, so it needs its own message. The
  // limit on a swipe's seconds bounds the number of actions: 60 s makes 3600 moves, while 1e9 s
  // would make 60 billion.
  const Case cases[] = {
      {"{\"t\":0,\"snapshot\":\"x\"}\nnot json\n", "line 2: not valid JSON"},
      {"{\"snapshot\":\"x\"}", "line 1: missing \"t\""},
      {"{\"t\":-1,\"snapshot\":\"x\"}", "must not be negative"},
      {"{\"t\":0,\"pointer\":\"tap\",\"world\":[0,0]}", "must be \"down\""},
      {"{\"t\":0,\"pointer\":\"down\"}", "needs one of \"world\" or \"screen\""},
      {"{\"t\":0,\"pointer\":\"down\",\"world\":[0]}", "must be [x, z]"},
      {"{\"t\":0,\"setting\":\"K\",\"int\":1.5}", "32-bit integer"},
      // Above 2^63 the parser keeps an unsigned number: it must not wrap to -1.
      {"{\"t\":0,\"setting\":\"K\",\"int\":18446744073709551615}", "32-bit integer"},
      {"{\"t\":0,\"snapshot\":\"x\"}\n{\"t\":1e400,\"snapshot\":\"x\"}", "line 2: a number"},
      {"{\"t\":0,\"setting\":\"K\"}", "needs one of \"int\" or \"string\""},
      {"{\"t\":0,\"snapshot\":\"x\",\"setting\":\"K\",\"int\":1}", "exactly one of"},
      {"[1,2]", "must be a JSON object"},
      {"{\"t\":0,\"type\":\"Ann\"}", "needs \"into\""},
      {"{\"t\":0,\"swipe\":{\"from\":[0,0],\"seconds\":1}}", "needs \"to\""},
      {"{\"t\":0,\"swipe\":{\"from\":[0,0],\"to\":[1,1],\"seconds\":-1}}", "between 0 and 60"},
      {"{\"t\":0,\"swipe\":{\"from\":[0,0],\"to\":[1,1],\"seconds\":1e9}}", "between 0 and 60"},
      {"{\"t\":0,\"screenshot\":\"\"}", "\"screenshot\" must be a file name"},
      {"{\"t\":0,\"screenshot\":3}", "\"screenshot\" must be a file name"},
  };
  for (const Case& c : cases) {
    // Only ScriptError is caught here; an exception of another type leaves the loop and fails the
    // test.
    try {
      AutomationScript::Parse(c.text, "bad.jsonl");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.jsonl"), std::string::npos);
    }
  }
}

// The folder stays part of the name: the path is kept in key exactly as the script gives it.
TEST(AutomationScriptTest, AScreenshotNamesItsFile) {
  const auto s =
      AutomationScript::Parse("{\"t\":4,\"screenshot\":\"shots/home.png\"}\n", "s.jsonl");
  ASSERT_EQ(s.actions().size(), 1u);
  EXPECT_EQ(s.actions()[0].kind, ScriptAction::Kind::Screenshot);
  EXPECT_EQ(s.actions()[0].key, "shots/home.png");
  EXPECT_DOUBLE_EQ(s.actions()[0].t, 4.0);
}

// The three answers share one time and must keep their file order. The refused lines are an
// unknown word, a value that is not a string, and an ad answer combined with a second action.
TEST(AutomationScriptTest, AnAdAnswerIsOneOfThreeWords) {
  const auto s = AutomationScript::Parse(
      "{\"t\":2,\"ad\":\"skipped\"}\n{\"t\":2,\"ad\":\"failed\"}\n{\"t\":2,\"ad\":\"completed\"}\n",
      "s.jsonl");
  ASSERT_EQ(s.actions().size(), 3u);
  EXPECT_EQ(s.actions()[0].kind, ScriptAction::Kind::Ad);
  EXPECT_EQ(s.actions()[0].key, "skipped");
  EXPECT_EQ(s.actions()[2].key, "completed");
  for (const char* bad : {"{\"t\":0,\"ad\":\"watched\"}", "{\"t\":0,\"ad\":1}",
                          "{\"t\":0,\"ad\":\"failed\",\"snapshot\":\"x\"}"}) {
    EXPECT_THROW(AutomationScript::Parse(bad, "bad.jsonl"), ScriptError) << bad;
  }
}
