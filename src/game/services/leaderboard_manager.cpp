#include "game/services/leaderboard_manager.h"
