#include "game/services/notification_manager.h"
