/*
 * Builds a scrolling list window and fills it with one row for each friend plus one for the
 * player, sorted by highest level. Make sets up only the empty content; OnOpening calls
 * LoadLeaderboard, which throws the old rows away and builds new ones. Rows are placed by
 * fractions of the content, and the content's aspect ratio is then set from the row count, so the
 * two calculations have to agree.
 */
#include "game/services/WindowLeaderboard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/LeaderboardCell.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowLeaderboard* WindowLeaderboard::Make(engine::GameObject* canvas)
{
    WindowArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowLeaderboard", {0.06f, 0.12f}, {0.94f, 0.88f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowLeaderboard>();
    w->SetArea(area, {0.06f, 0.12f}, {0.94f, 0.88f}, {0.25f, 0.04f}, {0.75f, 0.96f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Leaderboard"));
    engine::GameObject* view = WindowParts::Box(area, "View", {0.06f, 0.05f}, {0.94f, 0.86f});
    view->AddComponent<engine::RectMask>();
    auto* scroll = view->AddComponent<engine::ScrollView>();
    engine::GameObject* content = engine::GameObject::Create("Content", view);
    auto* rect = content->AddComponent<engine::RectTransform>();
    // The content spans the view's width and hangs from its top edge. With the pivot at the top as
    // well, a taller list grows downwards and the first row stays at the top.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 0};
    // The width is given by the anchors and the height follows from it through the ratio that
    // LoadLeaderboard sets.
    content->AddComponent<engine::RatioFitter>()->mode = engine::AspectMode::WIDTH_CONTROLS_HEIGHT;
    scroll->content = rect;
    w->content = content;
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowLeaderboard::CloseClicked()
{
    if (!Acts())
        return;
    Close();
    PlayButtonSound();
}

void WindowLeaderboard::LoadLeaderboard()
{
    engine::GameObject* c = content.Get();
    if (c == nullptr)
        return;
    for (engine::GameObject* child : c->Children()) {
        // A destroyed row can still be among the children for a while, which is why RowTexts
        // checks for it; hiding it keeps old and new rows from showing together.
        child->SetActive(false);
        engine::Destroy(child);
    }
    std::vector<FacebookFriend> people;
    for (const FacebookFriend& f : FacebookManager::instance().facebookFriends) {
        FacebookFriend copy;
        copy.name = f.name;
        copy.id = f.id;
        copy.maxLevel = f.maxLevel;
        people.push_back(copy);
    }
    // The player's id is left unset, since the picture is chosen by isMe and not by id.
    FacebookFriend me;
    me.name = "YOU";
    me.maxLevel = ProfileManager::instance().profile.GetMaxLevel();
    me.isMe = true;
    people.push_back(me);
    // Equal levels keep the list's order, the player after the friends.
    std::stable_sort(people.begin(), people.end(),
                     [](const FacebookFriend& a, const FacebookFriend& b) { return a.maxLevel > b.maxLevel; });
    const std::string level = LocalizationManager::instance != nullptr
                                  ? LocalizationManager::instance->LocalizeString("Level", "Level")
                                  : "Level";
    // At least 1, because the player is added even when there are no friends, so the divisions by
    // n below hold.
    const int n = static_cast<int>(people.size());
    for (int i = 0; i < n; ++i) {
        const FacebookFriend& p = people[static_cast<size_t>(i)];
        LeaderboardCell* cell = LeaderboardCell::Make(c, "Cell" + std::to_string(i));
        auto* rect = cell->GetGameObject()->GetComponent<engine::RectTransform>();
        // Row i takes the i-th of n equal slices from the top, less a gap of 4% of a slice at
        // either end. With n = 4 and i = 1 the slice is 0.5 to 0.75 and the row's anchors are 0.51
        // and 0.74.
        const float top = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        const float bottom = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
        rect->anchorMin = {0.0f, bottom + 0.04f / static_cast<float>(n)};
        rect->anchorMax = {1.0f, top - 0.04f / static_cast<float>(n)};
        rect->sizeDelta = {0, 0};
        const std::string picture =
            p.isMe ? FacebookManager::PlayerPictureSprite() : FacebookManager::FriendPictureSprite(p.id);
        cell->Set(picture, p.name, level + " " + std::to_string(p.maxLevel));
    }
    // The ratio is width to height, so dividing by n keeps a row's height the same for any list
    // length. Four rows give 3.0375 / 4 = 0.759, a content about 1.32 times as high as it is wide.
    if (auto* fitter = c->GetComponent<engine::RatioFitter>())
        fitter->aspectRatio = ROW_RATIO / static_cast<float>(n);
}

// Gives 0 when the content or its fitter is missing.
float WindowLeaderboard::ContentRatio() const
{
    auto* fitter = content.Get() != nullptr ? content->GetComponent<engine::RatioFitter>() : nullptr;
    return fitter != nullptr ? fitter->aspectRatio : 0.0f;
}

std::vector<std::string> WindowLeaderboard::RowTexts() const
{
    std::vector<std::string> rows;
    if (content.Get() == nullptr)
        return rows;
    for (engine::GameObject* child : content->Children())
        if (!child->IsDestroyRequested())
            if (auto* cell = child->GetComponent<LeaderboardCell>())
                rows.push_back(cell->playerText->text + " " + cell->levelText->text);
    return rows;
}
