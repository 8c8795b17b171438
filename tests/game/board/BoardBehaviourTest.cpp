#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/board/BoardBehaviour.h"
#include "game/foundation/SoundManager.h"
#include "game/support/BoardFixture.h"

namespace {

// Reads Busy in its own update, as the HUD and the level controller do.
class BusyReader : public engine::Component {
public:
    BoardBehaviour* board = nullptr;
    std::vector<bool> seen;

protected:
    void Update() override { seen.push_back(board->Board().Busy()); }
};

TEST(BoardBehaviourTest, BoardRunsInTheEngineFrameBeforeTheComponentsThatReadBusy)
{
    engine::Engine engine;
    engine::Random::Seed(8);
    // The reader is made first, so only the execution order can put the board before it.
    BusyReader* reader = engine::GameObject::Create("Reader")->AddComponent<BusyReader>();
    TestHost host;
    engine::GameObject* boardObject = engine::GameObject::Create("Board");
    boardObject->GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    auto* board = boardObject->AddComponent<BoardBehaviour>(&host);
    reader->board = board;
    LoadBoard(board->Board(), {"_:c _:c _:c", "? ? ?", "? _ ?"});

    std::vector<bool> boardStates;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        boardStates.push_back(board->Board().Busy());
    }
    EXPECT_EQ(reader->seen, boardStates) << "the reader saw the board's state of the same frame";
    EXPECT_TRUE(boardStates.front());
    EXPECT_FALSE(boardStates.back());
    EXPECT_EQ(board->Board().GetTile(0, 0)->GetWorldPosition().x, 2.0f - 1.0f);
    EXPECT_EQ(BoardController::instance, &board->Board());

    // Effects pinned to the board keep their place on screen and follow the board from then on.
    engine::GameObject* caption = engine::GameObject::Create("Caption");
    caption->GetTransform().SetPosition({3.0f, 3.0f, -10.0f});
    board->Board().PinToBoard(caption);
    EXPECT_EQ(caption->Parent(), boardObject);
    EXPECT_FLOAT_EQ(caption->GetTransform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(caption->GetTransform().LocalPosition().x, 1.0f);
}

TEST(BoardBehaviourTest, SoundManagerUpdatesFirstAndASecondOneDestroysItself)
{
    engine::Engine engine;
    auto* first = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    auto* duplicate = engine::GameObject::Create("Sound2")->AddComponent<SoundManager>();
    EXPECT_LT(first->ExecutionOrder(), BoardBehaviour::EXECUTION_ORDER);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_TRUE(duplicate->GetGameObject()->IsDestroyRequested());
    engine.Step();
    EXPECT_EQ(SoundManager::instance, first);
}

} // namespace
