/*
 * Shows level cards in a scrolling row and lets them move through a small clipboard back to
 * another place in the row. A card belongs either to the row's list or to the clipboard's; the
 * card in hand is only a pointer to one that still sits in the clipboard. The pin methods keep
 * list, parent object and buttons in step, then lay everything out again. Positions are worked out
 * in list units and multiplied by U when written to a rect. Each frame runs resize, drag, row
 * position and card visibility in that order, because each uses what the one before it set.
 */
#include "game/devtools/LevelsList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/devtools/DeveloperScenes.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/devtools/LevelCard.h"
#include "game/devtools/LevelsStats.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LevelManager.h"

LevelsList* LevelsList::instance = nullptr;

namespace {

using engine::Color;
using engine::GameObject;

constexpr float U = LevelCard::UNIT;
// Row and clipboard centre lines, in list units from the screen's middle.
constexpr float ROW_Y = 2.2f;
constexpr float CLIPBOARD_Y = -2.5f;
// A press that moves further than this (canvas units) drags the row instead of clicking.
constexpr float DRAG_THRESHOLD = 10.0f;

// Makes a zero-size rect on the parent's vertical centre line, y list units from its middle. Cards
// are placed relative to that point, so the row scrolls by moving this one rect.
engine::RectTransform* Container(GameObject* parent, const std::string& name, float y)
{
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->Place({0.5f, 0.5f}, {0, y * U}, {0, 0});
    return r;
}

// Falls back to 540, the reference width Register gives the canvas, when there is no viewport or
// no canvas above it.
float CanvasWidth(const engine::RectTransform* viewport)
{
    if (viewport == nullptr) {
        return 540.0f;
    }
    if (engine::Canvas* canvas = engine::Canvas::RootOf(*viewport->GetGameObject())) {
        return canvas->RootRect().Size().x;
    }
    return 540.0f;
}

} // namespace

void LevelsList::Register()
{
    DeveloperScenes::Register(SCENE, [](engine::Scene&) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->background = Color::FromBytes(58, 92, 140);

        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {540, 960};
        GameObject* view = GameObject::Create("View", canvasObject);
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->Stretch();
        GameObject* controller = GameObject::Create("LevelsList", view);
        // The controller stays inactive until its viewport, containers and notice are set, because
        // Start uses them to build and place the cards.
        controller->SetActive(false);
        auto* list = controller->AddComponent<LevelsList>();
        controller->AddComponent<engine::RectTransform>()->Stretch();
        list->viewport = viewRect;
        list->cardsContainer = Container(view, "Cards", ROW_Y)->GetGameObject();
        list->clipboardContainer = Container(view, "Clipboard", CLIPBOARD_Y)->GetGameObject();

        GameObject* exportButton = GameObject::Create("ExportButton", view);
        exportButton->AddComponent<engine::RectTransform>()->Place({1, 0}, {-110, 40}, {200, 56});
        exportButton->AddComponent<engine::Image>("button_green");
        // The listener holds a reference it checks on each click, so a click after the list is
        // gone does nothing.
        engine::Ref<LevelsList> ref(list);
        exportButton->AddComponent<engine::Button>()->AddListener([ref] {
            if (LevelsList* l = ref.Get()) {
                l->GenerateLevelsStats();
            }
        });
        GameObject* exportText = GameObject::Create("Text", exportButton);
        exportText->AddComponent<engine::RectTransform>()->Stretch();
        auto* label = exportText->AddComponent<engine::TextLabel>("Export CSV");
        label->fontSize = 24;
        label->bold = true;
        GameObject* noticeObject = GameObject::Create("Notice", view);
        noticeObject->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {-100, 40}, {320, 40});
        list->notice = noticeObject->AddComponent<engine::TextLabel>("");
        list->notice->fontSize = 18;
        list->notice->wrap = true;
        controller->SetActive(true);
    });
}

void LevelsList::Awake()
{
    instance = this;
    levelsCount = Constans::maxLevel;
}

