#include "game/board/BoardSpace.h"
