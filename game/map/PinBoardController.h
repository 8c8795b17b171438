#pragma once
// PinBoardController: one orientation's set of cork boards in the gallery: which board is in view,
// the slide to the next or previous one, the set's scale for the screen, and its pictures.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class GameObject;
}

class Picture;

// Responsibility: paging and zooming one board set.
class PinBoardController : public engine::Component {
public:
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    engine::GameObject* container = nullptr;
    std::vector<engine::GameObject*> boards;

    engine::Vec2 lastScreenSize;
    float per = 1;
    engine::Vec2 startPosition, endPosition;
    int actBoard = 0;
    std::vector<Picture*> pictures;

    // The margin factor of the set's scale for a screen (the wide or tall screens keep more).
    static float MarginFactor(GUI_MODE mode, int width, int height);

    void RefreshPictures();
    void MoveToNext();
    void MoveToPrev();
    void Move();
    void MoveInstant(int board);
    void MoveInstantToAnimal(int animalId);
    int GetActBoard() const { return actBoard; }
    int GetActPictureAnimalId() const;
    void ShowPicture(int animalId);
    void HidePicture();
    void ShowPictureInstant(int animalId);
    void HidePictureInstant();
    void Resize();
    bool AtRest() const { return per >= 1; }

    std::string TypeName() const override { return "PinBoardController"; }

protected:
    void OnEnable() override;
    void Update() override;
};
