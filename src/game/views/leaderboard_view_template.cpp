// The leaderboard screen: a title with the close button, and one of three cards below it:
// the board (a column of rank rows and the player's own line under it), the name panel
// (the rule, the field, the error line and the confirm button) or the offline card.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/leaderboard_item_controller.h"
#include "game/views/leaderboard_scroll.h"
#include "game/views/leaderboard_view_controller.h"
#include "game/views/username_rule.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

namespace {

using namespace ViewStyle;
using engine::Vec2;

// Anchors and pivots as fractions of the parent, x from the left and y from the bottom. That is
// why offsets from kTop are negative to go down, and offsets from kBottom positive to go up.
const Vec2 kTop(0.5f, 1.f), kBottom(0.5f, 0.f), kCentre(0.5f), kLeftMid(0.f, 0.5f),
    kRightMid(1.f, 0.5f);
constexpr float kRowHeight = 104.f;
const engine::Color kRowInk(0.93f, 0.93f, 1.f, 1.f);
const engine::Color kMuted(1.f, 1.f, 1.f, 0.7f);

// Makes the one sample row that the view keeps as its item prefab. It hangs from the screen root,
// not from contentTrans, so the column's layout doesn't count it as a rank.
LeaderboardItemController& BuildLeaderboardRowTemplate(engine::GameObject& root) {
  engine::GameObject* row = engine::CreateGameObject("LeaderboardItem", &root.transform());
  // Inactive from the start, so the sample texts don't show on the screen.
  row->SetActive(false);
  auto& rect = row->AddComponent<engine::UIRect>();
  rect.sizeDelta = Vec2(900.f, kRowHeight);
  row->AddComponent<engine::UIGroup>();  // hidden by the scroll while outside its window
  auto& item = row->AddComponent<LeaderboardItemController>();
  // The same ink the two labels start with, so the controller's default matches the look built
  // here.
  item.defaultColor = kRowInk;
  // Mid-light rows: the rank colours (a dark blue among them) and the white of the
  // other ranks all read on it with their dark outline.
  Picture(rect, "@flat:30", engine::Color(0.6f, 0.56f, 0.78f, 1.f));

  engine::UIText& name = Label(*row, "usernameText", "#1. Player", 50.f, kLeftMid, Vec2(330.f, 0.f),
                               Vec2(600.f, kRowHeight), kRowInk);
  name.alignment = engine::HorizontalAlignment::Left;
  // The row has a fixed height of 104, so a long name has to stay on one line.
  name.wrap = false;
  name.outline = true;
  name.outlineColor = kInkDark;
  name.outlineWidth = 2.5f;
  item.usernameText = &name;
  engine::UIText& level = Label(*row, "levelText", "Level: 1", 46.f, kRightMid, Vec2(-150.f, 0.f),
                                Vec2(270.f, kRowHeight), kRowInk);
  level.alignment = engine::HorizontalAlignment::Right;
  level.wrap = false;
  level.outline = true;
  level.outlineColor = kInkDark;
  level.outlineWidth = 2.5f;
  item.levelText = &level;
  return item;
}

// The base of all three cards. Each hangs by its top edge 300 below the top of the screen and
// grows down by `height`, so the cards lie over one another. Each builder therefore leaves its
// card inactive, and two active cards would overlap.
engine::UIRect& Card(engine::GameObject& root, const std::string& name, float height) {
  auto& card = Rect(root, name, kTop, Vec2(0.f, -300.f), Vec2(980.f, height), kTop);
  Picture(card, "@flat:56", kPanel);
  return card;
}

// Fills the board from both ends. The window hangs 40 below the top and is 1220 high, so it ends
// 1260 down the 1500 card. The player's own line stands on the bottom edge, outside the window,
// and so doesn't scroll away.
void BuildBoard(engine::GameObject& root, LeaderboardViewController& view) {
  auto& board = Card(root, "leaderboardPanelTrans", 1500.f);
  view.leaderboardPanelTrans = &board;
  // Rows scroll in a window above the player's own line.
  auto& window =
      Rect(board.gameObject(), "Viewport", kTop, Vec2(0.f, -40.f), Vec2(900.f, 1220.f), kTop);
  // Starts with no height, and the layout below fits it to its rows. The top pivot keeps the first
  // rank in place while the column grows down. With rows of 104 and gaps of 12, ten rows take 1148
  // and fit the 1220 window, while eleven take 1264 and need scrolling.
  auto& content =
      Rect(window.gameObject(), "contentTrans", kTop, Vec2(0.f), Vec2(900.f, 0.f), kTop);
  auto& layout = content.gameObject().AddComponent<engine::UILayoutGroup>();
  layout.spacing = 12.f;
  layout.fitContent = true;
  view.contentTrans = &content;
  // The scroll sits on the window and needs both references: the fixed viewport and the column
  // that moves inside it.
  auto& scroll = window.gameObject().AddComponent<LeaderboardScroll>();
  scroll.viewport = &window;
  scroll.content = &content;
  // Takes presses, so that a drag anywhere on the window scrolls, between the rows too.
  Picture(window, "", engine::Color(0.f, 0.f, 0.f, 0.f), true);

  // Covers 40 to 190 above the card's bottom edge. The window ends 240 above that edge, which
  // leaves a gap of 50. Raise this line or lengthen the window by more than that and the two
  // overlap.
  auto& you = Rect(board.gameObject(), "LocalPlayer", kBottom, Vec2(0.f, 40.f), Vec2(900.f, 150.f),
                   kBottom);
  Picture(you, "@flat:40", engine::Color(kGold.r, kGold.g, kGold.b, 0.22f));
  Label(you.gameObject(), "YouIcon", kIconUser, 60.f, kLeftMid, Vec2(80.f, 0.f), Vec2(100.f, 120.f),
        kGold);
  engine::UIText& local = Label(you.gameObject(), "localUsernameText", "#. Player", 60.f, kLeftMid,
                                Vec2(480.f, 0.f), Vec2(720.f, 130.f));
  local.alignment = engine::HorizontalAlignment::Left;
  local.wrap = false;
  local.outline = true;
  view.localUsernameText = &local;
  board.gameObject().SetActive(false);
}

// Builds the name form and hands the field, the error line and the button to the view, which needs
// all three to read a name and answer it.
void BuildNamePanel(engine::GameObject& root, LeaderboardViewController& view) {
  auto& panel = Card(root, "setUsernamePanelTrans", 900.f);
  view.setUsernamePanelTrans = &panel;
  engine::GameObject& p = panel.gameObject();
  Label(p, "Title", "CHOOSE YOUR NAME", 76.f, kTop, Vec2(0.f, -110.f), Vec2(900.f, 120.f), kGold)
      .outline = true;
  // The text comes from the same header as the length limits, but it spells out "2 to 16" by hand,
  // so a change of the limits has to change it too.
  engine::UIText& hint = Label(p, "Hint", kUsernameRuleText, 42.f, kTop, Vec2(0.f, -220.f),
                               Vec2(860.f, 110.f), kMuted);
  hint.wrap = true;

  auto& box = Rect(p, "usernameInputField", kTop, Vec2(0.f, -370.f), Vec2(820.f, 140.f));
  // The box takes presses over its whole area, so a tap beside the text still reaches the field.
  Picture(box, "@flat:36", kCard, true);
  auto& field = box.gameObject().AddComponent<engine::UIInputField>();
  // This allows 24 typed characters. Sixteen letters followed by eight spaces still pass
  // CheckUsername, which cuts the trailing spaces before it compares the length with 16.
  field.characterLimit = kUsernameMaxLength + 8;  // room for spaces that trimming removes
  auto& typed = Fill(box.gameObject(), "Text", 30.f);
  engine::UIText& typedText = Label(typed, "", 60.f, kInkDark);
  typedText.alignment = engine::HorizontalAlignment::Left;
  typedText.wrap = false;
  typedText.shadow = false;
  field.textComponent = &typedText;
  // Has the same inset and alignment as the typed text, so the prompt stands where the first
  // letter will appear.
  auto& hintRect = Fill(box.gameObject(), "Placeholder", 30.f);
  engine::UIText& placeholder = Label(hintRect, "Tap to type a name", 56.f,
                                      engine::Color(kInkDark.r, kInkDark.g, kInkDark.b, 0.4f));
  placeholder.alignment = engine::HorizontalAlignment::Left;
  placeholder.wrap = false;
  placeholder.shadow = false;
  field.placeholder = &placeholder;
  view.usernameInputField = &field;

  engine::UIText& error =
      Label(p, "usernameErrorText", kUsernameInvalidText, 44.f, kTop, Vec2(0.f, -500.f),
            Vec2(880.f, 80.f), engine::Color(1.f, 0.55f, 0.55f, 1.f));
  // Hidden at first, so the panel doesn't open with an error before a name was entered.
  error.gameObject().SetActive(false);
  view.usernameErrorText = &error;

  auto& confirm = Rect(p, "confirmButton", kBottom, Vec2(0.f, 150.f), Vec2(560.f, 170.f));
  engine::UIButton& button = Button(confirm, kGreen);
  button.onClick.AddListener(&view, &LeaderboardViewController::OnClickConfirmButton);
  view.confirmButton = &button;
  Label(confirm, "CONFIRM", 76.f).outline = true;
  panel.gameObject().SetActive(false);
}

// Has no button of its own: the way out is the screen's close button, which lies outside the
// cards.
void BuildOfflineCard(engine::GameObject& root, LeaderboardViewController& view) {
  auto& panel = Card(root, "servicesUnavailablePanelTrans", 700.f);
  view.servicesUnavailablePanelTrans = &panel;
  engine::GameObject& p = panel.gameObject();
  Label(p, "Title", "LEADERBOARD OFFLINE", 70.f, kTop, Vec2(0.f, -120.f), Vec2(900.f, 120.f),
        kOrange)
      .outline = true;
  engine::UIText& text = Label(p, "Message",
                               "The leaderboard can't be reached right now.\nCheck your "
                               "connection and open it again later.\nYour game goes on as usual.",
                               46.f, kCentre, Vec2(0.f, -60.f), Vec2(860.f, 360.f));
  text.wrap = true;
  panel.gameObject().SetActive(false);
}

}  // namespace

// The controller is added first because the builders below write their references into it. A
// reference left unset here stays empty in the view.
BaseViewController& BuildLeaderboardViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<LeaderboardViewController>();
  view.canvasGroup = &root.AddComponent<engine::UIGroup>();
  Backdrop(root, "Shade", kShade);

  Label(root, "Title", "LEADERBOARD", 92.f, kTop, Vec2(-60.f, -180.f), Vec2(760.f, 150.f), kGold)
      .outline = true;
  // Belongs to the root and not to a card, so it stays in reach whichever card is active.
  auto& close = Rect(root, "CloseButton", Vec2(1.f, 1.f), Vec2(-100.f, -180.f), Vec2(130.f));
  Button(close, kRed).onClick.AddListener(&view, &LeaderboardViewController::OnClickCloseButton);
  Label(close, kIconClose, 70.f);

  BuildBoard(root, view);
  BuildNamePanel(root, view);
  BuildOfflineCard(root, view);
  view.leaderboardItemControllerPrefab = &BuildLeaderboardRowTemplate(root);
  return view;
}

}  // namespace Brisvane
