// The driver around real frames of the in-game scene: when script actions reach the game,
// where a world point lands, what a snapshot line carries, and the errors that end a run.
#include "app/automation/automation_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/audio_recorder.h"
#include "app/automation/trace_writer.h"
#include "app/command_line.h"
#include "automation_fixture.h"
#include "engine/input.h"
#include "engine/physics/plane.h"
#include "engine/scene_manager.h"
#include "game/scenes/ingame_scene.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace automation_test {
namespace {

using nlohmann::json;

// Every line has to be a complete JSON document: parse throws on a blank or half-written one,
// which fails the calling test.
std::vector<json> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

class AutomationDriverTest : public AutomationFixture {
 protected:
  // Runs the driver around `seconds` of frames from the app's start, as a host does, with
  // the game's audio going through the driver's recorder.
  void RunDriven(app::AutomationDriver& driver, double seconds) {
    World().ReplaceServices([&](platform::Services& s) { s.audio = &driver.Audio(); });
    // Rounds to whole frames, so a product just under a whole number does not lose one: 0.49 s is
    // 29.4 and gives 29 frames, 1.2 s gives 72.
    const long long frames = static_cast<long long>(std::llround(seconds * 60.0));
    for (long long i = 0; i < frames; ++i) {
      // Settings and touches have to be in place before the frame runs, while a snapshot describes
      // the frame just finished, hence one driver call on each side of Frame.
      driver.BeforeFrame(double(frame_) / 60.0);
      Frame();
      driver.AfterFrame();
      ++frame_;
    }
    // The driver goes before the world: the world's audio is back for its teardown.
    World().ReplaceServices([&](platform::Services& s) { s.audio = &audio; });
  }
  app::AutomationScript Script(const std::string& text) {
    return app::AutomationScript::Parse(text, "test.jsonl");
  }

