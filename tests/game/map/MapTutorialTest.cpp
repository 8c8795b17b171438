// The map's guide tips: the scenarios' content, recording a scenario once, and a tip's life on
// screen (shown, let go only once fully faded in, gone with its input blocker).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/TutorialOverlay.h"
#include "game/map/MapTutorial.h"
#include "game/support/FlowFixture.h"

namespace {

// Checks the map's tips with a bare overlay and no map scene. ScenarioTip gives the content for a
// scenario's id; Prepare records the id in the profile and readies the tip; the tutorial's Step
// shows it and decides from the frame's input when it may go, while the overlay's Step does the
// fading. Both have to be stepped in each frame, the tutorial first, which is what Run is for. The
// tests read the outcome from the tip's id, the overlay's alpha, the input blocker and the
// profile's lock list.
constexpr float FRAME = 1.0f / 60.0f;

class MapTutorialTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        ProfileManager::instance().ClearProfile();
        // Overlay and tutorial sit on the same object, and the tutorial is given no other link to
        // the overlay, so they must stay together.
        engine::GameObject* object = engine::GameObject::Create("MapTutorial");
        overlay = object->AddComponent<TutorialOverlay>();
        overlay->Prepare(-5.0f, 5.0f, 8.0f, -8.0f, GUI_MODE::PORTRAIT);
        tutorial = object->AddComponent<MapTutorial>();
        blocker = engine::GameObject::Create("Blocker");
        // Starts switched off, so finding it active later proves that the tip switched it on.
        blocker->SetActive(false);
        tutorial->uiRaycastBlocker = blocker;
        tutorial->levelOnePin = engine::GameObject::Create("Pin1");
        tutorial->mapScaleX = 1.5f;
    }
    static const std::vector<int>& Locks() { return ProfileManager::instance().profile.lockTutorialForMap; }
    // Frames of the tip and the overlay with `input`; the tip's id when one is on screen.
    void Run(int frames, MapTutorialInput input = {})
    {
        // The same input is repeated in each frame: Run(10, tap) is a release in ten frames in a
        // row, not one tap followed by nine quiet frames.
        for (int i = 0; i < frames; ++i) {
            tutorial->Step(input);
            overlay->Step(FRAME);
        }
    }

    TutorialOverlay* overlay = nullptr;
    MapTutorial* tutorial = nullptr;
    engine::GameObject* blocker = nullptr;
};

TEST_F(MapTutorialTest, EachScenarioHasItsTextGuideAndWayOut)
{
    struct Case {
        int scenario;
        const char* english;
        AVATAR_TYPE avatar;
        MAP_HIDE_CONDITION hide;
        bool anywhere;
    };
    const char* welcome = "Welcome! Let me be your guide now.";
    // The bytes are the UTF-8 left and right single quotation marks. The letter after each one is
    // not a hex digit, so the escape ends where it should.
    const char* aloha = "Aloha! Pehea \xE2\x80\x98oe? I\xE2\x80\x99ll guide you from here.";
    const Case cases[] = {
        {0, "Ahoy! Get ready for adventure!", AVATAR_TYPE::CAPITAN, MAP_HIDE_CONDITION::LEVEL_TAPPED, false},
        {1, "What a beautiful animal. We need to take a picture of it.", AVATAR_TYPE::CAPITAN,
         MAP_HIDE_CONDITION::PHOTO_ICON_TAPPED, false},
        {10017, aloha, AVATAR_TYPE::HAWAI_GIRL, MAP_HIDE_CONDITION::MOUSE_CLICK, true},
        {10037, welcome, AVATAR_TYPE::SHAMAN2, MAP_HIDE_CONDITION::MOUSE_CLICK, true},
        {10470, aloha, AVATAR_TYPE::HAWAI_GIRL, MAP_HIDE_CONDITION::MOUSE_CLICK, true},
        {10765, welcome, AVATAR_TYPE::ABORIGINE, MAP_HIDE_CONDITION::MOUSE_CLICK, true},
        {10820, welcome, AVATAR_TYPE::ZOOLOGIST, MAP_HIDE_CONDITION::MOUSE_CLICK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const auto tip = MapTutorial::ScenarioTip(c.scenario);
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->id, c.scenario);
        EXPECT_EQ(tip->text, c.english);
        EXPECT_EQ(tip->avatar, c.avatar);
        EXPECT_EQ(tip->textDirection, DIRECTION::UP);
        // Exactly one way out is expected per tip: the first two wait for their own target, and
        // the section guides go on a click anywhere.
        ASSERT_EQ(tip->hideConditions.size(), 1u);
        EXPECT_EQ(tip->hideConditions[0].first, c.hide);
        EXPECT_EQ(tip->showAnywhereText, c.anywhere);
    }
    // An id without a scenario gives an empty result and not a blank tip; 10018 is such a case,
    // being one past a real guide.
    for (int none : {2, 10018, 11000, -1})
        EXPECT_FALSE(MapTutorial::ScenarioTip(none).has_value()) << none;
    EXPECT_EQ(MapTutorial::Scenarios().size(), 35u);

    // In another language the last four guides read the key of the section ending at 711.
    engine::Resources::RegisterText("Localization/game_de",
                                    "TUTORIAL_MAP_10712;Willkommen!\nTUTORIAL_MAP_10017;Aloha!\nTUTORIAL_MAP_0;Ahoi!");
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->LoadLanguage("de");
    // The registered text has an entry for 10712 but none for the other four ids, so they can only
    // show this greeting if they look up the same key.
    for (int scenario : {10712, 10741, 10765, 10795, 10820})
        EXPECT_EQ(MapTutorial::ScenarioTip(scenario)->text, "Willkommen!") << scenario;
    EXPECT_EQ(MapTutorial::ScenarioTip(10017)->text, "Aloha!");
    EXPECT_EQ(MapTutorial::ScenarioTip(0)->text, "Ahoi!");
    manager->LoadLanguage("en");
    EXPECT_EQ(MapTutorial::ScenarioTip(0)->text, "Ahoy! Get ready for adventure!");
    // Registered texts are shared by the whole process, so this one is removed, with English
    // already loaded again, before other tests run.
    engine::Resources::Unregister("Localization/game_de");
}

