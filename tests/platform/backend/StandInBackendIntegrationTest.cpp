// Two devices (two processes with their own data folders) on one server database see each other's
// writes, also when they write at the same moment.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/support/TempFolder.h"

namespace {

class Device {
public:
    Device(const std::filesystem::path& data, const std::filesystem::path& database, const std::string& commands)
    {
        std::string line = std::string(KITDEVICE_BINARY) + " --data '" + data.string() + "' --backend-db '" +
                           database.string() + "' " + commands + " 2>&1";
        pipe = ::popen(line.c_str(), "r");
    }
    // The whole output, and whether the device ended well.
    std::string Finish(bool& ok)
    {
        std::string out;
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        ok = pipe && ::pclose(pipe) == 0;
        pipe = nullptr;
        return out;
    }
    ~Device()
    {
        if (pipe) {
            ::pclose(pipe);
        }
    }

private:
    FILE* pipe = nullptr;
};

std::string RunDevice(const std::filesystem::path& data, const std::filesystem::path& database, const std::string& commands)
{
    bool ok = false;
    std::string out = Device(data, database, commands).Finish(ok);
    EXPECT_TRUE(ok) << commands << "\n" << out;
    return out;
}

TEST(StandInBackendIntegrationTest, TwoDevicesOnOneDatabaseSeeEachOthersWrites)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    test::TempFolder tmp("backend-devices");
    auto database = tmp / "server/backend.sqlite";
    auto a = tmp / "device-a";
    auto b = tmp / "device-b";

    std::string first = RunDevice(a, database, "login add-profile 100");
    EXPECT_NE(first.find("timestamp=1"), std::string::npos) << first;
    std::string second = RunDevice(b, database, "login check update-coins 5");
    EXPECT_NE(second.find("valid=1 timestamp=1"), std::string::npos) << second;
    EXPECT_EQ(first.substr(0, first.find('\n')), second.substr(0, second.find('\n'))); // one account
    // A, restarted, is still signed in and sees B's write as a larger number.
    std::string again = RunDevice(a, database, "status check profile");
    EXPECT_NE(again.find("authenticated=1"), std::string::npos) << again;
    EXPECT_NE(again.find("valid=1 timestamp=2"), std::string::npos) << again;
    EXPECT_NE(again.find("coins=105"), std::string::npos) << again;

    // Both write at once: every write lands once, each in its own transaction.
    std::string burst;
    for (int i = 0; i < 10; ++i) {
        burst += " update-coins 1";
    }
    Device da(a, database, burst);
    Device db(b, database, burst);
    bool okA = false;
    bool okB = false;
    std::string outA = da.Finish(okA);
    std::string outB = db.Finish(okB);
    EXPECT_TRUE(okA) << outA;
    EXPECT_TRUE(okB) << outB;
    std::string last = RunDevice(b, database, "profile");
    EXPECT_NE(last.find("coins=125 timestamp=22"), std::string::npos) << last;
    EXPECT_FALSE(std::filesystem::exists(a / "backend.sqlite"));
}

} // namespace
