/*
 * Draws mission progress as a vertical bar with three presents at their thresholds, and grants the
 * rewards of thresholds that a new value crosses. Of builds the parts once, Prepare fills them for
 * a level, and UpdateActValue compares the stored value with the manager's and starts a count-up.
 * Update then moves the bar each frame, queues the presents it reaches, opens the rewards popup
 * for one at a time and fades the tooltips. Prepare has to run before UpdateActValue, since its
 * stored value and thresholds decide what counts as crossed.
 */
#include "game/map/MissionIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/foundation/PersistenceObject.h"
#include "game/map/MapRewardArt.h"
#include "game/map/MissionRewardsPopup.h"
#include "game/map/MissionsTexts.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

using engine::GameObject;
using engine::Vec2;

namespace {

engine::RectTransform* RectOf(GameObject* o) { return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr; }

engine::Color ColourOf(int type)
{
    const MissionsColors::Rgba c = MissionsColors::CounterColor(type);
    return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
}

// A box centred on a height of its parent, `h` canvas units tall.
GameObject* AtHeight(GameObject* parent, const std::string& name, float xMin, float xMax, float h)
{
    // Both vertical anchors are equal, so sizeDelta alone gives the height and SetHeight can move
    // the box without resizing it.
    GameObject* box = WindowParts::Box(parent, name, {xMin, 0}, {xMax, 0});
    RectOf(box)->sizeDelta = {0, h};
    return box;
}

void SetHeight(GameObject* o, float at)
{
    if (engine::RectTransform* r = RectOf(o)) {
        r->SetAnchorMinY(at);
        r->SetAnchorMaxY(at);
    }
}

engine::OpacityGroup* GroupOf(GameObject* o) { return o != nullptr ? o->GetComponent<engine::OpacityGroup>() : nullptr; }

// An invisible group must not catch taps, so input follows alpha: any value above 0 turns it on.
// Update narrows this further for the present tooltips.
void SetGroup(GameObject* o, float alpha)
{
    if (engine::OpacityGroup* g = GroupOf(o)) {
        g->alpha = alpha;
        g->interactable = alpha > 0;
        g->blocksRaycasts = alpha > 0;
    }
}

} // namespace

// Centre of cell p, as a share of the row's width, when n rewards are laid out three to a row.
// Three cells sit at about 0.17, 0.5 and 0.83, two at 0.33 and 0.67, and a single one at 0.5. For
// n = 5 and p = 4 the cell is second in a lower row of two, so 0.67. Slots outside the six places
// get 0.
float MissionIndicator::TooltipCentre(int n, int p)
{
    if (p >= 6 || p < 0)
        return 0.0f;
    const int row = p < 3 ? 0 : 1;
    const int inRow = p - row * 3;
    const int rowCount = row == 0 ? std::min(n, 3) : std::max(0, n - 3);
    if (rowCount >= 3)
        return static_cast<float>(inRow) * 0.33333f + 0.16665f;
    if (rowCount == 2)
        return static_cast<float>(inRow) * 0.33333f + 0.33333f;
    return 0.5f;
}

// Returns null without a parent or for a kind outside 1 to 10, so callers must allow for no cell.
GameObject* MissionIndicator::RewardCell(GameObject* parent, const MissionsManager::Reward& reward, float xMin, float xMax,
                                         bool hideEmptyLabel)
{
    const int kind = ToInt(reward.first);
    if (parent == nullptr || kind < 1 || kind > 10)
        return nullptr; // not a reward: nothing to show
    GameObject* cell = WindowParts::Box(parent, "Reward", {xMin, 0}, {xMax, 1});
    cell->GetTransform().SetLocalScale({0.85f, 0.85f, 1});
    const int type = ToInt(reward.first);
    WindowParts::Picture(cell, "Image", MapRewardArt::RewardPicture(type), {0.05f, 0.3f}, {0.95f, 1})->preserveAspect = true;
    const std::string text = MissionsTexts::RewardLabel(reward.first, reward.second);
    engine::TextLabel* label = WindowParts::Label(cell, "Text", text, WindowParts::SMALL_SIZE, {0, 0}, {1, 0.36f},
                                                  engine::Color::FromBytes(90, 60, 30));
    label->bold = true;
    label->shrinkToFit = true;
    // Only the label is hidden; the picture keeps its place in the upper part of the cell.
    if (hideEmptyLabel && text.empty())
        label->GetGameObject()->SetActive(false);
    return cell;
}

