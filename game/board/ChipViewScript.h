#pragma once
// The view of one piece: follows the piece's state and plays its pictures, animations and effects.

class Chip;

// Responsibility: shows a piece; the piece's rules never read it.
class ChipViewScript {
public:
    // The piece is gone; the view no longer follows it.
    void Detach() { chip = nullptr; }

    void StartRainbowEffect() {}
    void StartThiefEffect() {}
    void StopThiefEffect() {}
    void PlaySkeletonAnimationVision(int /*chipId*/) {}
    void PlaySkeletonAnimationBlink() {}
    void PlaySkeletonAnimationJump() {}
    void StopSkeletonAnimationJump() {}

private:
    Chip* chip = nullptr;
};
