// clang-format off: the include below is spaced on purpose, as the check must still see it.
#include "game/low/low.h"
#include "game/high/high.h"
