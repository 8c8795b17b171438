#pragma once
// The shapes of matched cells that make a bomb.

// Responsibility: the eight corner and crossing shapes, each as the offsets of its four other
// cells from the joint, in the order in which they are tried.
class MatchShapes {
public:
    static constexpr int bombShapes[8][4][2] = {
        {{-1, 0}, {-2, 0}, {0, -1}, {0, -2}},
        {{-1, 0}, {-2, 0}, {0, 1}, {0, 2}},
        {{1, 0}, {2, 0}, {0, -1}, {0, -2}},
        {{1, 0}, {2, 0}, {0, 1}, {0, 2}},
        {{-1, 0}, {1, 0}, {0, 1}, {0, 2}},
        {{-1, 0}, {1, 0}, {0, -1}, {0, -2}},
        {{1, 0}, {2, 0}, {0, -1}, {0, 1}},
        {{-1, 0}, {-2, 0}, {0, -1}, {0, 1}},
    };
};
