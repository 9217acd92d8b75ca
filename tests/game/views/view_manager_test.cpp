// The screen layer: one persistent manager whatever the scenes build, its screens cloned
// once and closed, and switching between them.
#include "game/views/view_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "game/views/view_factory.h"
#include "support/test_world.h"

namespace {

using Brisvane::ViewManager;
using Brisvane::ViewType;

using test_support::kFrameSeconds;

// Test-only screen that logs its hooks, so that the order of close and show shows.
class LoggingIngameView : public Brisvane::IngameViewController {
 public:
  // Not owned; the vector belongs to the test and must outlive the view. The clone made from the
  // template writes to the same vector, which is how the test sees hooks of an object it did not
  // create itself. Null means no logging.
  std::vector<std::string>* log = nullptr;
  // The entry is written before the base hook runs, so the log gives the order in which the hooks
  // are entered.
  void OnShow() override {
    if (log) log->push_back("show");
    IngameViewController::OnShow();
  }
  void OnClose() override {
    if (log) log->push_back("close");
    IngameViewController::OnClose();
  }
};

class ViewManagerTest : public ::testing::Test {
 protected:
  // Declared before engine_, because members are initialised in the order of declaration and
  // engine_ is bound to the engine inside world.
  test_support::TestWorld world;
  engine::Engine& engine_ = world.engine();
};

TEST_F(ViewManagerTest, TheFactoryBuildsOnePersistentManagerWithItsScreensClosed) {
  ViewManager* manager = Brisvane::CreateViewManagerObject();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(ViewManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject().scene(), &engine::SceneManager::PersistentScene());
  // Before the first show the active type already reads HOME_VIEW while no controller is current,
  // so the type alone does not tell whether a screen is open.
  EXPECT_EQ(manager->ActiveViewType(), ViewType::HOME_VIEW);
  EXPECT_EQ(manager->currentViewController.Get(), nullptr);

  // The three arrays run in parallel: position i holds a screen, its type and the name of its
  // object.
  const Brisvane::BaseViewController* views[] = {
      manager->LoadingViewController(), manager->IngameViewController(),
      manager->ReviveViewController(), manager->EndGameViewController()};
  const ViewType types[] = {ViewType::LOADING_VIEW, ViewType::INGAME_VIEW, ViewType::REVIVE_VIEW,
                            ViewType::ENDGAME_VIEW};
  const char* names[] = {"LoadingView", "IngameView", "ReviveView", "EndGameView"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(views[i], nullptr) << names[i];
    EXPECT_EQ(views[i]->ViewType(), types[i]);
    EXPECT_EQ(views[i]->gameObject().name(), names[i]);
    EXPECT_EQ(views[i]->gameObject().parent(), &manager->gameObject());
    EXPECT_FALSE(views[i]->gameObject().activeSelf()) << names[i] << " starts closed";
  }
  // The screen table gives every screen type exactly one screen: a type left out or listed
  // twice leaves some type without one.
  for (std::size_t i = 0; i < Brisvane::EnumCount<ViewType>(); ++i) {
    const auto type = static_cast<ViewType>(i);
    // Looks each type up and compares the type the screen itself reports, which also catches a
    // screen filed under the wrong type.
    const Brisvane::BaseViewController* view = manager->View(type);
    ASSERT_NE(view, nullptr) << Brisvane::ToString(type);
    EXPECT_EQ(view->ViewType(), type);
  }
}

TEST_F(ViewManagerTest, ALaterCopyDestroysItselfAndTheFirstStaysInCharge) {
  ViewManager* first = Brisvane::CreateViewManagerObject();
  // Opens a screen first, so that the checks below can tell whether the copy reset the manager's
  // state.
  first->OnShowView(ViewType::INGAME_VIEW);
  Brisvane::IngameViewController* ingame = first->IngameViewController();

  engine::SceneManager::RegisterScene("Next", [](engine::Scene&) -> engine::SceneBuild {
    Brisvane::CreateViewManagerObject();
    co_return;
  });
  engine::SceneManager::LoadScene("Next");
  // Two frames give the scene load and the removal of the copy time to take effect before the
  // result is read.
  engine_.Frame(kFrameSeconds);
  engine_.Frame(kFrameSeconds);

  EXPECT_EQ(ViewManager::Instance(), first);
  EXPECT_EQ(first->IngameViewController(), ingame);
  EXPECT_EQ(first->ActiveViewType(), ViewType::INGAME_VIEW);
  EXPECT_TRUE(ingame->gameObject().activeSelf());
  EXPECT_EQ(engine::SceneManager::ActiveScene().Find("ViewManager"), nullptr)
      << "the copy's object is gone";
  // The factory returns the manager in charge, not the object it has just made, so a caller never
  // holds a pointer to the discarded copy.
  EXPECT_EQ(Brisvane::CreateViewManagerObject(), first) << "a copy made in a running scene";
}

TEST_F(ViewManagerTest, ShowingAScreenClosesTheCurrentOneFirst) {
  ViewManager* manager = Brisvane::CreateViewManagerObject();
  manager->OnShowView(ViewType::INGAME_VIEW);
  EXPECT_EQ(manager->ActiveViewType(), ViewType::INGAME_VIEW);
  EXPECT_EQ(manager->currentViewController.Get(), manager->IngameViewController());
  EXPECT_TRUE(manager->IngameViewController()->gameObject().activeSelf());

  manager->OnShowView(ViewType::REVIVE_VIEW);
  EXPECT_FALSE(manager->IngameViewController()->gameObject().activeSelf());
  EXPECT_TRUE(manager->ReviveViewController()->gameObject().activeSelf());
  EXPECT_EQ(manager->ActiveViewType(), ViewType::REVIVE_VIEW);

  // A value that names no screen closes the current one and changes nothing else.
  manager->OnShowView(static_cast<ViewType>(12));
  // The manager now names a screen that is closed: type and controller still point to the revive
  // screen although its object is inactive. Code that needs to know whether a screen is visible
  // has to ask the object.
  EXPECT_FALSE(manager->ReviveViewController()->gameObject().activeSelf());
  EXPECT_EQ(manager->ActiveViewType(), ViewType::REVIVE_VIEW);
  EXPECT_EQ(manager->currentViewController.Get(), manager->ReviveViewController());
}

TEST_F(ViewManagerTest, ShowingTheCurrentScreenAgainClosesAndShowsIt) {
  std::vector<std::string> log;
  engine::GameObject* root = engine::CreateGameObject("Screens");
  // The object stays inactive while it is put together. The screens are cloned when it is switched
  // on, so its child and the template slot have to be in place by then.
  root->SetActive(false);
  engine::CreateGameObject("ScreenRoot", &root->transform());
  auto& manager = root->AddComponent<ViewManager>();
  engine::GameObject* tmpl = engine::CreateTemplate("LoggingIngame");
  auto& view = tmpl->AddComponent<LoggingIngameView>();
  view.viewType = ViewType::INGAME_VIEW;
  view.log = &log;
  // The slot is chosen by the numeric value of the type, and it points to the component on the
  // template, not to a copy.
  manager.viewControllerPrefabs[size_t(ViewType::INGAME_VIEW)] = &view;
  root->SetActive(true);

  ASSERT_NE(manager.IngameViewController(), nullptr);
  EXPECT_NE(manager.IngameViewController(), &view) << "a clone, not the template";
  EXPECT_EQ(log, std::vector<std::string>{"close"}) << "cloned closed";
  manager.OnShowView(ViewType::INGAME_VIEW);
  manager.OnShowView(ViewType::INGAME_VIEW);
  // The first close comes from cloning. The first show finds no current screen and closes nothing;
  // the second closes the screen and opens it again, although it is the one already shown.
  EXPECT_EQ(log, (std::vector<std::string>{"close", "show", "close", "show"}));
  EXPECT_TRUE(manager.IngameViewController()->gameObject().activeSelf());
}

TEST_F(ViewManagerTest, ScreensAreBuiltOnlyUnderASingleScreenRoot) {
  engine::GameObject* root = engine::CreateGameObject("Screens");
  root->SetActive(false);
  // With two children there is no single root to choose, so nothing is cloned: the getter returns
  // null and the child count stays at two.
  engine::CreateGameObject("A", &root->transform());
  engine::CreateGameObject("B", &root->transform());
  auto& manager = root->AddComponent<ViewManager>();
  engine::GameObject* tmpl = engine::CreateTemplate("Ingame");
  manager.viewControllerPrefabs[size_t(ViewType::INGAME_VIEW)] =
      &tmpl->AddComponent<Brisvane::IngameViewController>();
  root->SetActive(true);
  EXPECT_EQ(manager.IngameViewController(), nullptr);
  EXPECT_EQ(root->childCount(), 2);
}

TEST_F(ViewManagerTest, TheLoadingScreenStartsAndEndsWithAnEmptyBar) {
  ViewManager* manager = Brisvane::CreateViewManagerObject();
  Brisvane::LoadingViewController* loading = manager->LoadingViewController();
  // Set while the screen is closed, so the zero after showing proves that opening it clears a
  // leftover amount.
  loading->SetLoadingAmount(0.4f);
  manager->OnShowView(ViewType::LOADING_VIEW);
  EXPECT_EQ(loading->LoadingAmount(), 0.f);
  loading->SetLoadingAmount(0.96f);
  EXPECT_FLOAT_EQ(loading->LoadingAmount(), 0.96f);
  // Closing clears the bar as well. A load leaves it at 96%, and that amount must not remain for
  // the next time.
  manager->OnShowView(ViewType::INGAME_VIEW);
  EXPECT_EQ(loading->LoadingAmount(), 0.f);
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

}  // namespace
