/*
 * Loads the real in-game scene through the fixture and checks what the build leaves behind, then
 * lets it play. Each test loads the scene, takes the managers from their Instance() calls and
 * reads the templates, masks and level data they hold. The earlier tests look at wiring only,
 * without stepping past the load. The level and boss tests store settings first, because a load
 * picks them up, and then run seconds of frames before looking at the pools. The last test loads
 * through the asynchronous path and samples its progress frame by frame.
 */
#include "game/scenes/ingame_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "game/data/enums.h"
#include "game/data/settings_keys.h"
#include "game/effects/booster_effect_controller.h"
#include "game/effects/camera_shake.h"
#include "game/effects/coin_flight.h"
#include "game/effects/effect_manager.h"
#include "game/effects/letter_fader.h"
#include "game/effects/result_banner.h"
#include "game/effects/squash_stretch.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/cube_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/snake_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/ingame_layout.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tile_controller.h"
#include "game/views/view_manager.h"
#include "ingame_scene_fixture.h"

namespace Brisvane {
namespace {

using Layout = IngameLayout;
using scenes_test::IngameSceneFixture;

// A template: kept out of play (inactive), on the layer given, with a collider there when
// it needs one.
void ExpectTemplate(const engine::Component* c, int layer, bool collider, const std::string& what) {
  // A failed ASSERT returns from this helper only, so the calling test goes on with its next line.
  // The text in what tells which template failed.
  ASSERT_NE(c, nullptr) << what;
  const engine::GameObject& go = c->gameObject();
  EXPECT_FALSE(go.activeSelf()) << what;
  EXPECT_EQ(go.layer(), layer) << what;
  // The comparison works both ways: with collider false, as for the two bullets, a template that
  // does carry a collider fails too.
  EXPECT_EQ(go.GetComponent<engine::Collider>() != nullptr, collider) << what;
}

// A missing renderer or material gives false, so the caller gets a failed expectation instead of a
// null dereference.
bool HasOutline(const engine::MeshRenderer* r) {
  // What counts is that the material has the width property at all; its value is not looked at.
  return r && r->sharedMaterial() && r->sharedMaterial()->HasProperty(GameMaterials::kOutlineWidth);
}

// True only when the object itself has a filter with at least one triangle and a renderer as well.
// A mesh without a renderer would draw nothing, so it does not count.
bool HasMesh(const engine::GameObject& go) {
  const auto* filter = go.GetComponent<engine::MeshFilter>();
  return filter && filter->mesh && filter->mesh->triangleCount() > 0 &&
         go.GetComponent<engine::MeshRenderer>() != nullptr;
}

// Adds nothing to the fixture but a suite name of its own; each test gets a new fixture and with
// it a new world with the default seed of 3.
class IngameSceneTest : public IngameSceneFixture {};

TEST_F(IngameSceneTest, BuildsTheSingletonsAndTheAppWideObjectsOnce) {
  LoadIngame();
  ASSERT_NE(IngameManager::Instance(), nullptr);
  ASSERT_NE(PoolManager::Instance(), nullptr);
  ASSERT_NE(EffectManager::Instance(), nullptr);
  ServicesManager* services = ServicesManager::Instance();
  ViewManager* views = ViewManager::Instance();
  ASSERT_NE(services, nullptr);
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Ingame");

  // The next level (or a replay) loads the scene again: new session and pools, the same
  // app-wide objects, and no second copy of them left anywhere.
  IngameManager* firstSession = IngameManager::Instance();
  // LoadIngame steps two frames, so the second build and its set-up are both over before the
  // pointers are compared.
  LoadIngame();
  EXPECT_NE(IngameManager::Instance(), nullptr);
  // The old session's address is only compared, never followed, as the reload has replaced that
  // object.
  EXPECT_NE(IngameManager::Instance(), firstSession);
  EXPECT_EQ(ServicesManager::Instance(), services);
  EXPECT_EQ(ViewManager::Instance(), views);
  int servicesObjects = 0, viewObjects = 0;
  // Both scenes are searched because a stray copy could sit in either: the persistent one that
  // outlives loads, or the one just built. Only root objects are counted.
  for (engine::Scene* scene :
       {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
    for (int i = 0; i < scene->rootCount(); ++i) {
      // The comparison gives 0 or 1, so the sum is the number of roots carrying the component.
      servicesObjects += scene->root(i).GetComponent<ServicesManager>() != nullptr;
      viewObjects += scene->root(i).GetComponent<ViewManager>() != nullptr;
    }
  EXPECT_EQ(servicesObjects, 1);
  EXPECT_EQ(viewObjects, 1);
}

TEST_F(IngameSceneTest, PoolManagerHasATemplateOfEveryPiece) {
  LoadIngame();
  const PoolManager& pool = *PoolManager::Instance();

  ExpectTemplate(pool.bulletControllerPrefab.Get(), 0, false, "bullet");
  // A template's layer is an index, while a mask is a set of bits. LayerBit turns one into the
  // other, so comparing for equality also rejects a mask with further layers in it.
  EXPECT_EQ(pool.bulletControllerPrefab->targetLayerMask, engine::LayerBit(Layout::kTargetLayer));
  EXPECT_TRUE(pool.bulletControllerPrefab->meshRenderer);
  ExpectTemplate(pool.canonBulletControllerPrefab.Get(), 0, false, "cannon bullet");
  EXPECT_EQ(pool.canonBulletControllerPrefab->targetLayerMask,
            engine::LayerBit(Layout::kTargetLayer));

  const TargetController* target = pool.targetControllerPrefab.Get();
  ExpectTemplate(target, Layout::kTargetLayer, true, "target");
  EXPECT_TRUE(target->digitMaterial && target->healthText && target->boxCollider);
  // Targets and coin items come down between the outer tiles, inside the letters' lanes.
  EXPECT_FLOAT_EQ(target->sideRange, Layout::kTileX[4]);
  ASSERT_TRUE(target->bodyTrans);  // the digits' holder, a hit's push-back moves it
  // Comparing parent() asks for a direct child. The coin's model below is only asked to be
  // somewhere under its root.
  EXPECT_EQ(target->bodyTrans->transform().parent(), &target->transform());

  const BombController* bomb = pool.bombControllerPrefab.Get();
  ExpectTemplate(bomb, Layout::kBombLayer, true, "bomb");
  EXPECT_TRUE(HasOutline(bomb->meshRenderer.Get()));
  EXPECT_EQ(bomb->targetLayerMask, engine::LayerBit(Layout::kTargetLayer));

  const CoinController* coin = pool.coinControllerPrefab.Get();
  ExpectTemplate(coin, Layout::kTargetLayer, true, "coin");
  EXPECT_FLOAT_EQ(coin->sideRange, Layout::kTileX[4]);
  ASSERT_TRUE(coin->coinModelTrans);
  EXPECT_TRUE(coin->coinModelTrans->transform().IsChildOf(coin->transform()));
  EXPECT_TRUE(HasMesh(*coin->coinModelTrans));

  // The table is indexed by the enum's value: one slot per digit type, and slot i holds type i.
  // The size is asserted first because the loop indexes up to the enum's count.
  ASSERT_EQ(pool.digitControllerPrefabs.size(), EnumCount<DigitType>());
  for (std::size_t i = 0; i < EnumCount<DigitType>(); ++i) {
    const DigitController* d = pool.digitControllerPrefabs[i].Get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DigitType(), static_cast<DigitType>(i));
    EXPECT_TRUE(d->meshRenderer && HasMesh(d->gameObject()));
  }

  ASSERT_EQ(pool.letterControllerPrefabs.size(), EnumCount<LetterType>());
  // Collects the mesh addresses. Two letters sharing one mesh would leave the set smaller than the
  // number of letter types, which the size check after the loop catches.
  std::set<const engine::Mesh*> letterMeshes;
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
    const LetterController* l = pool.letterControllerPrefabs[i].Get();
    ExpectTemplate(l, Layout::kLetterLayer, true, "letter " + std::to_string(i));
    EXPECT_EQ(l->LetterType(), static_cast<LetterType>(i));
    EXPECT_TRUE(HasOutline(l->meshRenderer.Get()));
    EXPECT_TRUE(l->meshCollider);
    // The mesh hangs on the renderer's child, which a merge squashes and stretches.
    ASSERT_NE(l->meshRenderer.Get(), nullptr);
    const engine::GameObject& model = l->meshRenderer->gameObject();
    EXPECT_EQ(model.transform().parent(), &l->transform());
    EXPECT_NE(model.GetComponent<SquashStretch>(), nullptr);
    letterMeshes.insert(model.GetComponent<engine::MeshFilter>()->mesh.get());
  }
  EXPECT_EQ(letterMeshes.size(), EnumCount<LetterType>());

  ASSERT_EQ(pool.boosterControllerPrefabs.size(), EnumCount<BoosterType>());
  // Same rule as for digits and letters: a template in the wrong slot would report a type other
  // than its index.
  for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i) {
    const BoosterController* b = pool.boosterControllerPrefabs[i].Get();
    ExpectTemplate(b, Layout::kBoosterLayer, true, "booster " + std::to_string(i));
    EXPECT_EQ(b->BoosterType(), static_cast<BoosterType>(i));
    EXPECT_TRUE(b->boostAmountText);
  }

