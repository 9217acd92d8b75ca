// The home and character scenes as a player meets them, on the game's own scenes and
// screens: a fresh install, the settings panel, tapping and swiping the characters, and
// buying one while the coins are still rolling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/scenes/home_manager.h"
#include "game/scenes/scene_registry.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/views/character_infor_controller.h"
#include "game/views/character_manager.h"
#include "game/views/character_view_controller.h"
#include "game/views/home_view_controller.h"
#include "game/views/view_manager.h"
#include "platform/files/file_asset_store.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"
#include "support/test_world.h"

namespace {

using Brisvane::SettingsKeys;
using Brisvane::ViewType;

using test_support::kFrameSeconds;

// The test world on the shipped assets (or a copy of them a test has changed).
class HomeAndCharacterTest : public ::testing::Test {
 protected:
  // The asset folder is a parameter so that a derived fixture can pass a changed copy. The store
  // on it is handed to the world by pointer and has to outlive it.
  explicit HomeAndCharacterTest(std::string assets = ORVELLA_TEST_ASSETS)
      : assets_(std::move(assets)),
        world_({.seed = 7u, .assets = &assets_, .dataDir = "/tmp/orvella-home-test"}) {
    // Fixes the screen the pointer positions are written for: (270, 480) is its middle.
    engine::Screen::SetSize(540, 960);
    Brisvane::RegisterGameScenes();
  }

  void Frame() { world_.Frame(); }
  // Whole frames to cover `seconds`, rounded up as a float division gives them.
  void Run(float seconds) {
    for (int i = 0; i < int(std::ceil(seconds / kFrameSeconds)); ++i) Frame();
  }
  // The new scene replaces the old one at the end of a frame and sets itself up in the next, so
  // the 0.1 s here is needed before a test reads the scene.
  void Open(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Run(0.1f);
  }
  Brisvane::ViewManager& Views() { return *Brisvane::ViewManager::Instance(); }
  Brisvane::CoinManager& Wallet() { return *Brisvane::ServicesManager::Instance()->CoinManager(); }
  // Looks the manager up in the active scene at each call, so it follows scene changes; it needs
  // the character scene to be open.
  Brisvane::CharacterManager& Characters() {
    return *engine::SceneManager::ActiveScene()
                .Find("CharacterManager")
                ->GetComponent<Brisvane::CharacterManager>();
  }
  Brisvane::CharacterViewController& CharacterView() {
    return *Views().View<Brisvane::CharacterViewController>(ViewType::CHARACTER_VIEW);
  }
  // The z positions in list order, so an index here is also an index into the manager's list.
  std::vector<float> CloneZ() {
    std::vector<float> z;
    for (const auto& c : Characters().listCharacterInforController)
      z.push_back(c->transform().position().z);
    return z;
  }
  // Moves the row directly, without pointer input, which gives exact distances such as half a
  // space.
  void ShiftClones(float dz) {
    for (const auto& c : Characters().listCharacterInforController)
      c->MoveByVector(engine::Vec3(0.f, 0.f, dz));
  }
  // Press and release get a frame each, so the game sees them as two separate events.
  void Tap(engine::Vec2 screen) {
    engine::Input::FeedPointerDown(screen);
    Frame();
    engine::Input::FeedPointerUp(screen);
    Frame();
  }
  // Counts over the clips recorded so far, not since the last call; a test that wants one action's
  // sounds takes the count before it and compares.
  int Count(const std::string& clip) {
    const auto played = audio.PlayedClips();
    return int(std::count(played.begin(), played.end(), clip));
  }

 private:
  // Before the world, which installs it.
  platform::FileAssetStore assets_;
  test_support::TestWorld world_;

 protected:
  // These two references bind to members of the world, so they stand after it in the class.
  platform::MemorySettingsStore& settings = world_.settings;
  platform::RecordingAudio& audio = world_.audio;
};

TEST_F(HomeAndCharacterTest, AFreshInstallOpensHomeWithLevelOneSoundKeysAndTheFirstCharacter) {
  Open("Home");
  // The fallback 0 differs from the expected 1, so a level that was never stored fails here.
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 0), 1);
  EXPECT_TRUE(settings.HasKey(SettingsKeys::PPK_SOUND));
  EXPECT_TRUE(settings.HasKey(SettingsKeys::PPK_MUSIC));
  EXPECT_EQ(settings.GetInt("Alba", 0), 1) << "the free first character";
  EXPECT_EQ(Views().ActiveViewType(), ViewType::HOME_VIEW);
  auto& home = *Views().View<Brisvane::HomeViewController>(ViewType::HOME_VIEW);
  EXPECT_EQ(home.currentLevelText->text, "Level: 1");
  auto* manager = engine::SceneManager::ActiveScene()
                      .Find("HomeManager")
                      ->GetComponent<Brisvane::HomeManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->HasDisplayLetter());
  EXPECT_TRUE(manager->meshFilter->mesh != nullptr);
  // Long enough for the first bullets; the empty-list test waits the same time and expects none.
  Run(0.5f);
  EXPECT_FALSE(manager->listBulletController.empty()) << "the letter fires";
}

