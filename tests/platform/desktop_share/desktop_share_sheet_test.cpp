// The desktop share panel: its picture (the screenshot fitted in, the lettering drawn),
// the panel window on a display-less video driver, and starting the file manager without
// a shell.
#include "platform/desktop/share/desktop_share_sheet.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/true_type_font.h"
#include "platform/desktop/share/share_panel_picture.h"

namespace {

using platform::DrawSharePanel;
using platform::SharePanelContent;

// Returns the first copy that loads, or null if no folder has one. A failure in one folder is
// normal, so its message is dropped.
std::shared_ptr<platform::TrueTypeFont> PanelFont() {
  for (const std::string& folder : platform::FontSet::SearchFolders(ORVELLA_TEST_ASSETS)) {
    std::string error;
    if (auto font = platform::TrueTypeFont::Load(folder + "/Comfortaa-Bold.ttf", &error))
      return font;
  }
  return nullptr;
}

// Rows follow each other without gaps, four bytes to a pixel: with w = 420, the pixel (210, 100)
// starts at byte (100 * 420 + 210) * 4 = 168840. The pointer is good only as long as the vector
// is.
const unsigned char* Pixel(const std::vector<unsigned char>& px, int w, int x, int y) {
  return &px[static_cast<std::size_t>((y * w + x) * 4)];
}

TEST(SharePanelPicture, TheScreenshotIsFittedInAndTheTextIsLettered) {
  platform::Image picture;
  picture.width = 54;
  picture.height = 96;
  picture.rgba.assign(54 * 96 * 4, 0);
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = 200;  // red
    picture.rgba[i + 3] = 255;
  }
  const auto font = PanelFont();
  ASSERT_NE(font, nullptr) << "the game's font is installed with the build";
  // The content points at the picture rather than owning it, so the picture must outlive the
  // drawing.
  const SharePanelContent content{&picture, "Share With",
                                  "Can you beat my score!!! https://store.test/orvella", "copied"};
  const std::vector<unsigned char> px = DrawSharePanel(420, 640, content, font.get());
  const platform::PanelBox box = platform::SharePanelPictureBox(420, 640, 54, 96);
  // Box sides are whole pixels, so the ratio can only come close to 54 / 96 = 0.5625.
  EXPECT_NEAR(double(box.w) / box.h, 54.0 / 96.0, 0.02) << "the picture keeps its shape";
  // The picture is one flat red, so scaling cannot change the colour at the middle of its box.
  EXPECT_EQ(Pixel(px, 420, box.x + box.w / 2, box.y + box.h / 2)[0], 200);
  EXPECT_EQ(Pixel(px, 420, box.x + box.w / 2, box.y + box.h / 2)[1], 0);

  // Each pixel with a red value below 120 adds one; the starting point lies under the picture, so
  // the screenshot itself is not counted.
  int inked = 0;  // dark lettering below the picture
  for (int y = box.y + box.h; y < 640; ++y)
    for (int x = 0; x < 420; ++x) inked += Pixel(px, 420, x, y)[0] < 120;
  EXPECT_GT(inked, 500);

  const SharePanelContent textOnly{nullptr, "Share With", "Can you beat my score!!!", ""};
  const std::vector<unsigned char> bare = DrawSharePanel(420, 640, textOnly, font.get());
  EXPECT_NE(Pixel(bare, 420, 210, 100)[0], 200) << "no picture, no red";
}

TEST(DesktopShareSheetTest, ThePanelOpensAndClosesOnAWindowlessDriver) {
  // SDL reads this variable when its video part starts, so it must be set before SDL_Init.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    // The block ends the sheet's life before SDL_Quit, while its window can still be destroyed
    // properly.
    platform::DesktopShareSheet sheet(platform::FontSet::SearchFolders(ORVELLA_TEST_ASSETS));
    // The screenshot does not exist, and the panel must open all the same.
    sheet.Share({{"/no/such/Screenshot.png"}, "Share With", "Beat this! https://store.test"});
    ASSERT_TRUE(sheet.isOpen());
    SDL_Event other{};
    other.type = SDL_MOUSEBUTTONUP;
    other.button.windowID = 0xFFFF;
    EXPECT_FALSE(sheet.HandleEvent(other)) << "another window's click is not the panel's";
    // The panel is the only window there is: its close button closes it.
    SDL_Event own{};
    own.type = SDL_WINDOWEVENT;
    own.window.event = SDL_WINDOWEVENT_CLOSE;
    // The sheet does not tell its window's id, so the test tries the small numbers SDL gives out
    // from 1 upwards.
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_GetWindowFromID(id) != nullptr) own.window.windowID = id;
    EXPECT_TRUE(sheet.HandleEvent(own));
    EXPECT_FALSE(sheet.isOpen());
  }
  SDL_Quit();
  // Keeps the dummy driver from carrying over to later tests in the same process.
  unsetenv("SDL_VIDEODRIVER");
}

TEST(DesktopShareSheetTest, TheFileManagerIsStartedWithoutAShell) {
  // A path with shell characters reaches the program as one argument, untouched.
  const int pid = platform::SpawnDetached("test", {"-d", "/tmp/a b;$(false)"});
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit code has a meaning only if the process ended by itself and not by a signal.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0) << "no such folder: the text was not run by a shell";
  // The counter-check: a folder that exists gives 0, so the failure above came from the path and
  // not from starting the program.
  const int dirPid = platform::SpawnDetached("test", {"-d", "/tmp"});
  ASSERT_EQ(waitpid(dirPid, &status, 0), dirPid);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A program that cannot be found is reported to the caller as -1, not as the id of a child that
  // fails later.
  EXPECT_EQ(platform::SpawnDetached("orvella-no-such-program", {}), -1);
}

}  // namespace
