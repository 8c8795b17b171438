/*
 * Shows the player's profile to developers and lets them change numbers, animals and passed
 * levels. Register builds the scene and hands the widgets to the viewer, and Start fills them from
 * the profile. An edit runs Valid, which decides whether Save can be pressed; saving writes to the
 * shared profile, stores it and reports the changes to the DatabaseManager. The level table
 * creates its rows as they scroll into view, driven by Update. The static instance lets
 * ProfileMerged find out whether a viewer is open.
 */
#include "game/devtools/ProfileViewer.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "game/devtools/DeveloperScenes.h"
#include "game/devtools/EditorArt.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"

ProfileViewer* ProfileViewer::instance = nullptr;

namespace {

using engine::Color;
using engine::GameObject;

const Color INK = Color::FromBytes(38, 50, 72);
// Places the rows, sizes the scrolled content and converts a scroll offset into row numbers, so
// all three must share this value.
constexpr float ROW_HEIGHT = 28.0f;
constexpr int LEVELS = Constans::maxLevel;

// Animals 21 to 114 unlock at these levels, in id order.
constexpr std::array<int, 94> LATER_ANIMAL_LEVELS{
    107, 114, 121, 128, 135, 142, 150, 156, 163, 170, 177, 182, 187, 192, 197, 204, 210, 217, 223, 230, 236, 243, 249, 256,
    262, 269, 275, 282, 290, 298, 305, 312, 319, 326, 333, 341, 347, 354, 361, 368, 375, 382, 389, 396, 404, 412, 420, 428,
    436, 444, 451, 459, 467, 475, 483, 491, 499, 507, 515, 523, 531, 539, 547, 555, 563, 571, 579, 586, 595, 603, 611, 619,
    627, 635, 643, 652, 661, 672, 681, 690, 699, 708, 717, 726, 735, 744, 753, 762, 771, 780, 789, 798, 807, 816};

// A box at (x, y) from the parent's top left.
GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h)
{
    GameObject* o = GameObject::Create(name, parent);
    // Anchor and pivot are both the top left corner. The y axis points up, hence the minus sign
    // that lets callers count downwards.
    o->AddComponent<engine::RectTransform>()->Place({0, 1}, {x, -y}, {w, h}, {0, 1});
    return o;
}

engine::TextLabel* Label(GameObject* parent, const std::string& name, const std::string& text, float x, float y, float w,
                         float h, float size = 16)
{
    GameObject* o = Box(parent, name, x, y, w, h);
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = size;
    label->color = INK;
    label->alignment = engine::text::HAlign::LEFT;
    label->wrap = false;
    return label;
}

// The caption takes the upper 18 units and the box the 30 below it, so a field needs 48 units of
// height from y.
engine::InputField* Field(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w)
{
    Label(parent, name + "Caption", caption, x, y, w, 18, 13);
    GameObject* o = Box(parent, name, x, y + 18, w, 30);
    o->AddComponent<engine::Image>(EditorArt::FIELD)->borderScale = 0.5f;
    auto* field = o->AddComponent<engine::InputField>();
    GameObject* text = GameObject::Create("Text", o);
    auto* rt = text->AddComponent<engine::RectTransform>();
    rt->Stretch();
    // On a stretched rect this is a difference from the parent: the text area is 10 narrower and 4
    // lower than the box.
    rt->sizeDelta = {-10, -4};
    auto* label = text->AddComponent<engine::TextLabel>();
    label->fontSize = 17;
    label->color = INK;
    return field;
}

// The caption is a child stretched over the whole button, so it follows the button's size.
engine::Button* Action(GameObject* parent, const std::string& name, const std::string& text, const char* sprite, float x, float y,
                       float w, std::function<void()> action)
{
    GameObject* o = Box(parent, name, x, y, w, 38);
    o->AddComponent<engine::Image>(sprite);
    auto* button = o->AddComponent<engine::Button>();
    button->AddListener(std::move(action));
    GameObject* t = GameObject::Create("Text", o);
    t->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = t->AddComponent<engine::TextLabel>(text);
    label->fontSize = 17;
    label->bold = true;
    label->color = Color::White();
    return button;
}