MissionIndicator* MissionIndicator::Of(GameObject* box)
{
    if (box == nullptr)
        return nullptr;
    // Calling this again for the same box returns the indicator already there, so the parts are
    // not built twice.
    if (auto* existing = box->GetComponent<MissionIndicator>())
        return existing;
    // The reward pictures are registered before the first part below asks for one.
    MapRewardArt::Register();
    auto* m = box->AddComponent<MissionIndicator>();
    WindowParts::Picture(box, "Back", WindowArt::INSET, {0, 0}, {1, 1})->raycastTarget = false;
    for (size_t t = 0; t < 9; ++t) {
        GameObject* icon =
            WindowParts::Picture(box, "Icon" + std::to_string(t + 1), MapRewardArt::MissionIcon(static_cast<int>(t) + 1),
                                 {0.2f, 0.8f}, {0.8f, 0.99f})
                ->GetGameObject();
        icon->GetComponent<engine::Image>()->preserveAspect = true;
        m->icons[t] = icon;
    }
    auto* value = WindowParts::Label(box, "ActualValue", "0", WindowParts::TEXT_SIZE, {0, 0.7f}, {1, 0.81f});
    value->bold = true;
    value->outlineWidth = 0.1f;
    value->outlineColor = engine::Color::White();
    m->actualValueText = value->GetGameObject();
    GameObject* bar = WindowParts::Box(box, "Bar", {0.36f, 0.16f}, {0.6f, 0.68f});
    engine::Image* back = WindowParts::Picture(bar, "BarBack", MapRewardArt::BAR_BACK, {0, 0}, {1, 1});
    back->raycastTarget = false;
    back->preserveAspect = false;
    // Starts with both vertical anchors at 0.02, an empty bar; Place raises the upper one.
    GameObject* fill = WindowParts::Box(bar, "ProgressBar", {0.1f, 0.02f}, {0.9f, 0.02f});
    fill->AddComponent<engine::Image>(MapRewardArt::BAR_FILL)->raycastTarget = false;
    m->progressBar = fill;
    for (size_t i = 0; i < 3; ++i) {
        GameObject* present = AtHeight(bar, "Present" + std::to_string(i + 1), 0.7f, 2.3f, 34);
        // Asks for pictures 1, 4 and 7 for the three presents.
        present->AddComponent<engine::Image>(MapRewardArt::Present(static_cast<int>(i) * 3 + 1))->preserveAspect = true;
        // The listener keeps a bare pointer, which relies on the button sitting inside the box
        // that owns the indicator. The number passed on counts from 1, while the arrays count from
        // 0.
        present->AddComponent<engine::Button>()->AddListener([m, i] { m->PresentClicked(static_cast<int>(i) + 1); });
        m->presents[i] = present;
        GameObject* number = AtHeight(bar, "Number" + std::to_string(i + 1), -1.9f, -0.1f, 26);
        WindowParts::Label(number, "Text", "0", WindowParts::SMALL_SIZE, {0, 0}, {1, 1}, engine::Color::FromBytes(90, 60, 30))
            ->bold = true;
        m->numbers[i] = number;
        GameObject* tooltip = AtHeight(bar, "Tooltip" + std::to_string(i + 1), -6.2f, -0.3f, 86);
        tooltip->AddComponent<engine::OpacityGroup>();
        WindowParts::Picture(tooltip, "Back", MapRewardArt::TOOLTIP, {0, 0}, {1, 1});
        // Three containers per tooltip: the first for up to three rewards, the other two as upper
        // and lower rows for more. PrepareTooltips shows one set or the other.
        m->rewardsContents[i][0] = WindowParts::Box(tooltip, "OneRow", {0.04f, 0.12f}, {0.96f, 0.88f});
        m->rewardsContents[i][1] = WindowParts::Box(tooltip, "FirstRow", {0.04f, 0.5f}, {0.96f, 0.94f});
        m->rewardsContents[i][2] = WindowParts::Box(tooltip, "SecondRow", {0.04f, 0.06f}, {0.96f, 0.5f});
        m->tooltips[i] = tooltip;
    }
    GameObject* knob = AtHeight(bar, "Indicator", -0.35f, 1.35f, 18);
    knob->AddComponent<engine::Image>(MapRewardArt::KNOB)->raycastTarget = false;
    m->indicator = knob;
    auto* caption = WindowParts::Label(box, "ProgressCaption", "", WindowParts::TEXT_SIZE, {0.5f, 0.6f}, {1.3f, 0.75f});
    caption->bold = true;
    caption->outlineWidth = 0.12f;
    caption->outlineColor = engine::Color::White();
    caption->GetGameObject()->SetActive(false);
    m->progressCaption = caption->GetGameObject();
    auto* timer = WindowParts::Label(box, "Timer", "00:00:00", WindowParts::SMALL_SIZE, {0, 0.01f}, {1, 0.13f},
                                     engine::Color::FromBytes(214, 96, 40));
    timer->bold = true;
    timer->shrinkToFit = true;
    m->timer = timer->GetGameObject();
    m->cautionButton = WindowParts::IconButton(box, "CautionButton", MapRewardArt::CAUTION, {0.72f, 0.66f}, {1.0f, 0.8f},
                                               [m] { m->CautionClicked(); })
                           ->GetGameObject();
    GameObject* caution = WindowParts::Box(box, "CautionTooltip", {-2.2f, 0.5f}, {0.1f, 0.84f});
    caution->AddComponent<engine::OpacityGroup>();
    WindowParts::Picture(caution, "Back", MapRewardArt::TOOLTIP, {0, 0}, {1, 1});
    auto* cautionText = WindowParts::Label(caution, "CautionText", "", WindowParts::SMALL_SIZE, {0.06f, 0.08f},
                                           {0.94f, 0.92f}, engine::Color::FromBytes(90, 60, 30));
    cautionText->shrinkToFit = true;
    m->cautionTooltip = caution;
    m->cautionText = cautionText->GetGameObject();
    return m;
}

