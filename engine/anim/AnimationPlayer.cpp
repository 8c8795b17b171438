/*
 * Keeps one playback state per clip name and turns passing time into poses and events. Play only
 * marks a state as started; Advance then moves its time, applies the pose to the target objects
 * and fires the events that the step passed, in that order. Event handlers may call back into the
 * player, stop it or destroy its object, so the order of the steps in Advance matters. Sampling
 * applies poses without moving time or firing events.
 */
#include "engine/anim/AnimationPlayer.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using anim::Property;

void AnimationPlayer::AddClip(anim::ClipPtr clip)
{
    if (!clip) {
        return;
    }
    State s;
    s.clip = std::move(clip);
    std::string name = s.clip->Name();
    // A clip added under a name already in use replaces the old state whole, so its time, speed
    // and playing flags start over.
    states[name] = std::move(s);
    if (defaultClip.empty()) {
        defaultClip = name;
    }
}

void AnimationPlayer::AddClip(anim::AnimationClip clip)
{
    AddClip(std::make_shared<const anim::AnimationClip>(std::move(clip)));
}

bool AnimationPlayer::Play()
{
    if (defaultClip.empty()) {
        log::Warning("AnimationPlayer on {}: no default clip to play", GetGameObject()->Path());
        return false;
    }
    return Play(defaultClip);
}

bool AnimationPlayer::Play(const std::string& name)
{
    auto it = states.find(name);
    if (it == states.end()) {
        log::Warning("AnimationPlayer on {}: no clip named \"{}\"", GetGameObject()->Path(), name);
        return false;
    }
    // Reached only once the name is known, so a failed call leaves the current clip running. The
    // other clips are rewound and their clocks stopped, but they keep their own speed.
    for (auto& [other, s] : states) {
        if (other != name) {
            s.playing = false;
            s.timing = false;
            s.time = 0;
        }
    }
    State& s = it->second;
    // Only a clip still being applied is left alone. A non-looping clip that has reached its end
    // has this flag cleared, so playing it again starts from zero.
    if (s.playing) {
        return true;
    }
    s.time = 0;
    s.playing = true;
    s.timing = true;
    s.fresh = true;
    return true;
}

void AnimationPlayer::Stop()
{
    for (auto& [name, s] : states) {
        s.playing = false;
        s.timing = false;
        s.time = 0;
    }
}

void AnimationPlayer::Stop(const std::string& name)
{
    if (State* s = GetState(name)) {
        s->playing = false;
        s->timing = false;
        s->time = 0;
    }
}

bool AnimationPlayer::IsPlaying() const
{
    for (const auto& [name, s] : states) {
        if (s.playing) {
            return true;
        }
    }
    return false;
}

bool AnimationPlayer::IsPlaying(const std::string& name) const
{
    auto it = states.find(name);
    return it != states.end() && it->second.playing;
}

