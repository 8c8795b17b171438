/*
 * Reopens the held window once, clearing the reference before Open runs.
 */
#include "game/windows/BackWindow.h"

#include "engine/core/GameObject.h"
#include "game/windows/WindowBase.h"

void BackWindow::Reopen()
{
    engine::GameObject* window = held.Get();
    held = nullptr;
    WindowBase::Open(window);
}
