#pragma once
// LeaderboardStrip: the friends' level-ranking strip a window carries: the cards of the friends'
// best scores on the level with the player's own, an invite card first, along the bottom of the
// panel in portrait and its left side in landscape; it slides in once the window's open clip is half
// done and centres the player's card. One behaviour for the four windows that carry it; a variant
// says what differs (invite card, own request, where the player's row comes from, hidden offset).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"
#include "platform/backend/DataObject.h"

namespace engine {
class Component;
class GameObject;
class RatioFitter;
class RectTransform;
} // namespace engine

class FacebookLevelStat;

// Responsibility: the strip's rows, cards, slide and centring for one host window.
class LeaderboardStrip {
public:
    // Where the rows come from.
    enum class Rows {
        REPLY,          // the host asks the backend and adds the player's row (the pre-level windows)
        LIST,           // the shared list as the map left it (the retry window)
        LIST_OWN_SCORE, // the shared list with the player's score from the profile, once (the summary)
    };
    struct Variant {
        bool inviteCard = true;
        Rows rows = Rows::REPLY;
        float hiddenOffset = 0.2f;
    };
    static constexpr Variant MAP{true, Rows::REPLY, 0.2f};
    static constexpr Variant RETRY{true, Rows::LIST, 0.2f};
    static constexpr Variant SUMMARY{true, Rows::LIST_OWN_SCORE, 0.2f};
    static constexpr Variant OLDER{false, Rows::REPLY, 0.15f};

    // The portrait content's width over height per card; landscape uses its reciprocal.
    static constexpr float CARD_RATIO = 0.80581397f;
    static constexpr float CARD_RATIO_LANDSCAPE = 1.2409812f;
    static constexpr float STRIP_SHARE = 0.15f;

    explicit LeaderboardStrip(Variant variant = MAP) : variant(variant), offset(variant.hiddenOffset) {}

    // What the strip reads of its host window.
    struct Host {
        engine::Ref<engine::GameObject> object;   // the window (a reply for a window gone is dropped)
        std::function<bool()> acts;               // open and not closing
        std::function<int()> levelNumber;
    };
    // Builds both strips along the bottom (portrait) and left side (landscape) of the host window,
    // below and beside its panel (hidden, empty).
    void Build(engine::GameObject* window, Host host);

    // Each activation (the summary: the first): empties and asks, or builds from the shared list.
    void LoadLeaderboard();
    // The backend's reply to the request (its script data).
    void FetchLeaderboard(const platform::backend::DataObject& data);
    // Resets progress and target and puts the strip at its hidden position.
    void Reset();
    // Slides the strip out with its closing window.
    void SlideOut() { dPer = 0.0f; }
    // The slide step: in once the host's open clip passed its half, while loaded and not closing.
    void Update(bool hostClosing, float openClipNormalizedTime);
    void UpdateLeaderboardsPanelsPositions();
    // Centres the player's card on the next frame (the new cards are laid out by then).
    void SetLeaderboardPosition();
    void SetGuiMode(GUI_MODE mode);

    float Offset() const { return offset; }
    const Variant& GetVariant() const { return variant; }
    // The cards' texts in order, for what a player reads ("rank name score"), both strips alike.
    std::vector<std::string> CardTexts() const;
    // The content's anchored position along its strip (x in portrait, y in landscape).
    float ContentPosition(bool portrait) const;
    // The centring of one strip: content length S, view length W, the card's index; the position.
    static float CentredPosition(float contentLength, float viewLength, int count, int index, bool horizontal);

    float per = 0.0f, dPer = 0.0f;
    bool leaderboardLoaded = false;
    int myRank = 0;
    int count = 0;
    GUI_MODE mode = GUI_MODE::PORTRAIT;

    engine::Ref<engine::GameObject> leaderboardPortrait;
    engine::Ref<engine::GameObject> leaderboardLandscape;
    engine::Ref<engine::GameObject> leaderboardPortraitScrollContent;
    engine::Ref<engine::GameObject> leaderboardLandscapeScrollContent;

private:
    void Clear();
    void BuildCards(const std::vector<FacebookLevelStat>& rows, bool scoreFromRow);
    void Centre();

    Variant variant;
    Host host;
    float offset;
    int centreInFrames = -1;
    bool listUsed = false;
};
