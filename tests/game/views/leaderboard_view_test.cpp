// The leaderboard screen on its own template, against the client on the recording HTTP
// double: the name panel's rule and checks, the rows and the local player's line, and
// answers that come late, twice or after the screen was opened again.
#include "game/views/leaderboard_view_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/services_factory.h"
#include "game/views/leaderboard_item_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "support/test_world.h"

namespace {

using Brisvane::LeaderboardItemController;
using Brisvane::LeaderboardViewController;
using Brisvane::SettingsKeys;
using Brisvane::ViewType;

// The base address and the two codes the leaderboard client is set up with. Requests go to the
// HTTP double, which answers them and keeps their URLs.
constexpr const char* kBase = "http://127.0.0.1:9/lb/";
constexpr const char* kPrivate = "WriteCode12345678901234567890123456789012345";
constexpr const char* kPublic = "0123456789abcdef01234567";

// Ten players, best first once sorted; "Ann" is seventh.
constexpr const char* kBoard =
    "Zed|90\nYan|80\nXia|70\nWil|60\nVic|50\nUma|40\nAnn|30\nTom|20\nSue|10\nRex|5\n";

// Runs the leaderboard screen with the services, the view manager and the HTTP double in one
// world. A test sets the double's answer, opens the screen through the view manager and steps
// frames until the answers have gone through; then it reads panels, texts, rows and the stored
// name. Holding the double's answers back lets a test act between a request and its answer.
class LeaderboardViewTest : public ::testing::Test {
 protected:
  LeaderboardViewTest() : world({.leaderboard = {kBase, kPrivate, kPublic}}) {
    Brisvane::CreateServicesObject();
    views = Brisvane::CreateViewManagerObject();
    // Set-up of new objects waits for a frame, so one passes before a test touches the screen.
    world.Frame();
  }

  LeaderboardViewController& View() {
    return *views->View<LeaderboardViewController>(ViewType::LEADERBOARD_VIEW);
  }
  // Also used on an open screen, where it closes and opens it again.
  void Open() { views->OnShowView(ViewType::LEADERBOARD_VIEW); }
  // One frame, the double answering first as the hosts poll it.
  void Frame() {
    world.http.Poll();
    world.Frame();
  }
  // Steps through this fixture's own Frame; stepping the world alone would leave the requests
  // unanswered.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Sets the text from code, which works even while the field is locked to the player.
  void Type(const std::string& text) { View().usernameInputField->SetText(text); }
  static bool Shown(const engine::Ref<engine::UIRect>& r) { return r->gameObject().activeSelf(); }
  bool ErrorShown() { return View().usernameErrorText->gameObject().activeSelf(); }
  std::string Local() { return View().localUsernameText->text; }
  std::string StoredName() { return world.settings.GetString(SettingsKeys::PPK_SAVED_USER_NAME); }
  // A download is a request whose URL ends in "/pipe"; publishing goes through "/add-pipe/" and is
  // counted apart below.
  int Downloads() const {
    int n = 0;
    for (const std::string& url : world.http.Requests()) n += url.ends_with("/pipe") ? 1 : 0;
    return n;
  }
  int Publishes() const {
    int n = 0;
    for (const std::string& url : world.http.Requests())
      n += url.find("/add-pipe/") != std::string::npos ? 1 : 0;
    return n;
  }
  // Row i shows rank i + 1. The list also keeps rows turned off by an earlier opening, so an index
  // may point at a hidden one.
  LeaderboardItemController& Row(size_t i) { return *View().listLeaderboardItemController[i]; }

