/*
 * Builds the winning caption as a small object tree, chooses between its drawn and its translated
 * look, and removes it when its animation stops. Build makes both looks and one clip that drives
 * them by path, so renaming a child breaks its curve. Start picks the look, and Update watches the
 * player.
 */
#include "game/level/LevelCopmpleteCaption.h"

#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/LocalizationManager.h"

using engine::Color;
using engine::anim::AnimationClip;
using engine::anim::Property;

namespace {

engine::TextLabel* Letters(engine::GameObject* parent, const std::string& name, const std::string& text, float y,
                           float size)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition({0, y, 0});
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->bold = true;
    label->SetGradient(Color::FromBytes(255, 246, 150), Color::FromBytes(255, 150, 20));
    label->outlineWidth = 0.14f;
    label->outlineColor = Color::FromBytes(120, 60, 10);
    label->shrinkToFit = true;
    label->boxSize = {0.95f, 0};
    return label;
}

} // namespace

LevelCopmpleteCaption* LevelCopmpleteCaption::Build(engine::GameObject* parent, float seconds)
{
    engine::GameObject* root = engine::GameObject::Create("LevelComplete", parent);
    // Kept inactive during assembly, so the player is first enabled once its default clip is set.
    root->SetActive(false);
    root->GetTransform().SetLocalPosition({0, 0.05f, -1});
    auto* caption = root->AddComponent<LevelCopmpleteCaption>();
    // The drawn caption: two big lines of outlined gradient letters.
    caption->graphicsCaption = engine::GameObject::Create("Graphics", root);
    Letters(caption->graphicsCaption, "Level", "Level", 0.07f, 0.13f);
    Letters(caption->graphicsCaption, "Complete", "Complete!", -0.07f, 0.13f);
    caption->textCaption = engine::GameObject::Create("Text", root);
    caption->texts.push_back(Letters(caption->textCaption, "Label", "", 0, 0.11f));
    caption->textCaption->SetActive(false);
    caption->myAnimation = root->AddComponent<engine::AnimationPlayer>();
    const float s = seconds;
    AnimationClip clip(CLIP);
    // With seconds at 2, the caption overshoots to 1.15 at 0.2, settles at 1 by 0.32, holds until
    // 1.7 and swells to 1.1 at 2. Below about 0.38 seconds the hold key would fall before the 0.32
    // key.
    clip.Scale("", {{0, 0.2f}, {0.2f, 1.15f}, {0.32f, 1}, {s * 0.85f, 1}, {s, 1.1f}});
    for (const char* path : {"Graphics/Level", "Graphics/Complete", "Text/Label"}) {
        clip.Curve(path, Property::ALPHA, {{0, 0}, {0.12f, 1}, {s * 0.85f, 1}, {s, 0}});
    }
    caption->myAnimation->AddClip(std::move(clip));
    caption->myAnimation->SetDefaultClip(CLIP);
    root->SetActive(true);
    return caption;
}

void LevelCopmpleteCaption::Start()
{
    LocalizationManager* localization = LocalizationManager::instance;
    // No localization manager counts as native, which is why the translated branch below can use
    // the pointer without a check.
    const bool native = localization == nullptr || localization->IsNativeLanguage();
    if (graphicsCaption != nullptr) {
        graphicsCaption->SetActive(native);
    }
    if (textCaption != nullptr) {
        textCaption->SetActive(!native);
    }
    if (!native) {
        const std::string text = localization->LocalizeString("Level Complete");
        for (engine::TextLabel* label : texts) {
            label->text = text;
        }
    }
}

void LevelCopmpleteCaption::Update()
{
    // Without a player the caption goes at its first update instead of staying on screen.
    if (myAnimation == nullptr || !myAnimation->IsPlaying()) {
        engine::Destroy(GetGameObject());
    }
}
