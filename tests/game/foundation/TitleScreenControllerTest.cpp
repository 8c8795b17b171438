#include <gtest/gtest.h>

#include <string>

#include "game/foundation/TitleScreenController.h"

namespace {

struct VersionCase {
    const char* remote;
    const char* local;
    bool newer;
};

TEST(TitleScreenControllerTest, CompareVersionsIsTrueOnlyForANewerVersionOfThreeIntegers)
{
    const VersionCase cases[] = {
        {"1.10.0", "1.9.5", true},   // numbers, not text
        {"1.9.5", "1.10.0", false},
        {"1.9.5", "1.9.5", false},   // equal
        {"1.9.6", "1.9.5", true},
        {"2.0.0", "1.99.99", true},  // the major decides
        {"1.9.4", "1.9.5", false},
        {"2.0", "1.9.5", false},     // two parts
        {"1.9.5", "2.0", false},
        {"2.0.0.1", "1.9.5", false}, // four parts
        {"1.9.x", "1.9.5", false},   // a part that is no integer
        {"1.9.6\n", "1.9.5", true},  // the file's trailing line break
        {" 1 . 9 . 6\r\n", "1.9.5", true},
        {"+1.9.6", "1.9.5", true},   // a sign is allowed
        {"1..6", "1.9.5", false},    // an empty part
        {"", "1.9.5", false},
        {"1.9.99999999999", "1.9.5", false}, // beyond 32 bits
        {"<html>1.9.6</html>", "1.9.5", false},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(TitleScreenController::CompareVersions(c.remote, c.local), c.newer)
            << "'" << c.remote << "' against '" << c.local << "'";
    }
}

} // namespace