TEST_F(HomeAndCharacterTest, TheSettingsButtonTurnsThePanelInAndOutAndTheSwitchesFlip) {
  Open("Home");
  auto& home = *Views().View<Brisvane::HomeViewController>(ViewType::HOME_VIEW);
  EXPECT_EQ(home.settingButtonTurn, 1);
  home.OnClickSettingButton();
  // Lets the slide finish before the position is read: x = 10 is the open panel, x = -150 the
  // closed one.
  Run(0.6f);
  EXPECT_EQ(home.settingButtonTurn, -1);
  EXPECT_FLOAT_EQ(home.leftPanelTrans->anchoredPosition.x, 10.f);
  home.OnClickSettingButton();
  Run(0.6f);
  EXPECT_FLOAT_EQ(home.leftPanelTrans->anchoredPosition.x, -150.f);

  EXPECT_TRUE(home.soundOnButtonTrans->gameObject().activeSelf());
  home.OnClickSoundButton();
  // With the fallback 1, only a stored 0 passes.
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_SOUND, 1), 0);
  EXPECT_TRUE(home.soundOffButtonTrans->gameObject().activeSelf());
  EXPECT_FALSE(home.soundOnButtonTrans->gameObject().activeSelf());
}

TEST_F(HomeAndCharacterTest, ATapSnapsTheNearestCharacterAndATieGoesToTheSmallerZ) {
  Open("Character");
  const float space = Characters().characterSpace;
  // Guards the indexing by character number below.
  ASSERT_GE(CloneZ().size(), 8u);
  struct Case {
    float shift;
    // The cases run in order, each from the row the last one left. The first shift puts character
    // 0 at -0.7 and 1 at 0.3 spaces, so 1 snaps to the middle. From there 0.5 puts 0 at -0.5 and 1
    // at 0.5, a tie that goes to 0. The last finds 0 already centred.
    int centred;
  } cases[] = {{-0.7f * space, 1}, {0.5f * space, 0}, {0.f, 0}};
  for (const Case& c : cases) {
    const int ticks = Count("tick");
    ShiftClones(c.shift);
    Tap(engine::Vec2(270.f, 480.f));
    Run(0.4f);
    // One tick per tap, also in the last case, where nothing has to move.
    EXPECT_EQ(Count("tick"), ticks + 1);
    EXPECT_EQ(Characters().currentCharacterController->SequenceNumber, c.centred) << c.shift;
    EXPECT_NEAR(CloneZ()[size_t(c.centred)], 0.f, 1e-4f) << c.shift;
    // The screen has to show the same character the manager holds as current, or its price and
    // buttons would belong to another one.
    EXPECT_EQ(CharacterView().currentCharacterInforController.Get(),
              Characters().currentCharacterController.Get());
  }
}

TEST_F(HomeAndCharacterTest, APressOnTheUIScrollsNothingAndSnapsNothing) {
  Open("Character");
  // Lets the opened scene settle, so a later difference in the row can only come from the presses.
  Run(0.6f);
  const std::vector<float> before = CloneZ();
  const int ticks = Count("tick");
  // The top bar (a bare panel), then the locked unlock button.
  for (const engine::Vec2 start : {engine::Vec2(270.f, 40.f), engine::Vec2(300.f, 890.f)}) {
    engine::Input::FeedPointerDown(start);
    Frame();
    // Six moves of 30 pixels to the left, the same drag that scrolls the row at the end of the
    // test; only the starting point differs.
    for (int i = 1; i <= 6; ++i) {
      engine::Input::FeedPointerMove(start - engine::Vec2(30.f * float(i), 0.f));
      Frame();
    }
    engine::Input::FeedPointerUp(start - engine::Vec2(180.f, 0.f));
    Frame();
    // Time for a snap to run if the release had started one.
    Run(0.4f);
    EXPECT_EQ(CloneZ(), before);
    EXPECT_EQ(Count("tick"), ticks);
  }
  // The same swipe on the scene scrolls.
  engine::Input::FeedPointerDown(engine::Vec2(400.f, 480.f));
  Frame();
  for (int i = 1; i <= 6; ++i) {
    engine::Input::FeedPointerMove(engine::Vec2(400.f - 30.f * float(i), 480.f));
    Frame();
  }
  // Read while the pointer is still down, so the shift comes from the drag itself and not from a
  // snap after release.
  EXPECT_LT(CloneZ()[0], before[0]) << "a swipe to the left moves the row toward -z";
}

