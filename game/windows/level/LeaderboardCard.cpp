/*
 * Builds one ranking card and fills it with a player's data. Make creates the background, picture,
 * both markers and three labels, and keeps pointers to them in the component; Set then writes the
 * values and picks the marker. Make gives the card no anchors, so the strip has to place it.
 */
#include "game/windows/level/LeaderboardCard.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AccountArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

namespace {

constexpr const char* CROWN = "leaderboard_crown";

} // namespace

LeaderboardCard* LeaderboardCard::Make(engine::GameObject* content, const std::string& name)
{
    WindowArt::Register();
    AccountArt::Register();
    engine::GameObject* card = engine::GameObject::Create(name, content);
    card->AddComponent<engine::RectTransform>();
    // The card's own image is the background; the parts below are its children, anchored as
    // fractions of it.
    card->AddComponent<engine::Image>(WindowArt::INSET);
    auto* c = card->AddComponent<LeaderboardCard>();
    c->profilePicture = WindowParts::Picture(card, "Picture", AccountArt::AVATAR_PLACEHOLDER, {0.18f, 0.34f}, {0.82f, 0.8f});
    c->profilePicture->preserveAspect = true;
    // The markers lie under the rank.
    c->pin[0] = WindowParts::Picture(card, "Marker", WindowArt::BADGE, {0.0f, 0.74f}, {0.3f, 1.0f})->GetGameObject();
    // Slightly larger than the ordinary marker around the same centre; Set leaves just one of the
    // two visible.
    c->pin[1] = WindowParts::Picture(card, "FirstMarker", WindowArt::STAR, {-0.02f, 0.72f}, {0.32f, 1.02f})->GetGameObject();
    c->rankText = WindowParts::Label(card, "Rank", "", 18, {0.0f, 0.76f}, {0.3f, 0.98f}, engine::Color(1, 1, 1, 1));
    c->playerText = WindowParts::Label(card, "Name", "", 15, {0.04f, 0.17f}, {0.96f, 0.34f});
    c->playerText->richText = false; // a friend's name is shown as it is, never as markup
    c->scoreText = WindowParts::Label(card, "Score", "", 15, {0.04f, 0.02f}, {0.96f, 0.18f});
    return c;
}

void LeaderboardCard::Set(const std::string& profilePictureSprite, const std::string& player, int rank,
                          const std::string& score)
{
    // An empty sprite name leaves the current picture, which on a new card is the avatar
    // placeholder.
    if (!profilePictureSprite.empty() && profilePicture != nullptr)
        profilePicture->SetSprite(profilePictureSprite);
    if (rankText != nullptr)
        rankText->text = std::to_string(rank);
    if (playerText != nullptr)
        playerText->text = player;
    if (scoreText != nullptr)
        scoreText->text = score;
    // Both markers are set on each call, so a card filled again with another rank does not keep
    // the old one.
    WindowParts::Show(pin[1].Get(), rank == 1);
    WindowParts::Show(pin[0].Get(), rank != 1);
}
