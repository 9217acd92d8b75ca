#pragma once
// What the ad manager needs to know about play and may ask of it, implemented by the layer
// that sees the session and the screens and registered with the manager at scene set-up.
// It tells the active screen, the live play session (its identity and state), forwards
// the session's state changes to AdManager::IngameManager_IngameStateChanged, and pays the
// session's side of a rewarded video. Without one registered the manager knows no
// session: only free coins can be asked for and paid.
#include <optional>

#include "engine/component.h"
#include "game/data/enums.h"

namespace Brisvane {

class AdPlayContext : public engine::Component {
 public:
  // The screen shown last; HOME_VIEW with no screens.
  virtual Brisvane::ViewType ActiveViewType() const = 0;
  // The live play session, or null: a request remembers it to tell it from a later one.
  virtual engine::Component* LiveSession() const = 0;
  virtual std::optional<Brisvane::IngameState> SessionState() const = 0;

  // The live session's side of a rewarded video's result.
  virtual void GameOver() = 0;
  virtual void SetContinueGame() = 0;
  virtual void ResetBombAmount() = 0;
};

}  // namespace Brisvane