AnimationPlayer::State* AnimationPlayer::GetState(const std::string& name)
{
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

float AnimationPlayer::Time(const std::string& name) const
{
    auto it = states.find(name);
    return it == states.end() ? 0 : it->second.time;
}

float AnimationPlayer::NormalizedTime(const std::string& name) const
{
    auto it = states.find(name);
    return it == states.end() ? 0 : it->second.NormalizedTime();
}

void AnimationPlayer::SetTime(const std::string& name, float seconds)
{
    // Neither starts nor stops the clip. Events between the old and new time do not fire, since
    // the next step counts from the new time. At exactly 0 the clip counts as freshly started, so
    // its events at time 0 become due again.
    if (State* s = GetState(name)) {
        s->time = seconds;
        s->fresh = seconds == 0;
    }
}

void AnimationPlayer::SetSpeed(const std::string& name, float value)
{
    if (State* s = GetState(name)) {
        s->speed = value;
    }
}

void AnimationPlayer::Sample()
{
    for (auto& [name, s] : states) {
        if (s.playing) {
            Apply(s, s.time);
        }
    }
}

// Works for a clip that is not playing too, which allows a pose to be set by SetTime followed by
// this call.
void AnimationPlayer::Sample(const std::string& name)
{
    if (State* s = GetState(name)) {
        Apply(*s, s->time);
    }
}

void AnimationPlayer::OnEnable()
{
    Registry<AnimationPlayer>::Add(this);
    // A component enabled just before this one may already have asked for a clip; that one wins.
    if (playOnEnable && !IsPlaying() && !defaultClip.empty() && states.count(defaultClip) != 0) {
        Play(defaultClip);
    }
}

void AnimationPlayer::OnDisable()
{
    Registry<AnimationPlayer>::Remove(this);
    // Clears the times and flags, so enabling the object again starts the default clip from its
    // beginning instead of resuming.
    Stop();
}

GameObject* AnimationPlayer::Resolve(const std::string& path)
{
    if (path.empty()) {
        return GetGameObject();
    }
    auto it = targets.find(path);
    // A found target is reused while it lives, even if it has since been renamed or moved. One
    // that was missing or has been destroyed is searched for again on each call, so a child
    // created later is picked up.
    if (it != targets.end() && it->second) {
        return it->second.Get();
    }
    GameObject* found = GetGameObject()->FindChild(path);
    targets[path] = found;
    return found;
}

void AnimationPlayer::Apply(const State& state, float time)
{
    const anim::AnimationClip& clip = *state.clip;
    float length = clip.Length();
    float t = time;
    if (clip.Loop() && length > 0) {
        // Wraps the time into one cycle: 2.5 with length 1 gives 0.5. Exactly 1 gives 0, so a loop
        // shows its first pose there and not its last.
        t = std::fmod(time, length);
    } else if (t > length) {
        // The clock runs on after the end, so the pose is held at the length, which may have been
        // set shorter than the last key.
        t = length;
    }
    for (const anim::Track& track : clip.Tracks()) {
        GameObject* target = Resolve(track.path);
        if (target == nullptr) {
            continue;
        }
        Transform& tr = target->GetTransform();
        if (track.property == Property::SPRITE) {
            const std::string& sprite = track.SpriteAt(t);
            // Before the first sprite key there is no name, and the target keeps the picture it
            // has.
            if (sprite.empty()) {
                continue;
            }
            if (auto* r = target->GetComponent<SpriteRenderer>()) {
                r->sprite = sprite;
            } else if (auto* image = target->GetComponent<Image>()) {
                image->sprite = sprite;
            }
            continue;
        }
        float v = track.Sample(t);
        // A UI element's place comes from its layout, so its position tracks move the anchored position.
        if (auto* rt = target->GetComponent<RectTransform>();
            rt != nullptr && (track.property == Property::POSITION_X || track.property == Property::POSITION_Y)) {
            (track.property == Property::POSITION_X ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v;
            continue;
        }
        switch (track.property) {
        case Property::POSITION_X: {
            Vec3 p = tr.LocalPosition();
            p.x = v;
            tr.SetLocalPosition(p);
            break;
        }
        case Property::POSITION_Y: {
            Vec3 p = tr.LocalPosition();
            p.y = v;
            tr.SetLocalPosition(p);
            break;
        }
        case Property::POSITION_Z: {
            Vec3 p = tr.LocalPosition();
            p.z = v;
            tr.SetLocalPosition(p);
            break;
        }
        case Property::SCALE_X: {
            Vec3 s = tr.LocalScale();
            s.x = v;
            tr.SetLocalScale(s);
            break;
        }
        case Property::SCALE_Y: {
            Vec3 s = tr.LocalScale();
            s.y = v;
            tr.SetLocalScale(s);
            break;
        }
        case Property::SCALE_Z: {
            Vec3 s = tr.LocalScale();
            s.z = v;
            tr.SetLocalScale(s);
            break;
        }
        case Property::ROTATION:
            tr.SetLocalRotation(v);
            break;
        case Property::COLOR_R:
        case Property::COLOR_G:
        case Property::COLOR_B:
        case Property::ALPHA: {
            auto set = [&](Color& c) {
                switch (track.property) {
                case Property::COLOR_R: c.r = v; break;
                case Property::COLOR_G: c.g = v; break;
                case Property::COLOR_B: c.b = v; break;
                default: c.a = v; break;
                }
            };
            // The first component found takes the value and the rest are left alone. An object
            // with both an image and an opacity group has only the image's alpha animated; a group
            // is reached only when there is no sprite, image or label.
            if (auto* r = target->GetComponent<SpriteRenderer>()) {
                set(r->color);
            } else if (auto* image = target->GetComponent<Image>()) {
                set(image->color);
            } else if (auto* label = target->GetComponent<TextLabel>()) {
                set(label->color);
            } else if (auto* group = target->GetComponent<OpacityGroup>(); group && track.property == Property::ALPHA) {
                group->alpha = v;
            }
            break;
        }
        case Property::ACTIVE:
            target->SetActive(v > 0.5f);
            break;
        case Property::SPRITE:
            break;
        }
    }
}

// Fires events later than from and up to and including to, so an event on the border of two steps
// fires once: one at 0.5 fires in the step 0.4 to 0.5, not in 0.5 to 0.6. With includeFrom the
// start counts too, without which events at time 0 would be missed on a fresh start.
void AnimationPlayer::FireEvents(const State& state, float from, float to, bool includeFrom)
{
    const auto& events = state.clip->Events();
    if (events.empty()) {
        return;
    }
    float length = state.clip->Length();
    auto receivers = GetGameObject()->GetComponents<AnimationEventReceiver>();
    Ref<GameObject> self(GetGameObject());
    auto fire = [&](const anim::AnimationEvent& e) {
        if (receivers.empty()) {
            log::Warning("AnimationPlayer on {}: event \"{}\" has no receiver", GetGameObject()->Path(), e.name);
            return;
        }
        for (AnimationEventReceiver* r : receivers) {
            if (!self) {
                return; // a receiver destroyed the object
            }
            // A receiver is a component step: what it throws is logged and the other players go on.
            try {
                r->OnAnimationEvent(e.name);
            } catch (const std::exception& ex) {
                // The receiver interface is not itself a component, so the type name for the log
                // needs a cast, which gives null if the receiver is something else.
                auto* c = dynamic_cast<Component*>(r);
                log::Error("Exception in animation event \"{}\" of '{}' ({}): {}", e.name, GetGameObject()->Path(),
                           c != nullptr ? c->TypeName() : std::string("?"), ex.what());
            } catch (...) {
                auto* c = dynamic_cast<Component*>(r);
                log::Error("Exception in animation event \"{}\" of '{}' ({})", e.name, GetGameObject()->Path(),
                           c != nullptr ? c->TypeName() : std::string("?"));
            }
        }
    };
    if (!state.clip->Loop() || length <= 0) {
        for (const auto& e : events) {
            // The check against the length drops events placed after an explicitly shortened end.
            if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to && e.time <= length) {
                fire(e);
            }
        }
        return;
    }
    // Looping: walk the cycles the step crossed.
    double cycleStart = std::floor(from / length) * length;
    // Starts at the cycle that holds from and shifts each event by the cycle's start. With length
    // 1 and a step from 1.9 to 2.1, the cycles begin at 1 and 2, so an event at 0.95 fires as 1.95
    // and one at 0 fires as 2. At most 64 cycles are walked; events of a longer step beyond that
    // do not fire.
    for (int guard = 0; cycleStart <= to && guard < 64; ++guard, cycleStart += length) {
        for (const auto& e : events) {
            double at = cycleStart + e.time;
            if ((at > from || (includeFrom && at >= from)) && at <= to) {
                fire(e);
            }
        }
    }
}

void AnimationPlayer::Advance(float dt)
{
    Ref<GameObject> self(GetGameObject());
    for (auto& [name, s] : states) {
        if (!s.timing || !s.clip) {
            continue;
        }
        float from = s.time;
        bool fresh = s.fresh;
        // Cleared before any handler runs, so a Play or Rewind made from an event can set it again
        // for the next step.
        s.fresh = false;
        // A clip started this frame shows its first pose; time runs from the next frame.
        float step = fresh ? 0.0f : dt * speed * s.speed;
        s.time += step;
        bool wasPlaying = s.playing;
        if (wasPlaying) {
            Apply(s, s.time);
        }
        // The end is marked before the events fire, so a handler of the last event can play the
        // same clip again: Play sees it as stopped and restarts it. The clock flag stays set,
        // which keeps the time growing past the end.
        if (!s.clip->Loop() && s.time >= s.clip->Length()) {
            s.playing = false;
        }
        // Uses the flag from before the end check; otherwise the events of a clip's final step
        // would be lost.
        if (wasPlaying) {
            FireEvents(s, from, s.time, fresh);
        }
        // Checked after each clip, because the loop runs over this player's own map, which goes
        // away with the player. A player that was only disabled has had its clips stopped and has
        // nothing left to advance.
        if (!self || !IsActiveAndEnabled()) {
            return; // an event deactivated or destroyed the player
        }
    }
}

} // namespace engine
