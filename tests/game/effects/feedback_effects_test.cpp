// The feedback of play on the real in-game scene: what sets each effect off, that it is
// seen only (the places and colliders play reads stay as they were), that it runs on
// pooled pieces without growing, and that it ends at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/effects/camera_shake.h"
#include "game/effects/coin_flight.h"
#include "game/effects/effect_manager.h"
#include "game/effects/feedback_curves.h"
#include "game/effects/result_banner.h"
#include "game/effects/squash_stretch.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_scene_fixture.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/support/ingame_manager_test_peer.h"

namespace Brisvane {
namespace {

using scenes_test::IngameSceneFixture;

class FeedbackTest : public IngameSceneFixture {
 protected:
  IngameManager& Session() const { return *IngameManager::Instance(); }
  PoolManager& Pool() const { return *PoolManager::Instance(); }
  EffectManager& Effects() const { return *EffectManager::Instance(); }

  // Level 1 in play with its initial letters and no waves, so only what a test sends moves.
  void PlayWithoutWaves() {
    SkipTutorial();
    LoadIngame();
    ASSERT_NE(IngameManager::Instance(), nullptr);
    IngameManagerTestPeer::HoldBackWaves(Session());
    Run(0.7f);  // play starts, the letters have popped in
    ASSERT_EQ(Session().IngameState(), IngameState::Ingame_Playing);
  }

  static engine::Vec2 ScreenOf(const engine::Vec3& world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static engine::Vec3 CentreOf(const engine::Component& piece) {
    if (const auto* c = piece.gameObject().GetComponent<engine::Collider>())
      return c->worldShape().center;
    return piece.transform().position();
  }
  // A finger dragging one letter onto another over a few frames.
  void DragLetterOnto(const LetterController& from, const LetterController& to) {
    const engine::Vec3 a = CentreOf(from), b = CentreOf(to);
    engine::Input::FeedPointerDown(ScreenOf(a));
    Frame();
    for (int i = 1; i <= 4; ++i) {
      engine::Input::FeedPointerMove(ScreenOf(a + (b - a) * (float(i) / 4.f)));
      Frame();
    }
    engine::Input::FeedPointerUp(ScreenOf(b));
    Frame();
  }

  TargetController& SendTarget(float health, int speed, float x, float z) {
    TargetController* target = Pool().GetTargetController();
    EXPECT_NE(target, nullptr);
    target->transform().SetPosition({0.f, 0.f, z});
    target->gameObject().SetActive(true);
    target->OnSetup(5, speed, health, engine::Color(0.2f, 0.4f, 0.9f, 1.f));
    target->transform().SetPosition({x, 0.f, z});
    return *target;
  }

  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  int Played(const std::string& clip) const {
    const auto clips = audio.PlayedClips();
    return int(std::count(clips.begin(), clips.end(), clip));
  }
};

TEST_F(FeedbackTest, AMergePopsTheNewLetterWithABurstOfItsColourAndARisingTone) {
  PlayWithoutWaves();
  const auto& board = Session().ListActiveLetter();
  ASSERT_GE(board.size(), 2u);
  ASSERT_EQ(board[0]->LetterType(), board[1]->LetterType());
  const LetterType next = Utilities::GetNextLetterType(board[0]->LetterType());
  ASSERT_EQ(Played("merge_pop"), 0);

  DragLetterOnto(*board[0], *board[1]);
  const LetterController* letter = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& l : Session().ListActiveLetter())
          if (l && l->LetterType() == next) letter = l.Get();
        return letter != nullptr;
      },
      0.5f));
  EXPECT_EQ(Played("merge_pop"), 1);
  EXPECT_EQ(Played("merge_letter"), 1);  // the merge's own sound is still there

  // The burst: at the letter, in its colour.
  const engine::Color colour = letter->meshRenderer->sharedMaterial()->color();
  int bursts = 0;
  for (const auto& ref : Effects().listMergePopEffect) {
    if (!ref->gameObject().activeSelf()) continue;
    ++bursts;
    EXPECT_EQ(ref->startColor.a, colour);
    EXPECT_NEAR(ref->transform().position().x, letter->transform().position().x, 1e-4f);
  }
  EXPECT_EQ(bursts, 1);

  // The squash and stretch is on the mesh's child; the letter's own object only pops in.
  const engine::GameObject& model = letter->meshRenderer->gameObject();
  const SquashStretch* squash = model.GetComponent<SquashStretch>();
  ASSERT_NE(squash, nullptr);
  EXPECT_TRUE(squash->IsPlaying());
  bool squashed = false;
  for (int i = 0; i < 20; ++i) {
    Frame();
    const engine::Vec3 m = model.transform().localScale();
    squashed = squashed || std::abs(m.y - m.x) > 0.1f;
    const engine::Vec3 r = letter->transform().localScale();
    EXPECT_EQ(r.x, r.z);  // the pop-in's own scale, the same on every axis
    EXPECT_EQ(r.x, r.y);
  }
  EXPECT_TRUE(squashed);
  Run(feedback::kMergeSquashSeconds);
  EXPECT_FALSE(squash->IsPlaying());
  EXPECT_EQ(model.transform().localScale(), engine::Vec3(1.f));
}

