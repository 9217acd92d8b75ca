// Every scene builder links the ad manager to play, so what a rewarded video is for is
// read from the screens and the session whichever scene the game is in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene_manager.h"
#include "game/data/enums.h"
#include "game/scenes/home_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/scene_registry.h"
#include "game/services/ad_manager.h"
#include "game/services/services_manager.h"
#include "game/views/character_manager.h"
#include "game/views/loading_manager.h"
#include "game/views/view_manager.h"
#include "support/test_world.h"

namespace {

using Brisvane::RewardedAdPurpose;

// Finds the ad manager again on each call, because the first test builds a new world for every
// scene and a kept pointer could outlive its world. Gives null when there is no services manager.
Brisvane::AdManager* Ads() {
  Brisvane::ServicesManager* services = Brisvane::ServicesManager::Instance();
  return services != nullptr ? services->AdManager() : nullptr;
}

TEST(AdPlayLinkTest, EachSceneBuilderLinksTheAdManager) {
  for (const std::string scene :
       {Brisvane::HomeManager::kSceneName, Brisvane::IngameScene::kName,
        Brisvane::CharacterManager::kSceneName, Brisvane::LoadingManager::kSceneName}) {
    // Puts the scene's name into any failure below, since the same two checks run for four scenes.
    SCOPED_TRACE(scene);
    // Built inside the loop, so each scene gets its own world, which ends before the next one
    // begins.
    test_support::TestWorld world({.dataDir = "/tmp/orvella-ad-link-test"});
    Brisvane::RegisterGameScenes();
    engine::SceneManager::LoadScene(scene);
    world.Frames(2);
    ASSERT_NE(Ads(), nullptr);
    EXPECT_NE(Ads()->PlayContext(), nullptr);
  }
}

TEST(AdPlayLinkTest, TheDailyRewardScreenAsksForFreeCoinsAndTheHomeScreenForNothing) {
  test_support::TestWorld world({.dataDir = "/tmp/orvella-ad-link-test"});
  Brisvane::RegisterGameScenes();
  engine::SceneManager::LoadScene(Brisvane::HomeManager::kSceneName);
  world.Frames(2);
  Brisvane::ViewManager* views = Brisvane::ViewManager::Instance();
  ASSERT_NE(views, nullptr);
  // The home view comes first: the same call must refuse here and succeed below with nothing but
  // the shown view changed in between.
  views->OnShowView(Brisvane::ViewType::HOME_VIEW);
  EXPECT_FALSE(Ads()->ShowRewardedAd()) << "no session and no reward on the home screen";
  views->OnShowView(Brisvane::ViewType::DAILY_REWARD_VIEW);
  ASSERT_TRUE(Ads()->ShowRewardedAd());
  // Comparing with a filled optional fails for an empty purpose as well as for a wrong one.
  EXPECT_EQ(Ads()->PendingRewardedAdPurpose(), std::optional(RewardedAdPurpose::FreeCoins));
}

}  // namespace
