// The feedback effects change nothing a trace shows of play: the same level, seed and
// touches, once with the effects and once with every one of them cut off, give the same
// trace lines (the feedback field aside) and the same sounds (the feedback tone aside).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/trace_snapshot.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_manager.h"
#include "game/data/settings_keys.h"
#include "game/effects/effect_manager.h"
#include "game/effects/squash_stretch.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/scene_registry.h"
#include "game/services/sound_manager.h"
#include "game/session/ingame_manager.h"
#include "support/test_world.h"

namespace automation_test {
namespace {

using Brisvane::EffectManager;
using Brisvane::LetterController;
using Brisvane::PoolManager;

struct PlayRun {
  std::vector<std::string> lines;   // trace lines without their feedback field
  std::vector<std::string> sounds;  // clips played, the feedback clips left out
  long long feedbackSeen = 0;       // lines whose feedback field showed something
};

// Every feedback hook of the scene cut: the effect manager's, the targets' bodies and the
// letters' squash.
void CutFeedback() {
  EffectManager& effects = *EffectManager::Instance();
  effects.coinFlight.Reset();
  effects.cameraShake.Reset();
  effects.resultBanner.Reset();
  effects.mergePopEffectPrefab.Reset();
  PoolManager& pool = *PoolManager::Instance();
  pool.targetControllerPrefab->bodyTrans.Reset();
  for (const auto& target : pool.listTargetController) target->bodyTrans.Reset();
  std::vector<LetterController*> letters;
  for (const auto& l : pool.letterControllerPrefabs) letters.push_back(l.Get());
  for (const auto& l : pool.listLetterController) letters.push_back(l.Get());
  for (LetterController* letter : letters)
    if (auto* squash = letter->meshRenderer->gameObject().GetComponent<Brisvane::SquashStretch>())
      engine::Destroy(squash);
}

engine::Vec2 ScreenOf(const engine::Component& piece) {
  const auto* collider = piece.gameObject().GetComponent<engine::Collider>();
  const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(
      collider != nullptr ? collider->worldShape().center : piece.transform().position());
  return {p.x, p.y};
}

PlayRun Play(bool withFeedback) {
  test_support::TestWorld world({.seed = 11, .dataDir = "/tmp/orvella-feedback-trace-test"});
  Brisvane::RegisterGameScenes();
  world.settings.SetInt(Brisvane::SettingsKeys::PPK_TUTORIAL, 1);
  world.settings.SetInt(Brisvane::SettingsKeys::PPK_SAVED_LEVEL, 1);
  engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
  world.Frames(2);
  if (!withFeedback) CutFeedback();

  PlayRun run;
  for (int frame = 0; frame < 90 * 60; ++frame) {
    // One merge early on: the leftmost letter onto its twin.
    const auto& board = Brisvane::IngameManager::Instance()->ListActiveLetter();
    if (frame == 60 && board.size() >= 2) engine::Input::FeedPointerDown(ScreenOf(*board[0]));
    if (frame > 60 && frame < 66 && board.size() >= 2)
      engine::Input::FeedPointerMove(ScreenOf(*board[1]));
    if (frame == 66 && board.size() >= 2) engine::Input::FeedPointerUp(ScreenOf(*board[1]));
    world.Frame();
    if (frame % 6 != 0) continue;
    app::TraceSnapshot::Input in;
    in.label = std::to_string(frame);
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(app::TraceSnapshot::Build(in));
    const auto& feedback = line["feedback"];
    if (feedback["coinsInFlight"] != 0 || !feedback["banner"].is_null() ||
        feedback["cameraShaking"] == true)
      ++run.feedbackSeen;
    line.erase("feedback");
    run.lines.push_back(line.dump());
  }
  for (const std::string& clip : world.audio.PlayedClips())
    if (!Brisvane::SoundManager::IsFeedbackClip(clip)) run.sounds.push_back(clip);
  return run;
}

TEST(FeedbackTraceTest, TheEffectsLeaveEveryTracedFactOfPlayAsItIs) {
  const PlayRun with = Play(true);
  const PlayRun without = Play(false);
  ASSERT_EQ(with.lines.size(), without.lines.size());
  for (std::size_t i = 0; i < with.lines.size(); ++i)
    ASSERT_EQ(with.lines[i], without.lines[i]) << "line " << i;
  EXPECT_EQ(with.sounds, without.sounds);
  // The run did see the effects, and the merge and hits it holds.
  EXPECT_GT(with.feedbackSeen, 0);
  EXPECT_EQ(without.feedbackSeen, 0);
  EXPECT_NE(std::find(with.sounds.begin(), with.sounds.end(), "merge_letter"), with.sounds.end());
  EXPECT_NE(std::find(with.sounds.begin(), with.sounds.end(), "object_take_damage"),
            with.sounds.end());
}

}  // namespace
}  // namespace automation_test
