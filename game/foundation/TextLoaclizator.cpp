/*
 * Picks one of four LocalizationManager calls for the label on its own object, by whether the
 * object has a RectTransform and whether useTag is set.
 */
#include "game/foundation/TextLoaclizator.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"

void TextLoaclizator::Awake()
{
    auto* label = GetGameObject()->GetComponent<engine::TextLabel>();
    LocalizationManager* manager = LocalizationManager::instance;
    // The manager must exist before this label is created; otherwise the text stays untranslated.
    if (label == nullptr || manager == nullptr) {
        return;
    }
    bool ui = GetGameObject()->GetComponent<engine::RectTransform>() != nullptr;
    if (ui) {
        useTag ? manager->LocalizeTMProUGUIWithTag(label, tag) : manager->LocalizeTMProUGUI(label);
    } else {
        useTag ? manager->LocalizeTMProWithTag(label, tag) : manager->LocalizeTMPro(label);
    }
}
