// Scene objects: hooks, cloning with reference remapping, destruction, activation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "support/frame_time.h"

namespace {

using test_support::kFrameSeconds;

struct Hooks : engine::Component {
  explicit Hooks(std::vector<std::string>* l) : log(l) {}
  std::vector<std::string>* log;
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

struct Linker : engine::Component {
  engine::Ref<engine::GameObject> inner;
  engine::Ref<engine::GameObject> outer;
  engine::Ref<Linker> self;
  std::vector<engine::Ref<engine::GameObject>> list;
};

TEST(ObjectTest, HooksRunInOrderAcrossFrames) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  engine::Engine e;
  auto* go = engine::CreateGameObject("a");
  go->SetActive(false);
  go->AddComponent<Hooks>(&log);
  EXPECT_TRUE(log.empty()) << "no hook runs on an inactive object";
  go->SetActive(true);
  e.Frame(kFrameSeconds);
  go->SetActive(false);
  engine::Destroy(go);
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable",
                                           "OnDestroy"}));
}

// Logs its name each Update and runs what a test gives it there.
struct Stepper : engine::Component {
  Stepper(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> during;
  void Update() override {
    log->push_back(name);
    if (during) during();
  }
};
struct Quiet : engine::Component {};  // no Update of its own

// The update walk visits only enabled components on active objects, in creation order, and
// follows what changes during it: a component enabled during the walk is updated in the
// same frame when it comes later in creation order than the one updating, not when earlier;
// one switched off during the walk is skipped; one off and on again keeps its place.
TEST(ObjectTest, UpdateWalkFollowsActivationInCreationOrder) {
  std::vector<std::string> log;
  engine::Engine e;
  auto add = [&](const std::string& name) -> Stepper& {
    auto* go = engine::CreateGameObject(name);
    go->AddComponent<Quiet>();
    return go->AddComponent<Stepper>(&log, name);
  };
  Stepper& a = add("a");
  Stepper& b = add("b");
  Stepper& c = add("c");
  Stepper& d = add("d");
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  a.gameObject().SetActive(false);
  d.SetEnabled(false);
  log.clear();
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));

  // During b: a (earlier) and d (later) come back, c goes off and on again, then off.
  b.during = [&] {
    a.gameObject().SetActive(true);
    d.SetEnabled(true);
    c.gameObject().SetActive(false);
    c.gameObject().SetActive(true);
    c.SetEnabled(false);
  };
  log.clear();
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
  b.during = nullptr;
  c.SetEnabled(true);
  log.clear();
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  // Created during the walk: waits for its Start at the next frame; destroyed: gone.
  c.during = [&] {
    add("e");
    c.during = nullptr;
  };
  engine::Destroy(&b.gameObject());
  log.clear();
  e.Frame(kFrameSeconds);
  e.Frame(kFrameSeconds);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a", "c", "d", "e"}));
}

TEST(ObjectTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  engine::Engine e;
  auto* outside = engine::CreateGameObject("outside");
  auto* tmpl = engine::CreateTemplate("tmpl");
  auto* child = engine::CreateGameObject("child", &tmpl->transform());
  auto& link = tmpl->AddComponent<Linker>();
  link.inner = child;
  link.outer = outside;
  link.self = &link;
  link.list = {child, outside};

  auto* copy = engine::Instantiate(*tmpl);
  auto* copyLink = copy->GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copyLink->inner.Get(), &copy->child(0));
  EXPECT_EQ(copyLink->outer.Get(), outside);
  EXPECT_EQ(copyLink->self.Get(), copyLink);
  EXPECT_EQ(copyLink->list[0].Get(), &copy->child(0));
  EXPECT_EQ(copyLink->list[1].Get(), outside);
  // The template is untouched and stays out of play.
  EXPECT_EQ(link.inner.Get(), child);
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_FALSE(copy->activeSelf()) << "a clone keeps the template's own flag";

  auto* typed = engine::Instantiate(link);
  EXPECT_EQ(typed->gameObject().GetComponent<Linker>(), typed);
  EXPECT_NE(typed, copyLink);
}

TEST(ObjectTest, EndOfFrameDestructionVersusImmediate) {
  engine::Engine e;
  auto* a = engine::CreateGameObject("a");
  auto* b = engine::CreateGameObject("b");
  engine::Ref<engine::GameObject> ra = a, rb = b;
  engine::Destroy(a);
  EXPECT_TRUE(ra) << "Destroy waits for the end of the frame";
  engine::DestroyImmediate(b);
  EXPECT_FALSE(rb);
  e.Frame(kFrameSeconds);
  EXPECT_FALSE(ra);
}

TEST(ObjectTest, ChildActiveInHierarchyFollowsParent) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  engine::Engine e;
  auto* parent = engine::CreateGameObject("p");
  auto* child = engine::CreateGameObject("c", &parent->transform());
  child->AddComponent<Hooks>(&log);
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST(ObjectTest, WorldTransformFollowsParent) {
  engine::Engine e;
  auto* parent = engine::CreateGameObject("p");
  auto* child = engine::CreateGameObject("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 2});
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});  // forward turns to +x
  const engine::Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 3.f, 1e-5);
  EXPECT_NEAR(p.z, 0.f, 1e-5);
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 3.f, 1e-5);
}

engine::SceneBuild BuildSteps(engine::Scene&, int* built) {
  engine::CreateGameObject("first");
  co_yield 0.5f;
  engine::CreateGameObject("second");
  ++*built;
}

TEST(SceneTest, BackgroundLoadReportsProgressAndSurvivorsStay) {
  engine::Engine e;
  int built = 0;
  engine::SceneManager::RegisterScene("Two",
                                      [&](engine::Scene& s) { return BuildSteps(s, &built); });
  engine::SceneManager::LoadScene("Two");
  e.Frame(kFrameSeconds);
  auto* keep = engine::CreateGameObject("keep");
  engine::DontDestroyOnLoad(keep);
  auto* drop = engine::CreateGameObject("drop");
  engine::Ref<engine::GameObject> rKeep = keep, rDrop = drop;

  auto op = engine::SceneManager::LoadSceneAsync("Two");
  e.Frame(kFrameSeconds);
  EXPECT_FLOAT_EQ(op->progress(), 0.5f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(rDrop) << "the old scene lives until the new one is ready";
  e.Frame(kFrameSeconds);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(built, 2);
  EXPECT_FALSE(rDrop);
  EXPECT_TRUE(rKeep);
  EXPECT_NE(engine::SceneManager::ActiveScene().Find("second"), nullptr);
  EXPECT_TRUE(engine::SceneManager::ActiveScene().Find("second")->activeInHierarchy());
}

}  // namespace

TEST(ObjectTest, EngineEndsWithDestructionStillPending) {
  auto e = std::make_unique<engine::Engine>();
  auto* go = engine::CreateGameObject("pending");
  engine::Destroy(go);
  e.reset();  // must not crash: the pending list holds weak references
  SUCCEED();
}
