/*
 * Set rewrites the label when the count changes and uses flag to start or stop the looping pulse
 * once per crossing of the 1 to 3 range.
 */
#include "game/level/MovesPanel.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"

void MovesPanel::Awake()
{
    myAnimation = GetGameObject()->GetComponent<engine::AnimationPlayer>();
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->AddComponent<engine::AnimationPlayer>();
    }
    if (!myAnimation->HasClip("MovesPulse")) {
        // A heartbeat: two quick swells and a rest, over and over.
        myAnimation->AddClip(engine::anim::AnimationClip("MovesPulse", true)
                                 .Scale("", {{0, 1}, {0.12f, 1.14f}, {0.24f, 1}, {0.36f, 1.1f}, {0.5f, 1}, {0.9f, 1}}));
    }
    myAnimation->SetDefaultClip("MovesPulse");
    myAnimation->playOnEnable = false;
}

void MovesPanel::Set(int count)
{
    // shown starts at -1, so a first count of 0 is still written.
    if (label != nullptr && count != shown) {
        label->text = std::to_string(count);
    }
    shown = count;
    if (myAnimation == nullptr) {
        return;
    }
    // Counting 4, 3, 2 starts the pulse at 3 and leaves it running at 2; a following 0 or 5 ends
    // it.
    if (!flag && count >= 1 && count <= 3) {
        flag = true;
        myAnimation->Play();
    } else if (flag && (count <= 0 || count > 3)) {
        flag = false;
        // Back to the rest pose before stopping.
        myAnimation->Rewind("MovesPulse");
        // Sample applies the first key, scale 1, since a stop in mid-swell could leave the badge
        // enlarged.
        myAnimation->Sample("MovesPulse");
        myAnimation->Stop();
    }
}
