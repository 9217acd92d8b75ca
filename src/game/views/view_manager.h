#pragma once
// The screen layer: created once, survives every scene change, clones the screens from
// their templates and shows one at a time. Screens are kept by their ViewType: a template
// per type (set by the factory from the screen table), the clone per type, so a new screen
// needs no member here; the named getters are shorthands for the screens the game calls.
#include <array>
#include <cstddef>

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
  static constexpr std::size_t kViewTypeCount = EnumCount<Brisvane::ViewType>();

  // The one live manager, or null.
  static ViewManager* Instance() { return instance.Get(); }

  // --- Templates by ViewType (set in the scene, never changed) ---
  std::array<engine::Ref<BaseViewController>, kViewTypeCount> viewControllerPrefabs;

  // --- The cloned screens ---
  // The screen of a type, or null (outside 0..7, or no template for it).
  BaseViewController* View(Brisvane::ViewType viewType) const;
  template <class T>
  T* View(Brisvane::ViewType viewType) const {
    return dynamic_cast<T*>(View(viewType));
  }
  Brisvane::LoadingViewController* LoadingViewController() const {
    return View<Brisvane::LoadingViewController>(ViewType::LOADING_VIEW);
  }
  Brisvane::IngameViewController* IngameViewController() const {
    return View<Brisvane::IngameViewController>(ViewType::INGAME_VIEW);
  }
  Brisvane::ReviveViewController* ReviveViewController() const {
    return View<Brisvane::ReviveViewController>(ViewType::REVIVE_VIEW);
  }
  Brisvane::EndGameViewController* EndGameViewController() const {
    return View<Brisvane::EndGameViewController>(ViewType::ENDGAME_VIEW);
  }
  // The type of the screen shown last; HOME_VIEW until the first switch.
  Brisvane::ViewType ActiveViewType() const { return activeViewType_; }

  // Keeps the first manager (a later copy destroys its own object at once), marks it to
  // survive scene loads and clones the screens in ViewType order, each closed.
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
  std::array<engine::Ref<BaseViewController>, kViewTypeCount> views_;
  Brisvane::ViewType activeViewType_ = Brisvane::ViewType::HOME_VIEW;
};

}  // namespace Brisvane
