/*
 * Shows the running mission in a window and keeps a countdown on the map's mission button. Build
 * creates each variant of the artwork up front, and Prepare, run on opening, reads the mission
 * from MissionsManager and switches on the parts that fit. The flag fromMissionButton must be set
 * before opening, since Prepare uses it to choose between three fixed reward rows and one row at a
 * time. In the second mode WindowUpdate drives the cross-over between rows through per,
 * visibleRewardsGroup and fadeSpeed. MissionButton keeps its own countdown and hides itself when
 * no mission is active or the end time has passed.
 */
#include "game/map/WindowMission.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/map/MapRewardArt.h"
#include "game/map/MissionIndicator.h"
#include "game/map/MissionsManager.h"
#include "game/map/MissionsTexts.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "platform/clock/DateTime.h"

using engine::GameObject;

namespace {

engine::RectTransform* RectOf(GameObject* o) { return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr; }

// Puts both horizontal anchors on one point, so the object's width comes from sizeDelta alone and
// its position follows the bar's width. With at = 0.25 it sits a quarter of the way along the bar.
void SetX(GameObject* o, float at)
{
    if (engine::RectTransform* r = RectOf(o)) {
        r->SetAnchorMinX(at);
        r->SetAnchorMaxX(at);
    }
}

// Does nothing when the object or its OpacityGroup is absent; Build gives each reward row such a
// group.
void SetAlpha(GameObject* o, float alpha)
{
    if (auto* g = o != nullptr ? o->GetComponent<engine::OpacityGroup>() : nullptr)
        g->alpha = alpha;
}

const engine::Color SPLASHES[4] = {engine::Color::FromBytes(255, 226, 150), engine::Color::FromBytes(255, 180, 150),
                                   engine::Color::FromBytes(190, 226, 160), engine::Color::FromBytes(160, 206, 250)};

// Vertical anchors of the three reward rows when all show.
constexpr float GROUP_MIN[3] = {0.1897761f, 0.117f, 0.04312958f};
// Index 0 is the top row, at about 0.19 to 0.25, and index 2 the lowest, at about 0.04 to 0.11.
// Place 0 also serves as the shared spot when rows are shown in turn.
constexpr float GROUP_MAX[3] = {0.2526321f, 0.1797318f, 0.1072682f};

} // namespace

// The values index splashes, characters, decors and descriptionText. Type 5, for example, gives
// splash 1, character 5, decor 4 and description 1. A decor returned here must be one that Build
// creates, which are 2, 4 and 7. Types outside 1 to 7 get the default picture without a decor.
WindowMission::Illustration WindowMission::IllustrationOf(int type)
{
    switch (type) {
    case 1: return {0, 1, -1, 0};
    case 2: return {2, 4, -1, 1};
    case 3: return {0, 2, 2, 0};
    case 4: return {1, 3, -1, 1};
    case 5: return {1, 5, 4, 1};
    case 6: return {1, 0, 7, 0};
    case 7: return {3, 0, -1, 0};
    default: return {0, 0, -1, 0};
    }
}