void LevelsList::OnDestroy()
{
    // Cleared only if it still points here, so a list that has since taken over the instance keeps
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

// The order matters: the row's length depends on the number of cards, the container's position on
// that length, and the choice of visible cards on the container's position.
void LevelsList::Start()
{
    LoadLevels();
    PositionCards();
    Resize();
    UpdateCardsContainerPosition();
    BuildVisibleMiniatures();
}

// Appends the cards in level order, so card k starts out as level k + 1. A missing level still
// gets its card and keeps its place in the row.
void LevelsList::LoadLevels()
{
    int missing = 0;
    for (int i = 1; i <= levelsCount; ++i) {
        LevelCard* card = LevelCard::Create(cardsContainer);
        card->Set(i);
        missing += card->Missing() ? 1 : 0;
        cardsList.push_back(card);
    }
    if (missing > 0) {
        engine::log::Warning("LevelsList: {} of {} levels are missing; their cards say so", missing, levelsCount);
    }
}

// Places are relative to the container and independent of scrolling, so this runs again only when
// the row's members change. The first card stands at 0.1 units, the third at 0.1 + 2 * 3.1 = 6.3.
void LevelsList::PositionCards()
{
    for (size_t k = 0; k < cardsList.size(); ++k) {
        cardsList[k]->rect->anchoredPosition = {(margin + spaceing * static_cast<float>(k)) * U, 0};
    }
}

// Negative, since x counts from the middle of the view: a view 12 units wide has its left edge at
// -6.
float LevelsList::LeftEdge() const { return -CanvasWidth(viewport) / 2.0f / U; }

// The clipboard's container stays at the middle of the view, so the left edge is added to each
// card here; the row gets it through its container instead. That is why a new width needs this
// call again.
void LevelsList::PositionCardsInClipboard()
{
    float left = LeftEdge();
    for (size_t k = 0; k < clipboardList.size(); ++k) {
        clipboardList[k]->rect->anchoredPosition = {(left + margin + clipboardSpaceing * static_cast<float>(k)) * U, 0};
    }
}

// Runs on a new screen size and also after cards change lists, as both alter the hidden length.
// Ten cards in a view 12 units wide give 31 + 0.2 - 12 = 19.2 units to scroll. A row that fits
// gives 0, which UpdateDrag checks before dividing by it.
void LevelsList::Resize()
{
    lastScreenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // The row's length with both margins, less the visible width.
    scrollWidthInWorldSpace = std::max(0.0f, spaceing * static_cast<float>(cardsList.size()) + 2 * margin + 2 * LeftEdge());
    PositionCardsInClipboard();
}

void LevelsList::UpdateCardsContainerPosition()
{
    auto* r = cardsContainer->GetComponent<engine::RectTransform>();
    // Position 0 puts the container at the left edge and 1 moves it left by the whole hidden
    // length; with 19.2 units hidden, 0.5 moves it 9.6.
    r->anchoredPosition.x = (LeftEdge() - scrollWidthInWorldSpace * horizontalNormalizedPosition) * U;
}

void LevelsList::BuildVisibleMiniatures()
{
    // Cards within a screen of the view get their miniature; cards further away are switched off.
    float width = CanvasWidth(viewport) / U;
    float containerX = cardsContainer->GetComponent<engine::RectTransform>()->anchoredPosition.x / U;
    for (LevelCard* card : cardsList) {
        // Distance of the card's centre from the middle of the view. Half a card is added because
        // the anchored position counts as the card's left edge.
        float centre = containerX + card->rect->anchoredPosition.x / U + LevelCard::WIDTH / 2;
        // The view reaches half its width to each side, so 1.5 widths leave one full screen of
        // cards ready beyond each edge.
        bool near = std::abs(centre) < width * 1.5f;
        if (card->GetGameObject()->ActiveSelf() != near) {
            card->GetGameObject()->SetActive(near);
        }
        if (near) {
            card->BuildMiniature();
        }
    }
}

void LevelsList::UpdateDrag()
{
    // Turns screen pixels into canvas units: on a screen 1080 pixels wide with a 540-unit canvas,
    // 20 pixels are 10 units. The lower bound of 1 prevents a division by zero.
    float scale = CanvasWidth(viewport) / std::max(1.0f, static_cast<float>(engine::Screen::Width()));
    float x = engine::Input::PointerPosition().x * scale;
    if (engine::Input::GetPointerDown()) {
        pressed = true;
        dragging = false;
        pressX = lastX = x;
    }
    if (pressed && engine::Input::GetPointer()) {
        // Once past the threshold the press stays a drag until release, even if the pointer comes
        // back. The click is cancelled so that letting go doesn't press a card's button.
        if (!dragging && std::abs(x - pressX) > DRAG_THRESHOLD) {
            dragging = true;
            engine::Input::CancelClick();
        }
        if (dragging && scrollWidthInWorldSpace > 0) {
            // Pointer travel becomes list units, then a share of the hidden length, so the row
            // keeps pace with the pointer. Moving right lowers the position and brings back
            // earlier cards.
            horizontalNormalizedPosition -= (x - lastX) / U / scrollWidthInWorldSpace;
            horizontalNormalizedPosition = std::clamp(horizontalNormalizedPosition, 0.0f, 1.0f);
        }
        // Followed before the drag starts too, so the row doesn't jump by the threshold distance
        // when it does.
        lastX = x;
    }
    if (!engine::Input::GetPointer()) {
        pressed = false;
        dragging = false;
    }
    // One wheel unit scrolls by one card spacing, a positive one towards the first card.
    if (float wheel = engine::Input::WheelDelta(); wheel != 0 && scrollWidthInWorldSpace > 0) {
        horizontalNormalizedPosition = std::clamp(horizontalNormalizedPosition - wheel * spaceing / scrollWidthInWorldSpace, 0.0f, 1.0f);
    }
}

void LevelsList::Update()
{
    if (lastScreenSize.x != static_cast<float>(engine::Screen::Width()) || lastScreenSize.y != static_cast<float>(engine::Screen::Height())) {
        Resize();
    }
    UpdateDrag();
    UpdateCardsContainerPosition();
    BuildVisibleMiniatures();
}

// Exports levels by number from the level resources, not from the cards, so reordering the row
// doesn't change the file.
bool LevelsList::GenerateLevelsStats()
{
    std::filesystem::path path = std::filesystem::path(engine::Application::PersistentDataPath()) / LevelsStats::FILE_NAME;
    std::string error;
    bool written = LevelsStats::Write(path, levelsCount,
                                      [](int i) -> std::optional<LevelDefinition> {
                                          std::string name = "level" + std::to_string(i);
                                          // A level without a resource is reported as absent
                                          // before any load is tried, and its line is then left
                                          // empty.
                                          if (!engine::Resources::Exists("Levels/" + name)) {
                                              return std::nullopt;
                                          }
                                          return LevelManager::LoadLevel(name);
                                      },
                                      error);
    if (notice != nullptr) {
        notice->SetText(written ? path.string() + " written" : "levelsStats.csv could not be written: " + error);
    }
    return written;
}

bool LevelsList::CanAddToClipboard() const { return clipboardList.size() < CLIPBOARD_SIZE && cardInHand == nullptr; }

// Does nothing if the card isn't in the row, the clipboard is full or a card is in hand.
void LevelsList::PinCardToClipboard(LevelCard* card)
{
    auto it = std::find(cardsList.begin(), cardsList.end(), card);
    if (it == cardsList.end() || !CanAddToClipboard()) {
        return;
    }
    cardsList.erase(it);
    card->GetGameObject()->SetParent(clipboardContainer, false);
    // The visibility pass walks only the row's list, so a card leaving it must be switched on and
    // given its miniature here.
    card->GetGameObject()->SetActive(true);
    card->BuildMiniature();
    clipboardList.push_back(card);
    // With the clipboard full, the cards left in the row stop offering to join it.
    if (clipboardList.size() == CLIPBOARD_SIZE) {
        for (LevelCard* c : cardsList) {
            c->addToClipboardButton->SetActive(false);
        }
    }
    card->addToHandButton->SetActive(true);
    card->addToClipboardButton->SetActive(false);
    PositionCards();
    Resize();
}

// The card keeps its clipboard slot while in hand. The row's cards swap their clipboard button for
// the one that inserts the hand card, and no second card can be picked up.
void LevelsList::PinCardToHand(LevelCard* card)
{
    if (cardInHand != nullptr || std::find(clipboardList.begin(), clipboardList.end(), card) == clipboardList.end()) {
        return;
    }
    cardInHand = card;
    for (LevelCard* c : cardsList) {
        c->addToClipboardButton->SetActive(false);
        c->addToListButton->SetActive(true);
    }
    for (LevelCard* c : clipboardList) {
        c->addToHandButton->SetActive(false);
    }
    card->cancelHandButton->SetActive(true);
}

void LevelsList::CancelHand()
{
    if (cardInHand == nullptr) {
        return;
    }
    LevelCard* card = cardInHand;
    cardInHand = nullptr;
    for (LevelCard* c : cardsList) {
        // A clipboard that is still full keeps these buttons hidden.
        c->addToClipboardButton->SetActive(clipboardList.size() < CLIPBOARD_SIZE);
        c->addToListButton->SetActive(false);
    }
    for (LevelCard* c : clipboardList) {
        c->addToHandButton->SetActive(true);
    }
    card->cancelHandButton->SetActive(false);
}

// Puts the hand card directly to the left of `before`: with 1, 2, 4 in the row and 3 in hand,
// choosing 4 gives 1, 2, 3, 4. An empty hand or a card outside the row changes nothing.
void LevelsList::PinHandCardToList(LevelCard* before)
{
    auto at = std::find(cardsList.begin(), cardsList.end(), before);
    if (cardInHand == nullptr || at == cardsList.end()) {
        return;
    }
    LevelCard* card = cardInHand;
    clipboardList.erase(std::remove(clipboardList.begin(), clipboardList.end(), card), clipboardList.end());
    for (LevelCard* c : cardsList) {
        // No size check is needed, as the clipboard has just given up a card and has room.
        c->addToClipboardButton->SetActive(true);
        c->addToListButton->SetActive(false);
    }
    for (LevelCard* c : clipboardList) {
        c->addToHandButton->SetActive(true);
    }
    cardsList.insert(std::find(cardsList.begin(), cardsList.end(), before), card);
    card->GetGameObject()->SetParent(cardsContainer, false);
    // The returning card was in neither list during the loops above, so its own buttons are set
    // here.
    card->addToHandButton->SetActive(false);
    card->cancelHandButton->SetActive(false);
    card->addToClipboardButton->SetActive(true);
    cardInHand = nullptr;
    PositionCards();
    Resize();
}
