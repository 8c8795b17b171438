/*
 * Pages through a row of boards by sliding their common container, so that the chosen board comes
 * to the set's origin. A page request sets the start and end points and puts per to 0; Update then
 * carries per to 1, and further requests are refused until it gets there. Enabling the set matches
 * its pictures to the animals in the profile, ends any slide and fits the scale to the screen.
 * Zoom requests are passed to the pictures by animal id.
 */
#include "game/map/PinBoardController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapLevelNumber.h"
#include "game/map/Picture.h"

float PinBoardController::MarginFactor(GUI_MODE mode, int width, int height)
{
    // The division is between integers, so the larger factor starts only at a ratio of 2: 1920 by
    // 1080 gives 1 and the smaller factor, 2400 by 1080 gives 2 and the larger. A zero divisor
    // counts as quotient 0.
    if (mode == GUI_MODE::LANDSCAPE_NARROW) {
        int quotient = height != 0 ? width / height : 0;
        return quotient > 1 ? 0.17770833f : 0.11770833f;
    }
    int quotient = width != 0 ? height / width : 0;
    return quotient > 1 ? 0.17142858f : 0.13142857f;
}

void PinBoardController::OnEnable()
{
    RefreshPictures();
    // Drops a slide that was cut short when the set was disabled, so paging is not left waiting
    // for it.
    per = 1;
    Resize();
}

void PinBoardController::RefreshPictures()
{
    const auto& animals = ProfileManager::instance().profile.animals;
    for (Picture* picture : pictures) {
        bool shown = std::find(animals.begin(), animals.end(), picture->animalId) != animals.end();
        if (picture->GetGameObject()->ActiveSelf() != shown) {
            picture->GetGameObject()->SetActive(shown);
        }
    }
}

void PinBoardController::Update()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        Resize();
    }
    if (per < 1 && container != nullptr) {
        per = Library::UpdatePer(per, 1.0f, Library::TimeToPerStep(500, Constans::frameRate));
        container->GetTransform().SetLocalPosition({startPosition.x + (endPosition.x - startPosition.x) * per,
                                                    startPosition.y + (endPosition.y - startPosition.y) * per, 0});
    }
}

void PinBoardController::MoveToNext()
{
    if (!AtRest() || actBoard >= static_cast<int>(boards.size()) - 1) {
        return;
    }
    ++actBoard;
    Move();
}

void PinBoardController::MoveToPrev()
{
    if (!AtRest() || actBoard <= 0) {
        return;
    }
    --actBoard;
    Move();
}

void PinBoardController::Move()
{
    if (container == nullptr || actBoard < 0 || actBoard >= static_cast<int>(boards.size())) {
        return;
    }
    engine::Vec3 from = container->GetTransform().LocalPosition();
    engine::Vec3 board = boards[static_cast<size_t>(actBoard)]->GetTransform().LocalPosition();
    startPosition = {from.x, from.y};
    // The container moves opposite to the board: a board at x 2.6 needs the container at -2.6 to
    // be centred.
    endPosition = {-board.x, board.y};
    per = 0;
}

void PinBoardController::MoveInstant(int board)
{
    if (container == nullptr || board < 0 || board >= static_cast<int>(boards.size())) {
        return;
    }
    // The index is zero-based, and one out of range changes nothing. per is not touched here, so a
    // running slide would move the container again; OnEnable has already ended it when the set is
    // switched on.
    actBoard = board;
    engine::Vec3 p = boards[static_cast<size_t>(board)]->GetTransform().LocalPosition();
    container->GetTransform().SetLocalPosition({-p.x, p.y, 1});
}

void PinBoardController::MoveInstantToAnimal(int animalId)
{
    for (Picture* picture : pictures) {
        if (picture->animalId != animalId) {
            continue;
        }
        engine::GameObject* board = picture->GetGameObject()->Parent();
        std::string name = board != nullptr ? board->Name() : std::string();
        int n = 0;
        if (name.rfind("Board", 0) == 0 && name.size() > 5) {
            // The board index comes from the parent's name: "Board2" is passed on as "Level (2)",
            // and a parsed 2 becomes index 1.
            n = MapLevelNumber::ParseName("Level (" + name.substr(5) + ")");
        }
        if (n > 0) {
            MoveInstant(n - 1);
        } else {
            engine::log::Warning("Gallery: the board '{}' is not named 'Board' and a number", name);
        }
        return;
    }
}

int PinBoardController::GetActPictureAnimalId() const
{
    for (const Picture* picture : pictures) {
        // Also true part of the way through a zoom. The result 0 stands for no picture, as ids
        // start at 1.
        if (picture->per > 0) {
            return picture->animalId;
        }
    }
    return 0;
}

void PinBoardController::ShowPicture(int animalId)
{
    for (Picture* picture : pictures) {
        if (picture->animalId == animalId) {
            picture->Show();
        }
    }
}

void PinBoardController::HidePicture()
{
    for (Picture* picture : pictures) {
        // Hide starts at per 1, so calling it on a pinned picture would make that picture jump to
        // full size first.
        if (picture->per > 0) {
            picture->Hide();
        }
    }
}

void PinBoardController::ShowPictureInstant(int animalId)
{
    for (Picture* picture : pictures) {
        if (picture->animalId == animalId) {
            picture->ShowInstant();
        }
    }
}

void PinBoardController::HidePictureInstant()
{
    for (Picture* picture : pictures) {
        picture->HideInstant();
    }
}

void PinBoardController::Resize()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    // Stored before the early return, so a size that cannot be used is not tried again on each
    // Update.
    lastScreenSize = size;
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    int w = static_cast<int>(size.x);
    int h = static_cast<int>(size.y);
    float e = guiMode == GUI_MODE::LANDSCAPE_NARROW ? size.x : size.y;
    // For a portrait screen of 1080 by 1920, e is 1920 and a is about 252, so the scale is the
    // world distance between x 252 and x 1668. Only the difference counts, which is why the height
    // can serve as an x coordinate.
    float a = e * MarginFactor(guiMode, w, h);
    float left = camera->ScreenToWorldPoint({a, 0, 0}).x;
    float right = camera->ScreenToWorldPoint({e - a, 0, 0}).x;
    float s = right - left;
    GetTransform().SetLocalScale({s, s, 1});
}
