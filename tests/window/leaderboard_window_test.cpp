// The leaderboard screen as a player sees it: the game's own template in a real window,
// fed over loopback by a real orvella-leaderboard on SQLite through the game's HTTP
// client. The top ranks show in their colours and the player's line names rank 7. Without
// a display the test runs itself again under xvfb-run; it skips when there is neither.
//
// Set ORVELLA_LEADERBOARD_SHOT=FILE.png to keep the picture (and FILE.png.name.png of the
// name panel).
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lb_processes.h"
#include "support/temp_dir.h"
#include "window/virtual_display.h"

#if ORVELLA_HAVE_DESKTOP
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/services_factory.h"
#include "game/views/leaderboard_view_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "platform/curl/curl_http_client.h"
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/desktop/window/sdl_window.h"
#include "support/test_world.h"
#endif

namespace {

#if ORVELLA_HAVE_DESKTOP
using window_test::kHeight;
using window_test::kWidth;
constexpr const char* kWindowPrivate = "WindowTestWriteCode0123456789abcdefABCDEF01";
constexpr const char* kWindowPublic = "a1b2c3d4e5f6a7b8c9d0e1f2";

// Players and levels; "Ann" is seventh.
const std::vector<std::pair<std::string, int>> kPlayers = {
    {"Mira", 58}, {"Jo Kent", 51}, {"Tariq", 47}, {"Lena B.", 40}, {"Osk", 36},
    {"Ravi", 33}, {"Ann", 29},     {"Pia", 25},   {"Noor", 21},    {"Kai Lo", 18},
    {"Elif", 14}, {"Sam", 11},     {"Wen", 7},    {"Ida", 3}};

// Turns spaces into plus signs and leaves the rest as it is, which is enough for the letters,
// spaces and dots in kPlayers: "Lena B." becomes "Lena+B.". A name with a slash or a percent sign
// would change the request's path.
std::string Escape(const std::string& name) {
  std::string out;
  for (const char c : name) out += c == ' ' ? std::string("+") : std::string(1, c);
  return out;
}

// Counts pixels of the label's box close to `color`.
int PixelsNear(const std::vector<unsigned char>& rgb, const engine::UIRect& rect,
               const engine::Color& color) {
  const engine::UICanvas& canvas = *rect.canvas();
  const auto corners = rect.CanvasCorners();
  // The loops below run from a to b, so corner 1 has to be the one with the smaller screen x and y
  // and corner 3 the one opposite; the other way round nothing would be counted.
  const engine::Vec2 a = canvas.CanvasToScreen(corners[1]), b = canvas.CanvasToScreen(corners[3]);
  int count = 0;
  // Clamping keeps a label that hangs over the edge from indexing outside the frame, which must
  // hold kWidth x kHeight pixels of three bytes.
  for (int y = std::max(0, int(a.y)); y < std::min(kHeight, int(b.y)); ++y) {
    for (int x = std::max(0, int(a.x)); x < std::min(kWidth, int(b.x)); ++x) {
      const unsigned char* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
      // The channel that is farthest off decides. Against red, a pixel of 255, 40, 40 is 0.157
      // away and counts; 255, 60, 60 is 0.235 away and does not.
      const float d = std::max({std::abs(p[0] / 255.f - color.r), std::abs(p[1] / 255.f - color.g),
                                std::abs(p[2] / 255.f - color.b)});
      count += d < 0.2f;
    }
  }
  return count;
}

void RenderBoardAndCheck(const std::string& keep) {
  platform_test::TempDir dir;
  std::string error;
  // Declared after dir, so the server object is destroyed before the folder holding its database
  // is removed.
  auto server = lbtesting::ServerProcess::Start(
      {"--store", "sqlite:" + dir.File("board.sqlite"), "--private-code", kWindowPrivate,
       "--public-code", kWindowPublic},
      error);
  ASSERT_TRUE(server) << error;
  httplib::Client client("127.0.0.1", server->Port());
  client.set_url_encode(false);  // the names are form-escaped here, as the game sends them
  for (const auto& [name, level] : kPlayers) {
    const auto answer = client.Get(std::string("/lb/") + kWindowPrivate + "/add-pipe/" +
                                   Escape(name) + "/" + std::to_string(level));
    ASSERT_TRUE(answer && answer->status == 200) << name;
  }

  platform::SdlWindow window;
  platform::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  const std::string windowError = window.Open(settings);
  // The skip comes after the server checks, so a machine without a window still fails when the
  // board cannot be filled.
  if (!windowError.empty()) GTEST_SKIP() << "no window: " << windowError;
  platform::GlRenderer renderer;
  ASSERT_EQ(renderer.Init(nullptr), "");
  {
    // The world keeps only a pointer to this client, so it is declared first and outlives the
    // engine.
    platform::CurlHttpClient http;
    test_support::TestWorld world(
        {.seed = 1,
         .http = &http,
         .leaderboard = {server->BaseUrl(), kWindowPrivate, kWindowPublic}});
    engine::Screen::SetSize(kWidth, kHeight);
    // The callback holds a reference to renderer, which is declared outside this block and so
    // outlives the engine even when an ASSERT returns early.
    world.engine().SetDrawCallback([&] { renderer.Draw(kWidth, kHeight); });
    engine::GameObject* camera = engine::CreateGameObject("Camera");
    camera->AddComponent<engine::Camera>();
    Brisvane::CreateServicesObject();
    Brisvane::ViewManager* views = Brisvane::CreateViewManagerObject();
    world.Frame();
    world.settings.SetString(Brisvane::SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
    views->OnShowView(Brisvane::ViewType::LEADERBOARD_VIEW);
    auto& view =
        *views->View<Brisvane::LeaderboardViewController>(Brisvane::ViewType::LEADERBOARD_VIEW);
    // The predicate polls the client as well as testing the rows: RunUntil calls it before each
    // frame and once after the last. The limit is 10 s of game time, 600 frames, not 10 s on the
    // wall clock.
    const bool placed = world.RunUntil(
        [&] {
          http.Poll();
          return view.ActiveRowCount() == int(kPlayers.size());
        },
        10.f);
    world.Run(1.f);  // the fade ends
    ASSERT_TRUE(placed) << view.ActiveRowCount() << " rows";
    EXPECT_EQ(view.localUsernameText->text, "#7. Ann");

    std::vector<unsigned char> rgb;
    // PixelsNear does not check the buffer's size, so a frame that could not be read has to end
    // the function here.
    ASSERT_TRUE(window_test::ReadFrame(renderer, kWidth, kHeight, keep, rgb));
    const engine::Color red(1, 0, 0), blue(0, 0, 1);
    const auto& row1 = *view.listLeaderboardItemController[0]->usernameText;
    const auto& row3 = *view.listLeaderboardItemController[2]->usernameText;
    const auto& row6 = *view.listLeaderboardItemController[5]->usernameText;
    const engine::UIRect& rect1 = *row1.gameObject().GetComponent<engine::UIRect>();
    const engine::UIRect& rect3 = *row3.gameObject().GetComponent<engine::UIRect>();
    const engine::UIRect& rect6 = *row6.gameObject().GetComponent<engine::UIRect>();
    EXPECT_GT(PixelsNear(rgb, rect1, red), 40) << "rank 1 is drawn red";
    EXPECT_GT(PixelsNear(rgb, rect3, blue), 40) << "rank 3 is drawn blue";
    // The counter-check: one pixel near red anywhere in the box, background included, fails it.
    EXPECT_EQ(PixelsNear(rgb, rect6, red), 0) << "rank 6 keeps the row's colour";

    // A player without a name: the name panel, after a name that breaks the rule.
    world.settings.SetString(Brisvane::SettingsKeys::PPK_SAVED_USER_NAME, "");
    views->OnShowView(Brisvane::ViewType::LEADERBOARD_VIEW);
    view.usernameInputField->SetText(" Ann");
    view.OnClickConfirmButton();
    world.Run(1.f);
    EXPECT_TRUE(view.usernameErrorText->gameObject().activeInHierarchy());
    EXPECT_FALSE(view.leaderboardPanelTrans->gameObject().activeSelf());
    // An empty keep stays empty, as adding the suffix to it would name a file .name.png.
    ASSERT_TRUE(window_test::ReadFrame(renderer, kWidth, kHeight,
                                       keep.empty() ? "" : keep + ".name.png", rgb));
    world.engine().SetDrawCallback({});
  }
}
#endif

TEST(WindowLeaderboard, TheBoardFromARealServerShowsRanksInColourAndThePlayersLine) {
#if !ORVELLA_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no window";
#else
  // getenv gives null when the variable is unset, and a std::string cannot be made from null,
  // hence the fallback below.
  const char* keep = std::getenv("ORVELLA_LEADERBOARD_SHOT");
  window_test::CheckOnADisplay([&] { RenderBoardAndCheck(keep ? keep : ""); });
#endif
}

}  // namespace