// The third threshold is the goal and stands for the full bar. With a goal of 30, a value of 15
// gives 0.5 and 45 is held at 1.
float MissionIndicator::Fraction(int value) const
{
    // A damaged goal of 0 or less shows a full bar rather than dividing by it.
    if (tresholds[2] <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(value) / static_cast<float>(tresholds[2]), 0.0f, 1.0f);
}

void MissionIndicator::Place(float at)
{
    // The fill runs from 0.02 to 0.98 of the bar, leaving a margin at both ends; at 0.5 its top is
    // at 0.5. The knob uses the unscaled height.
    if (engine::RectTransform* fill = RectOf(progressBar.Get()))
        fill->SetAnchorMaxY(0.02f + 0.96f * at);
    SetHeight(indicator.Get(), at);
}

void MissionIndicator::Prepare(int level)
{
    levelNumber = level;
    const int type = ToInt(MissionsManager::MissionType());
    for (size_t t = 0; t < icons.size(); ++t)
        WindowParts::Show(icons[t].Get(), static_cast<int>(t) + 1 == type);
    actValue = MissionsManager::ActValue();
    const std::vector<int32_t> t = MissionsManager::Tresholds();
    // Missing thresholds become 0, and a missing third one makes Fraction answer 1 throughout.
    for (size_t i = 0; i < 3; ++i)
        tresholds[i] = i < t.size() ? t[i] : 0;
    if (engine::TextLabel* label = WindowParts::LabelOf(actualValueText.Get())) {
        label->color = ColourOf(type);
        label->text = std::to_string(actValue);
    }
    if (engine::TextLabel* caption = WindowParts::LabelOf(progressCaption.Get())) {
        caption->color = ColourOf(type);
        caption->GetGameObject()->SetActive(false);
    }
    // Needs the thresholds read above. Setting all three to the same value places the bar at once,
    // with no count-up.
    progress = dProgress = startProgress = Fraction(actValue);
    animate = false;
    // Drops flags and, further down, queued presents left from an earlier showing, so they cannot
    // open a popup for this one.
    grantReward = {};
    Place(progress);
    for (size_t i = 0; i < 3; ++i) {
        const float at = Fraction(tresholds[i]);
        SetHeight(presents[i].Get(), at);
        SetHeight(numbers[i].Get(), at);
        SetHeight(tooltips[i].Get(), at - 0.076f);
        if (GameObject* n = numbers[i].Get())
            if (engine::TextLabel* label = WindowParts::LabelOf(n->FindChild("Text")))
                label->text = std::to_string(tresholds[i]);
        SetGroup(tooltips[i].Get(), 0);
        tooltipPer[i] = tooltipDPer[i] = 0;
    }
    if (GameObject* knob = indicator.Get())
        if (auto* image = knob->GetComponent<engine::Image>())
            image->color = engine::Color::White();
    cautionTooltipPer = cautionTooltipDPer = 0;
    tooltipHidePer = 1;
    tooltipHideSpeed = 0.01f;
    if (cautionButton.Get() != nullptr && cautionTooltip.Get() != nullptr && cautionText.Get() != nullptr) {
        // Passes a null definition when there is no persistence object or it holds no level.
        const LevelDefinition* definition = PersistenceObject::instance != nullptr && PersistenceObject::instance->level
                                                ? &*PersistenceObject::instance->level
                                                : nullptr;
        const int caution = MissionsManager::CanLevelIncreaseMissionProgress(level, definition);
        // A negative result means there is nothing to warn about, and the button is hidden.
        WindowParts::Show(cautionButton.Get(), caution >= 0);
        if (caution >= 0)
            if (engine::TextLabel* label = WindowParts::LabelOf(cautionText.Get()))
                label->text = MissionsTexts::CautionText(caution);
        SetGroup(cautionTooltip.Get(), 0);
    }
    PrepareTooltips();
    // A count of -1 differs from any ordinary remaining time, which makes UpdateTimer write the
    // label right away.
    spTime = -1;
    rewardQueue.clear();
    UpdateTimer();
}

