// Bombs: the drag rectangle, the selection look, and the blast test with what it does to
// each kind of thing it touches; boosters: the lift, the amount and its label.
#include "game/pieces/bomb_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "game/enemies/booster_controller.h"
#include "game/support/pieces_fixture.h"

namespace {

using Brisvane::BombController;
using Brisvane::BoosterController;
using Brisvane::BoosterType;
using pieces_test::kOutline;

using pieces_test::kEps;

class BombTest : public pieces_test::PiecesFixture {
 protected:
  // The explosion effects now showing, and whether one stands at the bomb's middle.
  bool ExplodedAt(const BombController& bomb, engine::Vec3 centre) const {
    // A match on position is not enough: the result is true only if the bomb itself has been
    // switched off too.
    const auto explosions = ActivePositions(effects->listObjectExplodeEffect);
    for (const engine::Vec3& p : explosions)
      if (glm::distance(p, centre) < kEps) return !bomb.gameObject().activeSelf();
    return false;
  }
  // Tests read this after the last Move and before stepping frames, while the bomb still stands
  // where it will go off.
  static engine::Vec3 Centre(const BombController& bomb) {
    return bomb.meshRenderer->bounds().center;
  }
};

struct MoveCase {
  engine::Vec3 dragTo, expected;
};
// GoogleTest finds this by the type's namespace and uses it to print the case in failure messages,
// in place of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << "to (" << c.dragTo.x << ", " << c.dragTo.y << ", " << c.dragTo.z << ")";
}

class BombMoveTest : public BombTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BombMoveTest, StaysOnTheGroundInsideItsRectangle) {
  BombController& bomb = PlaceBomb({0.f, 0.f, 8.f});
  bomb.Move(GetParam().dragTo);
  EXPECT_EQ(bomb.transform().position(), GetParam().expected);
}

// The rectangle runs from -5 to 5 in x and from 8 to 30 in z, and y is put back to 0. Each axis is
// clamped by itself: (-9, 2, 3) becomes (-5, 0, 8), while x and z of the last case lie inside and
// stay.
INSTANTIATE_TEST_SUITE_P(Drags, BombMoveTest,
                         ::testing::Values(MoveCase{{7.f, 0.f, 40.f}, {5.f, 0.f, 30.f}},
                                           MoveCase{{-9.f, 2.f, 3.f}, {-5.f, 0.f, 8.f}},
                                           MoveCase{{1.5f, 0.7f, 12.f}, {1.5f, 0.f, 12.f}}));

// The second bomb is there to show that the outline is set on a material of the held bomb's own;
// on a shared one it would appear on both.
TEST_F(BombTest, SelectionEnlargesAndOutlinesItsOwnMaterialOnly) {
  BombController& held = PlaceBomb({0.f, 0.f, 8.f});
  BombController& other = PlaceBomb({2.f, 0.f, 8.f});
  held.SetSelected(true);
  EXPECT_EQ(held.transform().localScale(), engine::Vec3(1.2f));
  EXPECT_FLOAT_EQ(held.meshRenderer->material().GetFloat(kOutline), 1.1f);
  EXPECT_FLOAT_EQ(other.meshRenderer->material().GetFloat(kOutline), 0.f);
  held.SetSelected(false);
  EXPECT_EQ(held.transform().localScale(), engine::Vec3(1.f));
  EXPECT_FLOAT_EQ(held.meshRenderer->material().GetFloat(kOutline), 0.f);
}

TEST_F(BombTest, DestroysOnlyTheFirstOfTwoTargetsItTouchesWhateverTheirHealth) {
  // A health far above the bomb's boss damage, so only outright destruction can remove the target.
  Brisvane::TargetController& first = PlaceTarget({0.f, 0.f, 12.f}, 1e6f);
  Brisvane::TargetController& second = PlaceTarget({0.f, 0.f, 12.5f}, 1e6f);
  BombController& bomb = PlaceBomb({0.f, 0.f, 8.f});
  // Its blast sphere has the radius of its half width (0.5): 0.6 short of the first
  // target's near face (11.5) nothing happens.
  bomb.Move({0.f, 0.f, 10.9f});
  Frames(2);
  EXPECT_TRUE(bomb.gameObject().activeSelf()) << "nothing in reach yet";
  EXPECT_TRUE(first.gameObject().activeSelf());
  // The sphere now spans z from 11.7 to 12.7. The targets reach half a unit to either side of 12
  // and 12.5, so it touches both and still destroys just one.
  bomb.Move({0.f, 0.f, 12.2f});
  const engine::Vec3 centre = Centre(bomb);
  Frames(1);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(second.currentHealth, 1e6f);
  EXPECT_TRUE(ExplodedAt(bomb, centre));
}

