#include "game/services/daily_reward_manager.h"
