#include "game/services/character_container.h"
