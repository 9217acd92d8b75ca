#pragma once
// A component adds behaviour to a scene object. The engine calls its hooks:
//   Awake      once, when its object first becomes active in a live scene
//   OnEnable   each time it becomes active and enabled; OnDisable when that ends
//   Start      once, before its first Update (at the start of the next frame)
//   Update     every frame while active and enabled, in order of creation
//   OnDestroy  when it or its object is destroyed (after OnDisable)
//   OnApplicationPause(bool) when the app is sent to the background or comes back
// Components are cloned with their object by copy construction, so fields must be
// copyable; Ref fields that point inside the cloned hierarchy are remapped to the copy.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Starts a frame routine owned by this component; its first step runs now. On an
  // inactive object the routine does not run and 0 is returned.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls fn after `delaySeconds` of game time (at least one frame later), unless this
  // component's object is deactivated or destroyed first.
  RoutineId Invoke(std::function<void()> fn, double delaySeconds);

  // Internal state for the engine.
  struct EngineState {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable was called and OnDisable not yet
    bool pendingStart = false;
    bool destroyed = false;
    unsigned long long serial = 0;  // creation order
    size_t registryIndex = 0;
    // The routines this component owns, in start order (the engine's list), so that
    // stopping them visits only those.
    detail::RoutineState* firstRoutine = nullptr;
    detail::RoutineState* lastRoutine = nullptr;
  };
  EngineState& engineState() { return state_; }
  const EngineState& engineState() const { return state_; }
  void SetOwner(GameObject* owner) { owner_ = owner; }
  using Cloner = Component* (*)(const Component&);
  Cloner cloner() const { return cloner_; }
  void SetCloner(Cloner c) { cloner_ = c; }
  void MarkComponentDestroyed() { MarkDestroyed(); }
  // Whether the type has an Update of its own (set when it is added; true when unknown).
  // Components without one are left out of the engine's update walk.
  bool updates() const { return updates_; }
  void SetUpdates(bool updates) { updates_ = updates; }

 private:
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool updates_ = true;
  EngineState state_;
  Cloner cloner_ = nullptr;
};

}  // namespace engine
