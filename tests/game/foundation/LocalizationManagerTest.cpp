/*
 * Tests the translation tables from parsing up to the labels on screen, and then the table files
 * that ship with the game. ParseTable turns text lines into key and text pairs, LoadLanguage
 * fetches a table from the engine's resources, and labels ask the manager for their wording as
 * they become active. The manager is shared through a static instance and the resources are
 * registered globally, so the engine tests clean up after themselves. The last two tests read the
 * real files from disk and need no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TextLoaclizator.h"
#include "support/QuietLog.h"

namespace {

using Table = std::unordered_map<std::string, std::string>;

TEST(LocalizationManagerTest, TableLinesSplitAtSemicolonsWithLineBreaksAndTheLastRepeatWinning)
{
    struct Case {
        const char* what;
        std::string text;
        Table expected;
    };
    // Only the first two fields of a line count: the key up to the first semicolon and the text up
    // to the next. Spaces and letter case are part of the key, so " Play " and "play" are two
    // separate entries.
    const std::vector<Case> cases = {
        {"key and text", "Play;Spielen\nShop;Laden", {{"Play", "Spielen"}, {"Shop", "Laden"}}},
        {"further fields ignored", "A;b;c;d\n", {{"A", "b"}}},
        {"<BR> is a line break", "Two;one<BR>two", {{"Two", "one\ntwo"}}},
        {"a key alone or an empty key is skipped", "Alone\n;orphan\nK;v", {{"K", "v"}}},
        {"an empty text is kept", "Empty;", {{"Empty", ""}}},
        {"nothing trimmed, case kept", " Play ; x \nplay;y", {{" Play ", " x "}, {"play", "y"}}},
        {"repeated key: the last wins", "K;first\nK;second", {{"K", "second"}}},
        {"empty table", "", {}},
    };
    for (const Case& c : cases) {
        Table got;
        std::string error;
        EXPECT_TRUE(LocalizationManager::ParseTable(c.text, got, error)) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(LocalizationManagerTest, OversizedOrMalformedTablesAreRefused)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // 0xC5 opens a two-byte sequence that never gets its second byte. C0 AF spells the slash in
    // two bytes where one is enough, and ED A0 80 encodes U+D800, half of a surrogate pair; UTF-8
    // forbids both. Each refusal must leave the table empty and give a reason.
    const std::vector<Case> cases = {
        {"over 1 MB", std::string(LocalizationManager::MAX_TABLE_BYTES + 1, 'a')},
        {"Latin-1 byte", "Caf\xE9;x"},
        {"cut sequence", "K;\xC5"},
        {"overlong slash", "K;\xC0\xAF"},
        {"surrogate", "K;\xED\xA0\x80"},
    };
    for (const Case& c : cases) {
        Table got;
        std::string error;
        EXPECT_FALSE(LocalizationManager::ParseTable(c.text, got, error)) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    Table got;
    std::string error;
    // A table of exactly the maximum size still passes. Without a semicolon it yields no entries,
    // which is not an error.
    EXPECT_TRUE(LocalizationManager::ParseTable(std::string(LocalizationManager::MAX_TABLE_BYTES, 'a'), got, error));
}

class LocalizationManagerEngineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Registered resources are global and would otherwise be found by later tests. The list
        // covers the names used by the whole fixture, whichever of them a test has registered.
        for (const char* name : {"Localization/game_de", "Localization/game_fr", "Localization/game_pl"}) {
            engine::Resources::Unregister(name);
        }
    }

    LocalizationManager* Make(const std::string& code)
    {
        auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        manager->LoadLanguage(code);
        return manager;
    }

    // Declared before the engine, so it is constructed first and destroyed last, and also covers
    // what the engine logs while starting and shutting down.
    QuietLog quiet;
    engine::Engine engine;
};

TEST_F(LocalizationManagerEngineTest, LanguagesWithoutATableShowTheEnglishWritten)
{
    EXPECT_EQ(LocalizationManager::LanguageCode("es"), "en");
    EXPECT_EQ(LocalizationManager::LanguageCode("de"), "de");
    engine::Resources::RegisterText("Localization/game_de", "Play;Spielen\nTAG_SHOP;Laden");

    // Spanish has no table and falls back to English, the language the keys are written in. A
    // plain key is then its own text, while a tag needs the English wording passed as the second
    // argument.
    LocalizationManager* manager = Make("es");
    EXPECT_TRUE(manager->IsNativeLanguage());
    EXPECT_EQ(manager->LocalizeString("Play"), "Play");
    EXPECT_EQ(manager->LocalizeString("TAG_SHOP", "Shop"), "Shop");

    manager->LoadLanguage("de");
    EXPECT_FALSE(manager->IsNativeLanguage());
    EXPECT_EQ(manager->LocalizeString("Play"), "Spielen");
    EXPECT_EQ(manager->LocalizeString("Settings"), "Settings") << "a missing English wording shows itself";
    EXPECT_EQ(manager->LocalizeString("TAG_SHOP", "Shop"), "Laden");
    EXPECT_EQ(manager->LocalizeString("TAG_MISSING", "Missing"), "TAG_MISSING") << "a missing tag shows the tag";

    // A table that is not UTF-8 leaves the game in English.
    engine::Resources::RegisterText("Localization/game_fr", "Play;Jou\xE9");
    // The capture has to exist before the load whose message it checks. German was loaded until
    // now, so "Play" coming back unchanged also proves that a refused table leaves no earlier
    // translations behind.
    engine::log::Capture log;
    manager->LoadLanguage("fr");
    EXPECT_TRUE(log.Contains("not UTF-8"));
    EXPECT_TRUE(manager->IsNativeLanguage());
    EXPECT_EQ(manager->LocalizeString("Play"), "Play");
}

TEST_F(LocalizationManagerEngineTest, PolishReplacesOnlyTheThreeMissingGlyphs)
{
    // The literal is split before the "d" because a hex escape takes in as many hex digits as
    // follow, and d is one of them. The replaced letters are Ł, Ź and ń; ó, ź and Ń must come
    // through byte for byte.
    engine::Resources::RegisterText("Localization/game_pl", "City;\xC5\x81\xC3\xB3" "d\xC5\xBA\nNo;\xC5\x83\xC5\xB9\xC5\x84");
    LocalizationManager* manager = Make("pl");
    EXPECT_EQ(manager->GetLocalization("City"), "L\xC3\xB3" "d\xC5\xBA") << "Łódź reads Lódź";
    EXPECT_EQ(manager->GetLocalization("No"), "\xC5\x83Zn") << "Ń stays, Ź and ń change";
}

TEST_F(LocalizationManagerEngineTest, LabelsTranslateByTheirTextOrTagWhenCreatedAndASecondManagerGoes)
{
    engine::Resources::RegisterText("Localization/game_de", "Play;Spielen\nTAG_SHOP;Laden");
    LocalizationManager* manager = Make("de");
    auto* second = engine::GameObject::Create("Second")->AddComponent<LocalizationManager>();
    (void)second;
    // The first manager keeps the shared instance. This is checked at once and again after a step
    // at the end, when a removal put off to the end of a frame has taken effect too.
    EXPECT_EQ(LocalizationManager::instance, manager);

    auto label = [](const char* name, const char* text, bool ui, bool useTag, const char* tag) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // The object stays inactive until its label text, useTag and tag are set, because the
        // translation runs on activation and reads them. No step follows before the texts are
        // compared, so a label must show its translation as soon as it is switched on.
        o->SetActive(false);
        if (ui) {
            o->AddComponent<engine::RectTransform>();
        }
        auto* l = o->AddComponent<engine::TextLabel>(text);
        auto* t = o->AddComponent<TextLoaclizator>();
        t->useTag = useTag;
        t->tag = tag;
        o->SetActive(true);
        return l;
    };
    EXPECT_EQ(label("world", "Play", false, false, "")->text, "Spielen");
    EXPECT_EQ(label("ui", "Play", true, false, "")->text, "Spielen");
    EXPECT_EQ(label("tagged", "Shop", true, true, "TAG_SHOP")->text, "Laden");
    // The table lacks this tag, so the label shows the tag itself and not the "Quit" it was
    // created with.
    EXPECT_EQ(label("missing", "Quit", false, true, "TAG_QUIT")->text, "TAG_QUIT");
    engine.Step();
    EXPECT_EQ(LocalizationManager::instance, manager);
}

std::string ShippedTable(const std::string& name)
{
    std::filesystem::path path = std::filesystem::path(GAME_TEST_FIXTURES).parent_path().parent_path() /
                                 "resources" / "Localization" / (name + ".txt");
    // Binary mode keeps carriage returns, which text mode may drop on Windows and so hide from the
    // check for them. A file that cannot be opened fails the check here and gives an empty string,
    // at which the callers stop.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every key the foundation looks up, in every shipped table; the tables are UTF-8 without CR.
TEST(LocalizationTablesTest, ShippedTablesHoldEveryLookedUpKey)
{
    // The three bytes E2 80 A6 are the single ellipsis character. Keys are compared byte for byte,
    // so a table entry written with three dots would not be found.
    const std::vector<std::string> keys = {"Loading\xE2\x80\xA6", "FULL"};
    for (const char* code : {"fr", "de", "pl", "ru"}) {
        std::string text = ShippedTable(std::string("game_") + code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find('\r'), std::string::npos) << code;
        Table table;
        std::string error;
        ASSERT_TRUE(LocalizationManager::ParseTable(text, table, error)) << code << ": " << error;
        for (const std::string& key : keys) {
            auto found = table.find(key);
            ASSERT_NE(found, table.end()) << code << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << code << " " << key;
        }
    }
}

// A key twice in one table shows only its last text, so one of the two wordings is dead; and every
// English key of a table family is translated in each language, not only in some.
TEST(LocalizationTablesTest, ShippedTablesHoldEachKeyOnceAndTheSameKeysInEveryLanguage)
{
    const std::vector<std::string> codes = {"fr", "de", "pl", "ru"};
    for (const char* family : {"game", "story"}) {
        // Works in two passes: the first gathers the keys of each language and their union, the
        // second holds each language against that union. A key found only in the German table is
        // thus reported as lacking in the three others, and no language has to serve as the
        // reference.
        std::map<std::string, std::set<std::string>> keysByCode;
        std::set<std::string> allKeys;
        for (const std::string& code : codes) {
            std::string text = ShippedTable(std::string(family) + "_" + code);
            ASSERT_FALSE(text.empty()) << family << "_" << code;
            std::set<std::string>& keys = keysByCode[code];
            std::istringstream lines(text);
            std::string line;
            // The same lines ParseTable reads as entries: a non-empty key before the first ';'.
            while (std::getline(lines, line)) {
                size_t semicolon = line.find(';');
                if (semicolon == std::string::npos || semicolon == 0) {
                    continue;
                }
                std::string key = line.substr(0, semicolon);
                // insert reports false when the set already holds the key. The lines are read
                // directly because a parsed table keeps only the last repeat and could not show
                // the duplicate.
                EXPECT_TRUE(keys.insert(key).second) << family << "_" << code << " holds twice: " << key;
                allKeys.insert(key);
            }
        }
        for (const std::string& code : codes) {
            for (const std::string& key : allKeys) {
                EXPECT_TRUE(keysByCode[code].count(key)) << family << "_" << code << " lacks: " << key;
            }
        }
    }
}

} // namespace
