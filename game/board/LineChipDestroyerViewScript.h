#pragma once
// The view of a line sweep: particles and a trail in the colour of the fired piece.

#include "game/board/ChipDestroyerViewScript.h"

// Responsibility: colours a sweep's particles and trail by the piece's colour.
class LineChipDestroyerViewScript : public ChipDestroyerViewScript {
public:
    std::string TypeName() const override { return "LineChipDestroyerViewScript"; }

    // Colours 1 to 7; other ids leave the template's colours.
    void SetParticlesColor(int id) override;

protected:
    void Awake() override;
};
