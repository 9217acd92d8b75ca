// The booster pop-up: its "+amount" text, the rise, fade and hold while it follows the
// letter, the reset when the letter goes, and reuse by type.
#include "game/effects/booster_effect_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_group.h"
#include "game/effects/effect_manager.h"
#include "game/support/pools_fixture.h"

namespace {

using Brisvane::BoosterEffectController;
using Brisvane::BoosterType;
using engine::Vec3;

// Drives booster pop-ups through the effect pool and checks them frame by frame. The fixture
// registers one template for each of two booster types. PopUp requests an effect and picks out the
// instance that became active, and the Expect helpers compare it with its letter or with its reset
// state. The root object follows the letter while the child canvas carries the rise and the fade,
// so the two are measured separately. Game time moves through Run and Frame, and the expected
// phases add up from the moment of the request.
constexpr Vec3 kLabelStart{0.f, 2.f, 0.f};  // the label holder's place in the template

class BoosterEffectControllerTest : public pools_test::PoolsFixture {
 protected:
  BoosterEffectControllerTest() {
    // Two types are enough to show that an idle pop-up of one is not taken for the other.
    for (BoosterType type :
         {BoosterType::LETTER_DAMAGE_BOOSTER, BoosterType::BULLET_SPEED_BOOSTER}) {
      BoosterEffectController& tmpl = AddTypedTemplate(effects->boosterEffectControllerPrefabs,
                                                       &BoosterEffectController::boosterType, type);
      auto& burst = tmpl.gameObject().AddComponent<engine::ParticleSystem>();
      // With automatic play off, a burst that is playing after a request was started by the pop-up
      // code.
      burst.playOnAwake = false;
      tmpl.boosterEffect = &burst;
      // The canvas is a child of the pop-up, so its local position shows the rise alone, however
      // the root moves with the letter.
      engine::GameObject* canvas = engine::CreateGameObject("Canvas", &tmpl.transform());
      canvas->transform().SetLocalPosition(kLabelStart);
      tmpl.canvasTrans = canvas;
      tmpl.canvasGroup = &canvas->AddComponent<engine::UIGroup>();
      tmpl.amountText = &canvas->AddComponent<engine::TextLabel>();
    }
  }

  // A bare object stands in for a letter, as the pop-up needs its transform and active state here.
  // The yaw is in degrees.
  engine::GameObject* MakeLetter(Vec3 pos, float yaw) {
    engine::GameObject* letter = engine::CreateGameObject("Letter");
    letter->transform().SetPositionAndRotation(pos, engine::QuatFromEuler({0.f, yaw, 0.f}));
    return letter;
  }

  // Asks for a pop-up of `type` for `letter` and returns the one that came into use.
  BoosterEffectController* PopUp(BoosterType type, float amount, engine::GameObject* letter) {
    // Remembers which pop-ups are active before the request. The one that is active afterwards and
    // not in this list is the one just handed out, be it a fresh clone or a reused instance. If
    // none became active the result is null.
    std::vector<BoosterEffectController*> busy;
    for (const auto& ref : effects->listBoosterEffectController)
      if (ref->gameObject().activeSelf()) busy.push_back(ref.Get());
    effects->CreateBoosterEffect(type, amount, letter);
    for (const auto& ref : effects->listBoosterEffectController)
      if (ref->gameObject().activeSelf() &&
          std::find(busy.begin(), busy.end(), ref.Get()) == busy.end())
        return ref.Get();
    return nullptr;
  }

  static Vec3 Label(const BoosterEffectController& p) {
    return p.canvasTrans->transform().localPosition();
  }
  static float Alpha(const BoosterEffectController& p) { return p.canvasGroup->alpha; }

  // The pop-up sits 0.01 above the letter and faces the same way. Comparing forward vectors by dot
  // product gives 1 for equal directions, with no trouble from angles that wrap.
  static void ExpectOnLetter(const BoosterEffectController& p, const engine::GameObject& letter) {
    const Vec3 at = p.transform().position();
    const Vec3 want = letter.transform().position() + Vec3(0.f, 0.01f, 0.f);
    EXPECT_NEAR(at.x, want.x, 1e-5f);
    EXPECT_NEAR(at.y, want.y, 1e-5f);
    EXPECT_NEAR(at.z, want.z, 1e-5f);
    const Vec3 f = p.transform().forward(), lf = letter.transform().forward();
    EXPECT_NEAR(glm::dot(f, lf), 1.f, 1e-5f);
  }

  // The values are compared exactly, so any remainder of the rise or the fade fails the check.
  // Alpha must be back at 1, or a reused pop-up would start invisible.
  static void ExpectReset(const BoosterEffectController& p) {
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_EQ(Label(p), kLabelStart);
    EXPECT_EQ(Alpha(p), 1.f);
    EXPECT_EQ(p.transform().parent(), nullptr);
  }
};

TEST_F(BoosterEffectControllerTest, ShowsPlusAndTheAmountWithoutTrailingZeros) {
  // Positive amounts and zero get a plus, while a negative one shows just its own minus.
  const struct {
    float amount;
    const char* text;
  } cases[] = {{3.f, "+3"}, {0.5f, "+0.5"}, {2.25f, "+2.25"}, {0.1f, "+0.1"},
               {0.f, "+0"}, {10.f, "+10"},  {-2.f, "-2"}};
  engine::GameObject* letter = MakeLetter({}, 0.f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No frame runs between the cases, so the earlier pop-ups stay active and each request has to
    // bring another one into use.
    BoosterEffectController* p = PopUp(BoosterType::LETTER_DAMAGE_BOOSTER, c.amount, letter);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->amountText->text, c.text);
  }
}

