#pragma once
// Builds the service object that lives for the whole app: "Services", holding the locator
// and its eight services with the locator's references wired, the sound clips named and
// the wallet's and the ads' settings read from the "Services" asset (assets/Services.json). The app
// and the scene builders call it with the first scene; every later call makes a copy that destroys
// itself once it comes alive, leaving the first one in charge.
#include <nlohmann/json.hpp>

namespace Brisvane {

class ServicesManager;

// Returns the live locator: the new one, or the first one when the new copy has already
// destroyed itself (the current scene is running). Inside a scene builder the objects come
// alive with the scene, so the new locator is returned and sorts itself out then. A
// missing or broken asset is logged as an error; the wallet then keeps its defaults.
ServicesManager* CreateServicesObject();

// Copies the settings in `json` (the contents of Services.json: one object per service,
// keyed by the locator's field name, with the service's field names as keys) into the
// services. Checks everything before changing anything; throws ConfigError naming the key.
void ApplyServicesSettings(const nlohmann::json& json, ServicesManager& services);

}  // namespace Brisvane
