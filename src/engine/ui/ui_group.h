#pragma once
// Fades and locks a UI subtree: alpha multiplies into every element below (groups
// nest by multiplying), interactable = false locks every control below, and
// blocksRaycasts = false lets presses pass through everything below. A group with
// ignoreParentGroups starts afresh. An element whose effective alpha is 0 takes no
// presses.
#include "engine/component.h"

namespace engine {

class GameObject;

class UIGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the enabled groups on `object` and its ancestors.
  static State EffectiveState(const GameObject& object);
  // The state under `parent` after the groups on `object` itself.
  static State Apply(const GameObject& object, State parent);
};

}  // namespace engine
