#pragma once
// Scenes by name: a registry of builders, immediate loads (the scene is replaced at the
// end of the frame) and background loads (one builder step per frame, with progress).
#include <functional>
#include <memory>
#include <string>

#include "engine/scene.h"

namespace engine {

using SceneBuilder = std::function<SceneBuild(Scene&)>;

// Progress of a background load. It reads done once the new scene is active.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

  // Engine internals.
  std::string name_;
  float progress_ = 0.f;
  bool done_ = false;
};

class SceneManager {
 public:
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  // Replaces the active scene with a new build of `name` at the end of this frame.
  static void LoadScene(const std::string& name);
  // Builds `name` one step per frame; the scene becomes active when the build finishes.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene& ActiveScene();
  static const std::string& ActiveSceneName();
  // The scene of objects that survive loads.
  static Scene& PersistentScene();
};

}  // namespace engine
