/*
 * Builds, fills and moves the friends' ranking strip in two copies, one for portrait and one for
 * landscape. Build comes first; LoadLeaderboard then either sends a request whose reply enters
 * FetchLeaderboard, or takes the list shared through FacebookManager. Both ways sort the rows and
 * end in BuildCards, which fills both copies, so a turn of the screen only switches which one is
 * shown. Update, called repeatedly by the host, moves the slide progress per towards its target
 * dPer and carries out the centring that was put off.
 */
#include "game/windows/level/LeaderboardStrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/NativeShareDialog.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LeaderboardCard.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Null when the reference is empty or its object is gone, so callers test one pointer only.
engine::RectTransform* Rect(const engine::Ref<engine::GameObject>& object)
{
    return object.Get() != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// The strip (its scroll view), its viewport and the content that receives the cards.
engine::GameObject* MakeStrip(engine::GameObject* panel, const char* name, bool portrait, engine::GameObject** content)
{
    engine::GameObject* strip = engine::GameObject::Create(name, panel);
    auto* rect = strip->AddComponent<engine::RectTransform>();
    // The anchors across the slide direction stay as set here; those along it are overwritten by
    // UpdateLeaderboardsPanelsPositions.
    rect->anchorMin = portrait ? engine::Vec2{0.02f, 0.0f} : engine::Vec2{0.0f, 0.04f};
    rect->anchorMax = portrait ? engine::Vec2{0.98f, 0.15f} : engine::Vec2{0.15f, 0.96f};
    rect->sizeDelta = {0, 0};
    strip->AddComponent<engine::Image>(WindowArt::PANEL)->color = engine::Color(1, 1, 1, 0.92f);
    engine::GameObject* view = engine::GameObject::Create("View", strip);
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    viewRect->Stretch();
    // Clips the content, which is usually longer than the strip, to the visible part.
    view->AddComponent<engine::RectMask>();
    *content = engine::GameObject::Create("Content", view);
    auto* contentRect = (*content)->AddComponent<engine::RectTransform>();
    auto* fitter = (*content)->AddComponent<engine::RatioFitter>();
    // The content fills the strip's short side, and the fitter derives the long side from the
    // aspect ratio set in BuildCards. The pivot lies at the left end in portrait and at the top in
    // landscape, so the content grows away from the first card and position 0 shows that card.
    if (portrait) {
        contentRect->anchorMin = {0, 0};
        contentRect->anchorMax = {0, 1};
        contentRect->pivot = {0, 0.5f};
        fitter->mode = engine::AspectMode::HEIGHT_CONTROLS_WIDTH;
    } else {
        contentRect->anchorMin = {0, 1};
        contentRect->anchorMax = {1, 1};
        contentRect->pivot = {0.5f, 1};
        fitter->mode = engine::AspectMode::WIDTH_CONTROLS_HEIGHT;
    }
    contentRect->sizeDelta = {0, 0};
    contentRect->anchoredPosition = {0, 0};
    // Stays hidden until SetGuiMode finds cards to show.
    strip->SetActive(false);
    return strip;
}

// Puts card `index` of `count` into its slot of the content.
void PlaceCard(engine::GameObject* card, int index, int count, bool portrait)
{
    auto* rect = card->GetComponent<engine::RectTransform>();
    // Each card gets an equal share of the length, less 4% of that share at either end. Card 1 of
    // 4 has a = 0.25, b = 0.5 and pad = 0.01, so in portrait it spans 0.26 to 0.49. The count must
    // not be 0.
    const float a = static_cast<float>(index) / static_cast<float>(count);
    const float b = static_cast<float>(index + 1) / static_cast<float>(count);
    const float pad = 0.04f / static_cast<float>(count);
    if (portrait) {
        rect->anchorMin = {a + pad, 0.06f};
        rect->anchorMax = {b - pad, 0.94f};
    } else {
        // Anchors count upwards from the bottom, so the share is mirrored to put card 0 at the
        // top: card 1 of 4 spans 0.51 to 0.74.
        rect->anchorMin = {0.06f, 1.0f - b + pad};
        rect->anchorMax = {0.94f, 1.0f - a - pad};
    }
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
}

// Carries no LeaderboardCard component, which is how CardTexts tells it from a player's card. The
// tap handler captures nothing and so does not depend on the strip's lifetime.
engine::GameObject* MakeInviteCard(engine::GameObject* content)
{
    engine::GameObject* card = engine::GameObject::Create("InviteCard", content);
    card->AddComponent<engine::RectTransform>();
    card->AddComponent<engine::Image>(WindowArt::INSET);
    WindowParts::Picture(card, "Plus", WindowArt::PLUS, {0.22f, 0.36f}, {0.78f, 0.86f})->preserveAspect = true;
    engine::Button* button = WindowParts::TextButton(card, "Invite", WindowArt::BUTTON_GREEN, WindowParts::Text("Invite"),
                                                     {0.04f, 0.04f}, {0.96f, 0.3f}, [] {
                                                         AnalyticsManager::LogInviteFriendsTapped();
                                                         NativeShareDialog::InviteFriends();
                                                     });
    if (engine::TextLabel* label = WindowParts::LabelOf(button->GetGameObject()))
        label->fontSize = 13;
    return card;
}

// The text before the first blank.
std::string FirstWord(const std::string& name)
{
    // A name without a blank is returned whole; one that begins with a blank gives an empty text.
    const size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

// At most 32 characters, cut at a character boundary.
std::string Cut(const std::string& text)
{
    size_t i = 0;
    int characters = 0;
    while (i < text.size() && characters < 32) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character tells its length: 0xC3 shifted right by 5 is 0x6, so
        // two bytes. A byte that fits no pattern counts as one character, which keeps the loop
        // moving.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i += length;
        ++characters;
    }
    // A character broken off at the end of the text can carry i past the size, hence the limit.
    return text.substr(0, std::min(i, text.size()));
}

// Highest score first. The sort is stable, so equal scores keep their order: in FetchLeaderboard
// the player's row is added last and lands below a friend with the same score.
void SortByScore(std::vector<FacebookLevelStat>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FacebookLevelStat& a, const FacebookLevelStat& b) { return a.score > b.score; });
}

} // namespace

