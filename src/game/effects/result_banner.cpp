/*
 * Runs one banner animation at a time. Show fills the label, activates the banner and starts
 * CRShow, which samples the scale and alpha curves frame by frame and finishes through Hide. Hide
 * restores unit scale and full alpha.
 */
#include "game/effects/result_banner.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/effects/feedback_curves.h"

namespace Brisvane {

void ResultBanner::Show(const std::string& text, engine::Color color) {
  engine::UIRect* banner = bannerTrans.Get();
  if (banner == nullptr) return;
  // An earlier run left going would write the same scale and alpha, and its Hide would switch off
  // the new banner early.
  StopAllCoroutines();
  if (engine::UIText* label = resultText.Get()) {
    label->text = text;
    label->color = color;
  }
  banner->gameObject().SetActive(true);
  showing_ = true;
  // Without a running routine nothing would hide the banner again.
  if (StartCoroutine(CRShow()) == 0) Hide();
}

const std::string& ResultBanner::Text() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string kNone;
  const engine::UIText* label = resultText.Get();
  return label != nullptr ? label->text : kNone;
}

void ResultBanner::Hide() {
  showing_ = false;
  if (engine::UIRect* banner = bannerTrans.Get()) {
    banner->transform().SetLocalScale(engine::Vec3(1.f));
    banner->gameObject().SetActive(false);
  }
  if (engine::UIGroup* group = bannerGroup.Get()) group->alpha = 1.f;
}

engine::Routine ResultBanner::CRShow() {
  float t = 0.f;
  while (t < feedback::kBannerSeconds) {
    const float scale = feedback::BannerScale(t);
    if (engine::UIRect* banner = bannerTrans.Get())
      banner->transform().SetLocalScale(engine::Vec3(scale, scale, 1.f));
    if (engine::UIGroup* group = bannerGroup.Get()) group->alpha = feedback::BannerAlpha(t);
    co_await engine::NextFrame();
    t += engine::Time::Delta();
  }
  Hide();
}

}  // namespace Brisvane