TEST_F(FeedbackTest, AHitFlashesAndPushesTheBodyBackWhileTheTargetStaysWherePlayPutsIt) {
  PlayWithoutWaves();
  // Still, beyond every letter's reach: only the test's hits land.
  TargetController& target = SendTarget(1e6f, 0, 3.f, 70.f);
  engine::GameObject& body = *target.bodyTrans;
  const engine::Vec3 place = target.transform().position();
  const auto* box = target.gameObject().GetComponent<engine::BoxCollider>();
  const engine::Vec3 boxCentre = box->worldShape().center;
  const engine::Color own = target.originalColor;
  ASSERT_FALSE(target.listDigit.empty());
  EXPECT_EQ(target.listDigit[0]->transform().parent(), &body.transform());

  // A hit every few frames for a while: one reaction, started over at each hit.
  float furthest = 0.f;
  for (int hit = 0; hit < 40; ++hit) {
    target.OnTakeDamage(1.f);
    EXPECT_EQ(target.material->color(), engine::Color::White());
    for (int f = 0; f < 4; ++f) {
      Frame();
      furthest = std::max(furthest, body.transform().localPosition().z);
      EXPECT_EQ(target.transform().position(), place);
      EXPECT_EQ(box->worldShape().center, boxCentre);
    }
  }
  EXPECT_GT(furthest, 0.5f * feedback::kHitNudgeDistance);
  EXPECT_LE(furthest, feedback::kHitNudgeDistance + 1e-5f);

  Run(feedback::kHitNudgeSeconds + 0.05f);
  EXPECT_EQ(body.transform().localPosition(), engine::Vec3(0.f));
  EXPECT_EQ(body.transform().localScale(), engine::Vec3(1.f));
  EXPECT_EQ(target.material->color(), own);
  EXPECT_EQ(target.transform().position(), place);
}

TEST_F(FeedbackTest, CollectedCoinsFlyToTheCounterOnPooledSpritesAndTheCounterPulses) {
  PlayWithoutWaves();
  CoinFlight& flight = *Effects().coinFlight;
  ASSERT_TRUE(flight.counterTrans && flight.counterTextTrans);
  engine::UIRect& counter = *flight.counterTrans;  // the coin icon of the counter
  const std::size_t sprites = flight.listCoinSprite.size();
  const CoinManager& wallet = *ServicesManager::Instance()->CoinManager();
  const int collectedBefore = wallet.CollectedCoins();

  auto collect = [&](float x) {
    CoinController* coin = Pool().GetCoinController();
    coin->transform().SetPosition({x, 0.f, 30.f});
    coin->gameObject().SetActive(true);
    coin->OnSetup(0);
    coin->transform().SetPosition({x, 0.f, 30.f});
    coin->OnExplode();
  };

  // One coin: it leaves from where the camera sees it and ends on the counter.
  collect(0.f);
  ASSERT_EQ(flight.InFlight(), 1);
  EXPECT_EQ(wallet.CollectedCoins(), collectedBefore + 1);  // counted at once, as before
  const engine::UIRect* sprite = nullptr;
  for (const auto& s : flight.listCoinSprite)
    if (s->gameObject().activeSelf()) sprite = s.Get();
  ASSERT_NE(sprite, nullptr);
  const engine::Vec2 start = sprite->anchoredPosition;
  const auto corners = counter.CanvasCorners();
  const engine::UICanvas& own = *flight.gameObject().GetComponent<engine::UICanvas>();
  const engine::Vec2 counterCentre =
      own.ScreenToCanvas(counter.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f));
  engine::Vec2 last = start;
  while (flight.InFlight() > 0) {
    last = sprite->anchoredPosition;
    Frame();
  }
  EXPECT_GT(glm::length(start - counterCentre), 300.f);  // it came from the platform...
  EXPECT_LT(glm::length(last - counterCentre), 120.f);   // ...to the counter
  EXPECT_EQ(flight.Landed(), 1);
  EXPECT_TRUE(flight.IsCounterPulsing());
  Frames(3);
  EXPECT_GT(counter.transform().localScale().x, 1.05f);
  EXPECT_GT(flight.counterTextTrans->transform().localScale().x, 1.05f);
  Run(feedback::kCounterPulseSeconds);
  EXPECT_FALSE(flight.IsCounterPulsing());
  EXPECT_EQ(counter.transform().localScale(), engine::Vec3(1.f));
  EXPECT_EQ(flight.counterTextTrans->transform().localScale(), engine::Vec3(1.f));

  // Many coins, a few at a time: the same sprites go round, none is added.
  for (int round = 0; round < 12; ++round) {
    for (int i = 0; i < 4; ++i) collect(-4.f + 2.f * float(i));
    Run(feedback::kCoinFlightSeconds + 0.05f);
  }
  EXPECT_EQ(flight.listCoinSprite.size(), sprites);
  EXPECT_EQ(flight.Landed(), 1 + 12 * 4);
  EXPECT_EQ(wallet.CollectedCoins(), collectedBefore + 1 + 12 * 4);
}