TEST_F(MapTutorialTest, AScenarioIsRecordedWhenItsTipIsBuiltAndNeverBuiltTwice)
{
    // No frame has run when the list is checked, so it is Prepare that records the scenario and
    // not the showing of its tip.
    tutorial->Prepare(10017);
    EXPECT_EQ(Locks(), std::vector<int>{10017});
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(Locks(), std::vector<int>{10017}) << "saved at once";
    Run(1);
    EXPECT_EQ(tutorial->ActualTipId(), 10017);

    // Left mid-tip, a later map visit shows nothing.
    MapTutorial* again = engine::GameObject::Create("Again")->AddComponent<MapTutorial>();
    again->Prepare(10017);
    again->Step({});
    EXPECT_FALSE(again->AnyTipActive());
    // An id with no tip behind it must not be recorded either.
    again->Prepare(12345);
    EXPECT_EQ(Locks(), std::vector<int>{10017});
}

TEST_F(MapTutorialTest, AGuideTipGoesOnATapOnlyOnceFullyShown)
{
    tutorial->Prepare(10037);
    Run(1);
    ASSERT_TRUE(tutorial->AnyTipActive());
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(overlay->ShownAvatar(), AVATAR_TYPE::SHAMAN2);
    MapTutorialInput tap;
    tap.pointerReleased = true;
    // Eleven frames in, the overlay is still fading, so these ten releases must neither close the
    // tip nor be remembered for later.
    Run(10, tap);
    EXPECT_LT(overlay->Alpha(), 1.0f);
    EXPECT_EQ(tutorial->ActualTipId(), 10037) << "a tap while fading in is ignored";
    // No input here: if the early taps had been kept, the tip would be gone by the time the
    // overlay is fully shown.
    Run(30);
    EXPECT_EQ(overlay->Alpha(), 1.0f);
    Run(1, tap);
    // One tap was enough; the tip stays active while the overlay fades out, and these frames let
    // it finish.
    Run(40);
    EXPECT_FALSE(tutorial->AnyTipActive());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(overlay->Closed());
}

TEST_F(MapTutorialTest, TheFirstTipCirclesLevelOneAndWaitsForItsPin)
{
    tutorial->Prepare(MapTutorial::LEVEL_ONE_TIP);
    Run(40);
    ASSERT_EQ(tutorial->ActualTipId(), 0);
    EXPECT_TRUE(std::any_of(overlay->Pieces().begin(), overlay->Pieces().end(),
                            [](const OverlayGeometry::Piece& p) { return p.kind == OverlayGeometry::Kind::CIRCLE; }));
    MapTutorialInput tapElsewhere;
    tapElsewhere.pointerReleased = true;
    // Both inputs would let go of some other tip, a guide by the release and the photo tip by its
    // icon, but this one answers only to its level's pin.
    tapElsewhere.photoIconTapped = true;
    Run(5, tapElsewhere);
    EXPECT_EQ(tutorial->ActualTipId(), 0);
    MapTutorialInput pin;
    pin.levelTapped = true;
    // The tap and the fade-out both fit into these 40 frames.
    Run(40, pin);
    EXPECT_FALSE(tutorial->AnyTipActive());
}

} // namespace
