// The revive offer: the play field dimmed, a card with the question, a big pulsing green
// video button, the countdown number over a draining bar, and a quiet decline button.
#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/revive_view_controller.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

using namespace ViewStyle;
using engine::Vec2;

// Builds the offer and fills all six references of the controller. The countdown, the pulse and
// the click handlers work through these and skip what isn't set.
BaseViewController& BuildReviveViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<ReviveViewController>();
  view.canvasGroup = &root.AddComponent<engine::UIGroup>();
  Backdrop(root, "Shade", kShade);

  auto& card = Rect(root, "Card", Vec2(0.5f), Vec2(0.f, 120.f), Vec2(900.f, 1000.f));
  Picture(card, "@flat:56", kPanel);
  Label(card.gameObject(), "Title", "CONTINUE?", 110.f, Vec2(0.5f, 1.f), Vec2(0.f, -120.f),
        Vec2(820.f, 150.f), kGold)
      .outline = true;
  Label(card.gameObject(), "Hint", "Watch a video to clear the line and play on", 40.f,
        Vec2(0.5f, 1.f), Vec2(0.f, -230.f), Vec2(820.f, 70.f));

  auto& ring = Rect(card.gameObject(), "CountRing", Vec2(0.5f), Vec2(0.f, 70.f), Vec2(260.f));
  Picture(ring, "@circle", engine::Color(1.f, 1.f, 1.f, 0.12f));
  // Has the same anchor, offset and size as the ring, so the number stands in the middle of the
  // circle. The "5" is a start value that the count replaces with the session's wait when the
  // offer is shown.
  view.countDownText = &Label(card.gameObject(), "countDownText", "5", 170.f, Vec2(0.5f),
                              Vec2(0.f, 70.f), Vec2(260.f));

  auto& track =
      Rect(card.gameObject(), "SliderTrack", Vec2(0.5f), Vec2(0.f, -120.f), Vec2(700.f, 50.f));
  Picture(track, "@flat:25", engine::Color(1.f, 1.f, 1.f, 0.16f));
  // Inset by 6, so the track stays visible around the bar and behind the part that has drained.
  engine::UIImage& slider =
      Picture(Fill(track.gameObject(), "reviveSlider", 6.f), "@flat:19", kGold);
  // The Filled type is what lets SetFillAmount drain the bar.
  slider.type = engine::UIImage::Type::Filled;
  slider.fillMethod = engine::UIImage::FillMethod::Horizontal;
  view.reviveSlider = &slider;

  auto& revive = Rect(card.gameObject(), "ReviveButton", Vec2(0.5f, 0.f), Vec2(0.f, 170.f),
                      Vec2(620.f, 190.f));
  engine::UIButton& reviveButton = Button(revive, kGreen);
  reviveButton.onClick.AddListener(&view, &ReviveViewController::OnClickReviveButton);
  view.reviveButton = &reviveButton;
  // The same element is referenced twice: as a button, to enable and disable it, and as a rect,
  // for the pulse to scale. Its label is a child and grows along with it.
  view.reviveButtonTrans = &revive;
  engine::UIText& reviveText = Label(revive, std::string(kIconVideo) + "  REVIVE", 84.f);
  reviveText.outline = true;
  reviveText.outlineColor = engine::Color(0.1f, 0.35f, 0.12f, 1.f);

  // A child of the root and not of the card, so moving or resizing the card leaves the decline
  // button where it is.
  auto& close = Rect(root, "CloseButton", Vec2(0.5f), Vec2(0.f, -560.f), Vec2(420.f, 120.f));
  engine::UIButton& closeButton = Button(close, engine::Color(1.f, 1.f, 1.f, 0.2f));
  closeButton.onClick.AddListener(&view, &ReviveViewController::OnClickCloseButton);
  view.closeButton = &closeButton;
  Label(close, "No, thanks", 54.f);
  return view;
}

}  // namespace Brisvane
