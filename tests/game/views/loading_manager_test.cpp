// The loading scene's steps: the bar climbs by 2% a step to 96%, then the target scene
// loads in the background and the loading screen stays until the target shows another.
#include "game/views/loading_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "support/test_world.h"

namespace {

TEST(LoadingManagerTest, TheBarClimbsToNinetySixPercentThenTheTargetLoads) {
  test_support::TestWorld world;
  Brisvane::ViewManager* views = Brisvane::CreateViewManagerObject();
  // Both scenes are registered before the first load, because LoadScene is given nothing but a
  // name to find its builder by.
  engine::SceneManager::RegisterScene(
      Brisvane::LoadingManager::kSceneName, [](engine::Scene&) -> engine::SceneBuild {
        engine::CreateGameObject("LoadingManager")->AddComponent<Brisvane::LoadingManager>();
        co_return;
      });
  engine::SceneManager::RegisterScene("Target", [](engine::Scene&) -> engine::SceneBuild {
    engine::CreateGameObject("Marker");
    co_yield 0.5f;  // two build steps: the bar waits at 96% meanwhile
    co_return;
  });
  // The target is set on the class before the loading scene is loaded, since LoadScene itself
  // carries no word of where to go next.
  Brisvane::LoadingManager::SetTargetScene("Target");
  engine::SceneManager::LoadScene(Brisvane::LoadingManager::kSceneName);

  std::vector<std::string> shown;
  // The cap of 120 frames ends the loop if the target never becomes active; the assertion after it
  // then reports the failure instead of the test hanging.
  for (int i = 0; i < 120 && engine::SceneManager::ActiveSceneName() != "Target"; ++i) {
    world.Frame();
    const std::string text = views->LoadingViewController()->loadingPercentText->text;
    // A text is kept once per change, so frames on which the bar stands still, such as the wait at
    // 96%, add no duplicates.
    if (views->ActiveViewType() == Brisvane::ViewType::LOADING_VIEW &&
        (shown.empty() || shown.back() != text))
      shown.push_back(text);
  }
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Target");
  std::vector<std::string> expected;
  // Gives 2%, 4% and so on up to 96%, 48 texts in order; a skipped or repeated step breaks the
  // match.
  for (int p = 2; p <= 96; p += 2) expected.push_back(std::to_string(p) + "%");
  // Guards the begin() + 1 below, which would step past the end of an empty list.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), expected)
      << "after the template's own text";
  EXPECT_EQ(views->ActiveViewType(), Brisvane::ViewType::LOADING_VIEW)
      << "the target's start shows the next screen";
  EXPECT_EQ(Brisvane::LoadingManager::TargetScene(), "Target");
}

}  // namespace
