// The effect pool: reuse of idle effects, placement of each kind, the particle effects'
// two busy seconds, the letter explosion's emission mesh, missing templates.
#include "game/effects/effect_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "game/effects/booster_effect_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/support/pools_fixture.h"
#include "support/log_capture.h"

namespace {

using Brisvane::EffectManager;
using Brisvane::LetterType;
using engine::ParticleSystem;
using engine::Vec3;

// Checks how the effect pool hands out, places, frees and logs effects. Each case puts a template
// into a prefab slot, calls a Create method and reads the matching list, whose entries are the
// pooled clones. An effect counts as busy while its object is active, and Run moves the game time
// that frees it. Requests made with no frame between them therefore find the earlier effects still
// busy, which several cases rely on to get a second clone.
class EffectManagerTest : public pools_test::PoolsFixture {
 protected:
  ParticleSystem& MakeParticleTemplate(const std::string& name) {
    ParticleSystem& p = MakeTemplate<ParticleSystem>(name);
    p.playOnAwake = false;  // the pool plays it
    // Shorter than the two seconds an effect stays busy, so the busy time seen below cannot come
    // from the particle system's own length.
    p.duration = 0.5f;
    return p;
  }

  // An empty reference counts as not busy, so the object is touched only when there is one.
  static bool Busy(const engine::Ref<ParticleSystem>& p) {
    return p && p->gameObject().activeSelf();
  }