std::string Number(int v) { return std::to_string(v); }

} // namespace

// The first 20 animals come every five levels, so animal 20 needs level 100; the table carries on
// with 107 for animal 21. It must hold an entry for every id up to animalsCount. An unknown id
// gives 0, which IsAnimalLevelPassed takes as not passed.
int ProfileViewer::AnimalUnlockLevel(int animalId)
{
    if (animalId >= 1 && animalId <= 20) {
        return 5 * animalId;
    }
    if (animalId >= 21 && animalId <= animalsCount) {
        return LATER_ANIMAL_LEVELS[static_cast<size_t>(animalId - 21)];
    }
    return 0;
}

bool ProfileViewer::IsAnimalLevelPassed(int animalId)
{
    int level = AnimalUnlockLevel(animalId);
    const auto& stats = ProfileManager::instance().profile.levelStats;
    // levelStats is indexed by the level number itself. A level beyond its end has no record and
    // counts as not passed.
    return level > 0 && static_cast<size_t>(level) < stats.size() && stats[static_cast<size_t>(level)].passed;
}

// Accepts a whole number with nothing before or after it; a leading minus is allowed, and the
// caller's range check deals with it. Empty text gives no value.
std::optional<long long> ProfileViewer::ParseWhole(std::string_view text)
{
    // Any 18 digits fit a long long, while 19 might not.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12a" would pass as 12 without the
    // comparison of ptr with the end.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// SaveNumbers relies on this check: it dereferences the parsed values directly and casts them to
// int, which the INT_MAX limits make lossless. The pass-levels field is not covered, as
// PassAllClicked checks it by itself.
bool ProfileViewer::Valid(const Values& v)
{
    auto in = [](const std::string& text, long long low, long long high) {
        std::optional<long long> n = ParseWhole(text);
        return n && *n >= low && *n <= high;
    };
    bool ok = in(v.lives, 0, 5) && in(v.coins, 0, INT_MAX) && in(v.tokens, 0, INT_MAX);
    for (const std::string& p : v.powerups) {
        ok = ok && in(p, 0, INT_MAX);
    }
    for (const std::string& b : v.boosters) {
        ok = ok && in(b, 0, INT_MAX);
    }
    return ok;
}

void ProfileViewer::Register()
{
    DeveloperScenes::Register(SCENE, [](engine::Scene&) {
        EditorArt::Register();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
        cameraObject->AddComponent<engine::Camera>()->background = Color::FromBytes(232, 236, 242);
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {540, 960};
        GameObject* controllerObject = GameObject::Create("ProfileViewer", canvasObject);
        // Stays inactive while the tree is built, because Start uses the widget pointers assigned
        // below. It is switched on as the last step.
        controllerObject->SetActive(false);
        controllerObject->AddComponent<engine::RectTransform>()->Stretch();
        auto* viewer = controllerObject->AddComponent<ProfileViewer>();
        engine::Ref<ProfileViewer> ref(viewer);
        // Wraps a member function as a button listener. The Ref is looked up on each click, so a
        // click after the viewer is gone does nothing.
        auto call = [ref](void (ProfileViewer::*f)()) {
            return [ref, f] {
                if (ProfileViewer* v = ref.Get()) {
                    (v->*f)();
                }
            };
        };

        GameObject* summaryPanel = GameObject::Create("SummaryPanel", controllerObject);
        summaryPanel->AddComponent<engine::RectTransform>()->Stretch();
        viewer->summaryPanel = summaryPanel;
        // Below the developer overlays' two lines.
        GameObject* summary = GameObject::Create("Body", summaryPanel);
        auto* body = summary->AddComponent<engine::RectTransform>();
        body->Stretch();
        // The offset sits on this inner object and not on the panel, because SetGuiMode resets the
        // panel's own position to 0.
        body->anchoredPosition = {0, -40};
        viewer->lives = Field(summary, "Lives", "Lives", 10, 8, 80);
        viewer->coins = Field(summary, "Coins", "Coins", 100, 8, 120);
        viewer->tokens = Field(summary, "Tokens", "Tokens", 230, 8, 100);
        viewer->passLevels = Field(summary, "PassLevels", "Pass levels", 340, 8, 80);
        Action(summary, "PassAllButton", "Pass all", EditorArt::BUTTON_ORANGE, 428, 26, 102, call(&ProfileViewer::PassAllClicked));
        // Fields are 96 wide at steps of 104, so the fifth ends at 10 + 416 + 96 = 522, inside the
        // 540 reference width.
        for (size_t i = 0; i < 5; ++i) {
            viewer->powerups[i] = Field(summary, "Powerup" + std::to_string(i + 1), "Power-up " + std::to_string(i + 1),
                                        10 + 104 * static_cast<float>(i), 62, 96);
        }
        for (size_t i = 0; i < 3; ++i) {
            viewer->boosters[i] = Field(summary, "Booster" + std::to_string(i + 1), "Booster " + std::to_string(i + 1),
                                        10 + 104 * static_cast<float>(i), 116, 96);
        }
        viewer->onlineProfileID = Label(summary, "OnlineProfileID", "", 330, 120, 200, 20, 13);
        viewer->missionID = Label(summary, "MissionID", "", 330, 142, 200, 20, 13);
        Label(summary, "AnimalsCaption", "Animals", 10, 172, 200, 18, 13);
        // Twelve boxes to a row. Animal 14 has k = 13, so column 1 and row 1, at x = 54 and y =
        // 218.
        for (int k = 0; k < animalsCount; ++k) {
            float x = 10 + 44 * static_cast<float>(k % 12);
            float y = 192 + 26 * static_cast<float>(k / 12);
            GameObject* o = Box(summary, "Animal" + std::to_string(k + 1), x, y, 42, 24);
            o->AddComponent<engine::Image>(EditorArt::FIELD);
            auto* box = o->AddComponent<engine::Toggle>();
            // The background looks the same on and off; the tick alone shows the state.
            box->onColor = box->offColor = Color(1, 1, 1, 0.7f);
            GameObject* tick = GameObject::Create("Tick", o);
            tick->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {2, 0}, {18, 18}, {0, 0.5f});
            // Without this the tick would catch clicks meant for the toggle beneath it.
            tick->AddComponent<engine::Image>(EditorArt::TICK)->raycastTarget = false;
            tick->SetActive(false);
            box->checkmark = tick;
            Label(o, "Caption", std::to_string(k + 1), 20, 2, 22, 20, 11);
            viewer->animals[static_cast<size_t>(k)] = box;
        }
        // Leaves room for ten rows of boxes, enough for 120 animals, plus a gap of 8: the buttons
        // start at 460.
        float buttonsY = 192 + 26 * 10 + 8;
        viewer->saveButton = Action(summary, "SaveButton", "Save", EditorArt::BUTTON_GREEN, 10, buttonsY, 120, call(&ProfileViewer::SaveClicked));
        Action(summary, "SelectAllAnimalsButton", "All animals", EditorArt::BUTTON, 140, buttonsY, 150, call(&ProfileViewer::SelectAllAnimals));
        Action(summary, "BackButton", "Back", EditorArt::BUTTON_ORANGE, 420, buttonsY, 110, call(&ProfileViewer::BackClicked));

        GameObject* levels = GameObject::Create("LevelsPanel", controllerObject);
        levels->AddComponent<engine::RectTransform>()->Stretch();
        viewer->levelsPanel = levels;
        // The head is a sibling of the scrolled table, so the column names stay in view. Its
        // offsets of 10 + 104 * i must match those in BuildVisibleRows.
        GameObject* head = Box(levels, "Head", 0, 0, 540, ROW_HEIGHT);
        const std::array<const char*, 5> columns{"LVL", "PASSED", "STARS", "BEST_SCORE", "ATTEMPTS"};
        for (size_t i = 0; i < columns.size(); ++i) {
            Label(head, columns[i], columns[i], 10 + 104 * static_cast<float>(i), 4, 100, 20, 13);
        }
        GameObject* view = GameObject::Create("Table", levels);
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->Stretch();
        viewRect->sizeDelta = {0, -ROW_HEIGHT};
        // Shrinking the stretched rect takes half a row off the top and half off the bottom.
        // Moving it down by half a row puts the whole gap at the top, where the head is.
        viewRect->anchoredPosition = {0, -ROW_HEIGHT / 2};
        view->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.5f);
        view->AddComponent<engine::RectMask>();
        auto* scroll = view->AddComponent<engine::ScrollView>();
        GameObject* content = GameObject::Create("Content", view);
        auto* contentRect = content->AddComponent<engine::RectTransform>();
        // Spans the view's width and hangs from its top edge, so the content extends downwards.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->pivot = {0.5f, 1};
        // Has the height of all levels from the start, so the scroll range is right although few
        // rows exist yet.
        contentRect->sizeDelta = {0, ROW_HEIGHT * LEVELS};
        scroll->content = contentRect;
        viewer->table = content;
        viewer->tableView = scroll;
        controllerObject->SetActive(true);
    });
}

