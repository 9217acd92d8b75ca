/*
 * Runs the leaderboard screen from opening to closing: it picks the panel to show, has a new name
 * checked and stored, and places the fetched entries one row at a time. With a username set,
 * OnShow goes straight to the connection check; without one, OnClickConfirmButton chains a
 * connection check and a name check. Both paths end in RequestBoard, whose answer starts
 * CRCreateLeaderboardItems. Two counters guard the delayed work: opening_ tells whether an answer
 * still counts, building_ whether a running build still owns the shared rows.
 */
#include "game/views/leaderboard_view_controller.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/services_manager.h"
#include "game/views/username_rule.h"
#include "game/views/view_helpers.h"
#include "game/views/view_manager.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr float kFadeTime = 0.75f;

std::string StoredName() {
  return platform::Settings().GetString(SettingsKeys::PPK_SAVED_USER_NAME);
}

}  // namespace

// Args are the answer's types, named by the caller, while F is deduced. An answer asked for in
// opening 3 is dropped once OnClose has made the counter 4, and stays dropped when the next OnShow
// makes it 5. The handler gets the live view as its first argument, so it need not capture a
// pointer of its own. The returned lambda is not mutable, so the handler must be callable as
// const.
template <class... Args, class F>
auto LeaderboardViewController::ForThisOpening(F handler) {
  engine::Ref<LeaderboardViewController> self = this;
  const int opening = opening_;
  return [self, opening, handler = std::move(handler)](Args... args) {
    LeaderboardViewController* view = self.Get();
    if (view == nullptr || view->opening_ != opening) return;
    handler(*view, std::move(args)...);
  };
}

LeaderboardManager* LeaderboardViewController::Client() const {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->LeaderboardManager() : nullptr;
}

void LeaderboardViewController::ShowOnly(const engine::Ref<engine::UIRect>& panel) {
  for (const engine::Ref<engine::UIRect>* p :
       {&servicesUnavailablePanelTrans, &setUsernamePanelTrans, &leaderboardPanelTrans}) {
    // The null test matters for ShowOnly({}): an unset panel would otherwise equal the empty
    // argument and count as the one to show.
    SetActive(*p, p->Get() != nullptr && p->Get() == panel.Get());
  }
}

void LeaderboardViewController::ShowError(const char* text) {
  SetText(usernameErrorText, text);
  if (engine::UIText* label = usernameErrorText.Get()) label->gameObject().SetActive(true);
}

void LeaderboardViewController::SetNameLocked(bool locked) {
  isCheckingUsername_ = locked;
  SetInteractable(confirmButton, !locked);
  if (engine::UIInputField* field = usernameInputField.Get()) {
    if (locked) field->DeactivateInputField();
    field->interactable = !locked;
  }
}

int LeaderboardViewController::ActiveRowCount() const {
  int count = 0;
  // Goes by each row's own switch, so rows placed under a hidden panel count as well.
  for (const auto& row : listLeaderboardItemController) {
    if (row.Get() != nullptr && row->gameObject().activeSelf()) ++count;
  }
  return count;
}

void LeaderboardViewController::OnShow() {
  // Raised before any request below, because ForThisOpening copies the counter at the moment of
  // asking.
  ++opening_;
  // A name check dropped with the former opening never reaches its own unlock, so the lock is
  // lifted here.
  SetNameLocked(false);
  FadeInGroup(canvasGroup, kFadeTime, 0.f);
  // All three panels stay off until the connection answer arrives, or until the branches below
  // pick one.
  ShowOnly({});
  LeaderboardManager* client = Client();
  if (client != nullptr && client->IsSetUsername()) {
    SetText(localUsernameText, "#. " + StoredName());
    client->CheckConnectedToDreamloServices(
        ForThisOpening<bool>([](LeaderboardViewController& view, bool isConnected) {
          if (!isConnected) {
            view.ShowOnly(view.servicesUnavailablePanelTrans);
            return;
          }
          view.ShowOnly(view.leaderboardPanelTrans);
          view.RequestBoard();
        }));
    return;
  }
  if (client == nullptr) {
    // No client in this build: nothing to show but the unavailable panel.
    ShowOnly(servicesUnavailablePanelTrans);
    SetText(localUsernameText, "");
    return;
  }
  ShowOnly(setUsernamePanelTrans);
  if (engine::UIText* label = usernameErrorText.Get()) label->gameObject().SetActive(false);
  SetText(localUsernameText, "");
}

void LeaderboardViewController::OnClose() {
  ++opening_;
  // A build still waiting between two rows finds the counter changed when it resumes, and stops
  // instead of switching rows on again.
  ++building_;
  isCheckingUsername_ = false;
  for (const auto& row : listLeaderboardItemController) {
    if (LeaderboardItemController* r = row.Get()) r->gameObject().SetActive(false);
  }
  if (engine::UIGroup* group = canvasGroup.Get()) group->alpha = 0.f;
  gameObject().SetActive(false);
}

