// The character list: the shipped roster, free characters unlocked on the first start, a
// bought character's colour read at once by every figure, and lists that cannot be read.
#include "game/services/character_container.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "game/data/settings_keys.h"
#include "game/scenes/character_look.h"
#include "game/scenes/game_meshes.h"
#include "game/services/services_test_support.h"
#include "platform/files/file_asset_store.h"
#include "support/log_capture.h"

namespace {

using Brisvane::CharacterContainer;

// One free and one priced character, with no value shared between them, so a mix-up of entries
// shows. Ben has letter B because A is also what an empty list answers, and so would not prove a
// selection.
constexpr const char* kTwoCharacters = R"([
  {"characterName": "Ann", "characterPrice": 0, "letterType": "A",
   "originalColor": [1, 0, 0, 1], "lockedColor": [0.1, 0.1, 0.1, 1]},
  {"characterName": "Ben", "characterPrice": 300, "letterType": "B",
   "originalColor": [0, 0, 1, 1], "lockedColor": [0.2, 0.2, 0.2, 1]}])";

class CharacterContainerTest : public services_test::ServicesTest {
 protected:
  // The list has to be in the asset store before the component is added, and the frame lets the
  // component start and read it. Each call makes a new container while the settings carry over;
  // the game object owns the component, and container only points to the latest one.
  CharacterContainer& Make(const std::string& json) {
    assets.otherJson["Characters"] = json;
    container = &engine::CreateGameObject("Characters")->AddComponent<CharacterContainer>();
    Frames(1);
    return *container;
  }
  CharacterContainer* container = nullptr;
};

TEST_F(CharacterContainerTest, AFirstStartUnlocksTheFreeCharacterOnlyAndSaves) {
  Make(kTwoCharacters);
  // Unlocks are stored as 1 under the character's own name. The default of -1 tells a missing key
  // from a stored 0.
  EXPECT_EQ(settings.GetInt("Ann", -1), 1);
  EXPECT_FALSE(settings.HasKey("Ben"));
  EXPECT_GE(settings.SaveCount(), 1);
  EXPECT_TRUE(container->IsUnlocked(0));
  EXPECT_FALSE(container->IsUnlocked(1));
  EXPECT_FALSE(container->IsUnlocked(2)) << "outside the list";
}

// A figure cloned from another that still wears the locked tint would keep it after the
// buy; each figure's material is made from the container instead.
TEST_F(CharacterContainerTest, ABoughtCharacterShowsItsTrueColourAtOnceOnEveryFigure) {
  Make(kTwoCharacters);
  // Made while Ben is still locked, so it starts with his locked tint and can later stand for a
  // figure that was on screen during the purchase.
  auto home = Brisvane::MakeCharacterMaterial(*container, 1);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->color(), (engine::Color{0.2f, 0.2f, 0.2f, 1.f}));

  container->StoreUnlocked(1);
  EXPECT_EQ(settings.GetInt("Ben", -1), 1);
  auto carousel = Brisvane::MakeCharacterMaterial(*container, 1);
  EXPECT_EQ(carousel->color(), (engine::Color{0.f, 0.f, 1.f, 1.f})) << "a new figure";
  EXPECT_NE(carousel.get(), home.get()) << "each figure has a material of its own";
  // Recolours the existing material in place, so a figure that already wears it needs no new one.
  Brisvane::RefreshCharacterMaterial(*container, 1, *home);
  EXPECT_EQ(home->color(), (engine::Color{0.f, 0.f, 1.f, 1.f})) << "a figure already shown";
}

TEST_F(CharacterContainerTest, SelectionIsStoredSavedAndLimitedToTheList) {
  Make(kTwoCharacters);
  // The first start has already saved the free unlock, so the selection's save is counted from
  // here.
  const int saves = settings.SaveCount();
  container->SetSelectedCharacterIndex(1);
  EXPECT_EQ(settings.GetInt(Brisvane::SettingsKeys::PPK_SELECTED_CHARACTER, -1), 1);
  EXPECT_EQ(settings.SaveCount(), saves + 1);
  EXPECT_EQ(container->SelectedLetterType(), Brisvane::LetterType::B);
  // The list ends at index 1, so 9 names nobody and Ben stays selected.
  container->SetSelectedCharacterIndex(9);
  EXPECT_EQ(container->SelectedLetterType(), Brisvane::LetterType::B);
}

TEST_F(CharacterContainerTest, AListThatCannotBeReadIsEmptyAndNothingBreaks) {
  // In order: an object instead of an array, an empty name, a list with no free character, a name
  // used twice, a name that is itself a settings key, and an unknown field. Names matter because
  // they serve as settings keys: two equal ones would share one unlock, and unlocking the fifth
  // list's character would write over the stored coins.
  const char* const lists[] = {
      "{}",
      R"([{"characterName": "", "characterPrice": 0, "letterType": "A"}])",
      R"([{"characterName": "Ann", "characterPrice": 5, "letterType": "A"}])",
      R"([{"characterName": "Ann", "characterPrice": 0, "letterType": "A"},
          {"characterName": "Ann", "characterPrice": 9, "letterType": "B"}])",
      R"([{"characterName": "ORVELLA_TOTAL_COINS", "characterPrice": 0, "letterType": "A"}])",
      R"([{"characterName": "Ann", "characterPrice": 0, "letterType": "A", "colour": [1,1,1]}])",
  };
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    // A fresh capture for each list, opened before Make, so the first line belongs to this list's
    // failure.
    platform_test::LogCapture log;
    Make(list);
    EXPECT_EQ(container->CharacterCount(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    // Index 0 is already out of range in an empty list, so each of these calls has to cope with a
    // character that is not there.
    EXPECT_EQ(container->Character(0), nullptr);
    EXPECT_EQ(container->SelectedLetterType(), Brisvane::LetterType::A);
    EXPECT_EQ(Brisvane::MakeCharacterMaterial(*container, 0), nullptr);
    container->StoreUnlocked(0);
    // Neither the start nor the StoreUnlocked call above may have written the fifth list's name as
    // a key.
    EXPECT_FALSE(settings.HasKey("ORVELLA_TOTAL_COINS"));
  }
}

TEST(CharactersContent, TheShippedRosterHasEightOrMoreWithTheFirstFreeAndEveryLook) {
  platform::FileAssetStore assets(ORVELLA_TEST_ASSETS);
  const auto list = Brisvane::ReadCharacterInfos(assets.LoadJson("Characters"));
  ASSERT_GE(list.size(), 8u);
  EXPECT_EQ(list[0].characterPrice, 0);
  // Prices rise strictly from 0, so the first character is the only free one and no two cost the
  // same.
  for (std::size_t i = 1; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].characterName);
    EXPECT_GT(list[i].characterPrice, list[i - 1].characterPrice) << "dearer along the list";
    // With equal colours a purchase would change nothing on the figure.
    EXPECT_NE(list[i].originalColor, list[i].lockedColor);
    EXPECT_NE(Brisvane::CharacterMesh(list[i]), nullptr);
  }
}

}  // namespace
