/*
 * Checks how resource names lead to files or to registered memory, and how templates become game
 * objects. SetUp fills a temporary folder and points the global resource root at it; TearDown
 * clears what was registered and sets the root back, so that other tests find the usual files. The
 * template test reads the order of wake calls from the journal that the recorders write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

using enginetest::EngineFixture;
using enginetest::Journal;
using enginetest::Recorder;

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The process id gives each test process a folder of its own.
        root = fs::temp_directory_path() / fmt::format("resources-test-{}", ::getpid());
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "Stats");
        fs::create_directories(root / "Missions");
        // The length is given because the data starts with a zero byte, which would otherwise end
        // the string at once.
        Write("Levels/level12.bytes", std::string("\x00\x01\x02", 3));
        Write("Stats/levels_difficulty.txt", "Level_1;0.5\n");
        Write("Missions/missions.json", "[]");
        engine::Resources::SetRoot(root);
    }
    void TearDown() override
    {
        engine::Resources::ClearRegistered();
        engine::Resources::SetRoot(fs::path(GAME_SOURCE_DIR) / "resources");
        fs::remove_all(root);
        EngineFixture::TearDown();
    }
    void Write(const std::string& relative, const std::string& content)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on return. The folder must exist already, as a stream does not create it.
        std::ofstream(root / relative, std::ios::binary) << content;
    }
    fs::path root;
};

TEST_F(ResourcesTest, NamesMapToFilesByExtension)
{
    EXPECT_EQ(engine::Resources::LoadBytes("Levels/level12"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(engine::Resources::LoadText("Stats/levels_difficulty"), "Level_1;0.5\n");
    EXPECT_EQ(engine::Resources::LoadText("Missions/missions"), "[]");
    EXPECT_EQ(engine::Resources::FileFor("Missions/missions"), root / "Missions/missions.json");
    EXPECT_FALSE(engine::Resources::Exists("Levels/level13"));
}

TEST_F(ResourcesTest, MemoryWinsAndMissingIsAnErrorNamingIt)
{
    // The file of this name holds 0.5, so reading 0.9 shows that memory comes first.
    engine::Resources::RegisterText("Stats/levels_difficulty", "Level_1;0.9\n");
    EXPECT_EQ(engine::Resources::LoadText("Stats/levels_difficulty"), "Level_1;0.9\n");
    engine::Resources::RegisterText("Only/in_memory", "x");
    EXPECT_TRUE(engine::Resources::Exists("Only/in_memory"));
    try {
        engine::Resources::LoadText("Levels/level999");
        FAIL() << "no error";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Levels/level999"), std::string::npos);
    }
    // The Try form reports a missing name by an empty result instead of an exception.
    EXPECT_FALSE(engine::Resources::TryLoadText("Levels/level999"));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    // Names are judged by their form: "Levels//level12" is refused although a file system would
    // find the file behind it.
    for (const char* bad : {"", "/etc/passwd", "../secret", "Levels/../../x", "Levels//level12", "a\\b", "C:x", "./x"}) {
        EXPECT_FALSE(engine::Resources::IsValidName(bad)) << bad;
        EXPECT_FALSE(engine::Resources::Exists(bad)) << bad;
        EXPECT_THROW(engine::Resources::LoadText(bad), engine::ResourceError) << bad;
    }
    EXPECT_TRUE(engine::Resources::IsValidName("CGBackgrounds/BackgroundForestPortrait"));
}

TEST_F(ResourcesTest, TemplateBuildsWholeTreeBeforeWakingAndPlacesIt)
{
    // The lambda captures the fixture, so it must not be called after the test; the last line
    // unregisters it.
    engine::Resources::RegisterTemplate("Test/Piece", [this]() {
        // The template runs three times with different journals, so each run compares with its own
        // start.
        size_t before = journal.size();
        Recorder* root = MakeRecorder("piece", nullptr, true);
        MakeRecorder("piece-child", root->GetGameObject());
        // Nothing wakes while the template builds.
        EXPECT_EQ(journal.size(), before);
        root->GetTransform().SetLocalPosition({1, 2, 0});
        return root->GetGameObject();
    });
    engine::GameObject* board = engine::GameObject::Create("board");
    board->GetTransform().SetLocalPosition({10, 0, 0});

    engine::GameObject* byName = engine::Instantiate("Test/Piece", board);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Parent(), board);
    // The template's local position is kept under the parent: 10 + 1 = 11.
    EXPECT_EQ(byName->GetTransform().Position(), engine::Vec3(11, 2, 0));
    // The tree wakes as a whole after building, the parent before its child, and each gets Awake
    // before OnEnable.
    EXPECT_EQ(journal, (Journal{"piece:Awake", "piece:OnEnable", "piece-child:Awake", "piece-child:OnEnable"}));

    engine::GameObject* placed = engine::Instantiate("Test/Piece", engine::Vec3(5, 5, -1), board);
    EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(5, 5, -1));
    // A position passed in is a world position and replaces the template's own, so the local x is
    // 5 - 10 = -5.
    EXPECT_EQ(placed->GetTransform().LocalPosition(), engine::Vec3(-5, 5, -1));

    engine::GameObject* inactiveParent = engine::GameObject::Create("hidden");
    inactiveParent->SetActive(false);
    journal.clear();
    engine::GameObject* sleeping = engine::Instantiate(*engine::Resources::FindTemplate("Test/Piece"), inactiveParent);
    EXPECT_FALSE(sleeping->ActiveInHierarchy());
    // Under an inactive parent not even Awake runs.
    EXPECT_TRUE(journal.empty());

    engine::log::Capture capture;
    EXPECT_EQ(engine::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("Template 'Test/Missing' not found"));
    engine::Resources::UnregisterTemplate("Test/Piece");
}

} // namespace
