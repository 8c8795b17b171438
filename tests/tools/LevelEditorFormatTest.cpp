// One level format with two entry points: what the level editor saves is what levelc compiles, and
// every level source compiles to the resource committed beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/devtools/EditorBoardModel.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "tools/levelc/Levelc.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each case takes one edited board down two paths: the saved record written straight to bytes, and
// the same record written as source text and compiled. Equal bytes show that the text form loses
// nothing the resource holds.
TEST(LevelEditorFormatTest, EditedBoardsSaveTheBytesLevelcCompiles)
{
    struct Case {
        const char* what;
        int size;
        std::function<void(EditorBoardModel&, EditorControls&)> edit;
    };
    const std::vector<Case> cases{
        {"random pieces and gold", 8,
         [](EditorBoardModel& m, EditorControls& c) {
             m.Paint(2, 2, EditorBoardModel::GOLD, false);
             m.Paint(2, 2, EditorBoardModel::GOLD, false);
             c.objectiveId[1] = 1002;
         }},
        {"spawners with queues, jelly, grass and a monster", 10,
         [](EditorBoardModel& m, EditorControls& c) {
             for (int col = 0; col < 10; ++col) {
                 m.Paint(0, col, EditorBoardModel::CREATOR, false);
             }
             // Four brushes painted on one cell of the CREATOR row with the last argument true,
             // the 3 twice, so that both repeats and order have to survive the text form.
             for (int brush : {3, 3, 805, 1}) {
                 m.Paint(0, 4, brush, true);
             }
             m.Paint(5, 5, 1013, false);
             m.Paint(6, 6, EditorBoardModel::GRASS, false);
             m.Paint(3, 3, 2008, false);
             c.objectiveId = {1005, 1009, 1004};
             // A fraction that has to come back from the source text as the same float, or the
             // compiled bytes differ.
             c.bushPropability = 0.257f;
             c.generateBush = true;
             c.thiefsMaxCount = 3;
             c.thiefsIntervalCount = 4;
         }},
        {"a wide board with cells off", 12,
         [](EditorBoardModel& m, EditorControls&) {
             std::string error;
             // The board starts at 12 by 12 and one side is cut to 10, so the saved level is not
             // square.
             m.Resize(10, 12, error);
             m.Paint(5, 0, EditorBoardModel::CELL, false);
         }},
    };
    for (const Case& c : cases) {
        EditorBoardModel model(c.size);
        // Every cell is painted before the case's edit runs, so the edit works on a filled board
        // and can override the controls set below as well.
        for (int r = 0; r < c.size; ++r) {
            for (int col = 0; col < c.size; ++col) {
                model.Paint(r, col, -1, false);
            }
        }
        EditorControls controls;
        controls.availableColours = {true, true, true, true, true, false};
        controls.objectiveId = {3, 1, 1};
        controls.objectiveCount = {20, 0, 0};
        controls.objective2On = true;
        controls.objective3On = false;
        controls.moves = 25;
        controls.star1 = 1000;
        controls.star2 = 2000;
        controls.star3 = 3000;
        c.edit(model, controls);
        LevelDefinition record = model.Save(controls);
        std::string error;
        // A failed ASSERT ends the whole test and the later cases don't run, while a byte mismatch
        // below is reported and the loop goes on.
        ASSERT_TRUE(LevelManager::Validate(record, error)) << c.what << ": " << error;
        std::vector<uint8_t> compiled;
        ASSERT_TRUE(Levelc::Compile(LevelSource::Write(record), compiled, error)) << c.what << ": " << error;
        EXPECT_EQ(LevelDefinitionStream::Write(record), compiled) << c.what;
    }
}

// After a level is saved in the editor, `levelc decompile` brings its source in step; a source and a
// resource that disagree are named here.
TEST(LevelEditorFormatTest, EverySourceCompilesToItsResource)
{
    const fs::path sources = fs::path(GAME_SOURCE_DIR) / "tools" / "levels";
    const fs::path resources = fs::path(GAME_SOURCE_DIR) / "resources" / "Levels";
    std::vector<std::string> differing;
    std::vector<std::string> refused;
    for (const auto& entry : fs::directory_iterator(sources)) {
        std::string name = entry.path().stem().string();
        // rfind with position 0 matches only at the start of the name, so this keeps files such as
        // level12.txt, whose resource is then level12.bytes.
        if (entry.path().extension() != ".txt" || name.rfind("level", 0) != 0) {
            continue;
        }
        std::vector<uint8_t> compiled;
        std::string error;
        // Failures are collected, not asserted, so one run names every source that is refused or
        // differs.
        if (!Levelc::Compile(Read(entry.path()), compiled, error)) {
            refused.push_back(name + ": " + error);
            continue;
        }
        std::string resource = Read(resources / (name + ".bytes"));
        // Comparing as strings includes length and zero bytes. A missing resource reads as empty,
        // so it is listed as differing from any source that compiles to some bytes.
        if (std::string(compiled.begin(), compiled.end()) != resource) {
            differing.push_back(name);
        }
    }
    EXPECT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
    EXPECT_TRUE(differing.empty()) << "sources whose resource differs (compile or decompile them): "
                                   << ::testing::PrintToString(differing);
}

} // namespace