TEST_F(HomeAndCharacterTest, BuyingTakesThePriceOverAMomentAndTheRollingCoinsCannotBuyTwice) {
  // Coins and selection are stored before the scene opens, since opening it picks the current
  // character from them. 1300 pays the 1200 and leaves 100.
  settings.SetInt(SettingsKeys::PPK_TOTAL_COINS, 1300);
  settings.SetInt(SettingsKeys::PPK_SELECTED_CHARACTER, 3);  // a 1200 character
  Open("Character");
  Brisvane::CharacterInforController* dara = Characters().currentCharacterController.Get();
  ASSERT_EQ(dara->CharacterPrice(), 1200);
  ASSERT_FALSE(dara->IsUnlocked());
  EXPECT_TRUE(CharacterView().unlockButton->interactable);
  CharacterView().OnClickUnlockButton();
  EXPECT_TRUE(dara->IsUnlocked());
  EXPECT_EQ(Count("unlock"), 1);
  EXPECT_TRUE(CharacterView().selectButton->gameObject().activeSelf()) << "at once";
  // The colour changes together with the unlock, without waiting for the coins to finish rolling.
  EXPECT_EQ(dara->meshRenderer->material().color(), dara->originalColor);

  // Flick to the 400 character while the 1200 still rolls out: it cannot be bought.
  Brisvane::CharacterInforController* bruno = Characters().listCharacterInforController[1].Get();
  // Shows the other character by a direct call in place of a swipe, so only one frame passes after
  // the purchase.
  CharacterView().UpdateCharacterInfor(bruno);
  Frame();
  EXPECT_FALSE(CharacterView().unlockButton->interactable);
  // The character refuses as well when asked directly, so the rule does not hang on the button's
  // state alone.
  EXPECT_FALSE(bruno->Unlock());
  Run(0.3f);
  // 1300 - 1200 once the roll has ended: a second purchase would have changed this figure.
  EXPECT_EQ(Wallet().TotalCoins(), 100);
  EXPECT_FALSE(bruno->IsUnlocked());
}

// One folder per test and process: ctest runs the tests side by side.
std::filesystem::path AssetsFolder() {
  // The test name is available here because a fixture is built and destroyed while its test is the
  // current one; both ends therefore get the same path.
  return std::filesystem::temp_directory_path() /
         ("orvella-home-test-assets-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The shipped assets with a character list of `text` in place of theirs.
std::string AssetsWithCharacters(const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path dir = AssetsFolder();
  // Clears what an earlier run may have left under the same name, since the copy fails on files
  // that already exist.
  fs::remove_all(dir);
  fs::copy(ORVELLA_TEST_ASSETS, dir, fs::copy_options::recursive);
  // The stream is a temporary, so the file is written and closed before the path is returned and
  // the store reads it.
  std::ofstream(dir / "Characters.json", std::ios::trunc) << text;
  return dir.string();
}

// Runs the same fixture on a copy of the assets whose character list is empty or cannot be parsed.
// The copy is made while the base constructor's argument is evaluated, so it is complete before
// the store and the world exist.
class EmptyCharactersTest : public HomeAndCharacterTest {
 protected:
  EmptyCharactersTest() : HomeAndCharacterTest(AssetsWithCharacters(GetParam())) {}
  ~EmptyCharactersTest() override {
    // With an error code the removal does not throw, so a failed clean-up cannot end the process
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(AssetsFolder(), ignored);
  }
  // Static because it runs before the object exists. It chooses by test name: the one named here
  // gets the empty list and any other test of this fixture gets the broken text, so renaming that
  // test changes its input.
  static std::string GetParam() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name() ==
                   std::string("AnEmptyListShowsNoLetterNoFiguresAndNoButtons")
               ? "[]"
               : "{ not json";
  }
};

// An empty or unreadable list: no display letter, no figures, unlock and select hidden,
// and a tap on the empty row snaps nothing.
TEST_F(EmptyCharactersTest, AnEmptyListShowsNoLetterNoFiguresAndNoButtons) {
  Open("Home");
  auto* manager = engine::SceneManager::ActiveScene()
                      .Find("HomeManager")
                      ->GetComponent<Brisvane::HomeManager>();
  EXPECT_FALSE(manager->HasDisplayLetter());
  Run(0.5f);
  // Without a display letter there is nothing to fire.
  EXPECT_TRUE(manager->listBulletController.empty());
  Open("Character");
  EXPECT_TRUE(Characters().listCharacterInforController.empty());
  EXPECT_FALSE(CharacterView().unlockButton->gameObject().activeSelf());
  EXPECT_FALSE(CharacterView().selectButton->gameObject().activeSelf());
  Tap(engine::Vec2(270.f, 480.f));
  Run(0.4f);
  // The tap found no nearest character, and the manager must not be left waiting for a snap to
  // end.
  EXPECT_FALSE(Characters().isSnaping);
}

TEST_F(EmptyCharactersTest, AnUnreadableListShowsNoLetterNoFiguresAndNoButtons) {
  Open("Character");
  // A list that fails to parse ends up like an empty one: the scene still opens, with no
  // characters in it.
  EXPECT_TRUE(Characters().listCharacterInforController.empty());
  EXPECT_FALSE(CharacterView().unlockButton->gameObject().activeSelf());
  EXPECT_FALSE(CharacterView().selectButton->gameObject().activeSelf());
  // Nothing is checked right after this tap; the test only has to get through it and open the next
  // scene.
  Tap(engine::Vec2(270.f, 480.f));
  Run(0.4f);
  Open("Home");
  auto* manager = engine::SceneManager::ActiveScene()
                      .Find("HomeManager")
                      ->GetComponent<Brisvane::HomeManager>();
  EXPECT_FALSE(manager->HasDisplayLetter());
}

}  // namespace
