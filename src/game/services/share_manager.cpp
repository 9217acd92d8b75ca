#include "game/services/share_manager.h"