// The host's callbacks are kept for later calls, so what they capture must live as long as the
// strip uses them. The last call moves the new strips to the position that matches the current
// progress.
void LeaderboardStrip::Build(engine::GameObject* panel, Host h)
{
    host = std::move(h);
    engine::GameObject* content = nullptr;
    leaderboardPortrait = MakeStrip(panel, "LeaderboardPortrait", true, &content);
    leaderboardPortraitScrollContent = content;
    leaderboardLandscape = MakeStrip(panel, "LeaderboardLandscape", false, &content);
    leaderboardLandscapeScrollContent = content;
    UpdateLeaderboardsPanelsPositions();
}

void LeaderboardStrip::Clear()
{
    for (const auto* content : {&leaderboardPortraitScrollContent, &leaderboardLandscapeScrollContent}) {
        if (engine::GameObject* c = content->Get()) {
            for (engine::GameObject* child : c->Children()) {
                // Hidden at once, because a child whose destruction is requested can still be
                // among the children for a while.
                child->SetActive(false);
                engine::Destroy(child);
            }
        }
    }
    leaderboardLoaded = false;
    myRank = 0;
    // With count at 0, SetGuiMode keeps both strips hidden; a pending centring is cancelled too,
    // as there is no card left to centre.
    count = 0;
    centreInFrames = -1;
    WindowParts::Show(leaderboardPortrait.Get(), false);
    WindowParts::Show(leaderboardLandscape.Get(), false);
}

