/*
 * Folds the enabled groups on an object into a running state, going from the root down to the
 * object.
 */
#include "engine/ui/ui_group.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"

namespace engine {

UIGroup::State UIGroup::Apply(const GameObject& object, State parent) {
  State s = parent;
  for (int i = 0; i < object.componentCount(); ++i) {
    const auto* g = dynamic_cast<const UIGroup*>(&object.componentAt(i));
    if (!g || !g->enabled()) continue;
    // Drops what ancestors and earlier groups on this same object gave, so under a parent alpha of
    // 0.5 an alpha of 0.8 stays 0.8.
    if (g->ignoreParentGroups) s = State{};
    s.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

UIGroup::State UIGroup::EffectiveState(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &object; g; g = g->parent()) chain.push_back(g);
  State s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(**it, s);
  return s;
}

}  // namespace engine
