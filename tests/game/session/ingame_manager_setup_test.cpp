// The session's set-up: level and boss-stage choice, the look, the wave list, the first
// letters, the bomb places, the tutorial gate, and what completing a level stores.
#include "game/session/ingame_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/render/mesh.h"
#include "engine/time.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/support/session_fixture.h"
#include "support/log_capture.h"

namespace {

using Brisvane::IngameState;
using Brisvane::LetterType;
using Brisvane::ViewType;
using session_test::SessionFixture;

// Counts the announcements of the session state while it lives.
class StateRecorder {
 public:
  // The callback holds this object's address, so a recorder must stay where it was built and not
  // be copied. The id is kept because it is what Unsubscribe() takes.
  StateRecorder() {
    id_ = Brisvane::IngameManager::IngameStateChanged.Subscribe(
        [this](IngameState s) { states.push_back(s); });
  }
  // The event belongs to the class and not to one session, so without this it would go on calling
  // into a recorder that is gone.
  ~StateRecorder() { Brisvane::IngameManager::IngameStateChanged.Unsubscribe(id_); }
  std::vector<IngameState> states;

 private:
  unsigned long long id_ = 0;
};

// Levels 1-10 and 11-20 tell each other apart by their background colours.
std::string TwoLevelTable() {
  // The upper bound is exclusive: level 11 belongs to the second row. That row also draws its
  // number of big waves from 1 up to but not including 2, so it has one big wave and a wave list
  // of length 1.
  return R"([{"minLevel": 1, "maxLevel": 11, "backgroundTopColor": [1, 0, 0, 1]},
             {"minLevel": 11, "maxLevel": 21, "backgroundTopColor": [0, 1, 0, 1],
              "minBigWaveAmount": 1, "maxBigWaveAmount": 2}])";
}
std::string BossAt10Table() {
  // The stage is due when the stored level is 11, one after its initLevel. Its two bosses give the
  // count of 2 that LevelChoiceTest expects.
  return R"([{"initLevel": 10, "backgroundTopColor": [0, 0, 1, 1],
              "listPurchasableCanon": ["CANON_3"],
              "listBossConfiguration": [{"bossType": "BLUE_TANK"}, {"bossType": "RED_TANK"}]}])";
}

class IngameManagerSetupTest : public SessionFixture {};

