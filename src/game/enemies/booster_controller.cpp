#include "game/enemies/booster_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/render/text_label.h"

namespace Brisvane {

void BoosterController::OnSetup(int boostAmount) {
  // Lifted a little more above the ground than the dropping target put it.
  transform().Translate({0.f, 0.05f, 0.f});
  boostUpAmount_ = boostAmount;
  if (engine::TextLabel* label = boostAmountText.Get())
    label->text = (boostAmount >= 0 ? "+" : "") + std::to_string(boostAmount);
}

}  // namespace Brisvane