void LeaderboardViewController::RequestBoard() {
  LeaderboardManager* client = Client();
  if (client == nullptr) return;
  client->GetPlayerLeaderboardData(ForThisOpening<std::vector<LeaderboardParams>>(
      [](LeaderboardViewController& view, std::vector<LeaderboardParams> list) {
        // The entries are moved into the coroutine's own parameter, as the build goes on long
        // after this handler has returned.
        view.StartCoroutine(view.CRCreateLeaderboardItems(std::move(list)));
      }));
}

void LeaderboardViewController::OnClickConfirmButton() {
  PlayButtonSound();
  if (isCheckingUsername_) return;  // one check at a time: the button is locked anyway
  if (engine::UIText* label = usernameErrorText.Get()) label->gameObject().SetActive(false);
  engine::UIInputField* field = usernameInputField.Get();
  LeaderboardManager* client = Client();
  if (field == nullptr || client == nullptr) return;

  const UsernameCheck check = CheckUsername(field->text());
  if (!check.ok) {
    ShowError(kUsernameInvalidText);
    return;
  }
  // Locked only after the early returns above, which would otherwise leave the name panel
  // unusable. Each answer below that belongs to this opening unlocks first, whichever way it turns
  // out.
  SetNameLocked(true);
  const std::string name = check.name;
  client->CheckConnectedToDreamloServices(
      ForThisOpening<bool>([name](LeaderboardViewController& view, bool isConnected) {
        // The client is fetched anew in each answer instead of being captured, since frames may
        // have passed and it may be gone.
        LeaderboardManager* lb = view.Client();
        if (!isConnected || lb == nullptr) {
          view.SetNameLocked(false);
          view.ShowOnly(view.servicesUnavailablePanelTrans);
          return;
        }
        if (engine::UIInputField* input = view.usernameInputField.Get()) input->SetText(name);
        // The second request is wrapped while the first answer runs, so it carries the same
        // opening and is dropped under the same condition.
        lb->CheckUsernameExists(
            name, view.ForThisOpening<bool>([name](LeaderboardViewController& v, bool isExists) {
              v.SetNameLocked(false);
              if (isExists) {
                v.ShowError(kUsernameTakenText);
                return;
              }
              LeaderboardManager* board = v.Client();
              if (board == nullptr) return;
              if (engine::UIText* label = v.usernameErrorText.Get())
                label->gameObject().SetActive(false);
              v.ShowOnly(v.leaderboardPanelTrans);
              // The name checked, whatever the field holds by now.
              platform::ISettingsStore& settings = platform::Settings();
              settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, name);
              settings.Save();
              // Holds the place of the rank until the build started by RequestBoard comes to the
              // row with this name.
              SetText(v.localUsernameText, "N/A. " + name);
              board->SetPlayerLeaderboardData();
              v.RequestBoard();
            }));
      }));
}

void LeaderboardViewController::OnClickCloseButton() {
  PlayButtonSound();
  if (ViewManager* views = ViewManager::Instance())
    views->OnShowView(Brisvane::ViewType::HOME_VIEW);
}

LeaderboardItemController* LeaderboardViewController::GetLeaderboardItemController() {
  for (const auto& row : listLeaderboardItemController) {
    LeaderboardItemController* r = row.Get();
    // Rows are reused before new ones are made, so the list grows only to the largest number of
    // rows needed at once.
    if (r != nullptr && !r->gameObject().activeInHierarchy()) return r;
  }
  const LeaderboardItemController* prefab = leaderboardItemControllerPrefab.Get();
  if (prefab == nullptr) return nullptr;
  engine::UIRect* content = contentTrans.Get();
  LeaderboardItemController* row =
      engine::Instantiate(*prefab, content ? &content->transform() : nullptr);
  if (row == nullptr) return nullptr;
  row->transform().SetLocalPosition(engine::vec3::Zero());
  row->transform().SetLocalRotation(engine::QuatIdentity());
  // A new row is handed out switched off like a reused one, so the caller treats both alike and
  // must activate it, or the next search would return it again.
  row->gameObject().SetActive(false);
  listLeaderboardItemController.push_back(row);
  return row;
}

engine::Routine LeaderboardViewController::CRCreateLeaderboardItems(
    std::vector<LeaderboardParams> list) {
  // If build 1 is waiting when build 2 starts, the counter becomes 2, and build 1 wakes, compares
  // 1 with 2 and ends before it touches a row.
  const int build = ++building_;
  for (const auto& row : listLeaderboardItemController) {
    if (LeaderboardItemController* r = row.Get()) r->gameObject().SetActive(false);
  }
  const std::string localName = StoredName();
  for (size_t i = 0; i < list.size(); ++i) {
    if (build != building_) co_return;  // a newer build took over the rows
    LeaderboardItemController* row = GetLeaderboardItemController();
    if (row == nullptr) co_return;
    row->gameObject().SetActive(true);
    const int rank = int(i) + 1;
    row->OnSetup(rank, list[i]);
    // Without the test for an empty name, an entry with an empty username would be taken for the
    // local player's.
    if (!localName.empty() && list[i].Username() == localName)
      SetText(localUsernameText, "#" + std::to_string(rank) + ". " + localName);
    // At 0.05 seconds a row, a board of 100 entries takes about 5 seconds to fill, during which
    // the screen may close or another build may begin.
    co_await engine::WaitForSeconds(kRowInterval);
  }
}

}  // namespace Brisvane
