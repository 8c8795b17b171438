// The level editor: opening a full 16 x 16 level with every layer (scene build, cells, views and
// controls, headless) and one frame with the pointer over the board.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "game/devtools/LevelEditor.h"
#include "game/foundation/PersistenceObject.h"

namespace {

// The cross-scene object holding the level, without the start-up's work.
class BenchPersistence : public PersistenceObject {
protected:
    void Awake() override { ClaimInstance(); }
    void Update() override {}
    void LateUpdate() override {}
};

// Builds a level in which each of the 256 cells carries every layer set in the loop except the
// monster tile, which covers only a 2 x 2 corner. The values depend on r and c alone, so each
// opening measures the same board.
LevelDefinition FullLevel()
{
    constexpr int N = 16;
    LevelDefinition level(N);
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            int i = r * N + c;
            level.isTile(r, c) = true;
            level.chipCreator(r, c) = true;
            level.fruitsCatcher(r, c) = true;
            level.grass(r, c) = true;
            level.greenTile(r, c) = true;
            level.monsterTile(r, c) = r < 2 && c < 2;
            const int pieces[] = {1, 102, 203, 304, 401, 452, 501, 502, 805, 813};
            level.chipId(r, c) = pieces[i % 10];
            // The three cycles are offset by one, so a cell gets three different values from 1 to
            // 3: i = 0 gives goo 1, box 2, stone 3, and i = 2 gives 3, 1, 2.
            level.gooLevel(r, c) = 1 + i % 3;
            level.boxLevel(r, c) = 1 + (i + 1) % 3;
            level.stoneLevel(r, c) = 1 + (i + 2) % 3;
            level.chainLevel(r, c) = 1 + i % 3;
            // Hundreds run from 1 to 6 and units from 1 to 3. As 6 is a multiple of 3 the two move
            // together, and only six values occur: 101, 202, 303, 401, 502 and 603.
            level.jellyBlobLevel(r, c) = (1 + i % 6) * 100 + 1 + i % 3;
            level.creatorQueue(r, c) = std::vector<int>{1, 2, 801};
        }
    }
    level.availableChips = {1, 2, 3, 4, 5, 6};
    level.objective1 = {1002, 0};
    level.moves = 30;
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    level.haveMonster = true;
    level.monsterParams = {3, 0, 0, 15, 5, 0};
    return level;
}

struct Editor {
    std::unique_ptr<engine::Engine> engine;

    Editor()
    {
        engine::log::SetQuiet(true);
        engine::EngineOptions options;
        options.headless = true;
        options.width = 1600;
        options.height = 900;
        engine = std::make_unique<engine::Engine>(options);
        engine::Presentation::Install(*engine, engine::ApplicationSettings{});
        LevelEditor::Register();
        engine::GameObject* o = engine::GameObject::Create("PersistenceObject");
        // Open loads the scene again and again; this keeps the object, and the level it holds,
        // alive through each load.
        engine::SceneManager::DontDestroyOnLoad(o);
        auto* persistence = o->AddComponent<BenchPersistence>();
        persistence->level = FullLevel();
        persistence->levelNumber = 1;
        persistence->levelName = "level1";
    }
    ~Editor() { engine::log::SetQuiet(false); }

    // Loads the scene and runs frames until the board is built.
    void Open()
    {
        engine::SceneManager::LoadScene(LevelEditor::SCENE_NAME);
        engine->Step(); // the old scene goes at the end of this frame
        // The instance is tested for null before it is asked for a tile. Tile (15, 15) is the last
        // cell of the 16 x 16 level, so a change of N in FullLevel needs a new corner here, as the
        // loop has no frame limit.
        while (LevelEditor::instance == nullptr || LevelEditor::instance->Tile(15, 15) == nullptr) {
            engine->Step();
        }
    }
};

void BM_EditorOpensAFull16x16Level(benchmark::State& state)
{
    Editor editor;
    editor.Open(); // the art is made once, as in a run that opens the editor again
    for (auto _ : state) {
        // The clock covers the whole of Open: the frame that drops the old editor as well as those
        // that build the new one.
        auto start = std::chrono::steady_clock::now();
        editor.Open();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_EditorFrameWithThePointerOverTheBoard(benchmark::State& state)
{
    Editor editor;
    editor.Open();
    LevelEditor* e = LevelEditor::instance;
    engine::Vec2 cells[2] = {e->Board().CellCentre(7, 7), e->Board().CellCentre(7, 8)};
    int i = 0;
    for (auto _ : state) {
        // The index runs 0, 1, 0 and so on, so the pointer lies on a different one of two
        // neighbouring cells in each measured frame.
        engine::Input::InjectMoveWorld(cells[i++ % 2]);
        editor.engine->Step();
    }
}

BENCHMARK(BM_EditorOpensAFull16x16Level)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFrameWithThePointerOverTheBoard)->Unit(benchmark::kMicrosecond);

} // namespace