  test_support::TestWorld world;
  Brisvane::ViewManager* views = nullptr;
};

TEST_F(LeaderboardViewTest, TheNameRuleIsTestedAsTypedAndTheTrimmedNameIsStored) {
  world.http.SetDefaultAnswer(true, kBoard);
  Open();
  // With no name stored, the screen asks for one before it shows a board.
  ASSERT_TRUE(Shown(View().setUsernamePanelTrans));
  EXPECT_FALSE(Shown(View().leaderboardPanelTrans));
  EXPECT_FALSE(ErrorShown());
  EXPECT_EQ(Local(), "");

  // The rule looks at the text as typed, so " Ann" is refused although trimming would make it
  // valid. "A " has two characters but only one letter left after trimming. The "|" would break a
  // board line into wrong fields.
  const struct {
    const char* typed;
    const char* why;
  } refused[] = {{" Ann", "leading space"},
                 {"A", "one letter"},
                 {"A ", "one letter, trimmed"},
                 {"Ann|9999", "field separator"},
                 {"Ann_", "underscore"},
                 {"Abcdefghijklmnopq", "17 letters"},
                 {"", "empty"}};
  for (const auto& c : refused) {
    Type(c.typed);
    View().OnClickConfirmButton();
    EXPECT_TRUE(ErrorShown()) << c.why;
    EXPECT_EQ(View().usernameErrorText->text, "Please Choose A Different Username !") << c.why;
    EXPECT_FALSE(View().IsCheckingUsername()) << c.why;
  }
  // Holds for the opening too: without a stored name it sends no request.
  EXPECT_TRUE(world.http.Requests().empty()) << "a refused name asks nothing";

  // A blank inside the name and one at its end are accepted; the last one is trimmed off before
  // storing.
  Type("Bo Lee ");
  View().OnClickConfirmButton();
  EXPECT_FALSE(ErrorShown());
  Frames(10);
  EXPECT_EQ(StoredName(), "Bo Lee") << "trimmed";
  EXPECT_EQ(View().usernameInputField->text(), "Bo Lee");
  EXPECT_EQ(Publishes(), 1);
  EXPECT_TRUE(Shown(View().leaderboardPanelTrans));
  EXPECT_FALSE(Shown(View().setUsernamePanelTrans));
  // The double keeps answering with the same ten players, so the published name is never among
  // them.
  EXPECT_EQ(Local(), "N/A. Bo Lee") << "not on the board yet";
}

TEST_F(LeaderboardViewTest, ANameOnTheBoardOrAnUnreachableBoardIsNotStored) {
  world.http.SetDefaultAnswer(true, kBoard);
  Open();
  // The seventh player of the board, so the download succeeds and the name is taken.
  Type("Ann");
  View().OnClickConfirmButton();
  Frames(10);
  EXPECT_TRUE(ErrorShown());
  EXPECT_EQ(View().usernameErrorText->text, "The Username Already Exists !");
  EXPECT_EQ(StoredName(), "");
  EXPECT_TRUE(Shown(View().setUsernamePanelTrans));
  EXPECT_FALSE(View().IsCheckingUsername());
  EXPECT_TRUE(View().confirmButton->interactable) << "the player may try another";

  // From here on the double fails every request, which must not be mistaken for a free name.
  world.http.SetDefaultAnswer(false, "");
  Type("Kim");
  View().OnClickConfirmButton();
  Frames(10);
  EXPECT_TRUE(Shown(View().servicesUnavailablePanelTrans));
  EXPECT_FALSE(Shown(View().setUsernamePanelTrans));
  EXPECT_FALSE(Shown(View().leaderboardPanelTrans));
  EXPECT_EQ(StoredName(), "");
  // Covers both halves of the test: neither the taken name nor the unchecked one was sent.
  EXPECT_EQ(Publishes(), 0);
}

TEST_F(LeaderboardViewTest, RowsAppearTwentyASecondAndTheLocalLineFindsRankSeven) {
  world.settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
  world.http.SetDefaultAnswer(true, kBoard);
  Open();
  // The line has no rank until the player's own row is placed.
  EXPECT_EQ(Local(), "#. Ann");
  EXPECT_FALSE(Shown(View().leaderboardPanelTrans)) << "until the board answers";
  ASSERT_TRUE(world.RunUntil(
      [&] {
        // This wait steps the world directly, so the condition has to poll the double itself or no
        // answer would arrive.
        world.http.Poll();
        return View().ActiveRowCount() > 0;
      },
      1.f));
  EXPECT_TRUE(Shown(View().leaderboardPanelTrans));
  // One row every 0.05 s: three frames of 1/60 s.
  while (View().ActiveRowCount() < 6) Frame();
  // The local rank is filled in by the row that carries the name, and Ann's is the seventh.
  EXPECT_EQ(Local(), "#. Ann") << "six rows placed";
  Frames(3);
  EXPECT_EQ(View().ActiveRowCount(), 7);
  EXPECT_EQ(Local(), "#7. Ann");
  // Nine frames are three more rows, which completes the ten.
  Frames(9);
  EXPECT_EQ(View().ActiveRowCount(), 10);

  EXPECT_EQ(Row(0).usernameText->text, "#1. Zed");
  EXPECT_EQ(Row(0).levelText->text, "Level: 90");
  const engine::Color red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), blue(0, 0, 1, 1),
      green(0, 1, 0, 1), magenta(1, 0, 1, 1);
  // The first five ranks have a colour each, in this order; from the sixth on a row keeps its
  // default.
  const engine::Color expected[] = {red, yellow, blue, green, magenta};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(i).usernameText->color, expected[i]) << "rank " << i + 1;
    EXPECT_EQ(Row(i).levelText->color, expected[i]) << "rank " << i + 1;
  }
  EXPECT_EQ(Row(5).usernameText->color, Row(5).defaultColor);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(&Row(i).gameObject().transform().parent()->gameObject(),
              &View().contentTrans->gameObject());
}

