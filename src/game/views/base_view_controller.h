#pragma once
// Base of every screen: its own view type and the two hooks called when it is shown and
// closed. The shared panel animations and the scene change arrive with the screens
// feature.
#include "engine/component.h"
#include "game/data/enums.h"

namespace Brisvane {

class BaseViewController : public engine::Component {
 public:
  Brisvane::ViewType viewType = Brisvane::ViewType::HOME_VIEW;  // set in its template

  Brisvane::ViewType ViewType() const { return viewType; }

  // Both do nothing here; every screen overrides them. A screen's OnClose puts its panels
  // back at once and deactivates it.
  virtual void OnShow() {}
  virtual void OnClose() {}
};

}  // namespace Brisvane
