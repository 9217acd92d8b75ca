#pragma once
// The screen layer: created once, survives every scene change, clones the screens from
// their templates and shows one at a time. Only what the play session uses is declared
// here; the other screens and their templates arrive with the screens feature.
#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/session/session_screens.h"
#include "game/views/base_view_controller.h"
#include "game/views/end_game_view_controller.h"
#include "game/views/ingame_view_controller.h"
#include "game/views/loading_view_controller.h"
#include "game/views/revive_view_controller.h"

namespace Brisvane {

class ViewManager : public SessionScreens {
 public:
  // The one live manager, or null.
  static ViewManager* Instance() { return instance.Get(); }

  // --- Templates (set in the scene, never changed) ---
  engine::Ref<Brisvane::LoadingViewController> loadingViewControllerPrefab;
  engine::Ref<Brisvane::IngameViewController> ingameViewControllerPrefab;
  engine::Ref<Brisvane::ReviveViewController> reviveViewControllerPrefab;
  engine::Ref<Brisvane::EndGameViewController> endGameViewControllerPrefab;

  // --- The cloned screens ---
  Brisvane::LoadingViewController* LoadingViewController() const {
    return loadingViewController_.Get();
  }
  Brisvane::IngameViewController* IngameViewController() const {
    return ingameViewController_.Get();
  }
  Brisvane::ReviveViewController* ReviveViewController() const {
    return reviveViewController_.Get();
  }
  Brisvane::EndGameViewController* EndGameViewController() const {
    return endGameViewController_.Get();
  }
  // The type of the screen shown last; HOME_VIEW until the first switch.
  Brisvane::ViewType ActiveViewType() const { return activeViewType_; }

  // Keeps the first manager (a later copy destroys its own object at once), marks it to
  // survive scene loads and clones the screens, each closed.
  void Awake() override;

  // Closes the current screen and shows the one of viewType (ignored outside 0..7 after
  // the close). Showing the current screen closes and shows it again.
  void OnShowView(Brisvane::ViewType viewType) override;

  // The session's counters, passed to the in-game screen.
  void SetupBombStats(int initialAmount, int currentAmount, int rewardAmount) override;
  void UpdateBombAmount(int currentAmount, int initialAmount) override;
  void UpdateWaves(int currentWave, int totalWaves) override;
  void UpdateDestroyedBoss(int destroyedBoss, int totalBoss) override;

  engine::Ref<BaseViewController> currentViewController;  // empty until the first switch

 private:
  static inline engine::Ref<ViewManager> instance;
  engine::Ref<Brisvane::LoadingViewController> loadingViewController_;
  engine::Ref<Brisvane::IngameViewController> ingameViewController_;
  engine::Ref<Brisvane::ReviveViewController> reviveViewController_;
  engine::Ref<Brisvane::EndGameViewController> endGameViewController_;
  Brisvane::ViewType activeViewType_ = Brisvane::ViewType::HOME_VIEW;
};

}  // namespace Brisvane
