/*
 * Checks how a level number leads to a background id, the id to a theme, and the theme to portrait
 * and landscape templates that build a usable backdrop. Several ids share a theme, and so share
 * its templates. The lookups by level and id are tested without a fixture, while the tests that
 * instantiate a backdrop or change the template registry run on one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/BackgroundManager.h"
#include "game/level/BackgroundTheme.h"
#include "engine/support/PresentationFixture.h"

namespace {

using enginetest::PresentationFixture;

TEST(BackgroundManagerTest, LevelsFindTheirSectionsThemeByTheme)
{
    struct Case {
        int level;
        int id;
        const char* theme;
    };
    // Most rows stand on the two sides of a border: 16 is the last level of id 0 and 17 the first
    // of id 1, and 469 and 470 part ids 18 and 19. The last id, 33, holds up to level 999, and
    // 1000 gives id 0 again.
    const Case cases[] = {
        {1, 0, "Water"},     {16, 0, "Water"},  {17, 1, "Tropics"}, {450, 17, "Sahara"}, {451, 18, "Desert"},
        {469, 18, "Desert"}, {470, 19, "Tropics"}, {820, 33, "Lava"}, {999, 33, "Lava"},  {1000, 0, "Water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(BackgroundManager::BackgroundIdForLevel(c.level), c.id);
        EXPECT_EQ(BackgroundManager::Theme(c.id), c.theme);
    }
    EXPECT_EQ(BackgroundManager::Theme(28), "Auntum"); // the resources' spelling
    EXPECT_EQ(BackgroundManager::PortraitName(10), "CGBackgrounds/BackgroundAuntumPortrait");
    EXPECT_EQ(BackgroundManager::LandscapeName(0), "CGBackgrounds/BackgroundWaterLandscape");
    // The nearest values on either side of the valid ids 0 to 33. They give an empty theme and
    // null factories instead of an error.
    for (int outside : {-1, 34}) {
        EXPECT_EQ(BackgroundManager::Theme(outside), "");
        EXPECT_EQ(BackgroundManager::LoadBackgroundLandscape(outside), nullptr);
        EXPECT_EQ(BackgroundManager::LoadBackgroundPortrait(outside), nullptr);
    }
}

class BackgroundTemplateTest : public PresentationFixture {};

TEST_F(BackgroundTemplateTest, EveryThemeBuildsBothCopiesWithSkyBandsAndProps)
{
    std::set<std::string> themes;
    for (int id = 0; id < BackgroundManager::BACKGROUND_IDS; ++id) {
        themes.insert(BackgroundManager::Theme(id));
    }
    // The set drops repeats, so this compares the number of different themes, not of ids.
    ASSERT_EQ(themes.size(), static_cast<size_t>(BackgroundManager::THEMES));
    auto* canvas = MakeCanvas();
    canvas->behindWorld = true;
    for (int id = 0; id < BackgroundManager::BACKGROUND_IDS; ++id) {
        for (bool landscape : {false, true}) {
            SCOPED_TRACE(id);
            const auto* factory = landscape ? BackgroundManager::LoadBackgroundLandscape(id)
                                            : BackgroundManager::LoadBackgroundPortrait(id);
            ASSERT_NE(factory, nullptr);
            engine::GameObject* copy = engine::Instantiate(*factory, canvas->GetGameObject());
            ASSERT_NE(copy, nullptr);
            ASSERT_NE(copy->FindChild("Sky"), nullptr);
            ASSERT_NE(copy->FindChild("Far"), nullptr);
            ASSERT_NE(copy->FindChild("Near"), nullptr);
            int props = 0;
            // Sky, Far and Near are children too, so they must pass the same image checks as the
            // props. Only children named exactly "Prop" are counted.
            for (size_t i = 0; i < copy->ChildCount(); ++i) {
                auto* image = copy->Child(i)->GetComponent<engine::Image>();
                ASSERT_NE(image, nullptr);
                EXPECT_FALSE(image->raycastTarget); // the backdrop never takes a tap from the board
                EXPECT_TRUE(engine::art::ArtCatalogue::Find(image->sprite) != nullptr) << image->sprite;
                props += copy->Child(i)->Name() == "Prop" ? 1 : 0;
            }
            EXPECT_GE(props, 2);
            engine::Destroy(copy);
        }
    }
    engine->Step();
}

TEST_F(BackgroundTemplateTest, AnUnregisteredThemeGivesNoCopyAndOneWarning)
{
    // Registered first, so that there is a template to take away.
    BackgroundManager::RegisterTemplates();
    const std::string name = BackgroundManager::PortraitName(5);
    engine::Resources::UnregisterTemplate(name);
    engine::log::Capture log;
    EXPECT_EQ(BackgroundManager::LoadBackgroundPortrait(5), nullptr);
    // Ids 5 and 23 lead to the same template name, so the second failed load must stay silent for
    // the count below to be 1.
    EXPECT_EQ(BackgroundManager::LoadBackgroundPortrait(23), nullptr); // Ocean again
    int warnings = 0;
    for (const auto& [level, line] : log.Lines()) {
        warnings += line.find(name) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    // Only the portrait template was removed; the landscape one of the same theme has its own
    // entry.
    EXPECT_NE(BackgroundManager::LoadBackgroundLandscape(5), nullptr);
    // The registry is static and outlasts this test, so the template is put back for the tests
    // that follow. The false asks for the portrait copy.
    engine::Resources::RegisterTemplate(name, [] { return BackgroundTheme::Build("Ocean", false); });
}

} // namespace