void ProfileViewer::Awake() { instance = this; }

void ProfileViewer::OnDestroy()
{
    // If another viewer has registered itself in the meantime, its pointer is kept.
    if (instance == this) {
        instance = nullptr;
    }
}

// Fills the widgets first and subscribes afterwards, so that filling does not count as an edit.
// Save then stays disabled until one of the numbers changes.
void ProfileViewer::Start()
{
    const Profile& p = ProfileManager::instance().profile;
    lives->SetTextWithoutNotify(Number(p.lives));
    coins->SetTextWithoutNotify(Number(p.coins));
    tokens->SetTextWithoutNotify(Number(p.tokens));
    for (size_t i = 0; i < powerups.size(); ++i) {
        // A profile may hold fewer entries than there are fields; the missing ones show 0.
        powerups[i]->SetTextWithoutNotify(Number(i < p.powerups.size() ? p.powerups[i] : 0));
    }
    for (size_t i = 0; i < boosters.size(); ++i) {
        boosters[i]->SetTextWithoutNotify(Number(i < p.boosters.size() ? p.boosters[i] : 0));
    }
    engine::Ref<ProfileViewer> ref(this);
    // The pass-levels field is left out on purpose of the list: it is an argument for Pass all and
    // not a profile value.
    for (engine::InputField* f : {lives, coins, tokens, powerups[0], powerups[1], powerups[2], powerups[3], powerups[4], boosters[0],
                                  boosters[1], boosters[2]}) {
        f->onValueChanged.Subscribe(this, [ref](const std::string&) {
            if (ProfileViewer* v = ref.Get()) {
                v->OnValueChange();
            }
        });
    }
    missionID->SetText(MissionsManager::IsMissionActive() ? "Mission " + std::to_string(MissionsManager::MissionId()) : "");
    onlineProfileID->SetText(p.onlineProfile ? "Account " + p.onlineProfileId : "");
    PrepareAnimals();
    LoadLevelStats();
    saveButton->interactable = false;
    SetGuiMode();
}