  ASSERT_EQ(pool.bossControllerPrefabs.size(), EnumCount<BossType>());
  for (std::size_t i = 0; i < EnumCount<BossType>(); ++i) {
    const BossController* b = pool.bossControllerPrefabs[i].Get();
    const std::string what = ToString(static_cast<BossType>(i));
    // The collider on the boss's own object, on the target layer; no other part has one.
    ExpectTemplate(b, Layout::kTargetLayer, true, what);
    std::vector<engine::Collider*> colliders;
    b->gameObject().GetComponentsInChildren(colliders, true);
    // ExpectTemplate has already found a collider on the boss's own object, so a total of one over
    // the whole hierarchy leaves none for the other parts.
    EXPECT_EQ(colliders.size(), 1u) << what;
    EXPECT_EQ(b->BossType(), static_cast<BossType>(i)) << what;
    EXPECT_TRUE(b->healthText && b->bossNameText && b->meshRenderer) << what;
    // The class has to fit the slot: 0 to 4 are cubes, 10 and up snakes, 5 to 9 neither. A cube in
    // slot 7 fails the bound of 5, and a boss that is neither cube nor snake in slot 2 fails in
    // the last branch.
    if (const auto* cube = dynamic_cast<const CubeController*>(b)) {
      EXPECT_LT(i, 5u) << what;
      ASSERT_TRUE(cube->canvasTrans) << what;
      EXPECT_TRUE(b->healthText->transform().IsChildOf(cube->canvasTrans->transform())) << what;
    } else if (const auto* snake = dynamic_cast<const SnakeController*>(b)) {
      EXPECT_GE(i, 10u) << what;
      ASSERT_TRUE(snake->bodyTrans) << what;
      EXPECT_EQ(snake->bodyTrans->transform().parent(), &snake->transform()) << what;
      EXPECT_TRUE(HasMesh(*snake->bodyTrans)) << what;
    } else {
      EXPECT_TRUE(i >= 5 && i < 10) << what << " should be a tank";
    }
  }

