#include "game/views/revive_view_controller.h"

#include "engine/game_object.h"

namespace Brisvane {

void ReviveViewController::OnShow() {}

void ReviveViewController::OnClose() { gameObject().SetActive(false); }

}  // namespace Brisvane
