#pragma once
// A scene: a named set of root objects. Scenes are built in code by builders registered
// by name with the SceneManager. A builder is a generator: it creates objects and may
// `co_yield` its progress (0..1) between steps so that a background load spreads the
// work over several frames. Objects of a scene that is still being built are not live:
// they get Awake/OnEnable when the scene becomes the active one.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine_support.h"
#include "engine/game_object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, bool live = false) : name_(std::move(name)), live_(live) {}
  const std::string& name() const { return name_; }
  bool isLive() const { return live_; }
  int rootCount() const { return int(roots_.size()); }
  GameObject& root(int i) const { return *roots_[size_t(i)]; }
  // The first object with this name anywhere in the scene, or null.
  GameObject* Find(const std::string& name) const;

  // Engine internals.
  void AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* obj);
  void SetLive(bool live) { live_ = live; }
  std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }
  // Templates made while this scene was built; never live, destroyed with the scene.
  Scene& TemplateStore();

 private:
  std::string name_;
  bool live_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unique_ptr<Scene> templateStore_;
};

// The coroutine type of scene builders.
class SceneBuild {
 public:
  struct promise_type {
    float progress = 0.f;
    std::exception_ptr error;
    SceneBuild get_return_object() {
      return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float p) noexcept {
      progress = p;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;
  SceneBuild() = default;
  explicit SceneBuild(Handle h) : h_(h) {}
  SceneBuild(SceneBuild&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  SceneBuild& operator=(SceneBuild&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~SceneBuild() {
    if (h_) h_.destroy();
  }
  // Runs the next step; false once the builder has finished. Rethrows builder errors.
  bool Step() {
    if (!h_ || h_.done()) return false;
    h_.resume();
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    return !h_.done();
  }
  float progress() const { return h_ ? h_.promise().progress : 1.f; }
  bool done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

}  // namespace engine
