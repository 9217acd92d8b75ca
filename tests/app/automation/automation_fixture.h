#pragma once
// The real in-game scene on recording doubles (see IngameSceneFixture), with helpers for
// the automation tests: a level in play with its waves held back so that only what a
// test puts on the platform moves, and small facts read off the scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "game/data/enums.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_scene_fixture.h"
#include "game/session/ingame_manager.h"
#include "game/support/ingame_manager_test_peer.h"

namespace automation_test {

class AutomationFixture : public scenes_test::IngameSceneFixture {
 protected:
  explicit AutomationFixture(std::uint32_t seed = 3) : IngameSceneFixture(seed) {}

  Brisvane::IngameManager& Session() const { return *Brisvane::IngameManager::Instance(); }
  Brisvane::PoolManager& Pool() const { return *Brisvane::PoolManager::Instance(); }

  // Level 1 in play with its initial letters and no waves: the set-up runs, the wave
  // list is emptied before play starts, so the wave routine ends at once.
  void PlayWithoutWaves() {
    SkipTutorial();
    LoadIngame();
    ASSERT_NE(Brisvane::IngameManager::Instance(), nullptr);
    Brisvane::IngameManagerTestPeer::HoldBackWaves(Session());
    Run(0.2f);
    ASSERT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
  }

  int ActiveLetters() const {
    int n = 0;
    for (const auto& ref : Session().ListActiveLetter())
      n += ref && ref->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  }

  // A numbered target walking toward the board from (x, 0, z); its x is kept as given.
  Brisvane::TargetController& SendTarget(int number, float health, int speed, float x, float z) {
    Brisvane::TargetController* target = Pool().GetTargetController();
    EXPECT_NE(target, nullptr);
    target->transform().SetPosition({0.f, 0.f, z});
    target->gameObject().SetActive(true);
    target->OnSetup(number, speed, health, engine::Color::White());
    target->transform().SetPosition({x, 0.f, z});
    return *target;
  }
};

}  // namespace automation_test
