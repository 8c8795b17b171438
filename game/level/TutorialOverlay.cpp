/*
 * Draws a tutorial step: darkness around the highlighted cells or a circled element, a pointing
 * hand, and a guide's speech bubble. Callers describe the step through the Prepare and Add calls,
 * then Show turns that description into geometry and starts the fade. Step moves the opacity and
 * the hand, while LateUpdate creates the scene objects when they are marked dirty and copies
 * opacity and hand position onto them. Hide merely reverses the fade; the objects and most of the
 * description are dropped by Step once the opacity is back at zero.
 */
#include "game/level/TutorialOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"
#include "game/foundation/LocalizationManager.h"
#include "game/windows/WindowArt.h"

namespace {

using engine::art::ArtCatalogue;
using engine::art::LayerKind;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;
using Kind = OverlayGeometry::Kind;

// The pictures use as many pixels per unit as they are wide, so a piece measures one unit before
// its renderer is given a size.
constexpr int PX = 128;
// Width of the fade in picture pixels, roughly a quarter of a 128 pixel piece.
constexpr float SOFT = 34.0f;
constexpr Rgba DARK{14, 10, 30, 255};
// The darkness of the dark pieces when fully shown.
constexpr float DARKNESS = 0.9f;
constexpr float BUBBLE_Z = -97.0f;

// Coordinates are picture pixels and may lie outside the picture, which the hard-edged pieces
// below rely on.
SpriteLayer Rect(float x, float y, float w, float h, Rgba colour, float feather, float radius = 0.0f)
{
    SpriteLayer l;
    l.kind = LayerKind::ROUNDED_RECT;
    l.rect = {x, y, w, h};
    l.fill = engine::art::Fill(colour);
    l.radius = radius;
    l.feather = feather;
    return l;
}

// A dark square whose listed sides fade out toward an open neighbour (y down in the picture).
SpriteRecipe SoftSquare(bool softLeft, bool softTop, bool softRight, bool softBottom)
{
    SpriteRecipe r;
    r.width = PX;
    r.height = PX;
    r.pixelsPerUnit = PX;
    // A hard side is pushed 68 pixels beyond the picture so that its feathering falls outside and
    // the edge stays fully dark. A soft side starts 17 pixels inside. With only the left side
    // soft, the rectangle runs from 17 to 196 and fades on the left alone.
    const float out = SOFT * 2.0f;
    float x1 = softLeft ? SOFT * 0.5f : -out;
    float y1 = softTop ? SOFT * 0.5f : -out;
    float x2 = softRight ? PX - SOFT * 0.5f : PX + out;
    float y2 = softBottom ? PX - SOFT * 0.5f : PX + out;
    r.Add(Rect(x1, y1, x2 - x1, y2 - y1, DARK, SOFT, SOFT));
    return r;
}

SpriteRecipe CornerPiece()
{
    SpriteRecipe r = SoftSquare(false, false, false, false);
    SpriteLayer hole;
    hole.kind = LayerKind::CIRCLE;
    // The circle is centred on the picture's top left corner, with a radius of 40.8 pixels, so
    // only a quarter of it bites into the square. It is added after the dark layer it has to
    // erase.
    hole.rect = {-SOFT * 1.2f, -SOFT * 1.2f, SOFT * 2.4f, SOFT * 2.4f};
    hole.feather = SOFT;
    hole.erase = true;
    r.Add(hole);
    return r;
}

SpriteRecipe CirclePiece()
{
    SpriteRecipe r;
    r.width = PX * 2;
    r.height = PX * 2;
    r.pixelsPerUnit = PX * 2;
    // Reaches 8 pixels past each side, so the feather of 1 leaves no lighter rim where this piece
    // meets its neighbours.
    r.Add(Rect(-8, -8, PX * 2 + 16, PX * 2 + 16, DARK, 1));
    SpriteLayer hole;
    hole.kind = LayerKind::CIRCLE;
    hole.rect = {8, 8, PX * 2 - 16, PX * 2 - 16};
    hole.feather = SOFT;
    hole.erase = true;
    r.Add(hole);
    // A thin bright ring draws the eye to the circled element.
    SpriteLayer ring;
    ring.kind = LayerKind::CIRCLE;
    // Sits 2 pixels inside the hole's rectangle, so the ring follows the hole's edge.
    ring.rect = {10, 10, PX * 2 - 20, PX * 2 - 20};
    ring.fill = engine::art::Fill(Rgba{255, 236, 150, 150});
    ring.stroke = 4;
    ring.feather = 3;
    r.Add(ring);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Art.

std::string TutorialOverlay::PieceSprite(Kind kind)
{
    // The names must match those added in RegisterArt, since BuildSprites uses them to pick each
    // renderer's picture.
    switch (kind) {
    case Kind::FULL: return "tutorial_dark_full";
    case Kind::O: return "tutorial_dark_o";
    case Kind::C: return "tutorial_dark_c";
    case Kind::L: return "tutorial_dark_l";
    case Kind::I: return "tutorial_dark_i";
    case Kind::II: return "tutorial_dark_ii";
    case Kind::CORNER: return "tutorial_dark_corner";
    case Kind::CIRCLE: return "tutorial_dark_circle";
    }
    return "tutorial_dark_full";
}

std::string TutorialOverlay::GuideSprite(AVATAR_TYPE guide) { return WindowArt::GuidePortrait(guide); }

void TutorialOverlay::RegisterArt()
{
    // The first entry stands for the whole set: once it is found, nothing below runs again.
    // BuildSprites can therefore call this on every build.
    if (ArtCatalogue::Find("tutorial_dark_full") != nullptr) {
        return;
    }
    SpriteRecipe full = SoftSquare(false, false, false, false);
    // A plain fill needs no detail, so the 128 pixel recipe is cut to 8 pixels and its layers
    // replaced. The rectangle from -4 to 12 overshoots the picture and keeps all edges solid.
    full.width = full.height = 8;
    full.pixelsPerUnit = 8;
    full.layers = {Rect(-4, -4, 16, 16, DARK, 1)};
    ArtCatalogue::Add("tutorial_dark_full", full);
    // The open cell is on the soft side(s); rotations turn them into place.
    ArtCatalogue::Add("tutorial_dark_o", SoftSquare(true, true, true, true));
    ArtCatalogue::Add("tutorial_dark_c", SoftSquare(true, true, false, true));
    ArtCatalogue::Add("tutorial_dark_l", SoftSquare(true, true, false, false));
    ArtCatalogue::Add("tutorial_dark_i", SoftSquare(false, true, false, false));
    ArtCatalogue::Add("tutorial_dark_ii", SoftSquare(false, true, false, true));
    ArtCatalogue::Add("tutorial_dark_corner", CornerPiece());
    ArtCatalogue::Add("tutorial_dark_circle", CirclePiece());
    ArtCatalogue::Add("tutorial_hand", SpriteRecipe::Emoji("\xF0\x9F\x91\x86", 128));
    ArtCatalogue::Add("tutorial_bubble", SpriteRecipe::Panel(240, 120, engine::art::Fill(Rgba{255, 252, 240, 255}, Rgba{250, 238, 210, 255}),
                                                              Rgba{120, 86, 50, 255}, 3));
    SpriteRecipe tail;
    tail.width = tail.height = 64;
    tail.pixelsPerUnit = 64;
    // The larger square shows as a 4 pixel border around the smaller one added after it.
    // BuildBubble turns the result by 45 degrees to make a point.
    tail.Add(Rect(6, 6, 52, 52, Rgba{120, 86, 50, 255}, 1, 6));
    tail.Add(Rect(10, 10, 44, 44, Rgba{252, 245, 225, 255}, 1, 4));
    ArtCatalogue::Add("tutorial_bubble_tail", tail);
    // The guides are the windows' portraits, the same faces the map shows.
    WindowArt::Register();
}

AVATAR_TYPE TutorialOverlay::ResolveAvatar(AVATAR_TYPE guide, int level)
{
    if (guide != AVATAR_TYPE::AUTO) {
        return guide;
    }
    // Each key is the last level its guide covers. With keys 10 and 20, level 10 takes the first
    // entry and level 11 the second; a level past the highest key gets the zoologist.
    auto it = Constans::tutorialAvatars.lower_bound(level);
    return it != Constans::tutorialAvatars.end() ? it->second : AVATAR_TYPE::ZOOLOGIST;
}

// ---------------------------------------------------------------------------------------------
// Preparation.

void TutorialOverlay::Prepare(float boardX, float boardY, float boardScale, float left, float right, float top,
                              float bottom, GUI_MODE mode)
{
    // The board is given by its centre, while the frame stores its left and top edges, with y
    // pointing up. For 8 cells of 0.5 centred on (0, 0), x0 is -2 and y0 is 2. boardDim has to be
    // right before this call.
    hasBoard = true;
    frame.tileSize = boardScale;
    frame.x0 = boardX - static_cast<float>(boardDim) * boardScale * 0.5f;
    frame.y0 = boardY + static_cast<float>(boardDim) * boardScale * 0.5f;
    Prepare(left, right, top, bottom, mode);
}

// Before Show this only stores the bounds. While a step is showing it also rebuilds, leaving alpha
// and dAlpha untouched so that nothing flashes.
void TutorialOverlay::Prepare(float left, float right, float top, float bottom, GUI_MODE mode)
{
    frame.left = left;
    frame.right = right;
    frame.top = top;
    frame.bottom = bottom;
    guiMode = mode;
    if (showed) {
        // A turn of the screen: the same step, built for the new frame; the fade goes on.
        ClearBuild();
        Make();
        if (handActive) {
            handPosition = handStartPosition;
        }
        spritesDirty = true;
    }
}

// A hand that travels from the first cell to the second. The cells are kept as indices and turned
// into positions in MakeHand, so they survive a change of frame.
void TutorialOverlay::AddHand(int r1, int c1, int r2, int c2, float rotation)
{
    showHand = true;
    lerpHand = true;
    handR1 = r1;
    handC1 = c1;
    handR2 = r2;
    handC2 = c2;
    handRotation = rotation;
}

// A hand resting on one cell. The end cell is set to -1 and is not read while lerpHand is false.
void TutorialOverlay::AddHand(int r1, int c1, float rotation)
{
    showHand = true;
    lerpHand = false;
    handR1 = r1;
    handC1 = c1;
    handR2 = -1;
    handC2 = -1;
    handRotation = rotation;
}

void TutorialOverlay::AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                                engine::GameObject* positionReferencePortrait)
{
    showCircle = true;
    circleScale = scale;
    circlePositionReference = {engine::Ref<engine::GameObject>(positionReferenceLandscape),
                               engine::Ref<engine::GameObject>(positionReferencePortrait)};
    // Make prefers the function whenever one is set, so a leftover one would hide these
    // references.
    circlePositionFunc = nullptr;
}

// The function returns the centre in x and y and the circle's scale in z. It is called again on
// each rebuild, so it should answer for the current layout.
void TutorialOverlay::AddCircle(CirclePositionFunc func)
{
    showCircle = true;
    circlePositionFunc = std::move(func);
}

// Step does not clear the text when the overlay closes; a following step without a bubble needs an
// empty string here.
void TutorialOverlay::AddText(const std::string& value, DIRECTION direction)
{
    text = value;
    textDirection = direction;
}

// ---------------------------------------------------------------------------------------------
// Display.

void TutorialOverlay::Show()
{
    // The description has to be complete by now, because Make reads it at once. Setting dAlpha to
    // 1 also keeps Step from treating the opacity of 0 as a finished fade-out.
    ClearBuild();
    Make();
    alpha = 0.0f;
    dAlpha = 1.0f;
    handPer = {0.0f, 0.0f};
    handActive = false;
    bubble.clear();
    if (!text.empty()) {
        // Resolved once per showing, so a rebuild after a screen turn keeps the same face.
        shownAvatar = ResolveAvatar(avatar, levelNumber);
        bubble = textDirection == DIRECTION::UP ? "up" : "down";
    }
    showed = true;
    spritesDirty = true;
}

// Everything stays in place while the opacity falls; calling this does not free any objects.
void TutorialOverlay::Hide()
{
    dAlpha = 0.0f;
    if (!text.empty()) {
        bubbleClip = textDirection == DIRECTION::UP ? "tutorialTipUpBack" : "tutorialTipDownBack";
    }
}

// Chooses one kind of darkness: a circle wins over highlighted cells, and with neither the whole
// screen goes dark. The hand is independent of that choice. Only geometry is computed here, and
// LateUpdate makes the objects.
void TutorialOverlay::Make()
{
    if (showHand) {
        MakeHand();
    }
    if (showCircle) {
        engine::Vec3 circle{};
        bool found = false;
        if (circlePositionFunc) {
            circle = circlePositionFunc();
            circleScale = circle.z;
            found = true;
        } else {
            // Index 0 holds the landscape reference and index 1 the one used in every other mode.
            // A reference that yields no object falls through to the warning below.
            const engine::Ref<engine::GameObject>& reference =
                circlePositionReference[guiMode == GUI_MODE::LANDSCAPE_NARROW ? 0 : 1];
            if (engine::GameObject* o = reference.Get()) {
                engine::Vec3 p = o->GetTransform().Position();
                // A UI element is circled around the centre of its rectangle, not around its
                // transform's position.
                if (auto* rect = o->GetComponent<engine::RectTransform>()) {
                    p = rect->WorldCenter();
                }
                circle = {p.x, p.y, circleScale};
                found = true;
            }
        }
        if (found) {
            pieces = OverlayGeometry::MakeCircle(circle.x, circle.y, circle.z, frame);
        } else {
            engine::log::Warning("TutorialOverlay: the element to circle is missing; the whole screen is darkened");
            pieces = OverlayGeometry::MakeFull(frame);
        }
    } else if (elements.empty()) {
        pieces = OverlayGeometry::MakeFull(frame);
    } else {
        std::vector<VectorGeneric2<int>> cells;
        for (const OverlayElement& e : elements) {
            cells.emplace_back(e.r, e.c);
        }
        pieces = OverlayGeometry::MakeElements(cells, frame);
    }
}

// Uses the frame's cell layout, so Prepare must have run first. The end position is only refreshed
// for a travelling hand.
void TutorialOverlay::MakeHand()
{
    engine::Vec2 start = OverlayGeometry::CellCentre(frame, handR1, handC1);
    handStartPosition = {start.x, start.y, OverlayGeometry::HAND_Z};
    handPosition = handStartPosition;
    if (lerpHand) {
        engine::Vec2 end = OverlayGeometry::CellCentre(frame, handR2, handC2);
        handEndPosition = {end.x, end.y, OverlayGeometry::HAND_Z};
    }
}

// Drops the geometry and the objects but not the description, which is why Prepare can call Make
// straight after it. darkPieces keeps its old pointers until the next build; ApplyAlpha does not
// look at them while the container is null.
void TutorialOverlay::ClearBuild()
{
    pieces.clear();
    if (engine::GameObject* o = container.Get()) {
        engine::Destroy(o);
    }
    container = nullptr;
    handObject = nullptr;
    bubbleObject = nullptr;
}

void TutorialOverlay::Step(float deltaTime)
{
    if (alpha != dAlpha) {
        alpha = Library::UpdatePer(alpha, dAlpha, FADE_STEP, deltaTime);
    }
    // Both values at zero means closed. Each Step in that state wipes the cells and the circle, so
    // they must be set and followed by Show before the next Step, or they are lost. The exact
    // comparison needs the fade to end precisely on its target.
    if (alpha == 0.0f && dAlpha == 0.0f) {
        if (showed || !pieces.empty()) {
            ClearBuild();
            spritesDirty = true;
        }
        elements.clear();
        showCircle = false;
        circlePositionReference = {};
        circlePositionFunc = nullptr;
        showed = false;
        bubble.clear();
        handActive = false;
    }
    if (alpha != 0.0f && showHand) {
        // The hand appears only when the darkness is complete and goes as soon as hiding starts,
        // so it is never seen half faded.
        if (alpha == 1.0f && !handActive && dAlpha == 1.0f) {
            handActive = true;
        }
        if (dAlpha == 0.0f) {
            handActive = false;
            showHand = false;
        }
        if (lerpHand) {
            // The first counter drives the travel and the second the pause at the far end. When
            // the pause is full both return to 0 and the hand starts over. They already run during
            // the fade-in, before the hand is visible.
            if (handPer[0] < 1.0f) {
                handPer[0] = Library::UpdatePer(handPer[0], 1.0f, HAND_STEP, deltaTime);
            } else {
                handPer[1] = Library::UpdatePer(handPer[1], 1.0f, Library::TimeToPerStep(HAND_PAUSE_MS, 60), deltaTime);
                if (handPer[1] >= 1.0f) {
                    handPer = {0.0f, 0.0f};
                }
            }
            // The sine is taken in radians, so the hand starts quickly and slows down. At a
            // counter of 0.5 it has covered about 0.48 of the way, and at 1 about 0.84, where it
            // rests during the pause.
            float s = std::sin(handPer[0]);
            handPosition = {handStartPosition.x + (handEndPosition.x - handStartPosition.x) * s,
                            handStartPosition.y + (handEndPosition.y - handStartPosition.y) * s, OverlayGeometry::HAND_Z};
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sprites.

void TutorialOverlay::Update()
{
    // With the flag off, whoever owns the overlay has to call Step, otherwise the fade stands
    // still.
    if (stepsItself) {
        Step(engine::Time::DeltaTime());
    }
}

void TutorialOverlay::LateUpdate()
{
    // However many changes a frame brings, the sprites are built once. The opacity is applied
    // afterwards, so new objects get the right one in the same frame.
    if (spritesDirty) {
        spritesDirty = false;
        BuildSprites();
    }
    ApplyAlpha();
}

void TutorialOverlay::OnDestroy() { ClearBuild(); }

void TutorialOverlay::BuildSprites()
{
    // Empty pieces mean the overlay is closed, and ClearBuild has already removed the objects.
    if (GetGameObject() == nullptr || pieces.empty()) {
        return;
    }
    RegisterArt();
    if (engine::GameObject* old = container.Get()) {
        engine::Destroy(old);
    }
    // These are plain pointers into the container just destroyed, so they must go before new ones
    // are collected.
    darkPieces.clear();
    engine::GameObject* root = engine::GameObject::Create("TutorialOverlayPieces", GetGameObject());
    container = root;
    // Edges snapped to whole screen pixels: neighbouring pieces then meet without a seam or an overlap.
    const float ppu = static_cast<float>(std::max(1, engine::Screen::Height())) / (frame.top - frame.bottom);
    // With 100 pixels per unit, 1.234 becomes 1.23. Edges are rounded rather than centres and
    // sizes, so two pieces sharing an edge land on the same pixel.
    auto snap = [ppu](float v) { return std::round(v * ppu) / ppu; };
    for (const OverlayGeometry::Piece& p : pieces) {
        float hw = std::fabs(p.scale.x) * 0.5f;
        float hh = std::fabs(p.scale.y) * 0.5f;
        float x1 = snap(p.centre.x - hw), x2 = snap(p.centre.x + hw);
        float y1 = snap(p.centre.y - hh), y2 = snap(p.centre.y + hh);
        engine::GameObject* o = engine::GameObject::Create("Piece", root);
        o->GetTransform().SetPosition({(x1 + x2) * 0.5f, (y1 + y2) * 0.5f, OverlayGeometry::PIECES_Z});
        // Rotations in the geometry run the opposite way to the transform's, hence the minus; the
        // hand below is treated alike.
        o->GetTransform().SetLocalRotation(-p.rotation);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>(PieceSprite(p.kind));
        sprite->size = {x2 - x1, y2 - y1};
        if (p.kind != OverlayGeometry::Kind::FULL) {
            // A turned piece keeps its square, else a pixel goes missing on one side.
            float side = std::max(x2 - x1, y2 - y1);
            sprite->size = {side, side};
        }
        // Starts invisible; ApplyAlpha sets the real opacity.
        sprite->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        darkPieces.push_back(sprite);
    }
    if (showHand) {
        engine::GameObject* hand = engine::GameObject::Create("Hand", root);
        hand->GetTransform().SetPosition(handPosition);
        hand->GetTransform().SetLocalRotation(-handRotation);
        // The fingertip sits on the cell's centre; the hand turns about it.
        engine::GameObject* picture = engine::GameObject::Create("Picture", hand);
        picture->GetTransform().SetLocalPosition({0.0f, -frame.tileSize * 0.42f, 0.0f});
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>("tutorial_hand");
        sprite->size = {frame.tileSize, frame.tileSize};
        handObject = hand;
    }
    BuildBubble();
}

void TutorialOverlay::BuildBubble()
{
    if (bubble.empty()) {
        return;
    }
    // The bounds handed in may reach past the screen; the bubble keeps to what is visible.
    float screenH = frame.top - frame.bottom;
    // The visible width follows from the height and the screen's proportions: a height of 10 on a
    // 1920 by 1080 screen gives about 17.8.
    float visibleW = screenH * static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
    float screenW = std::min(frame.right - frame.left, visibleW);
    float visibleLeft = std::max(frame.left, (frame.left + frame.right) * 0.5f - visibleW * 0.5f);
    float visibleRight = visibleLeft + screenW;
    float w = std::min(screenW * 0.94f, 6.4f);
    const float boardWidth = hasBoard ? frame.tileSize * static_cast<float>(boardDim) : 0.0f;
    if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        // Over the board, never over the side panels (moves and goals, power-ups); without a board
        // (the map) across the middle of the screen.
        w = std::min(boardWidth > 0.0f ? boardWidth * 0.96f : screenW * 0.6f, 7.0f);
    }
    // The cap takes effect once the screen is at least 8.75 units high; below that the bubble
    // shrinks with it.
    float h = std::min(2.1f, screenH * 0.24f);
    float cx = (visibleLeft + visibleRight) * 0.5f;
    float boardTop = frame.y0;
    float boardBottom = frame.y0 - frame.tileSize * static_cast<float>(boardDim);
    float cy = 0.0f;
    bool up = bubble == "up";
    if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        // At the top or bottom edge the side names, centred on the board.
        if (boardWidth > 0.0f) {
            // Follows the board but stays on the screen. std::clamp needs its lower bound not to
            // exceed the upper one, which holds as long as w fits the visible width.
            cx = std::clamp(frame.x0 + boardWidth * 0.5f, visibleLeft + w * 0.5f, visibleRight - w * 0.5f);
        }
        // Without a board (the map) the counters run along the top edge: below them.
        const float margin = hasBoard ? 0.15f : 2.0f;
        cy = up ? frame.top - h * 0.5f - margin : frame.bottom + h * 0.5f + margin;
    } else if (!hasBoard) {
        // Clear of the counters along the top and the buttons along the bottom.
        cy = up ? frame.top - h * 0.5f - 1.3f : frame.bottom + h * 0.5f + 1.3f;
    } else {
        cy = up ? boardTop + h * 0.5f + 0.35f : boardBottom - h * 0.5f - 0.35f;
        // The preferred place is 0.35 clear of the board. If there is too little room, staying on
        // the screen wins and the bubble may cover part of the board.
        cy = std::clamp(cy, frame.bottom + h * 0.5f + 0.1f, frame.top - h * 0.5f - 0.1f);
    }
    engine::GameObject* root = engine::GameObject::Create("Bubble", container.Get());
    root->GetTransform().SetPosition({cx, cy, BUBBLE_Z});
    bubbleObject = root;

    engine::GameObject* tail = engine::GameObject::Create("Tail", root);
    // Centred on the edge that faces the board, and 0.01 behind the panel, which hides half of the
    // turned square and leaves a triangle showing. Portrait and text are shifted 0.01 the other
    // way to lie in front.
    tail->GetTransform().SetLocalPosition({0.0f, up ? -h * 0.5f : h * 0.5f, 0.01f});
    tail->GetTransform().SetLocalRotation(45.0f);
    tail->AddComponent<engine::SpriteRenderer>("tutorial_bubble_tail")->size = {0.42f, 0.42f};

    engine::GameObject* panel = engine::GameObject::Create("Panel", root);
    panel->AddComponent<engine::SpriteRenderer>("tutorial_bubble")->size = {w, h};

    float guideSize = h * 0.78f;
    engine::GameObject* guide = engine::GameObject::Create("Guide", root);
    guide->GetTransform().SetLocalPosition({-w * 0.5f + guideSize * 0.5f + 0.12f, 0.0f, -0.01f});
    guide->AddComponent<engine::SpriteRenderer>(GuideSprite(shownAvatar))->size = {guideSize, guideSize};

    // The text takes what the portrait leaves. For a bubble of 6.4 by 2.1 the portrait measures
    // 1.638, the text starts at -1.322 and is 4.362 wide.
    float textLeft = -w * 0.5f + guideSize + 0.24f;
    float textW = w * 0.5f - 0.16f - textLeft;
    engine::GameObject* label = engine::GameObject::Create("Text", root);
    // Moves up slightly when the hint needs room beneath it.
    label->GetTransform().SetLocalPosition({textLeft + textW * 0.5f, showAnywhere ? h * 0.1f : 0.0f, -0.01f});
    auto* t = label->AddComponent<engine::TextLabel>(text);
    t->fontSize = std::min(0.3f, h * 0.15f);
    t->boxSize = {textW, h * 0.7f};
    t->shrinkToFit = true;
    t->richText = true;
    t->color = engine::Color::FromBytes(70, 48, 30);
    if (showAnywhere) {
        std::string tap = "Tap anywhere to continue";
        // The English wording is both the text used without a localization manager and the default
        // handed to it.
        if (LocalizationManager* localization = LocalizationManager::instance) {
            tap = localization->LocalizeString("TUTORIAL_TAP_ANYWHERE", tap);
        }
        engine::GameObject* hint = engine::GameObject::Create("TapAnywhere", root);
        hint->GetTransform().SetLocalPosition({textLeft + textW * 0.5f, -h * 0.34f, -0.01f});
        auto* ht = hint->AddComponent<engine::TextLabel>(tap);
        ht->fontSize = std::min(0.2f, h * 0.1f);
        ht->color = engine::Color::FromBytes(150, 110, 70);
        ht->bold = true;
    }
}

void TutorialOverlay::ApplyAlpha()
{
    engine::GameObject* root = container.Get();
    if (root == nullptr) {
        return;
    }
    // Walks the whole tree under the container, so anything added to the bubble fades along
    // without being registered. It overwrites the alpha each renderer or label was given at
    // creation.
    std::vector<engine::GameObject*> stack{root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (auto* s = o->GetComponent<engine::SpriteRenderer>()) {
            // Only the dark pieces stop at 0.9, letting the scene show through faintly; hand,
            // bubble and text reach full opacity.
            bool dark = std::find(darkPieces.begin(), darkPieces.end(), s) != darkPieces.end();
            s->color.a = dark ? alpha * DARKNESS : alpha;
        }
        if (auto* t = o->GetComponent<engine::TextLabel>()) {
            t->color.a = alpha;
        }
        for (engine::GameObject* child : o->Children()) {
            stack.push_back(child);
        }
    }
    if (engine::GameObject* hand = handObject.Get()) {
        hand->SetActive(handActive);
        hand->GetTransform().SetPosition(handPosition);
    }
}
