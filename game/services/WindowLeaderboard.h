#pragma once
// WindowLeaderboard: the player and the map's friends ranked by the highest level passed, one row
// each, rebuilt at every opening.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/windows/WindowBase.h"

// Responsibility: the friends' leaderboard window.
class WindowLeaderboard : public WindowBase {
public:
    // One row is 1/3.0375 of the content's width high.
    static constexpr float ROW_RATIO = 3.0375f;

    static WindowLeaderboard* Make(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> content;

    void CloseClicked();
    void LoadLeaderboard();
    // The rows' "name level" texts in order (what the player reads).
    std::vector<std::string> RowTexts() const;
    float ContentRatio() const;

    std::string TypeName() const override { return "WindowLeaderboard"; }

protected:
    void OnOpening() override { LoadLeaderboard(); }
};
