#pragma once
// Runs the loading scene, through which every change of scene passes: shows the loading
// screen, fills its bar in steps of 2% (one per frame in practice) up to 96%, then loads
// the stored target scene in the background; the bar holds at 96% meanwhile.
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/routine.h"

namespace Brisvane {

class LoadingManager : public engine::Component {
 public:
  static constexpr const char* kSceneName = "Loading";

  // The scene the loading scene goes on to; it keeps its last value across scenes.
  static void SetTargetScene(std::string sceneName) { targetScene = std::move(sceneName); }
  static const std::string& TargetScene() { return targetScene; }

  void Start() override;

 private:
  engine::Routine CRLoadScene();

  static inline std::string targetScene;
  float loadingAmount = 0.f;
};

}  // namespace Brisvane