WindowMission* WindowMission::Build(GameObject* canvas)
{
    // Comes first so that the map art is registered before its pictures are put to use below.
    MapRewardArt::Register();
    GameObject* window = WindowParts::Frame(canvas, "WindowMission", {0.05f, 0.12f}, {0.95f, 0.88f});
    GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowMission>();
    // The first two pairs repeat the anchors given to Frame above; change them together.
    w->SetArea(area, {0.05f, 0.12f}, {0.95f, 0.88f}, {0.24f, 0.03f}, {0.76f, 0.97f});
    w->headerText = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, "")->GetGameObject();
    GameObject* art = WindowParts::Box(area, "Illustration", {0.05f, 0.55f}, {0.95f, 0.87f});
    // The four splashes share one picture and one place and differ in tint. Characters, decors and
    // icons are stacked in the same way, and Prepare leaves at most one of each visible.
    for (size_t i = 0; i < 4; ++i) {
        auto* splash = WindowParts::Picture(art, "Splash" + std::to_string(i + 1), MapRewardArt::SPLASH, {0.1f, 0}, {0.9f, 1});
        splash->preserveAspect = true;
        splash->color = SPLASHES[i];
        w->splashes[i] = splash->GetGameObject();
    }
    for (size_t i = 0; i < 6; ++i)
        w->characters[i] = WindowParts::Picture(art, "Character" + std::to_string(i + 1),
                                                MapRewardArt::MissionCharacter(static_cast<int>(i)), {0.08f, 0.05f},
                                                {0.55f, 0.95f})
                               ->GetGameObject();
    // Just three of the eight decor slots are filled, so that a slot number equals its art number.
    // The other slots stay empty, and Prepare passes their null to Show.
    for (size_t index : {2u, 4u, 7u})
        w->decors[index] = WindowParts::Picture(art, "Decor" + std::to_string(index),
                                                MapRewardArt::MissionDecor(static_cast<int>(index)), {0.55f, 0.6f},
                                                {0.95f, 1.0f})
                               ->GetGameObject();
    // Slot t holds the icon of mission type t + 1, the same offset Prepare uses when it compares.
    for (size_t t = 0; t < 9; ++t) {
        auto* icon = WindowParts::Picture(art, "Icon" + std::to_string(t + 1), MapRewardArt::MissionIcon(static_cast<int>(t) + 1),
                                          {0.6f, 0.1f}, {0.95f, 0.6f});
        icon->preserveAspect = true;
        w->icons[t] = icon->GetGameObject();
    }
    for (size_t i = 0; i < 2; ++i) {
        auto* d = WindowParts::Label(area, "Description" + std::to_string(i + 1), "", WindowParts::TEXT_SIZE,
                                     {0.06f, 0.44f}, {0.94f, 0.55f});
        d->richText = true;
        d->shrinkToFit = true;
        w->descriptionText[i] = d->GetGameObject();
    }
    GameObject* bar = WindowParts::Box(area, "Bar", {0.1f, 0.355f}, {0.84f, 0.385f});
    WindowParts::Picture(bar, "BarBack", MapRewardArt::BAR_BACK, {0, 0}, {1, 1})->preserveAspect = false;
    auto* fill = WindowParts::Picture(bar, "ProgressBar", MapRewardArt::BAR_FILL, {0, 0}, {1, 1});
    fill->preserveAspect = false;
    w->progressBar = fill->GetGameObject();
    for (size_t i = 0; i < 3; ++i) {
        // Presents stand above the bar and numbers hang below it, as anchors beyond 0 and 1 reach
        // outside the parent. The x anchors of 0 are provisional: Prepare moves each pair to its
        // threshold.
        GameObject* present = WindowParts::Box(bar, "Present" + std::to_string(i + 1), {0, 1.0f}, {0, 2.6f});
        RectOf(present)->sizeDelta = {46, 0};
        // The three presents use the pictures for 1, 4 and 7.
        present->AddComponent<engine::Image>(MapRewardArt::Present(static_cast<int>(i) * 3 + 1))->preserveAspect = true;
        w->presents[i] = present;
        w->checkmarks[i] = WindowParts::Picture(present, "Checkmark", WindowArt::TICK, {0.4f, -0.1f}, {1.2f, 0.6f})
                               ->GetGameObject();
        GameObject* number = WindowParts::Box(bar, "Number" + std::to_string(i + 1), {0, -1.4f}, {0, -0.1f});
        RectOf(number)->sizeDelta = {60, 0};
        WindowParts::Label(number, "Text", "0", WindowParts::SMALL_SIZE, {0, 0}, {1, 1}, engine::Color::FromBytes(90, 60, 30))
            ->bold = true;
        w->numbers[i] = number;
        GameObject* group = WindowParts::Box(area, "Rewards" + std::to_string(i + 1), {0.2f, GROUP_MIN[i]}, {0.8f, GROUP_MAX[i]});
        group->AddComponent<engine::OpacityGroup>();
        w->rewardsGroup[i] = group;
        w->rewardsContents[i] = WindowParts::Box(group, "Content", {0, 0}, {1, 1});
    }
    GameObject* knob = WindowParts::Box(bar, "Indicator", {0, -0.4f}, {0, 1.4f});
    RectOf(knob)->sizeDelta = {22, 0};
    knob->AddComponent<engine::Image>(MapRewardArt::KNOB);
    w->indicator = knob;
    auto* value = WindowParts::Label(area, "ActualValue", "0", WindowParts::TITLE_SIZE, {0.85f, 0.33f}, {0.99f, 0.42f});
    value->bold = true;
    w->actualValueText = value->GetGameObject();
    auto* timer = WindowParts::Label(area, "Timer", "00:00:00", WindowParts::TEXT_SIZE, {0.3f, 0.26f}, {0.7f, 0.3f},
                                     engine::Color::FromBytes(214, 96, 40));
    timer->bold = true;
    w->timer = timer->GetGameObject();
    w->playButton = WindowParts::TextButton(area, "Play", WindowArt::BUTTON_GREEN, WindowParts::Text("Play"),
                                            {0.25f, 0.01f}, {0.75f, 0.04f + 0.0f}, [w] { w->CloseClicked(); })
                        ->GetGameObject();
    // This is the button's final place and overrides the anchors passed to TextButton. It covers
    // the height of the third reward row (0.043 to 0.107), which works because the button is
    // visible only when the rows take turns in the top place.
    RectOf(w->playButton.Get())->SetAnchors({0.25f, 0.03f}, {0.75f, 0.12f});
    w->closeButton = WindowParts::CloseButton(area, [w] { w->CloseClicked(); })->GetGameObject();
    return w;
}

