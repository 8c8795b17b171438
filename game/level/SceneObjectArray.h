#pragma once
// SceneObjectArray (also GameObjectArray): a plain list of scene objects, so a scene setting can hold
// a list of lists (the mission indicator's rows, for one). It has no behaviour.

#include <vector>

namespace engine {
class GameObject;
}

struct SceneObjectArray {
    std::vector<engine::GameObject*> array;
};

using GameObjectArray = SceneObjectArray;
