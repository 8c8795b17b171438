#pragma once
// TutorialOverlay: darkens the screen except what a tutorial step points at (board cells, or a circle
// around an interface element), with the step's text bubble, its guide and a pointing hand; fades in
// and out as a whole. The in-level tutorial drives it, and the map tutorial may (without a board).
// The geometry comes from OverlayGeometry; this component keeps the state and makes the sprites.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"
#include "game/level/OverlayGeometry.h"
#include "game/level/TutorialTip.h"

// A board cell the darkening leaves open.
struct OverlayElement {
    int r = 0;
    int c = 0;
    OverlayElement() = default;
    OverlayElement(int row, int column) : r(row), c(column) {}
};

// Responsibility: the tutorial's darkening overlay, its fade, hand and bubble.
class TutorialOverlay : public engine::Component {
public:
    using CirclePositionFunc = TutorialTip::CirclePositionFunc;

    static constexpr float FADE_STEP = 0.04f;
    static constexpr float HAND_STEP = 0.025f;
    static constexpr int HAND_PAUSE_MS = 300;

    // The board frame from the level's layout; a shown overlay is rebuilt in place.
    void Prepare(float boardX, float boardY, float boardScale, float left, float right, float top, float bottom,
                 GUI_MODE mode);
    // The screen alone (no board: the map).
    void Prepare(float left, float right, float top, float bottom, GUI_MODE mode);
    // The board's cells per side, for the board frame.
    void SetBoardDim(int dim) { boardDim = dim; }
    // The level whose section picks the AUTO guide.
    void SetLevelNumber(int level) { levelNumber = level; }

    void AddElement(int r, int c) { elements.emplace_back(r, c); }
    void AddHand(int r1, int c1, int r2, int c2, float rotation);
    void AddHand(int r1, int c1, float rotation);
    void AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                   engine::GameObject* positionReferencePortrait);
    void AddCircle(CirclePositionFunc func);
    void ForceCircleScale(float scale) { circleScale = scale; }
    void AddText(const std::string& value, DIRECTION direction);
    void SetAvatar(AVATAR_TYPE value) { avatar = value; }
    void SetAnywhereText(bool flag) { showAnywhere = flag; }

    void Show();
    void Hide();
    float Alpha() const { return alpha; }
    bool Closed() const { return alpha == 0.0f; }

    // One frame of the fade, the clean-up and the hand, `deltaTime` seconds long.
    void Step(float deltaTime);
    // Steps itself each frame (the map); the level's tutorial steps it in its own frame instead.
    bool stepsItself = false;

    // The guide for a level: AUTO becomes the guide of the level's map section (ZOOLOGIST above the last).
    static AVATAR_TYPE ResolveAvatar(AVATAR_TYPE avatar, int level);

    // ---- what the current build shows (read by the views and the tests) ----
    const std::vector<OverlayGeometry::Piece>& Pieces() const { return pieces; }
    bool Showed() const { return showed; }
    bool HandActive() const { return handActive; }
    engine::Vec3 HandPosition() const { return handPosition; }
    const std::array<float, 2>& HandPer() const { return handPer; }
    // "up", "down" or "" for no bubble.
    const std::string& Bubble() const { return bubble; }
    AVATAR_TYPE ShownAvatar() const { return shownAvatar; }
    // The bubble's last clip ("tutorialTipUpBack" or "tutorialTipDownBack"), "" before any.
    const std::string& BubbleClip() const { return bubbleClip; }
    const OverlayGeometry::Frame& Frame() const { return frame; }

    // The names of the art this overlay draws with.
    static std::string PieceSprite(OverlayGeometry::Kind kind);
    static std::string GuideSprite(AVATAR_TYPE avatar);
    static void RegisterArt();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Make();
    void MakeHand();
    void ClearBuild();
    void BuildSprites();
    void BuildBubble();
    void ApplyAlpha();

    OverlayGeometry::Frame frame{};
    int boardDim = 8;
    bool hasBoard = false; // the map's overlay has none
    int levelNumber = 0;
    std::vector<OverlayElement> elements;
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    float alpha = 0.0f;
    float dAlpha = 0.0f;
    bool showHand = false;
    bool handActive = false;
    bool lerpHand = false;
    int handR1 = -1, handC1 = -1, handR2 = -1, handC2 = -1;
    engine::Vec3 handStartPosition{};
    engine::Vec3 handEndPosition{};
    engine::Vec3 handPosition{};
    float handRotation = 0.0f;
    std::array<float, 2> handPer{};
    bool showCircle = false;
    float circleScale = 1.0f;
    std::array<engine::Ref<engine::GameObject>, 2> circlePositionReference{};
    CirclePositionFunc circlePositionFunc;
    AVATAR_TYPE avatar = AVATAR_TYPE::AUTO;
    AVATAR_TYPE shownAvatar = AVATAR_TYPE::AUTO;
    std::string text;
    DIRECTION textDirection = DIRECTION::UP;
    bool showAnywhere = false;
    bool showed = false;
    std::vector<OverlayGeometry::Piece> pieces;
    std::string bubble;
    std::string bubbleClip;

    // The scene objects of the current build, when the overlay sits on an object.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> handObject;
    engine::Ref<engine::GameObject> bubbleObject;
    bool spritesDirty = false;
    std::vector<const void*> darkPieces;
};
