/*
 * Builds the end-of-level caption under three language setups and checks whether the drawn graphic
 * or the text label shows, then steps the engine until the caption has removed itself. The setups
 * share the static LocalizationManager::instance, so a round that creates a manager also destroys
 * it before the next one. A second, small test checks that lists of scene objects can be nested,
 * an empty list included.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/support/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/LocalizationManager.h"
#include "game/level/LevelCopmpleteCaption.h"
#include "game/level/SceneObjectArray.h"

namespace {

class LevelCopmpleteCaptionTest : public enginetest::PresentationFixture {};

TEST_F(LevelCopmpleteCaptionTest, TheDrawnCaptionInEnglishTheTranslatedTextOtherwiseThenItGoes)
{
    struct Case {
        bool localization;
        bool native;
        bool drawn;
        const char* text;
    };
    // The label stays empty whenever the drawn caption shows, with or without a manager; it is
    // filled from the dictionary when the language is not the native one.
    for (const Case& c : {Case{false, false, true, ""}, Case{true, true, true, ""},
                          Case{true, false, false, "Niveau termin\u00e9"}}) {
        SCOPED_TRACE(c.native);
        engine::GameObject* localization = nullptr;
        if (c.localization) {
            localization = engine::GameObject::Create("Localization");
            auto* texts = localization->AddComponent<LocalizationManager>();
            texts->nativeLanguage = c.native;
            texts->dictionary["Level Complete"] = "Niveau termin\u00e9";
        }
        LevelCopmpleteCaption* caption = LevelCopmpleteCaption::Build(engine::GameObject::Create("Holder"), 2.0f);
        engine->Step();
        EXPECT_EQ(caption->graphicsCaption->ActiveSelf(), c.drawn);
        EXPECT_EQ(caption->textCaption->ActiveSelf(), !c.drawn);
        EXPECT_EQ(caption->texts.at(0)->text, c.text);
        EXPECT_TRUE(caption->myAnimation->IsPlaying(LevelCopmpleteCaption::CLIP));
        // The limit of 200 frames ends the loop if the caption stays. After the loop the caption
        // pointer must not be used.
        for (int i = 0; i < 200 && !engine::FindObjectsOfType<LevelCopmpleteCaption>().empty(); ++i) {
            engine->Step();
        }
        EXPECT_TRUE(engine::FindObjectsOfType<LevelCopmpleteCaption>().empty()) << "removed once its clip ends";
        if (localization != nullptr) {
            engine::Destroy(localization);
            // The step lets the destruction take effect, so the next round does not meet the old
            // manager.
            engine->Step();
        }
    }
    EXPECT_EQ(LocalizationManager::instance, nullptr);
}

TEST(SceneObjectArrayTest, HoldsAListOfListsOfSceneObjects)
{
    // This test has no fixture, so it makes its own engine before creating an object.
    engine::Engine engine;
    engine::GameObject* a = engine::GameObject::Create("A");
    std::vector<GameObjectArray> rows{{{a, a}}, {}};
    EXPECT_EQ(rows[0].array.size(), 2u);
    EXPECT_TRUE(rows[1].array.empty());
}

} // namespace