TEST_F(LeaderboardViewTest, ReopeningReusesTheRowsAndAShorterBoardLeavesTheRestOff) {
  world.settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Zed");
  world.http.SetDefaultAnswer(true, kBoard);
  Open();
  // Ten rows at 0.05 s take half a second, so 60 frames leave time for the requests before them.
  Frames(60);
  ASSERT_EQ(View().ActiveRowCount(), 10);
  const LeaderboardItemController* first = &Row(0);

  views->OnShowView(ViewType::LEADERBOARD_VIEW);  // closes and opens again
  EXPECT_EQ(View().ActiveRowCount(), 0) << "closing turns every row off";
  // Set after the reopening but before the next poll, so the new requests get this board. Its
  // lines are out of order on purpose: sorted by score they are Zed, Yan, Uma.
  world.http.SetDefaultAnswer(true, "Uma|40\nYan|80\nZed|90\n");
  Frames(60);
  EXPECT_EQ(View().ActiveRowCount(), 3);
  EXPECT_EQ(View().listLeaderboardItemController.size(), 10u) << "no new rows";
  // The same object as before, so the rows are filled again and not replaced.
  EXPECT_EQ(&Row(0), first);
  EXPECT_EQ(Row(2).usernameText->text, "#3. Uma");
  // The seven rows this board does not need stay in the list, switched off.
  EXPECT_FALSE(Row(3).gameObject().activeSelf());
  EXPECT_EQ(Local(), "#1. Zed");
}

TEST_F(LeaderboardViewTest, TheFieldIsLockedDuringACheckAndTheCheckedNameIsStored) {
  world.http.SetDefaultAnswer(true, kBoard);
  Open();
  // Keeps the answers back, so the check stays under way while the test presses and types again.
  world.http.SetHold(true);
  Type("Kim");
  View().OnClickConfirmButton();
  EXPECT_TRUE(View().IsCheckingUsername());
  EXPECT_FALSE(View().confirmButton->interactable);
  EXPECT_FALSE(View().usernameInputField->interactable);
  View().OnClickConfirmButton();  // a second press while the first check runs
  Type("Other");                  // and a change the field would not take from the player
  world.http.SetHold(false);
  Frames(60);
  // The name is the one taken when the check began, not the text in the field when the answer
  // came.
  EXPECT_EQ(StoredName(), "Kim");
  EXPECT_EQ(Publishes(), 1);
  EXPECT_EQ(Downloads(), 3) << "one connection check, one name check, one board";
  EXPECT_EQ(View().ActiveRowCount(), 10) << "rows built once";
  EXPECT_EQ(View().listLeaderboardItemController.size(), 10u);
  // The lock ends with the check, so a later opening finds the button usable.
  EXPECT_TRUE(View().confirmButton->interactable);
}

TEST_F(LeaderboardViewTest, AnswersFromAnEarlierOpeningAreDropped) {
  world.http.SetDefaultAnswer(true, kBoard);
  // A name check under way when the player closes and opens the screen again.
  Open();
  world.http.SetHold(true);
  Type("Kim");
  View().OnClickConfirmButton();
  // A frame passes with the check's answer held, so it is still due when the screen closes.
  Frame();
  views->OnShowView(ViewType::LEADERBOARD_VIEW);
  EXPECT_FALSE(View().IsCheckingUsername()) << "the new opening is not locked";
  EXPECT_TRUE(View().confirmButton->interactable);
  // Now the old answer arrives, while the new opening is on show.
  world.http.SetHold(false);
  Frames(60);
  EXPECT_EQ(StoredName(), "") << "the old check stores nothing";
  EXPECT_EQ(Publishes(), 0);
  EXPECT_TRUE(Shown(View().setUsernamePanelTrans));
  EXPECT_EQ(View().ActiveRowCount(), 0);

  // With a name: the board of the first opening arrives after the second asked again.
  world.settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
  // Held again, so that the requests of two openings are waiting at the same time.
  world.http.SetHold(true);
  views->OnShowView(ViewType::LEADERBOARD_VIEW);
  Frame();
  views->OnShowView(ViewType::LEADERBOARD_VIEW);
  world.http.SetHold(false);
  // Enough for ten rows from either board; a second build would show as more than ten.
  Frames(90);
  EXPECT_EQ(View().ActiveRowCount(), 10) << "one build, not two";
  EXPECT_EQ(View().listLeaderboardItemController.size(), 10u);
  EXPECT_EQ(Local(), "#7. Ann");
}

