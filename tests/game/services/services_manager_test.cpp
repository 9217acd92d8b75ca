// The service object: what the factory builds, the one-instance rule, surviving scene
// loads, and the settings file with its errors.
#include "game/services/services_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "game/data/config_error.h"
#include "game/services/ad_manager.h"
#include "game/services/character_container.h"
#include "game/services/coin_manager.h"
#include "game/services/daily_reward_manager.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/notification_manager.h"
#include "game/services/services_factory.h"
#include "game/services/services_test_support.h"
#include "game/services/share_manager.h"
#include "game/services/sound_manager.h"
#include "platform/files/file_asset_store.h"
#include "support/log_capture.h"

namespace {

using Brisvane::ServicesManager;
using services_test::ServicesTest;

// Looks at root objects only and skips those no longer alive, so an object that is destroyed but
// still listed is not counted.
int CountObjectsNamed(engine::Scene& scene, const std::string& name) {
  int n = 0;
  for (int i = 0; i < scene.rootCount(); ++i)
    if (scene.root(i).IsAlive() && scene.root(i).name() == name) ++n;
  return n;
}

// Marks a scene object that came alive with its scene.
struct AliveMarker : engine::Component {
  // Points at a bool in the test. Awake writes through it unchecked, so it must be set before the
  // object comes alive.
  bool* awoken = nullptr;
  void Awake() override { *awoken = true; }
};

class ServicesManagerTest : public ServicesTest {
 protected:
  // 250 differs from the default of 0, so finding it proves that the file was read.
  ServicesManagerTest() { assets.servicesJson = R"({"coinManager": {"initialCoins": 250}})"; }
};

TEST_F(ServicesManagerTest, FactoryBuildsOnePersistentObjectWithEveryServiceWired) {
  EXPECT_EQ(ServicesManager::Instance(), nullptr);
  ServicesManager* services = Brisvane::CreateServicesObject();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(ServicesManager::Instance(), services);

  engine::GameObject& object = services->gameObject();
  EXPECT_EQ(object.name(), "Services");
  EXPECT_EQ(object.scene(), &engine::SceneManager::PersistentScene());
  // Each accessor must return the component on this very object. Two nulls would also compare
  // equal, so the loop below checks separately that none is null.
  EXPECT_EQ(services->SoundManager(), object.GetComponent<Brisvane::SoundManager>());
  EXPECT_EQ(services->CoinManager(), object.GetComponent<Brisvane::CoinManager>());
  EXPECT_EQ(services->ShareManager(), object.GetComponent<Brisvane::ShareManager>());
  EXPECT_EQ(services->CharacterContainer(), object.GetComponent<Brisvane::CharacterContainer>());
  EXPECT_EQ(services->DailyRewardManager(), object.GetComponent<Brisvane::DailyRewardManager>());
  EXPECT_EQ(services->LeaderboardManager(), object.GetComponent<Brisvane::LeaderboardManager>());
  EXPECT_EQ(services->NotificationManager(), object.GetComponent<Brisvane::NotificationManager>());
  EXPECT_EQ(services->AdManager(), object.GetComponent<Brisvane::AdManager>());
  for (auto* c : std::initializer_list<const void*>{
           services->SoundManager(), services->CoinManager(), services->ShareManager(),
           services->CharacterContainer(), services->DailyRewardManager(),
           services->LeaderboardManager(), services->NotificationManager(), services->AdManager()})
    EXPECT_NE(c, nullptr);

  const Brisvane::SoundManager& sound = *services->SoundManager();
  // The accessors return references, so the list holds the addresses of the manager's own strings.
  for (const std::string* clip :
       {&sound.Button(), &sound.CollectCoinItem(), &sound.ObjectTakeDamage(),
        &sound.ObjectExploded(), &sound.TouchObject(), &sound.CreateLetter(), &sound.MergeLetter(),
        &sound.LetterExploded(), &sound.CollectBooster(), &sound.CreateBomb(), &sound.CreateCanon(),
        &sound.CanonFire(), &sound.LevelCompleted(), &sound.LevelFailed(), &sound.Rewarded(),
        &sound.Tick(), &sound.Unlock()})
    EXPECT_FALSE(clip->empty());
  EXPECT_EQ(sound.LetterExploded(), "letter_explode");
  EXPECT_EQ(services->CoinManager()->initialCoins, 250) << "read from Services.json";
}

TEST_F(ServicesManagerTest, ASecondCopyDestroysItselfAtOnceAndTheFirstKeepsItsState) {
  ServicesManager* first = Brisvane::CreateServicesObject();
  Frames(1);
  // Collected coins and a switched-off sound are state that a freshly built object would not have,
  // so they show which copy survived.
  first->CoinManager()->AddCollectedCoins(7);
  first->SoundManager()->ToggleSound();

  // The call returns the surviving instance, not the copy it has just built. The counts below are
  // taken before any frame runs.
  EXPECT_EQ(Brisvane::CreateServicesObject(), first);
  // Gone at once, not at the end of the frame.
  EXPECT_EQ(CountObjectsNamed(engine::SceneManager::ActiveScene(), "Services"), 0);
  EXPECT_EQ(CountObjectsNamed(engine::SceneManager::PersistentScene(), "Services"), 1);
  EXPECT_EQ(ServicesManager::Instance(), first);

  // Gives a leftover copy two frames to start and overwrite the state, before the first one's
  // coins and mute setting are checked.
  Frames(2);
  EXPECT_EQ(first->CoinManager()->CollectedCoins(), 7);
  EXPECT_TRUE(first->SoundManager()->IsSoundOff());
  EXPECT_TRUE(audio.IsSoundMuted()) << "no second sound manager started over the first";
}

TEST_F(ServicesManagerTest, ServicesSurviveSceneLoadsThatBuildThemAgain) {
  bool markerAwoken = false;
  // The builder runs on every load, so the second load tries to build the services again while the
  // first object lives in the persistent scene.
  engine::SceneManager::RegisterScene("Home", [&](engine::Scene&) -> engine::SceneBuild {
    Brisvane::CreateServicesObject();
    // Built after the service object: must come alive although that one leaves the scene.
    engine::CreateGameObject("Marker")->AddComponent<AliveMarker>().awoken = &markerAwoken;
    co_return;
  });
  engine::SceneManager::LoadScene("Home");
  Frames(1);
  ServicesManager* first = ServicesManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(markerAwoken);
  first->CoinManager()->SetTotalCoins(500);
  first->CoinManager()->AddCollectedCoins(3);
  // Still rolling from 500 to 540 when the scene is loaded again. The total can reach 540 only if
  // the object and its running work come through the load.
  first->CoinManager()->IncreaseTotalCoins(40, 0.f);  // rolls across the load

  // Cleared so that the second load has to wake its own marker; the value from the first load
  // would prove nothing.
  markerAwoken = false;
  engine::SceneManager::LoadScene("Home");
  Frames(1);
  EXPECT_TRUE(markerAwoken);
  EXPECT_EQ(ServicesManager::Instance(), first);
  ASSERT_TRUE(first->IsAlive());
  EXPECT_EQ(CountObjectsNamed(engine::SceneManager::ActiveScene(), "Services"), 0);
  EXPECT_EQ(CountObjectsNamed(engine::SceneManager::PersistentScene(), "Services"), 1);
  // Time for the roll to finish before the total is read.
  Frames(20);
  EXPECT_EQ(first->CoinManager()->CollectedCoins(), 3);
  EXPECT_EQ(first->CoinManager()->TotalCoins(), 540);
}

TEST_F(ServicesManagerTest, InstanceEndsWithItsEngine) {
  Brisvane::CreateServicesObject();
  ASSERT_NE(ServicesManager::Instance(), nullptr);
  // Instance() must be null once the engine is gone; a stale pointer would make the next engine's
  // object look like a second copy.
  world.StopEngine();
  EXPECT_EQ(ServicesManager::Instance(), nullptr);
  world.StartEngine();
  EXPECT_NE(Brisvane::CreateServicesObject(), nullptr) << "a new engine gets a new instance";
}

TEST_F(ServicesManagerTest, ShippedSettingsLoadWithoutErrors) {
  // Reads the real settings files in place of the in-memory ones. The store is local to this test,
  // so the platform's pointer is put back as soon as the services are built.
  platform::FileAssetStore shipped(ORVELLA_TEST_ASSETS);
  platform::Get().assets = &shipped;
  platform_test::LogCapture log;
  ServicesManager* services = Brisvane::CreateServicesObject();
  platform::Get().assets = &assets;
  // The message after << is evaluated only when the check fails, which means there is at least one
  // line, so front() is valid.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
  const Brisvane::CoinManager& wallet = *services->CoinManager();
  EXPECT_GE(wallet.initialCoins, 0);
  // Strictly less, the same rule by which the settings check turns down 150 and 150.
  EXPECT_LT(wallet.minRewardedCoins, wallet.maxRewardedCoins);
}

struct BadSettings {
  const char* json;
  const char* path;  // where the error points
};

// gtest finds this by argument type, so it must stay in the namespace of BadSettings. It makes a
// failing case print its JSON instead of raw bytes.
void PrintTo(const BadSettings& c, std::ostream* os) { *os << c.json; }

// Joins the ordinary fixture with the parameter interface, so that a TEST_P body can use both the
// services and GetParam().
class ServicesSettingsTest : public ServicesManagerTest,
                             public ::testing::WithParamInterface<BadSettings> {};

TEST_P(ServicesSettingsTest, BadSettingsAreRejectedWholeNamingTheKey) {
  ServicesManager* services = Brisvane::CreateServicesObject();
  Brisvane::CoinManager& wallet = *services->CoinManager();
  // Three values that differ from each other, from the defaults (0, 100, 150) and from the 250 in
  // the settings, so a partial write, a reset or a mix-up would each be seen.
  wallet.initialCoins = 11;
  wallet.minRewardedCoins = 12;
  wallet.maxRewardedCoins = 13;

  try {
    Brisvane::ApplyServicesSettings(nlohmann::json::parse(GetParam().json), *services);
    // Reached only when nothing was thrown. An exception of another type is not caught here, and
    // gtest reports it as a failure.
    FAIL() << "accepted";
  } catch (const Brisvane::ConfigError& e) {
    EXPECT_EQ(e.Path(), GetParam().path) << e.what();
  }
  EXPECT_EQ(wallet.initialCoins, 11) << "nothing changed";
  EXPECT_EQ(wallet.minRewardedCoins, 12);
  EXPECT_EQ(wallet.maxRewardedCoins, 13);
}

// An empty path stands for the document itself, here an array instead of an object. Several cases
// pair the bad value with a good minRewardedCoins of 1, which must not be applied either. A
// misspelled key is an error at both levels, and equal limits are reported on the maximum.
INSTANTIATE_TEST_SUITE_P(
    Files, ServicesSettingsTest,
    ::testing::Values(
        BadSettings{R"([1, 2])", ""}, BadSettings{R"({"coinManger": {}})", "coinManger"},
        BadSettings{R"({"coinManager": 5})", "coinManager"},
        BadSettings{R"({"coinManager": {"initialCoins": "lots", "minRewardedCoins": 1}})",
                    "coinManager.initialCoins"},
        BadSettings{R"({"coinManager": {"minRewardedCoins": 1, "initialCoins": 2.5}})",
                    "coinManager.initialCoins"},
        BadSettings{R"({"coinManager": {"initialCoins": -1}})", "coinManager.initialCoins"},
        BadSettings{R"({"coinManager": {"minRewardedCoins": -5}})", "coinManager.minRewardedCoins"},
        BadSettings{R"({"coinManager": {"minRewardedCoins": 150, "maxRewardedCoins": 150}})",
                    "coinManager.maxRewardedCoins"},
        BadSettings{R"({"coinManager": {"initialCoin": 10}})", "coinManager.initialCoin"}));

TEST_F(ServicesManagerTest, AMissingOrBrokenFileKeepsTheDefaultsAndSaysSo) {
  // The first two are present but cannot be parsed: one is empty, the other breaks off after a
  // complete "initialCoins": 5. The last empties the optional, so the store reports that there is
  // no such asset.
  for (const char* file : {"", "{\"coinManager\": {\"initialCoins\": 5", "absent"}) {
    SCOPED_TRACE(file);
    // Each round needs a new engine, because otherwise the instance of the round before would be
    // returned and no settings would be read.
    world.StopEngine();
    world.StartEngine();
    if (std::string(file) == "absent")
      assets.servicesJson.reset();
    else
      assets.servicesJson = file;
    // Starts after the restart and before creation, so the single expected line can only come from
    // building the services.
    platform_test::LogCapture log;
    ServicesManager* services = Brisvane::CreateServicesObject();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.lines()[0].message.find("Services"), std::string::npos);
    const Brisvane::CoinManager& wallet = *services->CoinManager();
    // Still 0 for the broken-off file as well: the 5 it contains is not picked up.
    EXPECT_EQ(wallet.initialCoins, 0);
    EXPECT_EQ(wallet.minRewardedCoins, 100);
    EXPECT_EQ(wallet.maxRewardedCoins, 150);
    Frames(2);  // the game keeps running
    EXPECT_EQ(wallet.TotalCoins(), 0);
  }
}

}  // namespace
