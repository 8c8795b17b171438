#include "game/board/IGameController.h"