// For REPLY this only sends the request, and the cards follow when the answer arrives. The two
// list variants build their cards before returning.
void LeaderboardStrip::LoadLeaderboard()
{
    FacebookManager& facebook = FacebookManager::instance();
    if (variant.rows == Rows::REPLY) {
        // The shared list is emptied before the checks, so a request that cannot be sent leaves no
        // rows of another level behind.
        facebook.actualLevelLeaderboard.clear();
        Clear();
        // When one of these conditions fails, the strip simply stays empty and hidden for this
        // activation.
        if (!platform::backend::BackendRegistry::Get().IsAuthenticated() ||
            !platform::social::SocialRegistry::Get().IsLoggedIn() || DatabaseManager::instance().Busy() ||
            facebook.friendProfilePictureDownloadInProgress || !host.levelNumber)
            return;
        platform::backend::DataObject attributes;
        attributes.SetInt("LVL_NUM", host.levelNumber());
        // The reply is dropped when the window is gone; FetchLeaderboard drops it while it closes.
        auto* self = this;
        // The callback holds a plain pointer to the strip and is tied to the host's object, so the
        // strip must live at least as long as that object.
        platform::backend::BackendRegistry::Get().SendEvent(
            "GET_FR_LVL_LB", attributes,
            platform::kit::Bind(host.object, [self](engine::GameObject&, const platform::backend::EventReply& reply) {
                if (reply.HasErrors()) {
                    engine::log::Info("LeaderboardStrip: {}", reply.errors.ToJson());
                    return;
                }
                self->FetchLeaderboard(reply.scriptData);
            }));
        return;
    }
    // The summary builds its cards once and skips Clear. The flag is set before the list is
    // tested, so a first call with an empty list uses up that one chance as well.
    if (variant.rows == Rows::LIST_OWN_SCORE && listUsed)
        return;
    if (variant.rows == Rows::LIST)
        Clear();
    listUsed = true;
    std::vector<FacebookLevelStat>& rows = facebook.actualLevelLeaderboard;
    if (rows.empty())
        return;
    if (variant.rows == Rows::LIST_OWN_SCORE) {
        const Profile& profile = ProfileManager::instance().profile;
        const int level = host.levelNumber ? host.levelNumber() : 0;
        // Writes the profile's best score into the shared list itself, before sorting, so that the
        // rank fits the new score. The level is the index into levelStats and 0 is refused: with 4
        // entries, levels 1 to 3 are accepted and otherwise the row keeps its score.
        for (FacebookLevelStat& row : rows)
            if (row.isMe && level >= 1 && static_cast<size_t>(level) < profile.levelStats.size())
                row.score = profile.levelStats[static_cast<size_t>(level)].bestScore;
    }
    SortByScore(rows);
    BuildCards(rows, variant.rows == Rows::LIST_OWN_SCORE);
}

// Turns the reply into the shared list, adds the player and builds the cards. It counts on
// LoadLeaderboard having emptied the strip, since BuildCards only adds.
void LeaderboardStrip::FetchLeaderboard(const platform::backend::DataObject& data)
{
    // A host that gives no acts callback counts as open.
    if (host.object.Get() == nullptr || (host.acts && !host.acts()))
        return;
    auto list = data.GetObjectList("leaderbord");
    if (!list)
        return;
    std::vector<FacebookLevelStat>& rows = FacebookManager::instance().actualLevelLeaderboard;
    // Emptied only once the reply is known to hold a list.
    rows.clear();
    constexpr size_t MAX_FRIENDS = 200;
    for (const platform::backend::DataObject& element : *list) {
        auto score = element.GetInt("score");
        auto name = element.GetString("name");
        auto id = element.GetString("fbId");
        // A row lacking one of the three values is skipped and the others are still used.
        if (!score || !name || !id)
            continue;
        // The id is checked before it is used to form the name of the picture's sprite.
        if (!FacebookManager::ValidFriendId(*id)) {
            engine::log::Warning("LeaderboardStrip: a row whose friend id cannot be used is left out");
            continue;
        }
        // Only accepted rows count towards the limit, and the player's own row is added after the
        // loop, so the list holds at most 201.
        if (rows.size() >= MAX_FRIENDS) {
            engine::log::Warning("LeaderboardStrip: more than {} friends' rows; the rest are left out", MAX_FRIENDS);
            break;
        }
        FacebookLevelStat row;
        row.id = *id;
        row.name = Cut(FirstWord(*name));
        row.score = *score;
        row.sprite = FacebookManager::FriendPictureSprite(*id);
        rows.push_back(std::move(row));
    }
    const Profile& profile = ProfileManager::instance().profile;
    const int level = host.levelNumber ? host.levelNumber() : 0;
    FacebookLevelStat me;
    me.name = "You";
    me.isMe = true;
    // This score decides the player's place. A level outside the profile's entries counts as 0,
    // which ranks the player below friends with a higher score.
    me.score = level >= 1 && static_cast<size_t>(level) < profile.levelStats.size()
                   ? profile.levelStats[static_cast<size_t>(level)].bestScore
                   : 0;
    me.sprite = FacebookManager::PlayerPictureSprite();
    rows.push_back(std::move(me));
    SortByScore(rows);
    BuildCards(rows, false);
}