void WindowMission::Prepare()
{
    const int type = ToInt(MissionsManager::MissionType());
    for (size_t t = 0; t < icons.size(); ++t)
        WindowParts::Show(icons[t].Get(), static_cast<int>(t) + 1 == type);
    if (engine::TextLabel* header = WindowParts::LabelOf(headerText.Get()))
        header->text = MissionsTexts::Title(type);
    // Everything is hidden first, since the window may still show the picture of an earlier
    // mission.
    for (auto& o : splashes)
        WindowParts::Show(o.Get(), false);
    for (auto& o : characters)
        WindowParts::Show(o.Get(), false);
    for (auto& o : descriptionText)
        WindowParts::Show(o.Get(), false);
    for (auto& o : decors)
        WindowParts::Show(o.Get(), false);
    const Illustration look = IllustrationOf(type);
    WindowParts::Show(splashes[static_cast<size_t>(look.splash)].Get(), true);
    WindowParts::Show(characters[static_cast<size_t>(look.character)].Get(), true);
    // A decor of -1 means none, and must not reach the index below.
    if (look.decor >= 0)
        WindowParts::Show(decors[static_cast<size_t>(look.decor)].Get(), true);
    GameObject* description = descriptionText[static_cast<size_t>(look.description)].Get();
    WindowParts::Show(description, true);
    if (engine::TextLabel* d = WindowParts::LabelOf(description))
        d->text = MissionsTexts::Descryption(type);

    const int value = MissionsManager::ActValue();
    const std::vector<int32_t> t = MissionsManager::Tresholds();
    // The third threshold is the full length of the bar. With fewer than three thresholds the goal
    // is 0, and fraction then returns 1 instead of dividing by zero.
    const int goal = t.size() >= 3 ? t[2] : 0;
    // Example with thresholds 10, 25 and 50 and a value of 20: the bar fills to 0.4, the presents
    // stand at 0.2, 0.5 and 1.0, and the first one is ticked. Values above the goal are clamped to
    // 1, so the knob stays on the bar.
    auto fraction = [goal](int v) {
        return goal <= 0 ? 1.0f : std::clamp(static_cast<float>(v) / static_cast<float>(goal), 0.0f, 1.0f);
    };
    if (GameObject* bar = progressBar.Get())
        bar->GetComponent<engine::Image>()->fillAmount = fraction(value);
    SetX(indicator.Get(), fraction(value));
    for (size_t i = 0; i < 3; ++i) {
        const int threshold = i < t.size() ? t[i] : 0;
        SetX(presents[i].Get(), fraction(threshold));
        SetX(numbers[i].Get(), fraction(threshold));
        if (GameObject* n = numbers[i].Get())
            if (engine::TextLabel* label = WindowParts::LabelOf(n->FindChild("Text")))
                label->text = std::to_string(threshold);
        // Reaching the threshold exactly counts as done.
        WindowParts::Show(checkmarks[i].Get(), value >= threshold);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(actualValueText.Get())) {
        const MissionsColors::Rgba c = MissionsColors::CounterColor(type);
        label->color = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
        label->text = std::to_string(value);
    }
    PrepareRewardsContents();
    for (size_t i = 0; i < 3; ++i) {
        // When rows take turns they all lie in the top place, and opacity alone decides which one
        // is seen; at the start that is row 0.
        const size_t place = fromMissionButton ? i : 0;
        if (engine::RectTransform* r = RectOf(rewardsGroup[i].Get()))
            r->SetAnchors({0.2f, GROUP_MIN[place]}, {0.8f, GROUP_MAX[place]});
        SetAlpha(rewardsGroup[i].Get(), fromMissionButton || i == 0 ? 1.0f : 0.0f);
    }
    WindowParts::Show(closeButton.Get(), fromMissionButton);
    WindowParts::Show(playButton.Get(), !fromMissionButton);
    if (!fromMissionButton) {
        // Row 0 is already opaque, so its fade-in counts as finished and the cycle starts with the
        // hold. That first hold uses 1500, later ones 1000.
        per = {1, 0, 0};
        visibleRewardsGroup = 0;
        fadeSpeed = 1500;
    }
    // A value the countdown normally doesn't take, so UpdateTimer writes the label even if the
    // seconds equal those of the last opening.
    spTime = -1;
    UpdateTimer();
}

