#include "game/foundation/ActionBlocker.h"
