// The loading screen: the game's name over a calm gradient-like backdrop, a rounded bar
// that fills from the left and the percentage under it.
#include "engine/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/loading_view_controller.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

using namespace ViewStyle;
using engine::Vec2;

// Builds the screen and gives the controller the two elements it changes later, the bar's image
// and the percentage label. The rest stays as built.
BaseViewController& BuildLoadingViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<LoadingViewController>();
  Backdrop(root, "Backdrop", kInkDark);
  Picture(Rect(root, "Glow", Vec2(0.5f), Vec2(0.f, 260.f), Vec2(900.f)), "@circle",
          engine::Color(0.55f, 0.33f, 0.92f, 0.35f));

  Label(root, "Title", "ORVELLA", 190.f, Vec2(0.5f), Vec2(0.f, 300.f), Vec2(1000.f, 240.f), kGold)
      .outline = true;
  Label(root, "Subtitle", "merge the letters, stop the numbers", 44.f, Vec2(0.5f), Vec2(0.f, 140.f),
        Vec2(1000.f, 80.f));

  auto& track = Rect(root, "LoadingBar", Vec2(0.5f), Vec2(0.f, -260.f), Vec2(820.f, 70.f));
  Picture(track, "@flat:35", engine::Color(1.f, 1.f, 1.f, 0.18f));
  // Inset by 8 inside the 820 by 70 track, so a rim of the track shows around the 804 by 54 fill.
  auto& fill = Fill(track.gameObject(), "loadingSliderImage", 8.f);
  engine::UIImage& bar = Picture(fill, "@flat:27", kGold);
  // SetFillAmount shows only on an image of the Filled type. Horizontal with origin 0 makes it
  // grow from the left.
  bar.type = engine::UIImage::Type::Filled;
  bar.fillMethod = engine::UIImage::FillMethod::Horizontal;
  bar.fillOrigin = 0;
  view.loadingSliderImage = &bar;
  // Starts at "0%" to agree with an empty bar until the first SetLoadingAmount.
  view.loadingPercentText = &Label(root, "loadingPercentText", "0%", 64.f, Vec2(0.5f),
                                   Vec2(0.f, -370.f), Vec2(600.f, 90.f));
  return view;
}

}  // namespace Brisvane
