#pragma once
// The booster pop-up: a "+amount" label that rises and fades above the letter that took
// a booster, with a burst, following the letter for about 1.25 s.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"

namespace engine {
class ParticleSystem;
class TextLabel;
class UIGroup;
}  // namespace engine

namespace Brisvane {

class BoosterEffectController : public engine::Component {
 public:
  Brisvane::BoosterType boosterType = Brisvane::BoosterType::LETTER_DAMAGE_BOOSTER;
  engine::Ref<engine::GameObject> canvasTrans;        // holds the label; it rises
  engine::Ref<engine::ParticleSystem> boosterEffect;  // the burst at the start
  engine::Ref<engine::UIGroup> canvasGroup;           // its alpha fades the label out
  engine::Ref<engine::TextLabel> amountText;

  Brisvane::BoosterType BoosterType() const { return boosterType; }

  // Shows "+amount" (no trailing zeros), plays the burst and starts CRMoveUp.
  void OnSetup(float boostUpAmount, engine::Ref<engine::GameObject> letterTrans);
  // Rise 0.5 s, fade 0.25 s, hold 0.5 s, following the letter; resets at the end or as
  // soon as the letter is no longer active.
  engine::Routine CRMoveUp(engine::Ref<engine::GameObject> letterTrans);

  // The label text of a boost: "+" and the amount as the shortest decimal, no trailing
  // zeros ("+3", "+0.5"); a negative amount shows its own minus sign ("-2").
  static std::string AmountText(float amount);

 private:
  // Stands the pop-up on the letter, facing its way; false when the letter is gone or no
  // longer active.
  bool FollowLetter(const engine::Ref<engine::GameObject>& letterTrans);
  // Label back to its start point, alpha 1, no parent, switched off (free again).
  void ResetPopUp(engine::Vec3 labelStart);
};

}  // namespace Brisvane