  ASSERT_EQ(pool.canonControllerPrefabs.size(), EnumCount<CanonType>());
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) {
    const CanonController* c = pool.canonControllerPrefabs[i].Get();
    const std::string what = "cannon " + std::to_string(i);
    ExpectTemplate(c, Layout::kCanonLayer, true, what);
    EXPECT_EQ(c->CanonType(), static_cast<CanonType>(i));
    EXPECT_TRUE(HasOutline(c->baseMeshRenderer.Get())) << what;
    EXPECT_TRUE(HasOutline(c->turretMeshRenderer.Get())) << what;
    // Asserted together because the lines after it follow these pointers.
    ASSERT_TRUE(c->turrentTrans && c->muzzleEffect && c->bulletText && c->meshCollider) << what;
    EXPECT_EQ(c->turrentTrans->transform().parent(), &c->transform()) << what;
    // With the muzzle effect under the turret, it moves and turns along when the turret does.
    EXPECT_TRUE(c->muzzleEffect->transform().IsChildOf(c->turrentTrans->transform())) << what;
    EXPECT_EQ(c->letterLayerMask, engine::LayerBit(Layout::kLetterLayer));
  }
}

TEST_F(IngameSceneTest, EffectManagerHasEveryEffectTemplate) {
  LoadIngame();
  const EffectManager& effects = *EffectManager::Instance();
  const engine::ParticleSystem* particles[] = {
      effects.collectCoinItemEffectPrefab.Get(), effects.bulletExplodeEffectPrefab.Get(),
      effects.objectExplodeEffectPrefab.Get(),   effects.letterExplodeEffectPrefab.Get(),
      effects.mergeLetterEffectPrefab.Get(),     effects.mergePopEffectPrefab.Get()};
  // Six different addresses are expected; one template wired to two effects would leave five.
  std::set<const engine::ParticleSystem*> distinct;
  for (const engine::ParticleSystem* p : particles) {
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(p->bursts.empty());
    distinct.insert(p);
  }
  EXPECT_EQ(distinct.size(), 6u);
  // This effect emits from the surface of a mesh, so its shape type has to be Mesh and not one of
  // the simple shapes.
  EXPECT_EQ(effects.letterExplodeEffectPrefab->shape.type, engine::ParticleSystem::ShapeType::Mesh);

  // The feedback: the camera's shake on the main camera, the coins' flight to the in-game
  // screen's counter, the result banner hidden until a level ends.
  ASSERT_TRUE(effects.cameraShake && effects.coinFlight && effects.resultBanner);
  EXPECT_NE(effects.cameraShake->gameObject().GetComponent<engine::Camera>(), nullptr);
  EXPECT_TRUE(effects.coinFlight->counterTrans);
  EXPECT_TRUE(effects.coinFlight->coinSpritePrefab);
  // The banner component is reachable while the object under bannerTrans is the one switched off.
  EXPECT_FALSE(effects.resultBanner->bannerTrans->gameObject().activeSelf());

  const LetterFader* fader = effects.letterFaderEffectPrefab.Get();
  ASSERT_NE(fader, nullptr);
  EXPECT_TRUE(fader->meshFilter);

  ASSERT_EQ(effects.boosterEffectControllerPrefabs.size(), EnumCount<BoosterType>());
  for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i) {
    const BoosterEffectController* b = effects.boosterEffectControllerPrefabs[i].Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BoosterType(), static_cast<BoosterType>(i));
    ASSERT_TRUE(b->canvasTrans && b->boosterEffect && b->canvasGroup && b->amountText);
    EXPECT_TRUE(b->amountText->transform().IsChildOf(b->canvasTrans->transform()));
  }
  // Keys are built as "Letter_A" to "Letter_Z". Looking them up with find keeps a missing key
  // apart from a key whose mesh is null, and each has its own check.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const auto it = effects.letterMeshes.find(std::string("Letter_") + c);
    ASSERT_NE(it, effects.letterMeshes.end()) << c;
    EXPECT_TRUE(it->second) << c;
  }
}

