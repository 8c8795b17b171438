/*
 * Builds the developer panel in code and turns its clicks into calls on the GameController or into
 * scene loads. Build makes the opening button and the hidden panel, Awake collects the buttons
 * that can be locked, and Update compares the board and level state with the current lock and
 * changes it when they differ. A click on an action button is tested again in its listener, which
 * also looks at the curtain. The Close button stays outside all of this.
 */
#include "game/devtools/CheatsConsole.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardController.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/Fader.h"
#include "game/level/GameController.h"

namespace {

using engine::Color;
using engine::GameObject;

// The label is a child stretched over the button, with a font of 42% of the button's height: 56
// high gives about 23.5. The button is returned so that the caller can attach the listener.
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, const char* sprite,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    o->AddComponent<engine::Image>(sprite);
    auto* button = o->AddComponent<engine::Button>();
    GameObject* label = GameObject::Create("Text", o);
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* l = label->AddComponent<engine::TextLabel>(text);
    l->fontSize = size.y * 0.42f;
    l->bold = true;
    l->color = Color::White();
    return button;
}

} // namespace

void CheatsConsole::Build(GameObject* parent, GameController* controller)
{
    if (!Constans::DeveloperToolsOn() || controller == nullptr) {
        return;
    }
    engine::Button* open = MakeButton(parent, "CheatsButton", "DEV", "button_blue", {0, 0}, {46, 150}, {76, 48});
    // The lambda holds a plain pointer, so the controller has to outlive this button; the Close
    // button below has the same need.
    open->AddListener([controller] { controller->CheatsClicked(); });
    controller->cheatsButton = open->GetGameObject();

    GameObject* panel = GameObject::Create("CheatsConsole", parent);
    // The panel is switched off before the console component is added. Awake searches the children
    // for buttons, so it must not run until the loop below has created them.
    panel->SetActive(false);
    panel->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 500});
    auto* back = panel->AddComponent<engine::Image>("panel");
    back->color = Color(0.1f, 0.12f, 0.2f, 0.85f);
    auto* console = panel->AddComponent<CheatsConsole>();
    console->controller = controller;
    struct Entry {
        const char* name;
        const char* text;
        const char* sprite;
        void (CheatsConsole::*handler)();
    };
    // One row for each action button. A new one needs a row here and a handler without parameters,
    // and the layout moves down by itself.
    const Entry entries[] = {
        {"WinButton", "Win", "button_green", &CheatsConsole::WinClicked},
        {"Win1MoveButton", "Win 1 move", "button_green", &CheatsConsole::Win1MoveClicked},
        {"LoseButton", "Lose", "button_red", &CheatsConsole::LoseClicked},
        {"AutoplayButton", "Autoplay", "button_blue", &CheatsConsole::AutoplayClicked},
        {"EditLevelButton", "Edit level", "button_orange", &CheatsConsole::EditLevelClicked},
        {"ProfileViewerButton", "Profile viewer", "button_orange", &CheatsConsole::ProfileViewerlClicked},
    };
    // The buttons are 56 high and 66 apart, which leaves gaps of 10. Six rows run from 190 down to
    // -140, y ends at -206, and Close lands at -212, still inside the 500-high panel.
    float y = 190;
    for (const Entry& e : entries) {
        engine::Button* b = MakeButton(panel, e.name, e.text, e.sprite, {0.5f, 0.5f}, {0, y}, {240, 56});
        auto handler = e.handler;
        // Looked up at the click, so a listener whose console no longer exists does nothing.
        engine::Ref<CheatsConsole> ref(console);
        b->AddListener([ref, handler] {
            // The curtain is not part of ShouldLock, so the buttons may look enabled during a
            // scene change; this test is what stops the click.
            if (CheatsConsole* c = ref.Get(); c != nullptr && !c->locked && !c->Curtained()) {
                (c->*handler)();
            }
        });
        y -= 66;
    }
    // Closing works in every state: it only hides the panel.
    engine::Button* close = MakeButton(panel, "CloseButton", "Close", "button_blue", {0.5f, 0.5f}, {0, y - 6}, {160, 48});
    close->AddListener([controller] { controller->CloseCheatsConsoleClicked(); });
    controller->cheatsConsole = panel;
}

bool CheatsConsole::ShouldLock(bool boardBusy, bool levelFinished, bool levelStarted)
{
    return boardBusy || levelFinished || !levelStarted;
}

// Close is left out by its object name, so SetLocked never disables it. Renaming that button in
// Build without changing this test would make it lockable.
void CheatsConsole::Awake()
{
    for (engine::Button* b : GetGameObject()->GetComponentsInChildren<engine::Button>(true)) {
        if (b->GetGameObject()->Name() != "CloseButton") {
            buttons.push_back(b);
        }
    }
}

// Clears the lock on the first enable only; reopening the panel keeps the state it had.
void CheatsConsole::OnEnable()
{
    if (!started) {
        started = true;
        locked = false;
    }
}

void CheatsConsole::Update()
{
    if (controller == nullptr) {
        return;
    }
    BoardController* board = BoardController::instance;
    // Without a board the busy test counts as false, and the level state alone decides.
    bool lock = ShouldLock(board != nullptr && board->Busy(), controller->IsLevelFinished(), controller->IsLevelStarted());
    if (lock != locked) {
        SetLocked(lock);
    }
}

void CheatsConsole::SetLocked(bool lock)
{
    locked = lock;
    for (engine::Button* b : buttons) {
        b->interactable = !lock;
    }
}

// With no Fader there is no curtain, so clicks are let through.
bool CheatsConsole::Curtained() const { return Fader::instance != nullptr && !Fader::instance->FadedOut(); }

// The handlers use controller directly and rely on Build having set it.
void CheatsConsole::WinClicked() { controller->TriggerCheat(CHEAT_CODE::WIN); }
void CheatsConsole::Win1MoveClicked() { controller->TriggerCheat(CHEAT_CODE::WIN1MOVE); }
void CheatsConsole::LoseClicked() { controller->TriggerCheat(CHEAT_CODE::LOSE); }
void CheatsConsole::AutoplayClicked() { controller->AutoplayClicked(); }

// Checks that the scene is registered before leaving the level, so a build without it only logs a
// warning. The load goes through the Fader if there is one, else straight to the scene manager.
void CheatsConsole::EditLevelClicked()
{
    if (!engine::SceneManager::IsRegistered("LevelEditor")) {
        engine::log::Warning("CheatsConsole: there is no level editor in this build");
        return;
    }
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("LevelEditor");
    } else {
        engine::SceneManager::LoadScene("LevelEditor");
    }
}

void CheatsConsole::ProfileViewerlClicked()
{
    if (!engine::SceneManager::IsRegistered("ProfileViewer")) {
        engine::log::Warning("CheatsConsole: there is no profile viewer in this build");
        return;
    }
    if (Fader::instance != nullptr) {
        Fader::instance->LoadScene("ProfileViewer");
    } else {
        engine::SceneManager::LoadScene("ProfileViewer");
    }
}
