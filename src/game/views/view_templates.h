#pragma once
// The screens' template objects, built in code, and the one table that lists them: a new
// screen is an entry here plus its controller and its template builder.
#include <span>

#include "game/data/enums.h"

namespace engine {
class GameObject;
}

namespace Brisvane {

class BaseViewController;

struct ViewTemplateEntry {
  ViewType viewType;
  const char* templateName;  // the template's (and so the screen's) object name
  // Adds the screen's controller and layout to the template object; returns the controller.
  BaseViewController& (*build)(engine::GameObject& templateObject);
};

// Every screen this build has, one entry per ViewType, in the order they are built.
std::span<const ViewTemplateEntry> ViewTemplateTable();

// The template builders.
BaseViewController& BuildHomeViewTemplate(engine::GameObject& root);
BaseViewController& BuildDailyRewardViewTemplate(engine::GameObject& root);
BaseViewController& BuildLeaderboardViewTemplate(engine::GameObject& root);
BaseViewController& BuildLoadingViewTemplate(engine::GameObject& root);
BaseViewController& BuildIngameViewTemplate(engine::GameObject& root);
BaseViewController& BuildReviveViewTemplate(engine::GameObject& root);
BaseViewController& BuildEndGameViewTemplate(engine::GameObject& root);
BaseViewController& BuildCharacterViewTemplate(engine::GameObject& root);

}  // namespace Brisvane
