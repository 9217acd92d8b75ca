#pragma once
// The look of the in-game screen, built in code on its template object: a top bar with
// the level and the wave or boss counter, the bomb button, and the tutorial panel.
namespace engine {
class GameObject;
}

namespace Brisvane {

class IngameViewController;

void BuildIngameViewLayout(engine::GameObject& root, IngameViewController& view);

}  // namespace Brisvane
