#pragma once
// A test host that also records the points captions, hint-time changes and fired specials.

#include <vector>

#include "game/support/BoardFixture.h"

class PowerupsHost : public TestHost {
public:
    struct Caption {
        int points;
        BoardVector position;
        int chipId;
    };

    void GeneratePointsCaption(int points, const BoardVector& position, int chipId) override
    {
        TestHost::GeneratePointsCaption(points, position, chipId);
        captionsShown.push_back({points, position, chipId});
    }
    void ShortMoveTipTime() override { ++shortTips; }
    void LongMoveTipTime() override { ++longTips; }
    void IncreaseFiredSuperAnimals() override { ++firedSuperAnimals; }
    void IncreaseFiredRainbows() override { ++firedRainbows; }

    // The captions shown at the centre of cell (r, c).
    int CaptionsAt(const BoardController& board, int r, int c) const
    {
        BoardVector p = BoardSpace::CellCenter(r, c, board.Dim());
        int n = 0;
        for (const Caption& k : captionsShown) {
            n += (k.position.x == p.x && k.position.y == p.y) ? 1 : 0;
        }
        return n;
    }

    std::vector<Caption> captionsShown;
    int shortTips = 0;
    int longTips = 0;
    int firedSuperAnimals = 0;
    int firedRainbows = 0;
};