void WindowMission::PrepareRewardsContents()
{
    const auto all = MissionsManager::ActualMissionRewards();
    for (size_t j = 0; j < 3; ++j) {
        GameObject* content = rewardsContents[j].Get();
        if (content == nullptr)
            continue;
        // Old cells are removed first, or each opening would stack another set on top.
        for (GameObject* child : content->Children())
            engine::Destroy(child);
        // Each row has room for six cells, filled from the left: the third (k = 2) spans 0.333 to
        // 0.5. A seventh would start at 1.0, outside the row.
        for (size_t k = 0; k < all[j].size(); ++k)
            MissionIndicator::RewardCell(content, all[j][k], static_cast<float>(k) / 6.0f,
                                         static_cast<float>(k + 1) / 6.0f, true);
    }
}

void WindowMission::UpdateTimer()
{
    const int seconds = MissionsManager::RemainingSeconds();
    // Runs every update, so the text is rebuilt only when the second changes.
    if (seconds == spTime)
        return;
    spTime = seconds;
    if (engine::TextLabel* label = WindowParts::LabelOf(timer.Get()))
        label->text = MissionsManager::TimerText(seconds);
}

// Each call advances one of three phases for the visible row: per[0] fades it in, per[1] holds it,
// per[2] fades it out. A phase ends only when its value reaches 1.0, so the steps must get there
// in full. After the last phase the next row takes over with all three back at 0, and row 2 is
// followed by row 0.
void WindowMission::UpdateRewardsFade()
{
    if (fromMissionButton)
        return;
    GameObject* group = rewardsGroup[static_cast<size_t>(visibleRewardsGroup)].Get();
    if (per[0] < 1.0f) {
        per[0] = Library::UpdatePer(per[0], 1.0f, 0.1f);
        SetAlpha(group, per[0]);
    } else if (per[1] < 1.0f) {
        // Despite its name, fadeSpeed sets the length of the hold; both fades use a fixed step of
        // 0.1.
        per[1] = Library::UpdatePer(per[1], 1.0f, Library::TimeToPerStep(fadeSpeed, 60));
    } else if (per[2] < 1.0f) {
        per[2] = Library::UpdatePer(per[2], 1.0f, 0.1f);
        // Written to the row looked up at the top of the method, before the index below moves on,
        // so the outgoing row gets its last value.
        SetAlpha(group, 1.0f - per[2]);
        if (per[2] >= 1.0f) {
            visibleRewardsGroup = (visibleRewardsGroup + 1) % 3;
            per = {0, 0, 0};
            fadeSpeed = 1000;
        }
    }
}