TEST_F(BoosterEffectControllerTest, RisesFadesHoldsOnTheLetterThenResets) {
  engine::GameObject* letter = MakeLetter({2.f, 0.f, 1.f}, 30.f);
  BoosterEffectController* p = PopUp(BoosterType::BULLET_SPEED_BOOSTER, 1.5f, letter);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->BoosterType(), BoosterType::BULLET_SPEED_BOOSTER);
  EXPECT_TRUE(p->boosterEffect->isPlaying()) << "the burst plays at the start";
  ExpectOnLetter(*p, *letter);

  // Half of the 0.5 s rise gives half of the 3 units. At 6 units per second the tolerance of 0.11
  // allows about 0.018 s of frame rounding.
  Run(0.25f);
  EXPECT_NEAR(Label(*p).y, kLabelStart.y + 1.5f, 0.11f);
  EXPECT_EQ(Alpha(*p), 1.f);
  // Moves and turns the letter during the rise; a single frame must be enough for the pop-up to
  // catch up.
  letter->transform().SetPositionAndRotation({-1.f, 0.f, 3.f},
                                             engine::QuatFromEuler({0.f, -60.f, 0.f}));
  Frame();
  ExpectOnLetter(*p, *letter);

  Run(0.3f);  // 0.55 s: risen in full, fading
  EXPECT_NEAR(Label(*p).y, kLabelStart.y + 3.f, 1e-5f);
  EXPECT_LT(Alpha(*p), 1.f);
  Run(0.25f);  // 0.8 s: faded out, holding
  EXPECT_EQ(Alpha(*p), 0.f);
  EXPECT_TRUE(p->gameObject().activeSelf());
  // Hangs the pop-up under another object, so that the null parent in ExpectReset proves the reset
  // detaches it.
  engine::GameObject* holder = engine::CreateGameObject("holder");
  p->transform().SetParent(&holder->transform());

  Run(0.4f);  // 1.2 s
  EXPECT_TRUE(p->gameObject().activeSelf());
  Run(0.15f);  // past 1.25 s
  ExpectReset(*p);
}

TEST_F(BoosterEffectControllerTest, ALetterGoneMidRiseResetsThePopUpForTheNextOne) {
  engine::GameObject* letter = MakeLetter({0.f, 0.f, 2.f}, 0.f);
  BoosterEffectController* p = PopUp(BoosterType::LETTER_DAMAGE_BOOSTER, 2.f, letter);
  ASSERT_NE(p, nullptr);
  // At 0.3 s the rise is near 1.8 units, so the reset below has a real offset to undo.
  Run(0.3f);
  ASSERT_GT(Label(*p).y, kLabelStart.y + 1.f);
  letter->SetActive(false);  // the letter exploded
  Frame();
  ExpectReset(*p);

  engine::GameObject* next = MakeLetter({3.f, 0.f, 2.f}, 0.f);
  BoosterEffectController* again = PopUp(BoosterType::LETTER_DAMAGE_BOOSTER, 0.5f, next);
  EXPECT_EQ(again, p) << "the reset pop-up is free again";
  EXPECT_EQ(effects->listBoosterEffectController.size(), 1u);
  EXPECT_EQ(Alpha(*p), 1.f);
  // The label may already have taken its first step, so a small range above the start is accepted.
  EXPECT_GE(Label(*p).y, kLabelStart.y);
  EXPECT_LE(Label(*p).y, kLabelStart.y + 0.11f) << "the rise starts from the label's start";
  Run(0.5f);
  EXPECT_NEAR(Label(*p).y, kLabelStart.y + 3.f, 1e-5f);
  // Brings the total to 1.4 s, past the 1.25 s life of the reused pop-up.
  Run(0.9f);
  ExpectReset(*p);
}

TEST_F(BoosterEffectControllerTest, PopUpsAreReusedOnlyForTheirOwnType) {
  engine::GameObject* letter = MakeLetter({}, 0.f);
  BoosterEffectController* damage = PopUp(BoosterType::LETTER_DAMAGE_BOOSTER, 1.f, letter);
  // Waits out the 1.25 s life, so the damage pop-up is idle and its type is the one reason left
  // not to take it.
  Run(1.3f);
  ASSERT_FALSE(damage->gameObject().activeSelf());
  BoosterEffectController* speed = PopUp(BoosterType::BULLET_SPEED_BOOSTER, 1.f, letter);
  EXPECT_NE(speed, damage);
  EXPECT_EQ(speed->BoosterType(), BoosterType::BULLET_SPEED_BOOSTER);
  EXPECT_EQ(effects->listBoosterEffectController.size(), 2u);
  EXPECT_FALSE(damage->gameObject().activeSelf());
}

}  // namespace