struct ChoiceCase {
  const char* name;
  int savedLevel;
  // The initLevel of the stage that was passed, 10 for the one in BossAt10Table(); 0 stands for
  // none.
  int passedBossState;
  bool bossStage;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class LevelChoiceTest : public SessionFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, BossStageReplacesTheLevelAfterItsInitLevelUntilPassed) {
  const ChoiceCase& c = GetParam();
  settings.SetInt("ORVELLA_SAVED_LEVEL", c.savedLevel);
  settings.SetInt("ORVELLA_PASSED_BOSS_STATE", c.passedBossState);
  UseLevels(TwoLevelTable());
  UseBossStages(BossAt10Table());
  Frame();

  // A boss stage leaves the level number as stored and replaces only what is played, so one of the
  // two configurations is set and the other is empty.
  EXPECT_EQ(session->CurrentLevel(), c.savedLevel);
  EXPECT_EQ(session->IsBossState(), c.bossStage);
  EXPECT_EQ(session->BossStateConfig().has_value(), c.bossStage);
  EXPECT_EQ(session->CurrentLevelConfigs().has_value(), !c.bossStage);
  const engine::Color top = backgroundMaterial->GetColor("_TopColor");
  if (c.bossStage) {
    EXPECT_EQ(session->DestroyedBoss(), 2);
    EXPECT_TRUE(session->ListWaveParams().empty());
    EXPECT_EQ(top, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(session->GetPurchasableCanonTypes(),
              std::vector<Brisvane::CanonType>{Brisvane::CanonType::CANON_3});
  } else {
    EXPECT_EQ(session->CurrentLevelConfigs()->MinLevel(), 11);
    EXPECT_EQ(top, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(session->ListWaveParams().size(), 1u);
  }
}

// The first two cases differ only in the stored stage, 0 or 10. The third shows that a stage not
// passed is tied to stored level 11: at 12 it no longer comes up.
INSTANTIATE_TEST_SUITE_P(Choices, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{"StageNotPassed", 11, 0, true},
                                           ChoiceCase{"StagePassed", 11, 10, false},
                                           ChoiceCase{"LevelAfterTheStage", 12, 0, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(IngameManagerSetupTest, StartDressesTheSceneAndPlacesLettersAndBombPlaces) {
  settings.SetInt("ORVELLA_CURRENT_CHARACTER_INDEX", 1);  // the second character plays B
  services->CoinManager()->SetCollectedCoins(9);
  // The maximum is exclusive, so limits of 3 and 4 give exactly three letters.
  UseLevels("[" + SimpleLevelJson(R"(, "minInitialLetterAmount": 3,
      "maxInitialLetterAmount": 4)") +
            "]");
  // The level from SimpleLevelJson() asks for the blue platform. Green is listed first, so a
  // set-up that simply took the first entry would fail.
  session->platformTypeConfigurations =
      session_test::ParseTable<Brisvane::PlatformTypeConfiguration>(
          R"([{"platformType": "GREEN_PLATFORM", "platformMesh": "green_mesh"},
          {"platformType": "BLUE_PLATFORM", "platformMesh": "blue_mesh",
           "platformMaterial": "blue_material"}])");
  auto blueMesh = std::make_shared<engine::Mesh>("blue");
  auto blueMaterial = std::make_shared<engine::Material>("Toon", "blue");
  session->platformMeshAssets = {{"green_mesh", std::make_shared<engine::Mesh>("green")},
                                 {"blue_mesh", blueMesh}};
  session->platformMaterialAssets = {{"blue_material", blueMaterial}};
  Frame();

  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(services->CoinManager()->CollectedCoins(), 0);
  EXPECT_EQ(session->CurrentLevel(), 1) << "the stored level defaults to 1";
  EXPECT_EQ(backgroundMaterial->GetColor("_TopColor"), engine::Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(backgroundMaterial->GetColor("_BottomColor"), engine::Color(0.4f, 0.5f, 0.6f, 1));
  EXPECT_EQ(platformFilter->mesh, blueMesh);
  EXPECT_EQ(platformRenderer->sharedMaterial(), blueMaterial);
  EXPECT_FALSE(confetti[0]->transform().root().gameObject().activeSelf());
  EXPECT_EQ(session->CurrentBombAmount(), 3);

  ASSERT_EQ(session->ListActiveLetter().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Brisvane::LetterController* letter = session->ListActiveLetter()[size_t(i)].Get();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->LetterType(), LetterType::B);
    EXPECT_TRUE(letter->gameObject().activeSelf());
    EXPECT_EQ(letter->transform().position(), TilePos(i));
  }
  // There is one bomb place for each of the five tiles, 4 units further along z, whether or not a
  // letter stands on the tile.
  ASSERT_EQ(session->ListBombPosition().size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(session->ListBombPosition()[size_t(i)], TilePos(i) + engine::Vec3(0, 0, 4));

  EXPECT_NE(views->ActiveViewType(), ViewType::INGAME_VIEW) << "shown on the next frame";
  Frame();
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
}

struct CharacterCase {
  const char* name;
  int storedIndex;
  int expectedIndex;  // -1: the last character
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class CharacterLetterTest : public SessionFixture,
                            public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterLetterTest, FirstLettersAreTheSelectedCharactersLimitedToTheList) {
  const CharacterCase& c = GetParam();
  const auto& characters = services->CharacterContainer()->CharacterInfos();
  ASSERT_GE(characters.size(), 2u);
  // If the first and last characters shared a letter, a limit to the wrong end of the list could
  // not be told from the right one.
  ASSERT_NE(characters.front().letterType, characters.back().letterType);
  // For index 0 the key is left out, so that case covers the default when nothing is stored.
  if (c.storedIndex != 0) settings.SetInt("ORVELLA_CURRENT_CHARACTER_INDEX", c.storedIndex);
  UseLevels("[" + SimpleLevelJson() + "]");
  Frame();
  ASSERT_EQ(session->ListActiveLetter().size(), 1u);
  // -1 is turned into size() - 1 here, so the case table need not know how many characters there
  // are: a stored 99 gives the last one, a stored -3 the first.
  const size_t expected = c.expectedIndex < 0 ? characters.size() - 1 : size_t(c.expectedIndex);
  EXPECT_EQ(session->ListActiveLetter()[0]->LetterType(), characters[expected].letterType);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterLetterTest,
                         ::testing::Values(CharacterCase{"NothingStored", 0, 0},
                                           CharacterCase{"Second", 1, 1},
                                           CharacterCase{"PastTheEnd", 99, -1},
                                           CharacterCase{"Negative", -3, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(IngameManagerSetupTest, AMissingPlatformLookKeepsThePlatformAsItWas) {
  UseLevels("[" + SimpleLevelJson() + "]");  // a blue platform
  // With only green listed, the lookup for blue finds nothing, and set-up must go on with the mesh
  // and material already there.
  session->platformTypeConfigurations =
      session_test::ParseTable<Brisvane::PlatformTypeConfiguration>(
          R"([{"platformType": "GREEN_PLATFORM", "platformMesh": "green_mesh"}])");
  const auto mesh = platformFilter->mesh;
  const auto material = platformRenderer->sharedMaterial();
  Frame();
  EXPECT_EQ(platformFilter->mesh, mesh);
  EXPECT_EQ(platformRenderer->sharedMaterial(), material);
}

// A stored level outside the table (none yet, or past its end) plays the nearest level the
// table has, and says so, rather than leaving a session in play with no waves.
struct OutsideLevelCase {
  const char* name;
  int storedLevel;
  int playedLevel;
  engine::Color top;
};

class LevelOutsideTheTableTest : public SessionFixture,
                                 public ::testing::WithParamInterface<OutsideLevelCase> {};

TEST_P(LevelOutsideTheTableTest, PlaysTheNearestLevelTheTableHasAndLogsIt) {
  const OutsideLevelCase& c = GetParam();
  settings.SetInt("ORVELLA_SAVED_LEVEL", c.storedLevel);
  UseLevels(TwoLevelTable());
  // Opened before the frame that runs the set-up, or the error would be missed.
  platform_test::LogCapture log;
  Frame();
  EXPECT_EQ(session->CurrentLevel(), c.playedLevel);
  ASSERT_TRUE(session->CurrentLevelConfigs().has_value());
  EXPECT_EQ(backgroundMaterial->GetColor("_TopColor"), c.top);
  std::vector<std::string> errors;
  for (const auto& line : log.lines())
    if (line.level == platform::LogLevel::Error) errors.push_back(line.message);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("level " + std::to_string(c.storedLevel) + " is not in the level table"),
            std::string::npos)
      << errors[0];
  EXPECT_EQ(session->ListBombPosition().size(), 5u);
}

// The last row ends at 21, exclusive, so 20 is the highest level and 40 is brought down to it. 0
// and -3 are brought up to 1, the lowest minLevel.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelOutsideTheTableTest,
    ::testing::Values(OutsideLevelCase{"PastTheEnd", 40, 20, engine::Color(0, 1, 0, 1)},
                      OutsideLevelCase{"Zero", 0, 1, engine::Color(1, 0, 0, 1)},
                      OutsideLevelCase{"Negative", -3, 1, engine::Color(1, 0, 0, 1)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With no rows there is no nearest level to fall back on, so the session has no configuration: its
// lists are empty and the target configuration is null. The bomb places are still five, as they
// follow the tiles and not the level.
TEST_F(IngameManagerSetupTest, WithNoLevelTableALevelHasNoWavesAndNoLetters) {
  settings.SetInt("ORVELLA_SAVED_LEVEL", 40);
  Frame();
  EXPECT_FALSE(session->CurrentLevelConfigs().has_value());
  EXPECT_FALSE(session->IsBossState());
  EXPECT_TRUE(session->ListWaveParams().empty());
  EXPECT_TRUE(session->ListActiveLetter().empty());
  EXPECT_TRUE(session->GetPurchasableCanonTypes().empty());
  EXPECT_EQ(session->GetTargetConfiguration(), nullptr);
  EXPECT_EQ(session->ListBombPosition().size(), 5u);
}

TEST_F(IngameManagerSetupTest, WaveListAlternatesBigAndNormalWavesBigFirstAndLast) {
  // A draw from 3 up to but not including 4 gives three big waves, and a normal one goes between
  // neighbours: 3 + 2 = 5. The target amounts are pinned to 20 and 2 in the same way, and the
  // delays by equal limits.
  UseLevels("[" + SimpleLevelJson(R"(, "minBigWaveAmount": 3, "maxBigWaveAmount": 4,
      "minTargetAmountPerBigWave": 20, "maxTargetAmountPerBigWave": 21,
      "minBigWaveDelayTime": 0.5, "maxBigWaveDelayTime": 0.5,
      "minTargetAmountPerNormalWave": 2, "maxTargetAmountPerNormalWave": 3,
      "minNormalWaveDelayTime": 1.5, "maxNormalWaveDelayTime": 1.5)") +
            "]");
  Frame();
  const auto& waves = session->ListWaveParams();
  ASSERT_EQ(waves.size(), 5u);
  for (size_t i = 0; i < waves.size(); ++i) {
    const bool big = i % 2 == 0;
    EXPECT_EQ(waves[i].TargetAmount(), big ? 20 : 2) << "wave " << i;
    EXPECT_FLOAT_EQ(waves[i].DelayTime(), big ? 0.5f : 1.5f) << "wave " << i;
  }
}

TEST_F(IngameManagerSetupTest, WaveDrawsFollowTheStatedOrderSoASeedRepeatsARun) {
  // Big waves draw their target amount before their delay, normal waves their delay
  // first; the first draws of the level set-up are the wave list's.
  UseLevels("[" + SimpleLevelJson(R"(, "minBigWaveAmount": 2, "maxBigWaveAmount": 4)") + "]");
  // The seed is set right before the frame that runs the set-up, so the wave list's draws are the
  // first taken from it. Seeding with 99 again below replays the same sequence for the expected
  // values.
  engine::Random::Seed(99);
  Frame();

  engine::Random::Seed(99);
  // Range(2, 4) gives 2 or 3 big waves, so the list has 2 * 2 - 1 = 3 or 2 * 3 - 1 = 5 entries.
  const int bigAmount = engine::Random::Range(2, 4);
  ASSERT_EQ(session->ListWaveParams().size(), size_t(2 * bigAmount - 1));
  for (size_t i = 0; i < session->ListWaveParams().size(); ++i) {
    const Brisvane::WaveParams& wave = session->ListWaveParams()[i];
    // Each expected value takes the next number from the generator, so the order of the two checks
    // in a branch is part of the test; swapping them, or adding a draw, would shift what follows.
    // The ranges must match those of the level.
    if (i % 2 == 0) {
      EXPECT_EQ(wave.TargetAmount(), engine::Random::Range(5, 10)) << "wave " << i;
      EXPECT_EQ(wave.DelayTime(), engine::Random::Range(0.5f, 2.f)) << "wave " << i;
    } else {
      EXPECT_EQ(wave.DelayTime(), engine::Random::Range(1.f, 2.f)) << "wave " << i;
      EXPECT_EQ(wave.TargetAmount(), engine::Random::Range(5, 10)) << "wave " << i;
    }
  }
}

TEST_F(IngameManagerSetupTest, PlayStartsByItselfOnlyOnceTheTutorialWasSeen) {
  UseLevels("[" + SimpleLevelJson() + "]");
  StateRecorder recorder;
  Run(1.f);
  // Ingame_GameOver is also the state before play has begun. The recorder stays empty, so being in
  // it at the start is not announced.
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver) << "the tutorial panel waits";
  EXPECT_TRUE(recorder.states.empty());

  session->PlayingGame();  // the tutorial's close button
  EXPECT_EQ(recorder.states, std::vector<IngameState>{IngameState::Ingame_Playing});
  session->PlayingGame();
  EXPECT_EQ(recorder.states.size(), 1u) << "the same state is not announced again";
}

TEST_F(IngameManagerSetupTest, WithTheTutorialSeenPlayStartsAfterAFifthOfASecondWithMusic) {
  TutorialSeen();
  UseLevels("[" + SimpleLevelJson() + "]");
  StateRecorder recorder;
  // The delay is counted from the set-up frame: 0.1 s later play has not begun, after 0.2 s it
  // has.
  Frame();  // set-up
  Run(0.1f);
  EXPECT_TRUE(recorder.states.empty());
  Run(0.1f);
  EXPECT_EQ(recorder.states, std::vector<IngameState>{IngameState::Ingame_Playing});
  EXPECT_EQ(audio.MusicClip(), "music_level");
  EXPECT_EQ(IngameView()->TotalBombAmount(), 3);
  EXPECT_EQ(IngameView()->CurrentBombAmount(), 3);
  EXPECT_EQ(IngameView()->RewardBombAmount(), 3);
  EXPECT_EQ(IngameView()->CurrentWave(), 1);
}

TEST_F(IngameManagerSetupTest, ANewerSessionTakesThePlaceOfTheOlderAtOnce) {
  // The object is noted down first, because adding the second manager destroys it. No frame is run
  // before the checks, as the handover must not wait for one.
  engine::GameObject* oldObject = &session->gameObject();
  auto& newer = engine::CreateGameObject("Newer")->AddComponent<Brisvane::IngameManager>();
  EXPECT_FALSE(oldObject->IsAlive());
  EXPECT_EQ(Brisvane::IngameManager::Instance(), &newer);
  engine::DestroyImmediate(&newer.gameObject());
  EXPECT_EQ(Brisvane::IngameManager::Instance(), nullptr);
}

// --- what completion stores

TEST_F(IngameManagerSetupTest, TestLevelIsPlayedWhateverIsStoredAndCompletingStoresNothing) {
  settings.SetInt("ORVELLA_SAVED_LEVEL", 3);
  settings.SetString("ORVELLA_SAVED_USERNAME", "ana");
  // Set before the first frame, when the level is chosen: 7 takes precedence over the stored 3 and
  // falls in the row from 5 up to but not including 10.
  session->testLevel = 7;
  UseLevels(R"([{"minLevel": 1, "maxLevel": 5}, {"minLevel": 5, "maxLevel": 10,
                 "backgroundTopColor": [0, 1, 0, 1]}])");
  Frame();
  EXPECT_EQ(session->CurrentLevel(), 7);
  EXPECT_EQ(session->CurrentLevelConfigs()->MinLevel(), 5);

  session->CompletedLevel();
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 3);
  EXPECT_FALSE(settings.HasKey("ORVELLA_PASSED_BOSS_STATE"));
  EXPECT_EQ(services->LeaderboardManager()->PublishRequestCount(), 0);
}

// Only a session in play completes: these start play before completing.
TEST_F(IngameManagerSetupTest, CompletingWithNoStoredLevelStoresOneAndPublishesNothing) {
  UseLevels("[" + SimpleLevelJson() + "]");
  TutorialSeen();
  Run(0.3f);
  session->CompletedLevel();
  // With no key stored, completion writes 1 and not 2, although level 1 was the one played. The
  // next test, with 1 stored, moves on to 2.
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 1);
  EXPECT_EQ(services->LeaderboardManager()->PublishRequestCount(), 0) << "no name stored";
}

TEST_F(IngameManagerSetupTest, CompletingWithANameStoredPublishesTheNextLevel) {
  settings.SetInt("ORVELLA_SAVED_LEVEL", 1);
  settings.SetString("ORVELLA_SAVED_USERNAME", "ana");
  UseLevels("[" + SimpleLevelJson() + "]");
  TutorialSeen();
  Run(0.3f);
  session->CompletedLevel();
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 2);
  EXPECT_EQ(services->LeaderboardManager()->PublishRequestCount(), 1);
}

TEST_F(IngameManagerSetupTest, CompletingABossStageMarksItPassedAndKeepsTheLevel) {
  settings.SetInt("ORVELLA_SAVED_LEVEL", 11);
  UseLevels(TwoLevelTable());
  UseBossStages(BossAt10Table());
  TutorialSeen();
  Run(0.3f);
  ASSERT_TRUE(session->IsBossState());
  session->CompletedLevel();
  // The value stored is the stage's initLevel. With 10 there and level 11 kept, the next session
  // plays level 11 itself, as the StagePassed case above shows.
  EXPECT_EQ(settings.GetInt("ORVELLA_PASSED_BOSS_STATE", -1), 10);
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 11);
}

TEST_F(IngameManagerSetupTest, CompletionPlaysConfettiAndShowsTheEndScreenOneSecondLater) {
  UseLevels("[" + SimpleLevelJson() + "]");
  TutorialSeen();
  Run(0.3f);
  // Captures may have been asked for before, so the test looks for one more rather than for a
  // total.
  const size_t capturesBefore = capture.Requests().size();
  session->CompletedLevel();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_CompleteLevel);
  EXPECT_TRUE(confetti[0]->transform().root().gameObject().activeSelf());
  for (auto* c : confetti) EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(capture.Requests().size(), capturesBefore + 1);
  EXPECT_EQ(capture.Requests().back(), "/tmp/orvella-session-test/cache/Screenshot.png");
  EXPECT_EQ(audio.PlayedClips().back(), "level_completed");

  // The two runs bracket the one-second delay: at 0.9 s the game view is still up, at 1.05 s the
  // end screen has replaced it.
  Run(0.9f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  Run(0.15f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::ENDGAME_VIEW);
}

}  // namespace
