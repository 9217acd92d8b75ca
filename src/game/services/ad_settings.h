#pragma once
// The ads' scene data from the "adManager" section of the services' settings file: the
// manager's fields by their names, and a "primaryAdController" object with the primary
// controller's (the game identifier, test mode, placements, retry waits).
#include <nlohmann/json.hpp>

namespace Brisvane {

class AdManager;
class PrimaryAdController;

// Checks everything before changing anything; throws ConfigError naming the key.
void ApplyAdSettings(const nlohmann::json& json, AdManager& manager, PrimaryAdController& primary);

}  // namespace Brisvane