// Adds one card per row to both strips, in the order given, so the rows must be sorted already and
// the contents empty. The position in the list is the rank, and equal scores get different ranks.
// With scoreFromRow the player's card shows the row's score, otherwise the profile's result.
void LeaderboardStrip::BuildCards(const std::vector<FacebookLevelStat>& rows, bool scoreFromRow)
{
    // The invite card takes a slot like any other, so it counts for placing, aspect ratio and
    // centring.
    count = static_cast<int>(rows.size()) + (variant.inviteCard ? 1 : 0);
    myRank = 0;
    const Profile& profile = ProfileManager::instance().profile;
    const int level = host.levelNumber ? host.levelNumber() : 0;
    const bool known = level >= 1 && static_cast<size_t>(level) < profile.levelStats.size();
    const LevelStats stats = known ? profile.levelStats[static_cast<size_t>(level)] : LevelStats();
    for (bool portrait : {true, false}) {
        engine::GameObject* content = (portrait ? leaderboardPortraitScrollContent : leaderboardLandscapeScrollContent).Get();
        if (content == nullptr)
            continue;
        int index = 0;
        // Takes index 0 and moves the players along by one: rank 1 then sits at index 1.
        if (variant.inviteCard)
            PlaceCard(MakeInviteCard(content), index++, count, portrait);
        int rank = 1;
        for (const FacebookLevelStat& row : rows) {
            std::string score = std::to_string(row.score);
            if (row.isMe) {
                // Remains 0 when no row is the player's.
                myRank = rank;
                if (!scoreFromRow)
                    score = stats.passed ? std::to_string(stats.bestScore) : "No Score";
            }
            LeaderboardCard* card = LeaderboardCard::Make(content, "Card" + std::to_string(rank));
            card->Set(row.sprite, row.name, rank, score);
            PlaceCard(card->GetGameObject(), index++, count, portrait);
            ++rank;
        }
        // The length grows with the number of cards so that each keeps its shape. With 5 cards the
        // portrait ratio is about 4.03, and the landscape one about 0.248, which makes the content
        // about 4.03 times as high as wide. Both callers pass at least one row, so the count is
        // not 0 here.
        if (auto* fitter = content->GetComponent<engine::RatioFitter>())
            fitter->aspectRatio = portrait ? static_cast<float>(count) * CARD_RATIO
                                           : CARD_RATIO_LANDSCAPE / static_cast<float>(count);
    }
    // Shows the strip for the current mode now that count is set. After a Clear, leaderboardLoaded
    // is still false at this point, so SetGuiMode does not ask for centring and the next line
    // does.
    SetGuiMode(mode);
    SetLeaderboardPosition();
    leaderboardLoaded = true;
}

// Touches the slide only; the cards and the loaded state remain.
void LeaderboardStrip::Reset()
{
    per = 0.0f;
    dPer = 0.0f;
    UpdateLeaderboardsPanelsPositions();
}

void LeaderboardStrip::Update(bool hostClosing, float openClipNormalizedTime)
{
    // Starts the slide only from rest at the hidden position. The host must go on reporting that
    // it closes after SlideOut, or the strip would come in again once per is back at 0.
    if (dPer == 0.0f && per == 0.0f && !hostClosing && leaderboardLoaded && openClipNormalizedTime > 0.5f)
        dPer = 1.0f;
    if (per != dPer) {
        // The step is the same on each call and takes no account of elapsed time, so the pace
        // depends on how often Update runs.
        per = Library::UpdatePer(per, dPer, Library::TimeToPerStep(500, 60));
        UpdateLeaderboardsPanelsPositions();
    }
    // Set to 1 it fires in the next Update; -1 means nothing is pending.
    if (centreInFrames > 0 && --centreInFrames == 0) {
        centreInFrames = -1;
        Centre();
    }
}

void LeaderboardStrip::UpdateLeaderboardsPanelsPositions()
{
    // A quarter sine makes the strip start fast and settle gently. With a hidden offset of 0.2,
    // progress 0 gives 0.2, progress 0.5 about 0.059 and progress 1 gives 0.
    offset = (1.0f - std::sin(per * std::numbers::pi_v<float> / 2.0f)) * variant.hiddenOffset;
    if (engine::RectTransform* r = Rect(leaderboardPortrait)) {
        // Both edges move together, so the strip keeps its size. At offset 0.2 it spans -0.2 to
        // -0.05, wholly below the panel; at offset 0 it spans 0 to 0.15.
        r->SetAnchorMinY(-offset);
        r->SetAnchorMaxY(STRIP_SHARE - offset);
    }
    if (engine::RectTransform* r = Rect(leaderboardLandscape)) {
        r->SetAnchorMinX(-offset);
        r->SetAnchorMaxX(STRIP_SHARE - offset);
    }
}

