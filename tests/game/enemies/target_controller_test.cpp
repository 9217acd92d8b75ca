/*
 * Checks the targets that walk toward the board showing a number: their layout, their material,
 * how they take damage, when they walk and what they drop. SpawnTarget places and sets up a target
 * from the pool, and the tests then hit it, explode it or step frames and read its state. The
 * digits share one material made for their target, so a single colour change flashes the whole
 * number. Exploding hands the target back to the pool, so several tests check that nothing of one
 * life reaches the next.
 */
#include "game/enemies/target_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/utilities.h"
#include "game/effects/letter_fader.h"
#include "game/enemies/digit_controller.h"
#include "game/support/enemies_fixture.h"

namespace enemies_test {
namespace {

using Brisvane::DigitType;
using Brisvane::IngameState;
using Brisvane::TargetController;

class TargetControllerTest : public EnemiesFixture {};

// One number with the layout it must give. Digits are 1.4 wide, so the collider is 1.4 times the
// digit count, and the side room in these cases is 6 less 0.65 per digit: 6 - 1.3 = 4.7 for two
// digits.
struct LayoutCase {
  int number;
  // In reading order, placed from low to high x; the 0 inside 308 has to appear as a digit of its
  // own.
  std::vector<DigitType> digits;
  std::vector<float> localX;  // along the target's x axis
  float colliderWidth;
  float sideRoom;  // the target's x stays in [-sideRoom, sideRoom]
};

class TargetLayoutTest : public EnemiesFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TargetLayoutTest, DigitsAreCentredOnTheTargetAndTheColliderFitsThem) {
  const LayoutCase& c = GetParam();
  // Speed 0: the walk's first step inside the set-up leaves the target where it stands.
  TargetController* target = SpawnTarget(c.number, 0, 30.f);
  ASSERT_NE(target, nullptr);

  // Stops the test on a wrong count, because the loop below indexes the list by the expected
  // digits.
  ASSERT_EQ(target->listDigit.size(), c.digits.size());
  const engine::Vec3 pos = target->transform().position();
  EXPECT_FLOAT_EQ(pos.y, 0.f);
  EXPECT_FLOAT_EQ(pos.z, kReleasePoint.z);
  EXPECT_LE(std::abs(pos.x), c.sideRoom + 1e-4f);
  for (size_t i = 0; i < c.digits.size(); ++i) {
    SCOPED_TRACE("digit " + std::to_string(i));
    Brisvane::DigitController* digit = target->listDigit[i].Get();
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->DigitType(), c.digits[i]);
    EXPECT_TRUE(digit->gameObject().activeInHierarchy());
    // Being children of the target, the digits move with it, and their local positions are offsets
    // from its centre.
    EXPECT_EQ(digit->transform().parent(), &target->transform());
    const engine::Vec3 local = digit->transform().localPosition();
    EXPECT_NEAR(local.x, c.localX[i], 1e-4f);
    EXPECT_NEAR(local.y, 0.f, 1e-5f);
    EXPECT_NEAR(local.z, 0.f, 1e-5f);
    // Every digit draws with the target's own material.
    EXPECT_EQ(digit->meshRenderer->sharedMaterial(), target->material);
  }
  const engine::Vec3 size = target->boxCollider->size();
  EXPECT_NEAR(size.x, c.colliderWidth, 1e-5f);
  EXPECT_FLOAT_EQ(size.y, 1.6f);  // the template's height and depth stay
  EXPECT_FLOAT_EQ(size.z, 1.f);
}

// Neighbours stand 1.4 apart, symmetric about 0. Two digits therefore sit half a step to either
// side at -0.7 and 0.7, while three put the middle one on the centre.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TargetLayoutTest,
    ::testing::Values(LayoutCase{7, {DigitType::DIGIT_7}, {0.f}, 1.4f, 5.35f},
                      LayoutCase{
                          25, {DigitType::DIGIT_2, DigitType::DIGIT_5}, {-0.7f, 0.7f}, 2.8f, 4.7f},
                      LayoutCase{308,
                                 {DigitType::DIGIT_3, DigitType::DIGIT_0, DigitType::DIGIT_8},
                                 {-1.4f, 0.f, 1.4f},
                                 4.2f,
                                 4.05f}));

