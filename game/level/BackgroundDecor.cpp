/*
 * Builds one parent object per background id, in id order, so that a list index is the id itself.
 * BuildList leaves them inactive, and Enable later switches on the one for the level.
 */
#include "game/level/BackgroundDecor.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundManager.h"
#include "game/level/BackgroundTheme.h"

std::vector<engine::GameObject*> BackgroundDecor::BuildList(engine::GameObject* panel,
                                                            const std::vector<engine::Vec3>& spots, float size)
{
    std::vector<engine::GameObject*> list;
    list.reserve(BackgroundManager::BACKGROUND_IDS);
    for (int id = 0; id < BackgroundManager::BACKGROUND_IDS; ++id) {
        // Ids with the same theme get separate objects that look alike, such as 4 and 18, both
        // Desert.
        std::string theme = BackgroundManager::Theme(id);
        engine::GameObject* decor = engine::GameObject::Create("Decor" + std::to_string(id), panel);
        decor->SetActive(false);
        for (size_t i = 0; i < spots.size(); ++i) {
            engine::GameObject* sticker = engine::GameObject::Create("Prop", decor);
            sticker->GetTransform().SetLocalPosition(spots[i]);
            // Alternate sides lean out a little, as stickers would.
            sticker->GetTransform().SetLocalRotation(i % 2 == 0 ? 12.0f : -12.0f);
            // PropSprite wraps the index, so more spots than props repeat the props in order; it
            // also registers the theme's art if that has not happened yet.
            auto* r = sticker->AddComponent<engine::SpriteRenderer>(BackgroundTheme::PropSprite(theme, static_cast<int>(i)));
            r->size = {size, size};
        }
        list.push_back(decor);
    }
    return list;
}

// Switches an entry on but none off, so a caller that changes the background must hide the
// previous entry itself. A null entry is passed over without a warning.
void BackgroundDecor::Enable(const std::vector<engine::GameObject*>& list, int backgroundId, const char* listName)
{
    if (backgroundId < 0 || backgroundId >= static_cast<int>(list.size())) {
        engine::log::Warning("Decorations '{}' have no entry for background {} ({} entries); none shown", listName,
                             backgroundId, list.size());
        return;
    }
    if (engine::GameObject* decor = list[static_cast<size_t>(backgroundId)]) {
        decor->SetActive(true);
    }
}