  platform_test::TempDir dir;
  // Carries on over several RunDriven calls, so a second call continues the script's time where
  // the first stopped. Frames run by other helpers are not counted.
  long long frame_ = 0;
};

TEST_F(AutomationDriverTest, SettingsReachTheFrameTheyAreDueInAndSnapshotsFollowTheirFrame) {
  // The scene is built at the end of frame 0 and the session sets up in frame 1, reading
  // the stored level and tutorial: settings due at frame 1 must be stored before it runs.
  engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
  app::AutomationDriver driver(Script(R"({"t":0,"snapshot":"start"}
{"t":0.016666666666666666,"setting":"ORVELLA_SAVED_LEVEL","int":3}
{"t":0.016666666666666666,"setting":"ORVELLA_TUTORIAL","int":1}
{"t":0.016666666666666666,"setting":"ORVELLA_SAVED_USERNAME","string":"Ann"}
{"t":0.5,"snapshot":"half"}
{"t":0.5,"snapshot":"again"}
)"),
                               dir.File("trace.jsonl"), false, audio);
  RunDriven(driver, 1.0);

  const std::vector<json> lines = ReadLines(dir.File("trace.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["label"], "start");
  EXPECT_EQ(lines[0]["frame"], 0);
  // The settings are due one frame later, at 1/60 s, so this first snapshot must not show them
  // yet.
  EXPECT_EQ(lines[0]["settings"], json::object());
  // Written at the end of frame 30: play started 0.15 s after the set-up.
  EXPECT_EQ(lines[1]["label"], "half");
  EXPECT_EQ(lines[1]["frame"], 30);
  EXPECT_EQ(lines[1]["t"], 0.5);
  // Level 3 can only come from the scripted setting, which shows that it was stored before the
  // session read it.
  EXPECT_EQ(lines[1]["session"]["level"], 3);
  EXPECT_EQ(lines[1]["session"]["state"], "Ingame_Playing");
  EXPECT_EQ(lines[1]["settings"]["ORVELLA_SAVED_USERNAME"], "Ann");
  EXPECT_EQ(lines[1]["events"], json({"Ingame_Playing"}));
  // Events and sounds are reported once, in the first line after them.
  EXPECT_EQ(lines[2]["label"], "again");
  // Both snapshots fall in frame 30. The first has already reported the state change, so the
  // second has an empty array, not a missing field.
  EXPECT_EQ(lines[2]["events"], json::array());
  EXPECT_EQ(lines[2]["sounds"], json::array());
}

TEST_F(AutomationDriverTest, AScreenshotIsAskedOfTheScreenCaptureInItsFrame) {
  capture.SetWriteFiles(false);
  app::AutomationDriver driver(Script(R"({"t":0.5,"screenshot":"half.png"}
{"t":0.5,"screenshot":"again.png"}
)"),
                               dir.File("trace.jsonl"), false, audio);
  RunDriven(driver, 0.49);  // frames 0 to 28: up to 0.467 s
  EXPECT_TRUE(capture.Requests().empty());
  RunDriven(driver, 0.05);  // frames 29 to 31: 0.5 s is frame 30
  // Two requests due at the same time are passed on in the order of their script lines.
  EXPECT_EQ(capture.Requests(), std::vector<std::string>({"half.png", "again.png"}));
}

TEST_F(AutomationDriverTest, PointerActionsFeedTheScreenPointOfAGroundPointOrThePixelsGiven) {
  PlayWithoutWaves();
  // frame_ counts only the frames of RunDriven, so t0 is 0 here although PlayWithoutWaves has
  // already run some.
  const double t0 = double(frame_) / 60.0;
  std::ostringstream script;
  // 17 digits bring a double back exactly. The default of 6 would write 1/60 as 0.0166667, which
  // is not the time handed to BeforeFrame below.
  script << std::setprecision(17);
  script << R"({"t":)" << t0 << R"(,"pointer":"down","world":[3.5,12]})"
         << "\n"
         << R"({"t":)" << t0 + 1.0 / 60 << R"(,"pointer":"move","screen":[100,200]})"
         << "\n"
         << R"({"t":)" << t0 + 2.0 / 60 << R"(,"pointer":"up","world":[-2,6]})"
         << "\n";
  app::AutomationDriver driver(Script(script.str()), "", false, audio);
  // The level y = 0. The two numbers of "world" are x and z on it, so [3.5,12] means the point
  // (3.5, 0, 12).
  const engine::Plane ground(engine::vec3::Up(), engine::vec3::Zero());
  // Goes the opposite way to the driver: it sends a ray through the pointer's pixel and returns
  // where that meets the ground, so the test needs no pixel values of its own.
  auto groundUnderPointer = [&] {
    const engine::Ray ray =
        engine::Camera::Main()->ScreenPointToRay(engine::Input::PointerPosition());
    float enter = 0.f;
    EXPECT_TRUE(ground.Raycast(ray, enter));
    return ray.GetPoint(enter);
  };

  // The input is checked between BeforeFrame and Frame, while the action of this step is the
  // current one. Down, move and up each get their own frame.
  driver.BeforeFrame(t0);
  EXPECT_TRUE(engine::Input::PointerDown());
  EXPECT_NEAR(groundUnderPointer().x, 3.5f, 1e-3f);
  EXPECT_NEAR(groundUnderPointer().z, 12.f, 1e-3f);
  Frame();
  driver.BeforeFrame(t0 + 1.0 / 60);
  EXPECT_TRUE(engine::Input::PointerHeld());
  // Screen coordinates arrive as they were given, with no projection through the camera.
  EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(100.f, 200.f));
  Frame();
  driver.BeforeFrame(t0 + 2.0 / 60);
  EXPECT_TRUE(engine::Input::PointerUp());
  EXPECT_NEAR(groundUnderPointer().x, -2.f, 1e-3f);
  EXPECT_NEAR(groundUnderPointer().z, 6.f, 1e-3f);
  Frame();
}

TEST_F(AutomationDriverTest, AScriptedDragMergesTwoLettersAndTheTraceHearsIt) {
  PlayWithoutWaves();
  Run(0.5f);  // the letters have grown and can be picked up
  ASSERT_GE(ActiveLetters(), 2);
  const engine::Vec3 a = Session().ListActiveLetter()[0]->transform().position();
  const engine::Vec3 b = Session().ListActiveLetter()[1]->transform().position();
  const double t0 = double(frame_) / 60.0;
  std::ostringstream script;
  script << std::setprecision(17);
  // Turns a frame number counted from t0 into script seconds: at(60) is one second after t0.
  auto at = [&](int frame) { return t0 + double(frame) / 60.0; };
  script << R"({"t":)" << at(0) << R"(,"pointer":"down","screen":[)";
  // The press aims 0.6 above the letter's position. A "world" pair can name only ground points, so
  // this point is projected here and given in pixels.
  const engine::Vec3 press =
      engine::Camera::Main()->WorldToScreenPoint(a + engine::Vec3(0, 0.6f, 0));
  script << press.x << "," << press.y << "]}\n";
  // Four moves in frames 1 to 4 end at 0.25, 0.5, 0.75 and 1 of the way from a to b. The division
  // is done in float, as whole numbers would give 0 for the first three.
  for (int i = 1; i <= 4; ++i) {
    const engine::Vec3 p = a + (b - a) * (float(i) / 4.f);
    script << R"({"t":)" << at(i) << R"(,"pointer":"move","world":[)" << p.x << "," << p.z
           << "]}\n";
  }
  script << R"({"t":)" << at(5) << R"(,"pointer":"up","world":[)" << b.x << "," << b.z << "]}\n";
  // Frame 60 leaves 55 frames after the release in frame 5 for the merge to finish. The 72 frames
  // run below include it.
  script << R"({"t":)" << at(60) << R"(,"snapshot":"merged"})"
         << "\n";
  // Counted before the drag, since the merge turns two letters into one.
  const int before = ActiveLetters();
  app::AutomationDriver driver(Script(script.str()), dir.File("trace.jsonl"), false, audio);
  RunDriven(driver, 1.2);

  EXPECT_EQ(ActiveLetters(), before - 1);
  const std::vector<json> lines = ReadLines(dir.File("trace.jsonl"));
  ASSERT_EQ(lines.size(), 1u);
  const json& letters = lines[0]["letters"];
  ASSERT_FALSE(letters.empty());
  // The merged letter is the last in the list and stands where the second letter was, the point of
  // the release.
  EXPECT_EQ(letters.back()["type"], "B");
  EXPECT_NEAR(letters.back()["x"].get<double>(), b.x, 1e-3);
  const json& sounds = lines[0]["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "touch_object"), sounds.end()) << sounds;
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "merge_letter"), sounds.end()) << sounds;
}

TEST(AutomationDriverOpenTest, OpensWhatTheCommandLineAsksForAndNamesWhatIsWrong) {
  platform::RecordingAudio audio;
  std::string error;
  app::CommandLine cl;
  // With nothing asked for, Open gives null and leaves the error empty. That is how a caller tells
  // it from a failure, which gives null with a message.
  EXPECT_EQ(app::AutomationDriver::Open(cl, audio, error), nullptr);
  EXPECT_EQ(error, "");

  const platform_test::TempDir dir;
  cl.script =
      dir.Write("bad.jsonl",
                "{\"t\":0,\"snapshot\":\"a\"}\n\n{\"t\":1,\"pointer\":\"tap\",\"world\":[0,0]}\n");
  EXPECT_EQ(app::AutomationDriver::Open(cl, audio, error), nullptr);
  EXPECT_NE(error.find("bad.jsonl line 3"), std::string::npos) << error;

  // The same command line is used again: with the bad script still in it, Open would fail on that
  // before the trace path could be tested.
  cl.script.clear();
  // The folder "missing" is never created, so the trace file inside it cannot be opened.
  cl.trace = dir.File("missing/trace.jsonl");
  EXPECT_EQ(app::AutomationDriver::Open(cl, audio, error), nullptr);
  EXPECT_NE(error.find("trace.jsonl"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;

  cl.trace = dir.File("trace.jsonl");
  cl.autoplay = true;
  const auto driver = app::AutomationDriver::Open(cl, audio, error);
  ASSERT_NE(driver, nullptr);
  // The string still held the message of the previous call, so a successful Open has to clear it.
  EXPECT_EQ(error, "");
  EXPECT_NE(driver->bot(), nullptr);
  // With a trace the game plays through the recorder, which still reaches the real audio.
  driver->Audio().PlayOneShot("button");
  EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"button"});
}

TEST(TraceWriterTest, EachLineIsOnDiskAsSoonAsItIsWritten) {
  const platform_test::TempDir dir;
  const std::string path = dir.File("t.jsonl");
  platform::RecordingAudio inner;
  app::AudioRecorder sounds(inner);
  const test_support::TestWorld world({.seed = 1});
  // Taken as a base because the world may have listeners of its own; the checks below look only at
  // the difference the writer makes.
  const std::size_t listeners = Brisvane::IngameManager::IngameStateChanged.Count();
  {
    // The inner block ends the writer's life before the last check, which expects its listener to
    // be gone.
    app::TraceWriter writer(path, &sounds);
    EXPECT_EQ(Brisvane::IngameManager::IngameStateChanged.Count(), listeners + 1);
    Brisvane::IngameManager::IngameStateChanged.Raise(Brisvane::IngameState::Ingame_Playing);
    sounds.PlayOneShot("touch_object");
    writer.Write("one", 1.0, 60);
    EXPECT_EQ(ReadLines(path).size(), 1u);  // read while the file is still open
    writer.Write("two", 2.0, 120);
    const std::vector<json> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["events"], json({"Ingame_Playing"}));
    EXPECT_EQ(lines[0]["sounds"], json({"touch_object"}));
    // The first Write used up the event and the sound. Nothing happened between the two calls, so
    // both lists are empty here.
    EXPECT_EQ(lines[1]["events"], json::array());
    EXPECT_EQ(lines[1]["sounds"], json::array());
  }
  EXPECT_EQ(Brisvane::IngameManager::IngameStateChanged.Count(), listeners)
      << "the writer no longer listens once it is gone";
}

}  // namespace
}  // namespace automation_test