// Collects the raw texts without parsing them, so Valid can judge empty or half-typed fields too.
ProfileViewer::Values ProfileViewer::CurrentValues() const
{
    Values v;
    v.lives = lives->Text();
    v.coins = coins->Text();
    v.tokens = tokens->Text();
    for (size_t i = 0; i < 5; ++i) {
        v.powerups[i] = powerups[i]->Text();
    }
    for (size_t i = 0; i < 3; ++i) {
        v.boosters[i] = boosters[i]->Text();
    }
    return v;
}

void ProfileViewer::OnValueChange() { saveButton->interactable = Valid(CurrentValues()); }

// Call it after Valid has accepted the current texts; the parsed values are used without another
// check.
void ProfileViewer::SaveNumbers()
{
    Profile& p = ProfileManager::instance().profile;
    DatabaseManager& db = DatabaseManager::instance();
    // Kept from before the overwrite, since the events at the end report differences and not
    // totals.
    int oldCoins = p.coins;
    int oldTokens = p.tokens;
    p.lives = static_cast<int>(*ParseWhole(lives->Text()));
    p.coins = static_cast<int>(*ParseWhole(coins->Text()));
    p.tokens = static_cast<int>(*ParseWhole(tokens->Text()));
    // Grows a short list with zeros and leaves a longer one at its length, so extra entries
    // survive.
    p.powerups.resize(std::max<size_t>(p.powerups.size(), 5), 0);
    p.boosters.resize(std::max<size_t>(p.boosters.size(), 3), 0);
    for (size_t i = 0; i < 5; ++i) {
        int now = static_cast<int>(*ParseWhole(powerups[i]->Text()));
        // Sent before the new value is stored, while the old one can still be subtracted: going
        // from 3 to 10 reports 7. The event is found by counting on from POWERUP1, so the power-up
        // events must have consecutive values in slot order.
        db.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + static_cast<int>(i)), now - p.powerups[i]);
        p.powerups[i] = now;
    }
    for (size_t i = 0; i < 3; ++i) {
        int now = static_cast<int>(*ParseWhole(boosters[i]->Text()));
        // The same scheme, counting on from BOOSTER1.
        db.DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + static_cast<int>(i)), now - p.boosters[i]);
        p.boosters[i] = now;
    }
    // This call also saves the profile, so the new numbers must already be in it.
    SaveAnimals();
    db.DeltaEvent(TQD::COINS, p.coins - oldCoins);
    db.DeltaEvent(TQD::TOKENS, p.tokens - oldTokens);
}

