#pragma once
// ProfileViewer: the developers' scene that shows and edits the saved player state.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
class ScrollView;
class TextLabel;
class Toggle;
}

// Responsibility: edits lives, coins, tokens, power-ups, boosters and animals, marks levels passed,
// lists the level records and queues every saved change for the backend.
class ProfileViewer : public engine::Component {
public:
    static constexpr const char* SCENE = "ProfileViewer";
    static constexpr int animalsCount = 114;
    static constexpr int PASS_ALL_SCORE = 85623;
    static void Register();
    static ProfileViewer* instance;

    // The level whose pass unlocks an animal; 0 for an id outside 1 to 114.
    static int AnimalUnlockLevel(int animalId);
    static bool IsAnimalLevelPassed(int animalId);
    // A whole number from a field ("12", not "12a", "", "1.5"); none otherwise.
    static std::optional<long long> ParseWhole(std::string_view text);

    // The fields' texts, in the scene's order.
    struct Values {
        std::string lives, coins, tokens;
        std::array<std::string, 5> powerups;
        std::array<std::string, 3> boosters;
    };
    // Lives 0 to 5, everything else 0 or more (and within an int).
    static bool Valid(const Values& values);

    engine::GameObject* summaryPanel = nullptr;
    engine::GameObject* levelsPanel = nullptr;
    engine::InputField* lives = nullptr;
    engine::InputField* coins = nullptr;
    engine::InputField* tokens = nullptr;
    engine::InputField* passLevels = nullptr;
    std::array<engine::InputField*, 5> powerups{};
    std::array<engine::InputField*, 3> boosters{};
    std::array<engine::Toggle*, animalsCount> animals{};
    engine::TextLabel* onlineProfileID = nullptr;
    engine::TextLabel* missionID = nullptr;
    engine::GameObject* table = nullptr;
    engine::ScrollView* tableView = nullptr;
    engine::Button* saveButton = nullptr;
    engine::Vec2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;

    Values CurrentValues() const;
    void OnValueChange();
    void SaveClicked();
    void SelectAllAnimals();
    void PassAllClicked();
    void BackClicked();
    void PrepareAnimals();
    void LoadLevelStats();
    void ClearLevelStats();
    void SetGuiMode();
    // Rows are made for the levels in view only; this many exist now.
    int RowsBuilt() const;
    // A backend merge replaced the profile: leave for the map unless a scene change is running, so
    // that no older value is saved over the merged ones.
    static void ProfileMerged();

    std::string TypeName() const override { return "ProfileViewer"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SaveNumbers();
    void SaveAnimals();
    void BuildVisibleRows();
    std::vector<engine::GameObject*> rows; // by level - 1, null until built
};
