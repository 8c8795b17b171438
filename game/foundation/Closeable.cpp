#include "game/foundation/Closeable.h"
