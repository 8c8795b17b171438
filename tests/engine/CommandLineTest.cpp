/*
 * Checks that the command line is turned into either an action with its settings or an error that
 * names what was wrong. Parse takes the arguments as a list and reports problems in its result, so
 * the tests need no process, window or engine.
 */
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using engine::CommandLine;

namespace {

TEST(CommandLineTest, EveryFlagLandsInTheSettings)
{
    // The seed is written as "--seed=42" and the other values as separate arguments, so both
    // spellings are covered.
    auto r = CommandLine::Parse({"--headless", "--frames", "600", "--seed=42", "--data", "/tmp/d", "--platform", "ios",
                                 "--language", "fr", "--window", "720x1280", "--resources", "/res", "--screenshot",
                                 "shot.png", "--safe-area", "0,80,0,40"});
    ASSERT_EQ(r.action, CommandLine::Action::RUN) << r.error;
    const auto& s = r.settings;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 600);
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.dataDir, "/tmp/d");
    EXPECT_EQ(s.platform, engine::PlatformKind::IOS);
    EXPECT_EQ(s.language, "fr");
    EXPECT_EQ(s.windowWidth, 720);
    EXPECT_EQ(s.windowHeight, 1280);
    EXPECT_EQ(s.resourcesDir, "/res");
    EXPECT_EQ(s.screenshotPath, "shot.png");
    ASSERT_TRUE(s.safeArea);
    EXPECT_EQ(*s.safeArea, (std::array<int, 4>{0, 80, 0, 40}));

    auto defaults = CommandLine::Parse(std::vector<std::string>{});
    EXPECT_EQ(defaults.settings.platform, engine::PlatformKind::ANDROID);
    EXPECT_EQ(defaults.settings.frames, -1);
    // The seed stays empty when it is not given, so a missing seed can be told from a seed of 0.
    EXPECT_FALSE(defaults.settings.seed);
    EXPECT_EQ(CommandLine::Parse({"--help"}).action, CommandLine::Action::HELP);
    // The version request decides the action even though another valid flag comes before it.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--version"}).action, CommandLine::Action::VERSION);
}

TEST(CommandLineTest, BadArgumentsAreErrorsNamingThem)
{
    // The second value is what the error text must contain: the flag in nearly all cases, but the
    // rejected value for the platform. "12x" starts with a number and must still fail, "540" lacks
    // a height, "0x0" has the right form but no area, and "C" is a locale that names no language.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fast"}, "--fast"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--seed", "abc"}, "--seed"},
        {{"--platform", "windows"}, "windows"},
        {{"--window", "540"}, "--window"},
        {{"--window", "0x0"}, "--window"},
        {{"--language", "C"}, "--language"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--safe-area", "1,2,3,-4"}, "--safe-area"},
        {{"--headless=yes"}, "--headless"},
        {{"--data", ""}, "--data"},
    };
    for (const auto& [args, named] : cases) {
        auto r = CommandLine::Parse(args);
        // The cases need at least one argument each, as the first one labels a failure.
        EXPECT_EQ(r.action, CommandLine::Action::ERROR) << args[0];
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
    }
}

} // namespace