void MissionIndicator::PrepareTooltips()
{
    // Entry j holds the rewards of present j, in the same order as the thresholds.
    const auto all = MissionsManager::GetActualMissionRewards();
    for (size_t j = 0; j < 3; ++j) {
        for (const auto& container : rewardsContents[j])
            if (GameObject* c = container.Get())
                for (GameObject* child : c->Children())
                    engine::Destroy(child);
        const std::vector<MissionsManager::Reward>& rewards = all[j];
        const int n = static_cast<int>(rewards.size());
        const bool oneRow = n < 4;
        WindowParts::Show(rewardsContents[j][0].Get(), oneRow);
        WindowParts::Show(rewardsContents[j][1].Get(), !oneRow);
        WindowParts::Show(rewardsContents[j][2].Get(), !oneRow);
        // A second row needs a taller box: three rewards give 70 units, four give 120.
        if (engine::RectTransform* r = RectOf(tooltips[j].Get()))
            r->sizeDelta = {0, oneRow ? 70.0f : 120.0f};
        for (int p = 0; p < n; ++p) {
            GameObject* container = (oneRow ? rewardsContents[j][0] : rewardsContents[j][p < 3 ? 1 : 2]).Get();
            // Each cell is a third of the row wide, half of it on either side of the centre, so
            // neighbours touch without overlapping.
            const float c = TooltipCentre(n, p);
            RewardCell(container, rewards[static_cast<size_t>(p)], c - 0.16665f, c + 0.16665f, true);
        }
    }
}

