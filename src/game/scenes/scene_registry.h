#pragma once
// The game's scenes by name, for the app to register and start with.
#include <string>

namespace Brisvane {

// Registers the builders of the game's scenes with the engine's scene manager.
void RegisterGameScenes();

// True for the name of a scene RegisterGameScenes registers; needs no engine.
bool IsGameScene(const std::string& name);

// The scene the app loads first when the command line names none.
const char* FirstSceneName();

}  // namespace Brisvane