// Expects a group from 0 to 2, as the index is not checked. A row or OpacityGroup that is gone
// reads as 0, the same as invisible.
float WindowMission::GroupAlpha(int group) const
{
    GameObject* o = rewardsGroup[static_cast<size_t>(group)].Get();
    auto* g = o != nullptr ? o->GetComponent<engine::OpacityGroup>() : nullptr;
    return g != nullptr ? g->alpha : 0.0f;
}

void WindowMission::WindowUpdate()
{
    UpdateTimer();
    UpdateRewardsFade();
}

// Serves both the Play and the close button; Play does nothing beyond closing. The tap is dropped,
// without a sound, when Acts() returns false.
void WindowMission::CloseClicked()
{
    if (!Acts())
        return;
    Close();
    PlayButtonSound();
}

// ---- MissionButton ----

MissionButton* MissionButton::Build(GameObject* parent, std::function<void()> onClick)
{
    MapRewardArt::Register();
    engine::Button* button =
        WindowParts::IconButton(parent, "MissionButton", MapRewardArt::MISSION_BUTTON, {0, 0}, {1, 1}, std::move(onClick));
    return Attach(button->GetGameObject());
}

// Works on any existing object, which lets a ready-made button take the role; Build makes its own
// button and then comes through here too. The label is 1.6 times as wide as the button, 0.3 over
// on each side.
MissionButton* MissionButton::Attach(GameObject* object)
{
    auto* m = object->AddComponent<MissionButton>();
    auto* label = WindowParts::Label(object, "Timer", "00:00:00", WindowParts::SMALL_SIZE, {-0.3f, 0.98f}, {1.3f, 1.28f},
                                     engine::Color::White());
    label->bold = true;
    label->outlineWidth = 0.14f;
    label->outlineColor = engine::Color::FromBytes(120, 60, 20);
    m->timer = label->GetGameObject();
    return m;
}

void MissionButton::Start()
{
    // Nothing in this class switches the object on again, so whoever starts a mission later has to
    // do that.
    if (!MissionsManager::IsMissionActive()) {
        GetGameObject()->SetActive(false);
        return;
    }
    spTime = -1;
    UpdateTimer();
}

void MissionButton::UpdateTimer()
{
    const int seconds = MissionsManager::RemainingSeconds();
    if (seconds == spTime)
        return;
    spTime = seconds;
    if (engine::TextLabel* label = WindowParts::LabelOf(timer.Get()))
        label->text = MissionsManager::TimerText(seconds);
}

void MissionButton::Update()
{
    UpdateTimer();
    // The button remains at the exact end time and goes once the clock is past it.
    if (platform::DateTime::Now() > MissionsManager::MissionEndTimestamp())
        GetGameObject()->SetActive(false);
}