TEST_F(FeedbackTest, ALossAtTheLineShakesTheCameraBrieflyAndLeavesItWhereItWas) {
  PlayWithoutWaves();
  engine::Camera& camera = *engine::Camera::Main();
  const engine::Vec3 place = camera.transform().position();
  const engine::Quat facing = camera.transform().rotation();
  const CameraShake& shake = *Effects().cameraShake;
  ASSERT_EQ(&shake.gameObject(), &camera.gameObject());

  SendTarget(1e6f, 8, 0.f, Session().finishLineTrans->transform().position().z + 1.f);
  ASSERT_TRUE(
      RunUntil([&] { return Session().IngameState() != IngameState::Ingame_Playing; }, 2.f));
  EXPECT_TRUE(shake.IsShaking());
  float widest = 0.f;
  while (shake.IsShaking()) {
    widest = std::max(widest, glm::length(camera.transform().position() - place));
    EXPECT_EQ(camera.transform().rotation(), facing);
    Frame();
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_LE(widest, feedback::kShakeDistance * 1.5f);
  EXPECT_EQ(camera.transform().position(), place);

  // A revive that is declined ends the level: its result shows in large type, with no
  // second shake.
  if (Session().IngameState() == IngameState::Ingame_Revive) Session().GameOver();
  ASSERT_EQ(Session().IngameState(), IngameState::Ingame_GameOver);
  const ResultBanner& banner = *Effects().resultBanner;
  EXPECT_TRUE(banner.IsShowing());
  EXPECT_EQ(banner.Text(), "LEVEL FAILED");
  EXPECT_FALSE(shake.IsShaking());
  Run(feedback::kBannerSeconds + 0.05f);
  EXPECT_FALSE(banner.IsShowing());
  EXPECT_FALSE(banner.bannerTrans->gameObject().activeSelf());
}

TEST_F(FeedbackTest, AShakeKeepsAPlaceTheCameraIsGivenMeanwhile) {
  PlayWithoutWaves();
  engine::Camera& camera = *engine::Camera::Main();
  CameraShake& shake = *Effects().cameraShake;
  shake.Shake();
  Frames(5);
  const engine::Vec3 moved = camera.transform().position() + engine::Vec3(0.f, 2.f, -3.f);
  camera.transform().SetPosition(moved);  // framing the view anew, in mid-shake
  Frames(3);
  EXPECT_NE(camera.transform().position(), moved);  // still shaking, about the new place
  Run(feedback::kShakeSeconds);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(camera.transform().position(), moved);
}

TEST_F(FeedbackTest, ACompletedLevelShowsItsResultBeforeTheEndScreen) {
  PlayWithoutWaves();
  Session().CompletedLevel();
  const ResultBanner& banner = *Effects().resultBanner;
  EXPECT_TRUE(banner.IsShowing());
  EXPECT_EQ(banner.Text(), "LEVEL COMPLETE");
  EXPECT_FALSE(Effects().cameraShake->IsShaking());
  Run(0.5f);
  EXPECT_TRUE(banner.IsShowing());
  EXPECT_EQ(banner.bannerTrans->transform().localScale(), engine::Vec3(1.f, 1.f, 1.f));
}

}  // namespace
}  // namespace Brisvane