TEST_F(LeaderboardViewTest, ALongBoardScrollsByDragAndShowsOnlyRowsInsideItsWindow) {
  std::string body;
  // Scores fall from 100 to 71, so row i is player i without any reordering. The number keeps the
  // names apart after the letters start again at 26.
  for (int i = 0; i < 30; ++i)
    body += "P" + std::string(1, char('a' + i % 26)) + std::to_string(i) + "|" +
            std::to_string(100 - i) + "\n";
  world.settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
  world.http.SetDefaultAnswer(true, body);
  Open();
  // Thirty rows at three frames each take 90 frames; the rest is for the requests.
  Frames(120);
  ASSERT_EQ(View().ActiveRowCount(), 30);
  // A row outside the window is hidden by its group's alpha and stays active, so the active count
  // cannot tell what is visible.
  auto alpha = [&](size_t i) { return Row(i).gameObject().GetComponent<engine::UIGroup>()->alpha; };
  EXPECT_EQ(alpha(0), 1.f);
  EXPECT_EQ(alpha(29), 0.f) << "below the window";

  engine::UIRect& window = *View().contentTrans->parentRect();
  const engine::UICanvas& canvas = *window.canvas();
  const auto corners = window.CanvasCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the middle of the window.
  const engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
  engine::Input::FeedPointerDown(canvas.CanvasToScreen(middle));
  Frame();
  // Ten moves of 500 canvas units, 5000 in all, meant to pull far beyond the end of the list.
  for (int step = 1; step <= 10; ++step) {
    engine::Input::FeedPointerMove(
        canvas.CanvasToScreen(middle + engine::Vec2(0.f, 500.f * float(step))));
    Frame();
  }
  engine::Input::FeedPointerUp(canvas.CanvasToScreen(middle + engine::Vec2(0.f, 5000.f)));
  Frame();
  EXPECT_EQ(alpha(0), 0.f) << "scrolled out at the top";
  EXPECT_EQ(alpha(29), 1.f) << "the last row, held at the bottom";
  const auto last = Row(29).gameObject().GetComponent<engine::UIRect>()->CanvasCorners();
  // The last row's edge meets the window's edge, which shows that the scroll stops there however
  // far the pointer goes.
  EXPECT_NEAR(last[0].y, corners[0].y, 1.f) << "no further than the last row";

  views->OnShowView(ViewType::LEADERBOARD_VIEW);
  Frames(120);
  // The scroll position of the last opening is not kept.
  EXPECT_EQ(alpha(0), 1.f) << "opened again at the top";
}

TEST_F(LeaderboardViewTest, AnUnreachableBoardShowsTheUnavailablePanel) {
  world.settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
  world.http.SetDefaultAnswer(false, "");
  Open();
  Frames(5);
  EXPECT_TRUE(Shown(View().servicesUnavailablePanelTrans));
  EXPECT_FALSE(Shown(View().leaderboardPanelTrans));
  // With a name stored, a failed request must not send the player back to choosing one.
  EXPECT_FALSE(Shown(View().setUsernamePanelTrans));
  EXPECT_EQ(View().ActiveRowCount(), 0);
  // The close button has to work from this panel as well, or the player could not leave it.
  View().OnClickCloseButton();
  EXPECT_FALSE(View().gameObject().activeSelf());
}

// Checks the screen as the view factory made it, without opening it: each field must point at the
// object that bears its name, so two swapped references would show here.
TEST_F(LeaderboardViewTest, EveryButtonAndLabelIsNamedForItsField) {
  LeaderboardViewController& view = View();
  EXPECT_EQ(view.confirmButton->gameObject().name(), "confirmButton");
  EXPECT_EQ(view.usernameInputField->gameObject().name(), "usernameInputField");
  EXPECT_EQ(view.localUsernameText->gameObject().name(), "localUsernameText");
  EXPECT_EQ(view.usernameErrorText->gameObject().name(), "usernameErrorText");
  EXPECT_EQ(view.contentTrans->gameObject().name(), "contentTrans");
  EXPECT_EQ(view.leaderboardPanelTrans->gameObject().name(), "leaderboardPanelTrans");
  EXPECT_EQ(view.setUsernamePanelTrans->gameObject().name(), "setUsernamePanelTrans");
  EXPECT_EQ(view.servicesUnavailablePanelTrans->gameObject().name(),
            "servicesUnavailablePanelTrans");
  // The template the rows are made from, not a row on the board, so no download is needed.
  const LeaderboardItemController& row = *view.leaderboardItemControllerPrefab;
  EXPECT_EQ(row.usernameText->gameObject().name(), "usernameText");
  EXPECT_EQ(row.levelText->gameObject().name(), "levelText");
}

}  // namespace