// Rebuilds the owned list from the ticks, in id order; an animal whose tick was removed is
// dropped.
void ProfileViewer::SaveAnimals()
{
    Profile& p = ProfileManager::instance().profile;
    p.animals.clear();
    for (int k = 0; k < animalsCount; ++k) {
        if (animals[static_cast<size_t>(k)]->IsOn()) {
            p.animals.push_back(k + 1);
            // Reported for every ticked animal at each save, including those owned before.
            DatabaseManager::instance().ProgressionEvent(TQP::ANIMAL, k + 1);
        }
    }
    // Stores the entire profile, which is why SaveNumbers needs no save of its own.
    ProfileManager::instance().Save();
}

void ProfileViewer::SaveClicked()
{
    // Checked here again because this function is also called from SelectAllAnimals, and
    // SaveNumbers must not meet a text it can't parse.
    if (!Valid(CurrentValues())) {
        engine::log::Warning("ProfileViewer: not saved: a number is out of range or not a whole number");
        return;
    }
    SaveNumbers();
    saveButton->interactable = false;
}

void ProfileViewer::SelectAllAnimals()
{
    for (int k = 0; k < animalsCount; ++k) {
        // Animals whose level is not passed keep the tick they have.
        if (animals[static_cast<size_t>(k)]->IsInteractable()) {
            animals[static_cast<size_t>(k)]->SetIsOn(true);
        }
    }
    // The animals are saved whatever the numbers hold; the numbers only when they are valid.
    if (Valid(CurrentValues())) {
        // Reaches SaveAnimals through SaveNumbers, so the ticks are stored on this path as well.
        SaveClicked();
    } else {
        SaveAnimals();
    }
}

