/*
 * Registers how the blank developers' scene is built: a camera set back to z -100, and one object
 * that carries the controller.
 */
#include "game/devtools/TestScreenController.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/devtools/DeveloperScenes.h"

void TestScreenController::Register()
{
    DeveloperScenes::Register(SCENE, [](engine::Scene&) {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->GetTransform().SetLocalPosition({0, 0, -100});
        camera->AddComponent<engine::Camera>();
        engine::GameObject::Create("TestScreen")->AddComponent<TestScreenController>();
    });
}