TEST_F(TargetControllerTest, SideWaysPlaceCoversTheWholeLaneRoomOfItsWidth) {
  // The platform's room for two digits, and the narrower side range the scene sets to
  // keep targets inside the letters' lanes.
  const struct {
    // The smaller limit wins: a range of 6 leaves the 4.7 that two digits allow, while a range of
    // 4 is already narrower and applies as it is.
    float sideRange;
    float room;
  } cases[] = {{6.f, 4.7f}, {4.f, 4.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("side range " + std::to_string(c.sideRange));
    // Start values far outside the lane, so the first x replaces both.
    float lowest = 100.f, highest = -100.f;
    for (int i = 0; i < 200; ++i) {
      TargetController* target = PlaceAndActivate(pool->GetTargetController());
      ASSERT_NE(target, nullptr);
      // Has to come between activation and OnSetup, which picks the x position; SpawnTarget would
      // leave no gap for it.
      target->sideRange = c.sideRange;
      target->OnSetup(25, 0, 10.f, engine::Color::White());
      const float x = target->transform().position().x;
      lowest = std::min(lowest, x);
      highest = std::max(highest, x);
      // Frees the target, so the next round can take it from the pool again.
      target->OnExplode();
    }
    EXPECT_GE(lowest, -c.room - 1e-4f);
    EXPECT_LE(highest, c.room + 1e-4f);
    // Spread over the room, not stuck at one place.
    EXPECT_LT(lowest, -c.room + 1.2f);
    // If the places are spread evenly, 200 draws are all but certain to fall within 1.2 of both
    // ends.
    EXPECT_GT(highest, c.room - 1.2f);
  }
}

TEST_F(TargetControllerTest, SetUpMakesAnOwnMaterialInTheTargetsColour) {
  const engine::Color blue{0.1f, 0.2f, 0.9f, 1.f};
  TargetController* target = SpawnTarget(42, 3, 1500.f, blue);

  ASSERT_NE(target->material, nullptr);
  // A separate material object is what lets one target change colour without touching the template
  // or other targets.
  EXPECT_NE(target->material, digitMaterial);
  EXPECT_EQ(target->material->shader(), digitMaterial->shader());
  EXPECT_EQ(target->material->color(), blue);
  EXPECT_EQ(digitMaterial->color(), engine::Color::White());  // the template's stays
  EXPECT_EQ(target->originalColor, blue);
  EXPECT_EQ(target->movementSpeed, 3);
  EXPECT_FLOAT_EQ(target->currentHealth, 1500.f);
  // The label shows health in thousands with unneeded zeros dropped: 1500 reads 1.5K, and 20 reads
  // 0.02K in a later test.
  EXPECT_EQ(Text(target->healthText), "1.5K");
}

// Goes from three digits to one, so a leftover digit or collider width would show, and explodes in
// mid-flash, so a leftover white would too.
TEST_F(TargetControllerTest, ReusedTargetReplacesItsDigitsAndStartsFromTheTemplatesMaterial) {
  TargetController* first = SpawnTarget(308, 0, 30.f, {0.9f, 0.1f, 0.1f, 1.f});
  first->OnTakeDamage(10.f);  // the flash turns the material white...
  first->OnExplode();         // ...and is cut short with the explosion

  const engine::Color green{0.1f, 0.9f, 0.1f, 1.f};
  TargetController* again = SpawnTarget(7, 0, 30.f, green);
  ASSERT_EQ(again, first);  // the pool hands the free target back
  ASSERT_EQ(again->listDigit.size(), 1u);
  // Nothing of the first life carries over: the template's settings in the new colour.
  ASSERT_NE(again->material, nullptr);
  EXPECT_NE(again->material, digitMaterial);
  EXPECT_EQ(again->material->shader(), digitMaterial->shader());
  EXPECT_EQ(again->material->color(), green);
  EXPECT_EQ(again->listDigit[0]->meshRenderer->sharedMaterial(), again->material);
  EXPECT_EQ(digitMaterial->color(), engine::Color::White());
  EXPECT_EQ(again->listDigit[0]->DigitType(), DigitType::DIGIT_7);
  // Down from 4.2 for the three digits of the first life: the width follows the new digit count.
  EXPECT_EQ(again->boxCollider->size().x, 1.4f);
  // One walk only: the old one ended with the explosion.
  const float z = again->transform().position().z;
  // Takes effect without a new set-up, because the walk reads the speed as it goes. Ten frames at
  // 6 a second make 1 unit; a second walk still running would make it 2.
  again->movementSpeed = 6;
  Frames(10);
  EXPECT_NEAR(again->transform().position().z, z - 1.f, 1e-3f);
}

TEST_F(TargetControllerTest, LethalHitExplodesWithoutDamageSoundOrFlash) {
  TargetController* target = SpawnTarget(12, 2, 30.f, {0.2f, 0.9f, 0.2f, 1.f});
  // A copy made before the hit, so the digits can still be checked after the target has let them
  // go.
  const std::vector<engine::Ref<Brisvane::DigitController>> digits = target->listDigit;
  const engine::Vec3 pos = target->transform().position();

  // 45 against a health of 30: the result stops at 0 instead of going to -15.
  target->OnTakeDamage(45.f);

  EXPECT_FLOAT_EQ(target->currentHealth, 0.f);
  EXPECT_EQ(Text(target->healthText), "0K");
  EXPECT_FALSE(target->gameObject().activeSelf());
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 0);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 1);
  EXPECT_EQ(target->material->color(), target->originalColor);  // never went white
  // The digits are switched off and detached, so none stays behind as a child of the freed target.
  for (const auto& digit : digits) {
    EXPECT_FALSE(digit->gameObject().activeSelf());
    EXPECT_EQ(digit->transform().parent(), nullptr);
  }
  const std::vector<engine::Vec3> explosions = ActiveObjectExplosions();
  ASSERT_EQ(explosions.size(), 1u);
  // The effect stands 0.2 above the spot where the target was, which is why the position was read
  // before the hit.
  EXPECT_NEAR(glm::length(explosions[0] - (pos + engine::Vec3(0.f, 0.2f, 0.f))), 0.f, 1e-4f);
  EXPECT_TRUE(pool->AreAllTargetsDestroyed());
}