// Marks levels 1 to n as passed with three stars. Levels above n keep their records, and a number
// outside 1 to LEVELS changes nothing.
void ProfileViewer::PassAllClicked()
{
    std::optional<long long> n = ParseWhole(passLevels->Text());
    if (!n || *n < 1 || *n > LEVELS) {
        return;
    }
    // Despite its name this removes the table's row objects; the profile's records are untouched.
    ClearLevelStats();
    Profile& p = ProfileManager::instance().profile;
    if (p.levelStats.size() <= static_cast<size_t>(*n)) {
        // One more than n, because the level number is the index: passing 50 levels needs entries
        // 0 to 50.
        p.levelStats.resize(static_cast<size_t>(*n) + 1);
    }
    for (int level = 1; level <= *n; ++level) {
        LevelStats& s = p.levelStats[static_cast<size_t>(level)];
        s.passed = true;
        s.stars = 3;
        // A better score already reached is kept.
        s.bestScore = std::max(s.bestScore, PASS_ALL_SCORE);
    }
    p.lastPlayedLevel = static_cast<int>(*n);
    ProfileManager::instance().Save();
    for (int level = 1; level <= *n; ++level) {
        DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, level);
    }
    // Newly passed levels can make more animals selectable. The ticks are also set back to the
    // owned animals, so changes to them that were not saved are lost. The table is then rebuilt
    // with the new records.
    PrepareAnimals();
    LoadLevelStats();
}

void ProfileViewer::BackClicked()
{
    std::string scene = PersistenceObject::instance != nullptr ? PersistenceObject::instance->previousScene : std::string();
    // Returning to this scene itself would lead nowhere, so the map stands in, as it does when no
    // previous scene is known.
    if (scene.empty() || scene == SCENE) {
        scene = "Map";
    }
    // The fader may not exist, for example when no object has set its instance; the scene is then
    // changed directly.
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

void ProfileViewer::PrepareAnimals()
{
    const std::vector<int>& owned = ProfileManager::instance().profile.animals;
    for (int k = 0; k < animalsCount; ++k) {
        engine::Toggle* box = animals[static_cast<size_t>(k)];
        // Locked animals can't be clicked, but one that is already owned still shows its tick.
        box->interactable = IsAnimalLevelPassed(k + 1);
        box->SetIsOn(std::find(owned.begin(), owned.end(), k + 1) != owned.end());
    }
}

// Destroys the row objects and leaves null in their slots. BuildVisibleRows reads null as "not
// built yet", so the rows come back with current data.
void ProfileViewer::ClearLevelStats()
{
    for (GameObject*& row : rows) {
        if (row != nullptr) {
            engine::Destroy(row);
            row = nullptr;
        }
    }
}

void ProfileViewer::LoadLevelStats()
{
    ClearLevelStats();
    // One slot per level, with level n at index n - 1.
    rows.assign(static_cast<size_t>(LEVELS), nullptr);
    BuildVisibleRows();
}

int ProfileViewer::RowsBuilt() const
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](GameObject* r) { return r != nullptr; }));
}

// Runs each frame, and a call costs little once the rows in view exist. Finished rows are kept
// when they scroll away, so changed records appear after LoadLevelStats and not before.
void ProfileViewer::BuildVisibleRows()
{
    // Nothing to do until LoadLevelStats has made the slots.
    if (rows.empty() || tableView == nullptr) {
        return;
    }
    // The content's top has scrolled up by (1 - position) of the hidden length.
    float hidden = tableView->ScrollRange();
    float top = (1.0f - tableView->VerticalNormalizedPosition()) * hidden;
    float height = tableView->GetGameObject()->GetComponent<engine::RectTransform>()->Size().y;
    // Two spare rows on either side hide the building while scrolling. With top 280 and height 560
    // the range is 280 / 28 - 2 = 8 to 840 / 28 + 2 = 32.
    int first = std::max(0, static_cast<int>(top / ROW_HEIGHT) - 2);
    // The floor of 200 gives a few rows even while the view reports little or no height.
    int last = std::min(LEVELS - 1, static_cast<int>((top + std::max(height, 200.0f)) / ROW_HEIGHT) + 2);
    const auto& stats = ProfileManager::instance().profile.levelStats;
    for (int i = first; i <= last; ++i) {
        if (rows[static_cast<size_t>(i)] != nullptr) {
            continue;
        }
        int level = i + 1;
        // A level without a record shows the default values.
        LevelStats s = static_cast<size_t>(level) < stats.size() ? stats[static_cast<size_t>(level)] : LevelStats{};
        // Placed by its index and not after the previous row, so rows can be built in any order.
        GameObject* row = Box(table, "Cell" + std::to_string(level), 0, ROW_HEIGHT * static_cast<float>(i), 540, ROW_HEIGHT);
        const std::array<std::pair<const char*, std::string>, 5> cells{{{"LVL", Number(level)},
                                                                        {"PASSED", s.passed ? "True" : "False"},
                                                                        {"STARS", Number(s.stars)},
                                                                        {"BEST_SCORE", Number(s.bestScore)},
                                                                        {"ATTEMPTS", Number(s.attempts)}}};
        for (size_t c = 0; c < cells.size(); ++c) {
            Label(row, cells[c].first, cells[c].second, 10 + 104 * static_cast<float>(c), 4, 100, 20, 14);
        }
        rows[static_cast<size_t>(i)] = row;
    }
}