  // Compares directions by component, which leaves a roll about the forward axis unchecked.
  static void ExpectFacing(const engine::Transform& t, Vec3 forward) {
    const Vec3 f = t.forward();
    EXPECT_NEAR(f.x, forward.x, 1e-5f);
    EXPECT_NEAR(f.y, forward.y, 1e-5f);
    EXPECT_NEAR(f.z, forward.z, 1e-5f);
  }
};

TEST_F(EffectManagerTest, TwoExplosionsInOneFrameMakeTwoClonesThatAreBothReused) {
  effects->objectExplodeEffectPrefab = &MakeParticleTemplate("ObjectExplode");
  effects->CreateObjectExplodeEffect({1.f, 0.f, 10.f});
  effects->CreateObjectExplodeEffect({-1.f, 0.f, 20.f});
  // A reference to the pool's own list, so the later size checks see what the next requests do to
  // it.
  auto& list = effects->listObjectExplodeEffect;
  ASSERT_EQ(list.size(), 2u);
  ASSERT_NE(list[0].Get(), list[1].Get());
  EXPECT_TRUE(Busy(list[0]) && Busy(list[1]));
  EXPECT_TRUE(list[0]->isPlaying());
  EXPECT_EQ(list[0]->transform().position(), Vec3(1.f, 0.f, 10.f));
  EXPECT_EQ(list[1]->transform().position(), Vec3(-1.f, 0.f, 20.f));
  // Plain pointers keep the identity of both clones for the comparison after they have been freed.
  ParticleSystem* first = list[0].Get();
  ParticleSystem* second = list[1].Get();

  // Just past the two busy seconds, so both clones are idle again.
  Run(2.05f);
  EXPECT_FALSE(Busy(list[0]) || Busy(list[1]));
  effects->CreateObjectExplodeEffect({2.f, 0.f, 30.f});
  effects->CreateObjectExplodeEffect({3.f, 0.f, 40.f});
  ASSERT_EQ(list.size(), 2u) << "idle effects are reused, nothing cloned";
  // Idle effects are taken in list order: the first request gets the older clone, and the second
  // skips it because it is active again.
  EXPECT_EQ(list[0].Get(), first);
  EXPECT_EQ(list[1].Get(), second);
  EXPECT_EQ(first->transform().position(), Vec3(2.f, 0.f, 30.f));
  EXPECT_EQ(second->transform().position(), Vec3(3.f, 0.f, 40.f));
  EXPECT_TRUE(Busy(list[0]) && Busy(list[1]));
}

TEST_F(EffectManagerTest, AParticleEffectIsBusyForTwoSecondsOfGameTime) {
  effects->bulletExplodeEffectPrefab = &MakeParticleTemplate("BulletExplode");
  effects->CreateBulletExplodeEffect({0.f, 0.f, 5.f});
  auto& list = effects->listBulletExplodeEffect;
  ASSERT_EQ(list.size(), 1u);
  // Stops 0.05 s short of the two seconds, where the first effect must still be held.
  Run(1.95f);
  EXPECT_TRUE(Busy(list[0]));
  effects->CreateBulletExplodeEffect({0.f, 0.f, 6.f});
  EXPECT_EQ(list.size(), 2u) << "busy effects are not taken";
  // The clock is now at 2.05 s. The first effect is past its time, while the second, started at
  // 1.95 s, has run for 0.1 s, so each effect is timed from its own start.
  Run(0.1f);
  EXPECT_FALSE(Busy(list[0])) << "free again after 2 s";
  EXPECT_TRUE(Busy(list[1]));
  effects->CreateBulletExplodeEffect({0.f, 0.f, 7.f});
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(Busy(list[0]));
}

TEST_F(EffectManagerTest, EachParticleKindIsPlacedWhereItBelongs) {
  // Ties a prefab slot and its list to the call that uses them, so one loop can check the four
  // kinds alike. The pointers refer to the manager's own fields, which lets the loop set the
  // template.
  struct Kind {
    std::string name;
    engine::Ref<ParticleSystem>* prefab;
    std::vector<engine::Ref<ParticleSystem>>* list;
    std::function<void(Vec3)> create;
    Vec3 offset;
  };
  // The merge effect is the one kind here that is raised, by 0.01; the others stand exactly at the
  // given position.
  const std::vector<Kind> kinds = {
      {"coin collected", &effects->collectCoinItemEffectPrefab, &effects->listCollectCoinItemEffect,
       [&](Vec3 p) { effects->CreateCollectCoinItemEffect(p); }, Vec3(0.f)},
      {"bullet explosion", &effects->bulletExplodeEffectPrefab, &effects->listBulletExplodeEffect,
       [&](Vec3 p) { effects->CreateBulletExplodeEffect(p); }, Vec3(0.f)},
      {"object explosion", &effects->objectExplodeEffectPrefab, &effects->listObjectExplodeEffect,
       [&](Vec3 p) { effects->CreateObjectExplodeEffect(p); }, Vec3(0.f)},
      {"merge", &effects->mergeLetterEffectPrefab, &effects->listMergeLetterEffect,
       [&](Vec3 p) { effects->CreateMergeLetterEffect(p); }, Vec3(0.f, 0.01f, 0.f)},
  };
  const Vec3 pos(-2.f, 0.f, 3.f);
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    *kind.prefab = &MakeParticleTemplate(kind.name);
    kind.create(pos);
    ASSERT_EQ(kind.list->size(), 1u);
    ParticleSystem* effect = (*kind.list)[0].Get();
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->transform().position(), pos + kind.offset);
    // A quaternion and its negative describe the same turn, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), engine::QuatIdentity())), 1.f,
                1e-6f)
        << "clones come unrotated, whatever the template's turn";
    EXPECT_EQ(effect->transform().parent(), nullptr);
  }
}