// Call when the manager's value may have changed. Rewards are granted here, before any animation,
// so closing the scene during the count-up does not lose the grant; the flags only make the
// presents react later.
void MissionIndicator::UpdateActValue()
{
    const int v = MissionsManager::ActValue();
    const auto rewards = MissionsManager::GetActualMissionRewards();
    for (size_t i = 0; i < 3; ++i) {
        // The lower bound is strict on the old value and the upper one includes the new value, so
        // a threshold is crossed once. With thresholds 10, 20 and 30, going from 8 to 20 grants
        // the first two; a later 20 to 25 grants none.
        if (actValue < tresholds[i] && tresholds[i] <= v) {
            grantReward[i] = true;
            MissionsManager::GrantRewards(rewards[i]);
        }
    }
    oldValue = actValue;
    actValue = v;
    animate = true;
    // Starts from where the bar stands, which may be short of the old target if a count-up is
    // still running.
    startProgress = progress;
    dProgress = Fraction(v);
    // Three hundredths of the distance per frame, so short and long gains take about the same
    // time, some 34 frames. From 0.2 to 0.7 the step is 0.015.
    progressSpeed = (dProgress - progress) * 0.03f;
    if (progressSpeed <= 0.0f)
        progressSpeed = 1.0f; // nothing to count: arrives at once
    if (engine::TextLabel* caption = WindowParts::LabelOf(progressCaption.Get())) {
        caption->text = "+" + std::to_string(v - oldValue);
        caption->GetGameObject()->SetActive(true);
    }
}

int MissionIndicator::ShownValue() const
{
    const engine::TextLabel* label = WindowParts::LabelOf(actualValueText.Get());
    return label != nullptr ? std::atoi(label->text.c_str()) : 0;
}

// Queued presents count as animation only while a popup exists to show them; otherwise nothing
// would empty the queue and this would stay true.
bool MissionIndicator::Animate() const
{
    return animate || (missionRewardsPopup.Get() != nullptr && !rewardQueue.empty());
}

// Takes an index from 0, but reports the present to analytics counted from 1. The rewards
// themselves were granted in UpdateActValue.
void MissionIndicator::GrantReward(int number)
{
    rewardQueue.push_back(number);
    if (GameObject* present = presents[static_cast<size_t>(number)].Get())
        present->GetTransform().SetLocalScale({1.3f, 1.3f, 1});
    AnalyticsManager::LogMissionThresholdAchieved(std::to_string(MissionsManager::MissionId()), number + 1);
}