// Puts the two panels side by side in landscape and one above the other in portrait. It also
// records the size and mode that Update compares against.
void ProfileViewer::SetGuiMode()
{
    lastScreenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // A square screen counts as landscape, and Update must use the same test.
    bool landscape = engine::Screen::Width() >= engine::Screen::Height();
    lastGuiMode = landscape ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    auto* summary = summaryPanel->GetComponent<engine::RectTransform>();
    auto* levels = levelsPanel->GetComponent<engine::RectTransform>();
    // With no size difference and no offset the panels fill their anchor areas exactly.
    summary->sizeDelta = levels->sizeDelta = {0, 0};
    summary->anchoredPosition = levels->anchoredPosition = {0, 0};
    if (landscape) {
        summary->SetAnchors({0, 0}, {0.5f, 1});
        levels->SetAnchors({0.5f, 0}, {1, 1});
    } else {
        // The summary gets the upper 65 percent, the table the lower 35.
        summary->SetAnchors({0, 0.35f}, {1, 1});
        levels->SetAnchors({0, 0}, {1, 0.35f});
    }
}

// Leaves the screen after a merge, because its widgets still show the values read at Start. It
// does nothing when no viewer is open or when a fader exists and does not report FadedOut.
void ProfileViewer::ProfileMerged()
{
    if (instance == nullptr || (Fader::instance != nullptr && !Fader::instance->FadedOut())) {
        return;
    }
    engine::log::Info("ProfileViewer: the profile was merged with the backend's; back to the map");
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("Map");
    } else {
        engine::SceneManager::LoadScene("Map");
    }
}

void ProfileViewer::Update()
{
    bool landscape = engine::Screen::Width() >= engine::Screen::Height();
    // The layout changes when the orientation flips. A resize within the same orientation needs no
    // call, as the panels are anchored to fractions of the parent.
    if ((lastScreenSize.x != static_cast<float>(engine::Screen::Width()) || lastScreenSize.y != static_cast<float>(engine::Screen::Height())) &&
        landscape != (lastGuiMode == GUI_MODE::LANDSCAPE_NARROW)) {
        SetGuiMode();
    }
    // Comes before the focus test below, so the table keeps filling while a field is being edited.
    BuildVisibleRows();
    if (engine::InputField::Focused() != nullptr) {
        return; // letters typed into a field are not commands
    }
    // Letter keys come as their lower-case characters.
    if (engine::Input::GetKeyDown('p')) {
        const auto& stats = ProfileManager::instance().profile.levelStats;
        std::string text;
        // Logs levels 781 to 800, one line each, as level;best score;attempts plus one. A level
        // without a record prints the defaults.
        for (int level = 781; level <= 800; ++level) {
            LevelStats s = static_cast<size_t>(level) < stats.size() ? stats[static_cast<size_t>(level)] : LevelStats{};
            text += fmt::format("{};{};{}\n", level, s.bestScore, s.attempts + 1);
        }
        engine::log::Info("{}", text);
    }
    if (engine::Input::GetKeyDown('a')) {
        LevelManager::PrintLevelsStats(760);
    }
}
