/*
 * Checks the level lookups, the fixed tables and the settings behind the link and key getters.
 * ApplySettings reads a JSON text into the settings and returns false when it cannot be parsed;
 * the getters then return stored values or links built on them. LoadSettings fills the same
 * settings from the shipped resource and then from the data folder. The settings are static and
 * shared, so the tests that use them call ResetSettings before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "game/foundation/Constans.h"
#include "support/QuietLog.h"

namespace {

TEST(ConstansTest, SectionAndGuideOfLevel)
{
    struct Case {
        int level;
        int section;
        AVATAR_TYPE guide;
    };
    // The cases sit on the edges: 16 and 17 part the first two sections, 819 and 820 the last two.
    // Level 999 still counts as section 33, while 5000 falls back to section 0 but gets the same
    // guide as 999.
    const Case cases[] = {
        {-5, 0, AVATAR_TYPE::CAPITAN},     {1, 0, AVATAR_TYPE::CAPITAN},
        {16, 0, AVATAR_TYPE::CAPITAN},     {17, 1, AVATAR_TYPE::HAWAI_GIRL},
        {395, 15, AVATAR_TYPE::ZOOLOGIST}, {819, 32, AVATAR_TYPE::SHAMAN2},
        {820, 33, AVATAR_TYPE::ZOOLOGIST}, {999, 33, AVATAR_TYPE::ZOOLOGIST},
        {5000, 0, AVATAR_TYPE::ZOOLOGIST}, // beyond the tables: still a defined answer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Constans::SectionOfLevel(c.level), c.section) << c.level;
        EXPECT_EQ(Constans::GuideOfLevel(c.level), c.guide) << c.level;
    }
}

TEST(ConstansTest, TablesHaveTheirShape)
{
    EXPECT_EQ(Constans::levelsWithMonster.size(), 26u);
    EXPECT_EQ(Constans::levelsWithMonster.at(14), MONSTER_TYPE::GOLD_MASTER);
    EXPECT_EQ(Constans::levelsWithMonster.at(774), MONSTER_TYPE::POACHER);
    EXPECT_EQ(Constans::tutorialAvatars.size(), Constans::backgrounds.size());
    // The iterator walks along with the bounds, so the nth key must equal the nth bound. A bound
    // added to one table has to be added to the other as well.
    auto key = Constans::tutorialAvatars.begin();
    for (int bound : Constans::backgrounds)
        EXPECT_EQ((key++)->first, bound);
    EXPECT_EQ(Constans::levelsWithFree5Moves.at(65), 2);
    EXPECT_EQ(Constans::powerupAvailableOnLevel[0], 8);
    EXPECT_EQ(Constans::boosterAvailableOnLevel[0], 13);
}

// Forty-eight hex digits, a form the ads key setting accepts.
const std::string hexKey(48, 'a');
const std::string token = "Ab3Ab3Ab3Ab3Ab3Ab3Ab";

TEST(ConstansTest, SettingsBuildLinksAndNeverLogValues)
{
    Constans::ResetSettings();
    // The capture has to exist before the settings are applied, as it is searched below for the
    // lines that ApplySettings writes.
    engine::log::Capture capture;
    QuietLog quiet;
    // The raw string is closed and reopened around `token` and `hexKey` to splice their values
    // into the JSON.
    const std::string json = R"({
        "webhookHost": "https://hooks.example.org/",
        "makerSite": "https://www.example.org",
        "gamePageUrl": "https://www.example.org/game",
        "webhookRewardRequestTokenFromApp": ")" + token + R"(",
        "adsKeyIOS": ")" + hexKey + R"(",
        "adsKeyAndroidGoogle": "not-a-key-SECRET1",
        "marketUrlIOS": "http://insecure.example.org",
        "surprise": "SECRET2"
    })";
    // Two values of the wrong form and one unknown key do not fail the text as a whole; the good
    // entries still count.
    EXPECT_TRUE(Constans::ApplySettings(json, "test"));

    // The host was given with a trailing slash and the maker site without one, yet both links come
    // out with a single slash at the join.
    EXPECT_EQ(Constans::webhookRewardRequestURL(), "https://hooks.example.org/velmora/webhooks/game_request_new.php");
    EXPECT_EQ(Constans::customerCarePageUrl(), "https://www.example.org/customer-care.php");
    EXPECT_EQ(Constans::appVersionCheckUrlAndroidGoogle(),
              "https://www.example.org/appVersionCheck/zembarra_android_google.txt");
    EXPECT_EQ(Constans::shareDialogText(), "I like playing Zembarra. Check it out too:\n\nhttps://www.example.org/game");
    EXPECT_EQ(Constans::webhookRewardRequestTokenFromApp(), token);
    EXPECT_EQ(Constans::adsKeyIOS(), hexKey);
    // Wrong forms are dropped, named in the log, and never shown.
    EXPECT_EQ(Constans::adsKeyAndroidGoogle(), "");
    EXPECT_EQ(Constans::marketUrlIOS(), "");
    EXPECT_EQ(Constans::rateUrlIOS(), "");
    EXPECT_TRUE(capture.Contains("adsKeyAndroidGoogle"));
    EXPECT_TRUE(capture.Contains("marketUrlIOS"));
    // The word SECRET sits both in a refused value and in the value of the unknown key, so a log
    // line quoting either would be caught, as would one quoting an accepted token or key.
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.second.find("SECRET"), std::string::npos) << line.second;
        EXPECT_EQ(line.second.find(token), std::string::npos) << line.second;
        EXPECT_EQ(line.second.find(hexKey), std::string::npos) << line.second;
    }

    // A broken text changes nothing (the log is still quiet).
    EXPECT_FALSE(Constans::ApplySettings("{ not json", "broken"));
    EXPECT_EQ(Constans::adsKeyIOS(), hexKey);
    Constans::ResetSettings();
    // Without a host the getter returns an empty string, not a path with nothing in front.
    EXPECT_EQ(Constans::webhookRewardRequestURL(), "");
}

TEST(ConstansTest, LoadSettingsReadsTheShippedFileThenTheDataFolder)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Removing the folder first clears what a killed run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("constans-settings-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const engine::ApplicationSettings previous = engine::Application::Settings();
    // Starts as a copy, so only the data folder differs and `previous` can be put back at the end.
    engine::ApplicationSettings settings = previous;
    settings.dataDir = folder.string();
    engine::Application::Configure(settings);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before LoadSettings reads it.
    std::ofstream(folder / "settings.json") << R"({"pushSenderId": "123456789012", "makerSite": "https://mirror.example"})";

    Constans::ResetSettings();
    Constans::LoadSettings();
    EXPECT_EQ(Constans::pushSenderId(), "123456789012");
    EXPECT_EQ(Constans::privacyPolicyPageUrl(), "https://mirror.example/privacy-policy.php"); // the local file wins
    // With start position 0, rfind can match only at the very beginning, which makes this a prefix
    // test. The local file has no webhook host, so it is laid over the shipped settings and does
    // not replace them.
    EXPECT_EQ(Constans::webhookRewardRequestURL().rfind("https://", 0), 0u); // from the shipped resource
    EXPECT_EQ(Constans::adsKeyIOS(), "");                                     // no key ships with the game

    // Settings and application configuration are process-wide; left as they are, they would leak
    // into later tests.
    Constans::ResetSettings();
    engine::Application::Configure(previous);
    fs::remove_all(folder);
}

} // namespace
