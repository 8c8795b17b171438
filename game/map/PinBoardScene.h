#pragma once
// PinBoardScene: builds the "PinBoard" gallery scene in code: ten cork boards of twelve tilted
// polaroids (the animals in id order, each with its caption and a pin), one board set per
// orientation, the paging and back buttons of each, the claim and close panels, the coin burst,
// the input blocker behind a zoomed picture and the curtain.

namespace engine {
class Scene;
}

// Responsibility: registers and builds the gallery.
class PinBoardScene {
public:
    static constexpr const char* NAME = "PinBoard";
    static constexpr int BOARDS = 10;
    static constexpr int PICTURES_PER_BOARD = 12;

    static void Register();
    static void Build(engine::Scene& scene);
};