// The flash holds white at first and then blends back; the frame counts below sample the hold, the
// blend and the end.
TEST_F(TargetControllerTest, NonLethalHitPlaysTheDamageSoundAndFlashesWhiteThenFadesBack) {
  const engine::Color red{0.9f, 0.1f, 0.1f, 1.f};
  TargetController* target = SpawnTarget(5, 2, 30.f, red);

  target->OnTakeDamage(10.f);

  EXPECT_FLOAT_EQ(target->currentHealth, 20.f);
  EXPECT_EQ(Text(target->healthText), "0.02K");
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 1);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 0);
  EXPECT_TRUE(target->gameObject().activeSelf());
  EXPECT_EQ(target->material->color(), engine::Color::White());
  Frames(2);  // 0.033 s: still white
  EXPECT_EQ(target->material->color(), engine::Color::White());
  Frames(3);  // 0.083 s: on the way back, between white and red
  const engine::Color between = target->material->color();
  // Green is the telling channel: it is 0.1 in this red and 1 in white, so a value strictly
  // between them proves a gradual fade.
  EXPECT_GT(between.g, red.g);
  EXPECT_LT(between.g, 1.f);
  Frames(3);  // 0.133 s: its own colour again
  // An exact comparison, so the fade has to end on the original colour itself and not merely close
  // to it.
  EXPECT_EQ(target->material->color(), red);
}

TEST_F(TargetControllerTest, NegativeOrNonNumericDamageNeverRaisesHealth) {
  TargetController* target = SpawnTarget(5, 2, 30.f);
  target->OnTakeDamage(-20.f);
  EXPECT_FLOAT_EQ(target->currentHealth, 30.f);
  // Subtracting this value would turn the health into NaN, which equals nothing, so the check
  // below would fail.
  target->OnTakeDamage(std::nanf(""));
  EXPECT_FLOAT_EQ(target->currentHealth, 30.f);
  EXPECT_TRUE(target->gameObject().activeSelf());
}

TEST_F(TargetControllerTest, WalksTowardTheBoardAtItsSpeed) {
  TargetController* target = SpawnTarget(9, 3, 30.f);
  // Read after the spawn, whose set-up has already made the first step, so the distance covers
  // just the 60 frames that follow.
  const engine::Vec3 start = target->transform().position();
  Frames(60);  // one second
  const engine::Vec3 now = target->transform().position();
  EXPECT_NEAR(now.z, start.z - 3.f, 1e-3f);
  EXPECT_FLOAT_EQ(now.x, start.x);
  EXPECT_FLOAT_EQ(now.y, start.y);
}

// Runs the same check for each ingame state listed below in which a target must not walk.
class TargetHeldTest : public EnemiesFixture, public ::testing::WithParamInterface<IngameState> {};

