/*
 * Builds one leaderboard row from code: Make creates the picture and the two labels once, and Set
 * fills them later through the pointers the cell keeps.
 */
#include "game/services/LeaderboardCell.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AccountArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

LeaderboardCell* LeaderboardCell::Make(engine::GameObject* content, const std::string& name)
{
    AccountArt::Register();
    WindowArt::Register();
    engine::GameObject* row = engine::GameObject::Create(name, content);
    row->AddComponent<engine::RectTransform>();
    row->AddComponent<engine::Image>(WindowArt::INSET);
    auto* cell = row->AddComponent<LeaderboardCell>();
    cell->profilePicture = WindowParts::Picture(row, "Picture", AccountArt::AVATAR_PLACEHOLDER, {0.03f, 0.1f}, {0.25f, 0.9f});
    cell->profilePicture->preserveAspect = true;
    cell->playerText = WindowParts::Label(row, "Name", "", WindowParts::TEXT_SIZE, {0.28f, 0.5f}, {0.97f, 0.92f});
    // A player's name is shown exactly as it is written, so characters that look like markup are
    // not taken as formatting.
    cell->playerText->richText = false;
    cell->levelText = WindowParts::Label(row, "Level", "", WindowParts::SMALL_SIZE, {0.28f, 0.08f}, {0.97f, 0.5f});
    return cell;
}

void LeaderboardCell::Set(const std::string& pictureSprite, const std::string& player, const std::string& level)
{
    // FacebookManager::LoadPicture gives "" for a missing or refused file, so a new row keeps its
    // placeholder. A row that is filled again without a picture keeps the one it had.
    if (!pictureSprite.empty() && profilePicture != nullptr)
        profilePicture->SetSprite(pictureSprite);
    if (playerText != nullptr)
        playerText->text = player;
    if (levelText != nullptr)
        levelText->text = level;
}