TEST_F(EffectManagerTest, ALetterExplosionStandsOnTheLetterAndEmitsFromItsMesh) {
  // The mesh is registered under the look's name, and the pointer is kept to show that the effect
  // emits from this very mesh and not from a copy.
  auto mesh = std::make_shared<engine::Mesh>("letter_k");
  UseLetterLook(LetterType::K, "letter_k", mesh);
  effects->letterExplodeEffectPrefab = &MakeParticleTemplate("LetterExplode");
  engine::GameObject* go = engine::CreateGameObject("Letter K");
  auto& letter = go->AddComponent<Brisvane::LetterController>();
  letter.letterType = LetterType::K;
  // The 45 degree yaw makes the facing check meaningful, since an unrotated clone would fail it.
  go->transform().SetPositionAndRotation({2.f, 0.f, -1.f}, engine::QuatFromEuler({0.f, 45.f, 0.f}));

  effects->CreateLetterExplodeEffect(letter.transform(), letter.LetterType());
  ASSERT_EQ(effects->listLetterExplodeEffect.size(), 1u);
  ParticleSystem* effect = effects->listLetterExplodeEffect[0].Get();
  EXPECT_EQ(effect->shape.mesh.get(), mesh.get());
  // Setting the mesh is not enough: the shape type has to change to Mesh as well, as a template
  // left alone emits from a Sphere.
  EXPECT_EQ(effect->shape.type, ParticleSystem::ShapeType::Mesh);
  EXPECT_EQ(effect->transform().position(), Vec3(2.f, 0.f, -1.f));
  ExpectFacing(effect->transform(), go->transform().forward());
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(EffectManagerTest, ALetterWithoutKnownMeshStillExplodesAndTheErrorIsLogged) {
  UseLetterLook(LetterType::M, "letter_m");  // named, but never registered
  ParticleSystem& tmpl = MakeParticleTemplate("LetterExplode");
  // A mesh already on the template shows whether a failed lookup overwrites it or leaves it in
  // place.
  auto fallback = std::make_shared<engine::Mesh>("sphere");
  tmpl.shape.mesh = fallback;
  effects->letterExplodeEffectPrefab = &tmpl;
  struct Case {
    LetterType type;
    std::string mentions;
  };
  // Two ways to have no mesh: M has a look whose mesh name is unknown, and N has no look at all.
  // The log names the mesh in the first case and the letter type in the second.
  const Case cases[] = {{LetterType::M, "letter_m"}, {LetterType::N, "N"}};  // N: no look
  for (const Case& c : cases) {
    SCOPED_TRACE(Brisvane::ToString(c.type));
    engine::GameObject* go = engine::CreateGameObject("Letter");
    auto& letter = go->AddComponent<Brisvane::LetterController>();
    letter.letterType = c.type;
    // Created anew for each case and after the setup, so the line count covers the Create call
    // alone.
    platform_test::LogCapture log;
    effects->CreateLetterExplodeEffect(letter.transform(), letter.LetterType());
    // The effect of the case before is still busy, as no frame has run, so the new one is at the
    // end of the list.
    ParticleSystem* effect = effects->listLetterExplodeEffect.back().Get();
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->shape.mesh.get(), fallback.get()) << "the shape's own mesh is kept";
    EXPECT_EQ(effect->shape.type, ParticleSystem::ShapeType::Sphere);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.lines()[0].message.find(c.mentions), std::string::npos) << log.lines()[0].message;
  }
}

TEST_F(EffectManagerTest, AMissingTemplateIsLoggedAndNothingIsPooled) {
  // The size is read through a function because it must be taken after the request, not when the
  // table is built.
  struct Case {
    std::string name;
    std::function<void()> create;
    std::function<size_t()> size;
  };
  auto letter = engine::CreateGameObject("Letter");
  // No template is set in this case, so each request has to fail: one error line, and not even an
  // empty entry left in the list.
  const std::vector<Case> cases = {
      {"coin collected", [&] { effects->CreateCollectCoinItemEffect({}); },
       [&] { return effects->listCollectCoinItemEffect.size(); }},
      {"letter fader", [&] { effects->CreateLetterFaderEffect({}, LetterType::A); },
       [&] { return effects->listLetterFaderEffect.size(); }},
      {"booster pop-up",
       [&] {
         effects->CreateBoosterEffect(Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER, 1.f, letter);
       },
       [&] { return effects->listBoosterEffectController.size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_test::LogCapture log;
    c.create();
    EXPECT_EQ(c.size(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
  }
}

TEST_F(EffectManagerTest, ANewerEffectPoolReplacesTheOlderAtOnce) {
  EXPECT_EQ(EffectManager::Instance(), effects);
  // A tracking reference turns false once its object is destroyed. The fixture's own pointer would
  // dangle after the next line and must not be followed from there on.
  engine::Ref<engine::GameObject> older = &effects->gameObject();
  auto& newer = engine::CreateGameObject("EffectManager 2")->AddComponent<EffectManager>();
  EXPECT_FALSE(older);
  EXPECT_EQ(EffectManager::Instance(), &newer);
  // Removing the current manager must clear the instance, or callers would be left with a pointer
  // to a destroyed object.
  engine::DestroyImmediate(&newer.gameObject());
  EXPECT_EQ(EffectManager::Instance(), nullptr);
}

}  // namespace
