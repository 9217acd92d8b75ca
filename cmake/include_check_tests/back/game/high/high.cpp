#include "game/high/high.h"
#include "game/low/low.h"
