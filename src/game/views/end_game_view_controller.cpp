#include "game/views/end_game_view_controller.h"

#include "engine/game_object.h"

namespace Brisvane {

void EndGameViewController::OnShow() {}

void EndGameViewController::OnClose() { gameObject().SetActive(false); }

}  // namespace Brisvane
