#pragma once
// Silences the log on stderr while it lives, for tests of noisy failure paths.

#include "engine/core/Log.h"

// Responsibility: keep stderr quiet for one scope. A failed ASSERT returns from the test early;
// the guard still ends the silence then, so no later test runs with its log hidden. Guards nest:
// the log speaks again when the outermost one ends. The file and the sinks (log::Capture) still
// get every line.
class QuietLog {
public:
    QuietLog()
    {
        if (Depth()++ == 0) {
            engine::log::SetQuiet(true);
        }
    }
    ~QuietLog()
    {
        if (--Depth() == 0) {
            engine::log::SetQuiet(false);
        }
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};