TEST_F(BombTest, TakesItsBossDamageFromABoss) {
  // A thousand unless the stage says otherwise.
  BombController& bomb = PlaceBomb({0.f, 0.f, 8.f});
  EXPECT_FLOAT_EQ(bomb.bossDamageAmount, 1000.f);
  // Differs from the default, so the result below shows that the field is read when the bomb goes
  // off: 1500 - 1200 = 300.
  bomb.bossDamageAmount = 1200.f;
  Brisvane::BossController& boss = PlaceCube({0.f, 0.f, 14.f}, 1500.f);
  // The sphere's far end is at 13.3, enough to touch the cube standing around z = 14.
  bomb.Move({0.f, 0.f, 12.8f});
  const engine::Vec3 centre = Centre(bomb);
  Frames(1);
  EXPECT_FLOAT_EQ(boss.CurrentHealth(), 300.f);
  EXPECT_TRUE(boss.gameObject().activeSelf());
  EXPECT_TRUE(ExplodedAt(bomb, centre));
}

// Two pairs stand 6 apart in x, so each bomb can reach only the thing beside it.
TEST_F(BombTest, GoesOffWhilePausedOnACoinItemOrOnAnythingElseOnTheTargetLayer) {
  // The pause stays on to the end: unlike walking targets, bombs do not wait for it.
  session->SetPause(true);
  Brisvane::CoinController& coin = PlaceCoin({-3.f, 0.f, 10.f});
  BombController& onCoin = PlaceBomb({-3.f, 0.f, 10.5f});
  const engine::Vec3 coinBlast = Centre(onCoin);
  engine::GameObject& stray = PlaceStrayCollider({3.f, 0.f, 10.f});
  BombController& onStray = PlaceBomb({3.f, 0.f, 10.5f});
  const engine::Vec3 strayBlast = Centre(onStray);
  Frames(1);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_TRUE(ExplodedAt(onCoin, coinBlast));
  // The bomb is used up all the same, although there was nothing here for it to damage or collect.
  EXPECT_TRUE(stray.activeSelf()) << "a stray collider is not harmed";
  EXPECT_TRUE(ExplodedAt(onStray, strayBlast));
}

struct BoosterCase {
  int amount;
  const char* text;
};
// Prints the amount alone, which is enough to tell the cases apart.
void PrintTo(const BoosterCase& c, std::ostream* os) { *os << c.amount; }

class BoosterTest : public pieces_test::PiecesFixture,
                    public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterTest, RisesAndShowsItsSignedAmount) {
  BoosterController* booster = pool->GetBoosterController(BoosterType::LETTER_DAMAGE_BOOSTER);
  ASSERT_NE(booster, nullptr);
  const engine::Vec3 dropped{1.f, 0.01f, 20.f};
  // Placed before OnSetup, because the set-up raises the booster from wherever it stands at that
  // moment.
  booster->transform().SetPositionAndRotation(dropped, engine::QuatIdentity());
  booster->gameObject().SetActive(true);
  booster->OnSetup(GetParam().amount);
  EXPECT_NEAR(glm::distance(booster->transform().position(), dropped + engine::Vec3(0, 0.05f, 0)),
              0.f, kEps);
  EXPECT_EQ(booster->BoostUpAmount(), GetParam().amount);
  EXPECT_EQ(booster->BoosterType(), BoosterType::LETTER_DAMAGE_BOOSTER);
  EXPECT_EQ(booster->boostAmountText->text, GetParam().text);
  // It lies there until tapped.
  Frames(pieces_test::FramesFor(3.0));
  EXPECT_TRUE(booster->gameObject().activeSelf());
  // The same height three seconds later shows that the lift of 0.05 is made once and does not
  // repeat with the frames.
  EXPECT_NEAR(glm::distance(booster->transform().position(), dropped + engine::Vec3(0, 0.05f, 0)),
              0.f, kEps);
}

// Zero gets a plus sign as well, while a negative amount brings its own minus and must not read
// "+-2".
INSTANTIATE_TEST_SUITE_P(Amounts, BoosterTest,
                         ::testing::Values(BoosterCase{5, "+5"}, BoosterCase{0, "+0"},
                                           BoosterCase{-2, "-2"}));

}  // namespace