TEST_P(TargetHeldTest, StandsStillOutsidePlayAndWalksOnWhenPlayResumes) {
  TargetController* target = SpawnTarget(9, 3, 30.f);
  // Gets the walk under way first, so the test covers a walk that is interrupted and not one that
  // never began.
  Frame();
  const float z = target->transform().position().z;
  SetState(GetParam());
  Frames(30);
  EXPECT_FLOAT_EQ(target->transform().position().z, z);
  SetState(IngameState::Ingame_Playing);
  Frames(30);
  // Half a second at speed 3 gives 1.5. The held time is not made up for, since that would give 3.
  EXPECT_NEAR(target->transform().position().z, z - 1.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(States, TargetHeldTest,
                         ::testing::Values(IngameState::Ingame_Revive, IngameState::Ingame_GameOver,
                                           IngameState::Ingame_CompleteLevel));

// The pause is a switch apart from the ingame state, which is left alone here, so the walk has to
// heed both.
TEST_F(TargetControllerTest, StandsStillWhileTheShopPausesTheGame) {
  TargetController* target = SpawnTarget(9, 3, 30.f);
  Frame();
  const float z = target->transform().position().z;
  SetPause(true);
  Frames(30);
  EXPECT_FLOAT_EQ(target->transform().position().z, z);
  SetPause(false);
  Frames(30);
  EXPECT_NEAR(target->transform().position().z, z - 1.5f, 1e-3f);
}

TEST_F(TargetControllerTest, ExplosionDropsTheLevelsBoosterAndExtraLetter) {
  // Frequencies of 1.0 make both drops certain, so the outcome does not hang on the random draws.
  UseLevel({{"extraLetterFrequency", 1.0},
            {"listExtraLetterConfiguration", {{{"letterType", "C"}, {"frequency", 1.0}}}},
            {"boosterFrequency", 1.0},
            {"listBoosterConfiguration",
             {{{"boosterType", "BULLET_SPEED_BOOSTER"},
               {"frequency", 1.0},
               {"minBoostUpAmount", 2},
               {"maxBoostUpAmount", 5}}}}});
  UseLetterLook(Brisvane::LetterType::C);
  TargetController* target = SpawnTarget(64, 0, 30.f);
  const engine::Vec3 pos = target->transform().position();

  target->OnExplode();

  ASSERT_EQ(pool->listBoosterController.size(), 1u);
  Brisvane::BoosterController* booster = pool->listBoosterController[0].Get();
  EXPECT_TRUE(booster->gameObject().activeSelf());
  EXPECT_EQ(booster->BoosterType(), Brisvane::BoosterType::BULLET_SPEED_BOOSTER);
  EXPECT_GE(booster->BoostUpAmount(), 2);
  // The upper bound is exclusive: with 2 and 5 configured, the amount can be 2, 3 or 4.
  EXPECT_LT(booster->BoostUpAmount(), 5);
  const engine::Vec3 at = booster->transform().position();
  EXPECT_FLOAT_EQ(at.x, pos.x);
  EXPECT_FLOAT_EQ(at.z, pos.z);
  // 0.01 above the target, then the booster's own set-up lifts it 0.05 more.
  EXPECT_NEAR(at.y, pos.y + 0.01f + 0.05f, 1e-5f);
  EXPECT_NEAR(glm::dot(booster->transform().forward(), engine::vec3::Forward()), 1.f, 1e-5f);
  // The extra letter shows its fader where the target died.
  ASSERT_EQ(effects->listLetterFaderEffect.size(), 1u);
  const Brisvane::LetterFader* fader = effects->listLetterFaderEffect[0].Get();
  EXPECT_TRUE(fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fader->transform().position().x, pos.x);
  EXPECT_FLOAT_EQ(fader->transform().position().z, pos.z);
}

// The booster is certain here, so a second explosion that ran its drops again would leave two of
// them active.
TEST_F(TargetControllerTest, SecondExplosionOfAFreedTargetGivesNothingMore) {
  UseLevel({{"boosterFrequency", 1.0},
            {"listBoosterConfiguration",
             {{{"boosterType", "BULLET_AMOUNT_BOOSTER"}, {"frequency", 1.0}}}}});
  TargetController* target = SpawnTarget(3, 0, 1.f);
  target->OnExplode();
  // By now the target is inactive, and the call has to return without sound or drops.
  target->OnExplode();
  EXPECT_EQ(Played(Sound().ObjectExploded()), 1);
  int activeBoosters = 0;
  // Counts the boosters in play, since the pool's list may also hold inactive ones.
  for (const auto& booster : pool->listBoosterController)
    activeBoosters += booster->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(activeBoosters, 1);
}

}  // namespace
}  // namespace enemies_test
