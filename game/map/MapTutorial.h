#pragma once
// MapTutorial: the map's guide tips: the first visit's tip at the level 1 pin, the tip at the first
// animal's photo icon, and each new section's guide. A scenario shows once per player: it is
// recorded in the profile as soon as its tip is built. The tutorial overlay on the same object
// draws the tip; an input blocker keeps the map's controls still while it shows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/MapTutorialTip.h"

class TutorialOverlay;

// Responsibility: which map tip shows now, and when it goes.
class MapTutorial : public engine::Component {
public:
    static constexpr int LEVEL_ONE_TIP = 0;
    static constexpr int PHOTO_TIP = 1;
    static constexpr int GUIDE_TIPS = 10001; // + the section's last level

    engine::Ref<engine::GameObject> uiRaycastBlocker;
    // What the map shows the tips around, and its horizontal scale (the circle is a third of it).
    engine::Ref<engine::GameObject> levelOnePin, photoIcon;
    float mapScaleX = 3.0f;
    // The map's flags: a photo icon, a level pin tapped in this scene.
    std::function<bool()> photoIconTapped, levelTapped;

    // Builds the scenario's tip unless the profile has it already.
    void Prepare(int scenario);
    void LoadTipsForScenario(int scenario);
    // One frame: shows the next tip, lets the shown one go, or finishes its fade.
    void Step(const MapTutorialInput& input);
    bool AnyTipActive() const { return actTip.has_value(); }
    int ActualTipId() const { return actTip ? tips[*actTip].id : 0; }
    void ForceCircleScale(float scale);
    void PrepareOverlay(float left, float right, float top, float bottom, GUI_MODE guiMode);
    TutorialOverlay* Overlay() const { return overlay; }

    // The scenario's tip without its map objects; none for a number that is no scenario.
    static std::optional<MapTutorialTip> ScenarioTip(int scenario);
    // Every scenario number: 0, 1 and one per section end up to 998.
    static std::vector<int> Scenarios();
    static std::string Localize(const std::string& text, const std::string& tag);

    std::string TypeName() const override { return "MapTutorial"; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<MapTutorialTip> tips;
    std::vector<int> executedTips;
    std::optional<size_t> actTip;
    TutorialOverlay* overlay = nullptr;
};