void MissionIndicator::Update()
{
    if (animate) {
        progress = Library::UpdatePer(progress, dProgress, progressSpeed);
        engine::TextLabel* label = WindowParts::LabelOf(actualValueText.Get());
        // The final frame writes the exact value, so rounding in the count-up cannot leave the
        // label short.
        if (progress == dProgress) {
            animate = false;
            if (label != nullptr)
                label->text = std::to_string(actValue);
        } else if (label != nullptr) {
            // From the value shown when counting began, so the first frame does not jump ahead.
            const float span = dProgress - startProgress;
            const float share = span != 0.0f ? (progress - startProgress) / span : 1.0f;
            // Counting from 8 to 22, a share of 0.5 shows 8 + 7 = 15; fractions are cut off.
            label->text = std::to_string(oldValue + static_cast<int>(share * static_cast<float>(actValue - oldValue)));
        }
        Place(progress);
        if (GameObject* knob = indicator.Get())
            if (auto* image = knob->GetComponent<engine::Image>())
                image->color.a = dProgress == 1.0f && progress > 0.95f ? 1.0f - (progress - 0.95f) / 0.05f : 1.0f;
        for (size_t i = 0; i < 3; ++i) {
            // Also runs in the frame where counting ends, so a present at the very top is still
            // reached. Clearing the flag queues each one once.
            if (grantReward[i] && progress >= Fraction(tresholds[i])) {
                grantReward[i] = false;
                GrantReward(static_cast<int>(i));
            }
        }
    }
    for (auto& present : presents)
        if (GameObject* p = present.Get()) {
            const float s = p->GetTransform().LocalScale().x;
            // The growth to 1.3 set by GrantReward shrinks back by 0.01 a frame, in about 30
            // frames; the maximum stops it at 1.
            if (s > 1.0f)
                p->GetTransform().SetLocalScale({std::max(1.0f, s - 0.01f), std::max(1.0f, s - 0.01f), 1});
        }
    MissionRewardsPopup* popup = missionRewardsPopup.Get();
    // Waits until the bar has arrived and the previous popup is closed, so several presents
    // reached in one count-up are shown one after another, lowest first.
    if (popup != nullptr && !animate && !rewardQueue.empty() && !popup->GetGameObject()->ActiveSelf()) {
        const int number = rewardQueue.front();
        rewardQueue.erase(rewardQueue.begin());
        popup->Prepare(number, MissionsManager::GetActualMissionRewards()[static_cast<size_t>(number)]);
        popup->GetGameObject()->SetAsLastSibling();
        popup->GetGameObject()->SetActive(true);
    }
    for (size_t i = 0; i < 3; ++i) {
        tooltipPer[i] = Library::UpdatePer(tooltipPer[i], tooltipDPer[i], 0.1f);
        SetGroup(tooltips[i].Get(), tooltipPer[i]);
        if (engine::OpacityGroup* g = GroupOf(tooltips[i].Get()))
            g->blocksRaycasts = g->interactable = tooltipDPer[i] > 0;
    }
    cautionTooltipPer = Library::UpdatePer(cautionTooltipPer, cautionTooltipDPer, 0.1f);
    SetGroup(cautionTooltip.Get(), cautionTooltipPer);
    // One countdown serves all tooltips. At a step of 0.01 it runs for about 100 frames, at the
    // caution's 0.005 for about 200, and then sends every tooltip back to hidden.
    if (tooltipHidePer < 1.0f) {
        tooltipHidePer = Library::UpdatePer(tooltipHidePer, 1.0f, tooltipHideSpeed);
        if (tooltipHidePer >= 1.0f) {
            tooltipDPer = {0, 0, 0};
            cautionTooltipDPer = 0;
        }
    }
    // Any new press closes whatever is open, without waiting for the countdown.
    if (engine::Input::GetPointerDown()) {
        tooltipDPer = {0, 0, 0};
        cautionTooltipDPer = 0;
    }
    UpdateTimer();
}

void MissionIndicator::PresentClicked(int number)
{
    const size_t i = static_cast<size_t>(number - 1);
    // For 0 the cast above wraps to a huge index, but the range tests come first and stop the
    // chain before tooltipPer is read. A tooltip not yet fully gone cannot be reopened.
    if (number < 1 || number > 3 || animate || tooltipPer[i] != 0.0f)
        return;
    tooltipHidePer = 0;
    tooltipHideSpeed = 0.01f;
    tooltipDPer[i] = 1;
}

void MissionIndicator::CautionClicked()
{
    if (animate || cautionTooltipPer != 0.0f)
        return;
    // Half the step used for presents, so the caution stays up about twice as long. Both click
    // handlers set the speed themselves because they share it.
    tooltipHideSpeed = 0.005f;
    cautionTooltipDPer = 1;
    tooltipHidePer = 0;
}

void MissionIndicator::UpdateTimer()
{
    const int seconds = MissionsManager::RemainingSeconds();
    // Update calls this every frame; the text is rebuilt only when the number of seconds changes.
    if (seconds == spTime)
        return;
    spTime = seconds;
    if (engine::TextLabel* label = WindowParts::LabelOf(timer.Get()))
        label->text = MissionsManager::TimerText(seconds);
}
