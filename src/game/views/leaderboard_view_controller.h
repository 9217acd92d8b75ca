#pragma once
// The online leaderboard screen, opened from home. A player without a stored name first
// picks one on the name panel: the rule is tested as typed, then the name is checked
// against the board, stored, published and the board shown. With a name the board is
// shown at once; its rows appear 20 per second, the top five ranks coloured, and the
// local player's line names the player's rank once that row is placed. A board that
// cannot be reached shows the services-unavailable panel; the game goes on.
//
// Every answer of the client may come frames later, and after the screen has closed or
// opened again: each answer carries the opening it was asked in and is dropped when that
// opening is over. While a name check runs the field and the confirm button are locked,
// and the name stored is the one that was checked. Each build of the rows first clears
// the rows of the one before.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/leaderboard_params.h"
#include "game/views/base_view_controller.h"
#include "game/views/leaderboard_item_controller.h"

namespace engine {
class UIButton;
class UIGroup;
class UIInputField;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class LeaderboardManager;

class LeaderboardViewController : public BaseViewController {
 public:
  static constexpr float kRowInterval = 0.05f;  // 20 rows a second

  // --- Set in the template ---
  engine::Ref<engine::UIGroup> canvasGroup;
  engine::Ref<engine::UIRect> servicesUnavailablePanelTrans;
  engine::Ref<engine::UIRect> setUsernamePanelTrans;
  engine::Ref<engine::UIRect> leaderboardPanelTrans;
  engine::Ref<engine::UIRect> contentTrans;
  engine::Ref<engine::UIInputField> usernameInputField;
  engine::Ref<engine::UIButton> confirmButton;  // locked while a name check runs
  engine::Ref<engine::UIText> localUsernameText;
  engine::Ref<engine::UIText> usernameErrorText;
  engine::Ref<LeaderboardItemController> leaderboardItemControllerPrefab;

  std::vector<engine::Ref<LeaderboardItemController>> listLeaderboardItemController;

  // Fades in; shows the board for a stored name (or the unavailable panel), else the
  // name panel.
  void OnShow() override;
  // Every row off, transparent, deactivated; answers still on their way are dropped.
  void OnClose() override;

  void OnClickConfirmButton();
  void OnClickCloseButton();

  // Clears the rows, then places one row per entry, kRowInterval apart, in board order.
  engine::Routine CRCreateLeaderboardItems(std::vector<LeaderboardParams> list);
  // The first inactive row of the list, or a new one appended to it.
  LeaderboardItemController* GetLeaderboardItemController();

  // Whether a name check is under way (field and confirm button locked).
  bool IsCheckingUsername() const { return isCheckingUsername_; }
  // How many rows are placed now.
  int ActiveRowCount() const;

 private:
  LeaderboardManager* Client() const;
  void ShowOnly(const engine::Ref<engine::UIRect>& panel);
  void ShowError(const char* text);
  void SetNameLocked(bool locked);
  // Asks for the board and builds its rows, if this opening is still the current one.
  void RequestBoard();
  // Wraps an answer so that it runs only while the opening it was asked in lasts.
  template <class... Args, class F>
  auto ForThisOpening(F handler);

  int opening_ = 0;   // counts openings and closings: an answer of another one is dropped
  int building_ = 0;  // counts row builds: an older build stops at its next row
  bool isCheckingUsername_ = false;
};

}  // namespace Brisvane
