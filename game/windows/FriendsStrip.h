#pragma once
// FriendsStrip: the friends' level-ranking strip a window carries: its slide state and the operations
// its host window calls. Until the strip is built from the friends' list it stays empty and unloaded,
// so it never slides in.

#include "game/foundation/Enumerations.h"

// Responsibility: the strip's state and host operations, one per window.
class FriendsStrip {
public:
    // How far out the hidden strip lies (the older pre-level window uses 0.15).
    explicit FriendsStrip(float hiddenOffset = 0.2f) : hiddenOffset(hiddenOffset) {}

    // Clears the strip (and, in the windows that ask, would ask for the friends' scores).
    void LoadLeaderboard();
    // Resets progress and target and puts the strip at its hidden position.
    void Reset();
    // Slides the strip out with its closing window.
    void SlideOut() { dPer = 0.0f; }
    // The slide step: in once the host's open clip passed its half, while loaded and not closing.
    void Update(bool hostClosing, float openClipNormalizedTime);
    // Places both strips from the progress.
    void UpdateLeaderboardsPanelsPositions();
    // Centres the player's card; nothing to centre while unloaded.
    void SetLeaderboardPosition();
    // The strip's part of the host's layout.
    void SetGuiMode(GUI_MODE mode);

    // The offset of the strips from the panel's edge for the current progress.
    float Offset() const { return offset; }

    float per = 0.0f, dPer = 0.0f;
    bool leaderboardLoaded = false;
    int myRank = 0;
    int count = 0;
    GUI_MODE mode = GUI_MODE::PORTRAIT;

private:
    float hiddenOffset;
    float offset = 0.2f;
};