TEST_F(IngameSceneTest, SessionHasTheStageAndTheLevelData) {
  LoadIngame();
  const IngameManager& session = *IngameManager::Instance();
  EXPECT_FALSE(session.listLevelConfiguration.empty());
  EXPECT_FALSE(session.listBossStateConfiguration.empty());
  EXPECT_EQ(session.letterObjectConfigurations.size(), EnumCount<LetterType>());
  EXPECT_EQ(session.platformTypeConfigurations.size(), EnumCount<PlatformType>());
  EXPECT_EQ(session.initialBombAmount, 3);
  EXPECT_EQ(session.testLevel, 0);

  EXPECT_EQ(session.letterLayerMask, engine::LayerBit(Layout::kLetterLayer));
  EXPECT_EQ(session.canonLayerMask, engine::LayerBit(Layout::kCanonLayer));
  EXPECT_EQ(session.bombLayerMask, engine::LayerBit(Layout::kBombLayer));
  EXPECT_EQ(session.boosterLayerMask, engine::LayerBit(Layout::kBoosterLayer));
  EXPECT_EQ(session.targetLayerMask, engine::LayerBit(Layout::kTargetLayer));

  // At least five tiles, more than 1.3 apart, each seeing letters and cannons.
  ASSERT_GE(session.tileControllers.size(), 5u);
  for (std::size_t i = 0; i < session.tileControllers.size(); ++i) {
    const TileController* tile = session.tileControllers[i].Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->letterLayerMask, session.letterLayerMask);
    EXPECT_EQ(tile->canonLayerMask, session.canonLayerMask);
    // With j below i each pair is measured once: five tiles give ten distances.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(engine::Distance(tile->transform().position(),
                                 session.tileControllers[j]->transform().position()),
                1.3f);
  }
  ASSERT_TRUE(session.finishLineTrans);
  // Targets come from the far side, so the finish line has to lie at a larger z than the tiles;
  // the first tile stands for the row.
  EXPECT_GT(session.finishLineTrans->transform().position().z,
            session.tileControllers[0]->transform().position().z);
  ASSERT_TRUE(session.backgroundMaterial);
  EXPECT_TRUE(session.backgroundMaterial->HasProperty(GameMaterials::kTopColor));
  EXPECT_TRUE(session.platformMeshFilter && session.platformMeshRenderer);
  // Each platform look names its mesh and material by key, and a key absent from the session's
  // tables would leave that platform type without one.
  for (const auto& look : session.platformTypeConfigurations) {
    EXPECT_TRUE(session.platformMeshAssets.contains(look.PlatformMesh())) << look.PlatformMesh();
    EXPECT_TRUE(session.platformMaterialAssets.contains(look.PlatformMaterial()));
  }

  // Several confetti effects under one group of their own.
  ASSERT_GE(session.confettiEffects.size(), 2u);
  // The first effect's root is taken as the group. It must not be the session's own root, and each
  // effect in the loop has to share it.
  const engine::GameObject& group = session.confettiEffects[0]->transform().root().gameObject();
  EXPECT_NE(&group, &session.transform().root().gameObject());
  for (const auto& effect : session.confettiEffects) {
    ASSERT_TRUE(effect);
    EXPECT_EQ(&effect->transform().root().gameObject(), &group);
  }
}

