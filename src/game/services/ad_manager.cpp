#include "game/services/ad_manager.h"
