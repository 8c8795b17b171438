#pragma once
// LevelsList: the developers' scene listing every level as a card, with a clipboard for reordering
// on screen and the statistics export.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class TextLabel;
}
class LevelCard;

// Responsibility: builds the row of cards, scrolls it, keeps the clipboard and the hand card, and
// writes levelsStats.csv.
class LevelsList : public engine::Component {
public:
    static constexpr const char* SCENE = "LevelsList";
    static constexpr float margin = 0.1f;
    static constexpr float spaceing = 3.1f;
    static constexpr float clipboardSpaceing = 3.2f;
    static constexpr size_t CLIPBOARD_SIZE = 3;

    static LevelsList* instance;
    static void Register();

    // Every level, 1 to the game's last.
    int levelsCount = 0;
    engine::GameObject* cardsContainer = nullptr;
    engine::GameObject* clipboardContainer = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::TextLabel* notice = nullptr;
    std::vector<LevelCard*> cardsList;
    std::vector<LevelCard*> clipboardList;
    LevelCard* cardInHand = nullptr;
    engine::Vec2 lastScreenSize;
    // The row's hidden length in list units (W).
    float scrollWidthInWorldSpace = 0.0f;
    // The row's scroll position, 0 (first card at the left) to 1 (last card at the right).
    float horizontalNormalizedPosition = 0.0f;

    void LoadLevels();
    void PositionCards();
    void PositionCardsInClipboard();
    void Resize();
    void UpdateCardsContainerPosition();
    // Writes the data folder's levelsStats.csv; false (a notice and an error line) when it can't.
    bool GenerateLevelsStats();

    bool CanAddToClipboard() const;
    bool CardInHand() const { return cardInHand != nullptr; }
    void PinCardToClipboard(LevelCard* card);
    void PinCardToHand(LevelCard* card);
    void CancelHand();
    void PinHandCardToList(LevelCard* before);

    // The view's left edge in list units, relative to the row's centre line (L).
    float LeftEdge() const;

    std::string TypeName() const override { return "LevelsList"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildVisibleMiniatures();
    void UpdateDrag();
    bool dragging = false;
    bool pressed = false;
    float pressX = 0.0f;
    float lastX = 0.0f;
};