// Level 1 of the shipped content: the scene is dressed for it, letters stand on the board,
// targets come down the platform and the letters shoot them.
TEST_F(IngameSceneTest, LevelOneStartsAndPlays) {
  // Has to come before the load, since the session's set-up reads the stored value. With no level
  // stored, the session starts at level 1.
  SkipTutorial();
  LoadIngame();
  IngameManager& session = *IngameManager::Instance();
  const PoolManager& pool = *PoolManager::Instance();
  EXPECT_EQ(session.CurrentLevel(), 1);
  EXPECT_FALSE(session.IsBossState());
  // Counted two frames after the load, before the 0.15 s start delay is over, so these are the
  // letters the set-up placed and not ones added in play.
  const std::size_t initialLetters = session.ListActiveLetter().size();
  EXPECT_GE(initialLetters, 3u);
  EXPECT_LE(initialLetters, 4u);
  // The first entry of the list is level 1's, so the background's colour must match it. Red and
  // blue are compared within a small tolerance.
  const LevelConfiguration& level = session.listLevelConfiguration.front();
  const engine::Color top = session.backgroundMaterial->GetColor(GameMaterials::kTopColor);
  EXPECT_NEAR(top.r, level.BackgroundTopColor().r, 1e-5f);
  EXPECT_NEAR(top.b, level.BackgroundTopColor().b, 1e-5f);
  EXPECT_EQ(session.platformMeshRenderer->sharedMaterial()->name(), "Platform_GREEN_PLATFORM");

  // About 1200 frames at 1/60 s: time for targets to come down and be shot, while the level must
  // still be in play.
  Run(20.f);
  EXPECT_EQ(session.IngameState(), IngameState::Ingame_Playing);
  ASSERT_FALSE(pool.listTargetController.empty());
  EXPECT_FALSE(pool.listBulletController.empty());
  // Some targets have been shot down and gone back to the pool.
  int freed = 0;
  // The pool's list keeps its inactive targets, so those switched off count as freed. The null
  // test comes first because an entry is followed only when it still refers to an object.
  for (const auto& t : pool.listTargetController) freed += t && !t->gameObject().activeSelf();
  EXPECT_GT(freed, 0);
}

// A stored level of 11 with no boss stage passed plays the first boss stage.
TEST_F(IngameSceneTest, TheFirstBossStageBringsItsBoss) {
  SkipTutorial();
  settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL, 11);
  LoadIngame();
  const IngameManager& session = *IngameManager::Instance();
  ASSERT_TRUE(session.IsBossState());
  // Two seconds are well past the 0.15 s start delay, so the boss has been taken from its pool by
  // then.
  Run(2.f);
  const PoolManager& pool = *PoolManager::Instance();
  ASSERT_FALSE(pool.listBossController.empty());
  const BossController* boss = pool.listBossController.front().Get();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->gameObject().activeSelf());
  // The expected type is read from the running stage's own configuration, so the test holds when
  // the shipped content changes its first boss.
  EXPECT_EQ(boss->BossType(),
            session.BossStateConfig()->ListBossConfiguration().front().BossType());
  EXPECT_GT(boss->CurrentHealth(), 0.f);
}

// A background load builds the scene over several frames, reporting its progress.
TEST_F(IngameSceneTest, LoadsInTheBackgroundOverSeveralFrames) {
  // A normal load goes first, so the background load has a running scene to replace.
  LoadIngame();
  const auto op = engine::SceneManager::LoadSceneAsync(IngameScene::kName);
  std::vector<float> progress;
  // The cap of 60 frames ends the loop if the load never finishes; the assertion after it then
  // fails instead of the test hanging.
  for (int i = 0; i < 60 && !op->isDone(); ++i) {
    Frame();
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  // One value is stored per frame, so five values mean the build took at least five frames and was
  // not done in one go.
  EXPECT_GE(progress.size(), 5u);
  // Starts at 1 to compare each value with the one before. Progress may stand still between frames
  // but must not drop.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  // One frame more after the load is done, as the session's set-up follows the build in the next
  // frame.
  Frame();
  EXPECT_NE(PoolManager::Instance(), nullptr);
  EXPECT_NE(IngameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Brisvane
