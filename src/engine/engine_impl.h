#pragma once
// Engine internals shared by the engine's own source files. Not for game code.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/coroutine_support.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace engine {

class Camera;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

struct RoutineState {
  RoutineId id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> leaf;  // the innermost routine, resumed next
  WaitKind wait = WaitKind::None;
  long long wakeFrame = 0;  // earliest frame to resume in
  double wakeTime = 0.0;    // for timed waits
  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool inUse = false;
  size_t activeIndex = 0;  // where it stands in EngineImpl::activeRoutines
  // Neighbours among the routines of the same owner, in start order.
  RoutineState* ownerPrev = nullptr;
  RoutineState* ownerNext = nullptr;
};

struct CloneRecorder {
  struct Pending {
    Object* target;
    RetargetFn retarget;
  };
  std::unordered_map<void*, Pending> pending;
  std::unordered_map<Object*, Object*> map;  // original -> copy
};

}  // namespace detail

class EngineImpl {
 public:
  explicit EngineImpl(std::uint32_t seed);
  ~EngineImpl();
  void Shutdown();

  // --- time
  float delta = 0.f;
  double time = 0.0;
  double realTime = 0.0;
  long long frame = 0;
  int targetFrameRate = -1;
  bool paused = false;
  bool quitRequested = false;

  // --- random
  std::mt19937 rng;

  // --- input
  struct PointerState {
    bool down = false, held = false, up = false;
    Vec2 position{0.f};
  } pointer;
  std::string textThisFrame;
  std::vector<Key> keysThisFrame;
  int screenWidth = 540, screenHeight = 960;
  ScreenInsets safeArea, covered;

  // --- scenes
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> templates;
  Scene* buildTarget = nullptr;  // the scene a builder is filling, while it runs
  std::map<std::string, SceneBuilder> builders;
  std::string pendingLoad;  // immediate load requested this frame
  struct AsyncLoad {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    SceneBuild build;
    bool started = false;
  };
  std::unique_ptr<AsyncLoad> asyncLoad;
  void ProcessSceneChange();
  void ActivateScene(std::unique_ptr<Scene> scene);
  Scene& SceneForNewObjects();

  // --- components
  std::vector<Component*> components;  // creation order; null where destroyed
  std::vector<Component*> pendingStart, startScratch;
  unsigned long long nextSerial = 0;
  bool hasHoles = false;
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void RequestStart(Component* c);

  // The components the update walk visits: those with an Update of their own whose
  // OnEnable has run and OnDisable not since, in creation order (by serial). A component
  // that leaves keeps its place as a hole until the frame's end, so that the walk and a
  // later return find it where it was; nothing is allocated once the list has its room.
  struct UpdateEntry {
    unsigned long long serial;
    Component* component;  // null: a hole
  };
  std::vector<UpdateEntry> updating;
  static constexpr size_t kNoWalk = static_cast<size_t>(-1);
  size_t updateCursor = kNoWalk;  // the entry being updated while the walk runs
  bool updateHoles = false;
  // Called where OnEnable is about to run (enabled) or OnDisable (disabled).
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c);

  // --- cameras
  std::vector<Camera*> cameras;

  // --- destruction
  std::vector<Ref<GameObject>> pendingDestroy;
  std::vector<Ref<Component>> pendingComponentDestroy;
  std::vector<std::unique_ptr<GameObject>> graveyard;
  std::vector<std::unique_ptr<Component>> componentGraveyard;
  void ProcessDestroy();

  // --- routines
  std::vector<std::unique_ptr<detail::RoutineState>> routineSlots;
  std::vector<detail::RoutineState*> freeRoutines;
  std::vector<detail::RoutineState*> activeRoutines;  // in start order; null where ended
  std::vector<std::pair<detail::RoutineState*, RoutineId>> dueScratch;
  bool routineHoles = false;
  detail::RoutineState* runningRoutine = nullptr;
  RoutineId nextRoutineId = 0;
  RoutineId StartRoutine(Component* owner, Routine r);
  void ResumeRoutine(detail::RoutineState* s);
  void StopRoutine(detail::RoutineState* s);
  void StopRoutinesOf(const Component* owner);
  void StopRoutineById(const Component* owner, RoutineId id);
  void FinishRoutine(detail::RoutineState* s);
  void UnlinkFromOwner(detail::RoutineState* s);
  void RunDueRoutines(detail::WaitKind phase);

  // --- clone
  detail::CloneRecorder* cloneRecorder = nullptr;

  std::function<void()> draw;

  // --- modules: per-engine state of engine parts outside the core (render registry, UI
  // event system), made on first use and destroyed with the engine.
  std::unordered_map<const void*, std::shared_ptr<void>> modules;
  template <class T>
  T& Module() {
    static const char tag = 0;  // one address per module type
    auto& slot = modules[&tag];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // Called every frame after time advances and before Start and Update (the UI hit test
  // runs here, so game code sees this frame's UI result).
  std::vector<std::function<void()>> preUpdate;

  void Frame(float dt);
};

EngineImpl& Impl();

}  // namespace engine