void LeaderboardStrip::SetLeaderboardPosition() { centreInFrames = 1; }

// Brings the middle of the card to the middle of the view, then limits the result so that no gap
// opens at either end. With content 1000, view 400 and 5 cards, a cell is 200: index 2 gives -300
// horizontally, index 0 gives 100 and is held at 0, index 4 gives -700 and is held at -600.
// Vertically the signs are reversed, as the content moves up. Content that fits the view stays at
// 0.
float LeaderboardStrip::CentredPosition(float contentLength, float viewLength, int n, int index, bool horizontal)
{
    if (n <= 0 || contentLength <= viewLength)
        return 0.0f;
    const float cell = contentLength / static_cast<float>(n);
    if (horizontal) {
        float x = viewLength / 2.0f - cell * static_cast<float>(index) - cell / 2.0f;
        x = std::min(x, 0.0f);
        return std::max(x, viewLength - contentLength);
    }
    float y = cell * static_cast<float>(index) + cell / 2.0f - viewLength / 2.0f;
    y = std::max(y, 0.0f);
    return std::min(y, contentLength - viewLength);
}

void LeaderboardStrip::Centre()
{
    // With the invite card in front, the rank is also the index. A rank of 0 gives 0 or -1, and
    // both end at the start of the strip.
    const int index = variant.inviteCard ? myRank : myRank - 1;
    for (bool portrait : {true, false}) {
        engine::RectTransform* content =
            Rect(portrait ? leaderboardPortraitScrollContent : leaderboardLandscapeScrollContent);
        engine::RectTransform* view = Rect(portrait ? leaderboardPortrait : leaderboardLandscape);
        if (content == nullptr || view == nullptr)
            continue;
        // The layout is brought up to date first, because the sizes read below depend on the new
        // aspect ratio. The strip's size serves as the view's, since the view is stretched over
        // it.
        view->LayoutNow();
        if (portrait)
            content->anchoredPosition.x =
                CentredPosition(content->Size().x, view->Size().x, count, index, true);
        else
            content->anchoredPosition.y =
                CentredPosition(content->Size().y, view->Size().y, count, index, false);
    }
}

// Gives 0 for a missing content too, the same value as for a strip at its start.
float LeaderboardStrip::ContentPosition(bool portrait) const
{
    engine::RectTransform* content = Rect(portrait ? leaderboardPortraitScrollContent : leaderboardLandscapeScrollContent);
    return content == nullptr ? 0.0f : portrait ? content->anchoredPosition.x : content->anchoredPosition.y;
}

// Reads the portrait copy alone, as BuildCards gives both the same cards.
std::vector<std::string> LeaderboardStrip::CardTexts() const
{
    std::vector<std::string> texts;
    engine::GameObject* content = leaderboardPortraitScrollContent.Get();
    if (content == nullptr)
        return texts;
    for (engine::GameObject* child : content->Children()) {
        // Cards removed by Clear may still be listed and would otherwise appear next to the new
        // ones.
        if (child->IsDestroyRequested())
            continue;
        if (auto* card = child->GetComponent<LeaderboardCard>()) {
            // The visible star adds a word, so a leading player with 500 reads "1 You 500 first".
            std::string first = card->pin[1].Get() != nullptr && card->pin[1]->ActiveSelf() ? " first" : "";
            texts.push_back(card->rankText->text + " " + card->playerText->text + " " + card->scoreText->text + first);
        } else {
            texts.push_back("invite");
        }
    }
    return texts;
}

// At most one strip is shown, and any mode other than PORTRAIT selects landscape. The mode is
// stored even without cards, since BuildCards applies it again once they exist.
void LeaderboardStrip::SetGuiMode(GUI_MODE m)
{
    mode = m;
    const bool portrait = m == GUI_MODE::PORTRAIT;
    WindowParts::Show(leaderboardPortrait.Get(), portrait && count > 0);
    WindowParts::Show(leaderboardLandscape.Get(), !portrait && count > 0);
    if (leaderboardLoaded)
        SetLeaderboardPosition();
}
