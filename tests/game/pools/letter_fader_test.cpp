// The letter fader: shows the letter's mesh, rises 3, doubles and spins once over 1 s,
// then stands exactly where it started and is free again.
#include "game/effects/letter_fader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/effects/effect_manager.h"
#include "game/support/pools_fixture.h"

namespace {

using Brisvane::LetterFader;
using Brisvane::LetterType;
using engine::Vec3;

class LetterFaderTest : public pools_test::PoolsFixture {
 protected:
  LetterFaderTest() {
    LetterFader& tmpl = MakeTemplate<LetterFader>("LetterFader");
    tmpl.meshFilter = &tmpl.gameObject().AddComponent<engine::MeshFilter>();
    tmpl.transform().SetLocalScale(Vec3(0.8f));
    effects->letterFaderEffectPrefab = &tmpl;
  }
  LetterFader* Fader() { return effects->listLetterFaderEffect.at(0).Get(); }
};

TEST_F(LetterFaderTest, RisesGrowsAndSpinsThenEndsExactlyWhereItStartedAndInactive) {
  auto mesh = std::make_shared<engine::Mesh>("letter_d");
  UseLetterLook(LetterType::D, "letter_d", mesh);
  const Vec3 pos(1.f, 0.f, 12.f);
  effects->CreateLetterFaderEffect(pos, LetterType::D);
  LetterFader* fader = Fader();
  ASSERT_NE(fader, nullptr);
  EXPECT_TRUE(fader->gameObject().activeSelf());
  EXPECT_EQ(fader->meshFilter->mesh.get(), mesh.get()) << "shows the look's mesh";

  Run(0.5f);
  const engine::Transform& t = fader->transform();
  EXPECT_NEAR(t.position().y, 1.5f, 0.06f);
  EXPECT_NEAR(t.position().z, 12.f, 1e-5f);
  EXPECT_NEAR(t.localScale().x, 0.8f * 1.5f, 0.02f);
  // Half a turn about its own up axis: it faces back along -z.
  EXPECT_NEAR(t.forward().z, -1.f, 0.02f);

  Run(0.45f);
  EXPECT_TRUE(fader->gameObject().activeSelf()) << "one second in all";
  Run(0.1f);
  EXPECT_FALSE(fader->gameObject().activeSelf());
  EXPECT_EQ(t.position(), pos);
  EXPECT_EQ(t.localScale(), Vec3(0.8f));
  EXPECT_EQ(t.localRotation(), engine::QuatIdentity());
}

TEST_F(LetterFaderTest, AReusedFaderRestoresTheTurnItWasGiven) {
  effects->CreateLetterFaderEffect({}, LetterType::A);  // no look: the mesh stays as it was
  Run(1.1f);
  LetterFader* fader = Fader();
  ASSERT_FALSE(fader->gameObject().activeSelf());
  const engine::Quat turned = engine::QuatFromEuler({10.f, 70.f, 0.f});
  fader->transform().SetRotation(turned);
  const engine::Quat r0 = fader->transform().localRotation();

  effects->CreateLetterFaderEffect({-3.f, 0.f, 8.f}, LetterType::A);
  EXPECT_EQ(effects->listLetterFaderEffect.size(), 1u);
  Run(0.25f);
  EXPECT_NE(fader->transform().localRotation(), r0);
  Run(0.85f);
  EXPECT_FALSE(fader->gameObject().activeSelf());
  // The engine stores every rotation normalised again, which may move the last bit.
  const engine::Quat r1 = fader->transform().localRotation();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r1[i], r0[i], 1e-6f) << i;
  EXPECT_EQ(fader->transform().position(), Vec3(-3.f, 0.f, 8.f));
}

}  // namespace
