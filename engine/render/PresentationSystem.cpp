/*
 * Runs the presentation half of a frame. PostLateUpdate advances animation players, then
 * drawables, then canvas layout and audio. Draw paints back to front: canvases behind the world,
 * world drawables sorted by depth, the sepia tone, then the remaining canvases. Everything goes
 * through one Painter, which either uses SDL or queues on a software rasteriser that is run at the
 * very end. DrawUI walks a canvas tree and shares the clip stack and the render context across its
 * recursion.
 */
#include "engine/render/PresentationSystem.h"

#include <algorithm>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/art/ArtProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/Registry.h"
#include "engine/render/SoftRaster.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Sort record for one world drawable. The sequence is its collection index and breaks ties, since
// std::sort does not keep equal items in order.
struct WorldItem {
    float z;
    int order;
    size_t sequence;
    Drawable* drawable;
};

// Each entry is already intersected with the one below it, so the top alone is the clip in force.
std::vector<SDL_Rect>& ClipStack()
{
    static std::vector<SDL_Rect> stack;
    return stack;
}

} // namespace

PresentationSystem::PresentationSystem() = default;
PresentationSystem::~PresentationSystem() = default;

void PresentationSystem::PostLateUpdate()
{
    float dt = Time::DeltaTime();
    for (AnimationPlayer* player : Registry<AnimationPlayer>::Snapshot()) {
        // An earlier player's event may have disabled this one.
        if (Registry<AnimationPlayer>::Contains(player) && player->IsActiveAndEnabled()) {
            player->Advance(dt);
        }
    }
    for (Drawable* d : Registry<Drawable>::Snapshot()) {
        if (Registry<Drawable>::Contains(d) && d->IsActiveAndEnabled()) {
            d->Advance(dt);
        }
    }
    // Runs after both loops, so layout sees the values that animation set in this frame.
    Canvas::ForceUpdateCanvases();
    audio::AudioSystem::Instance().Update(Time::UnscaledDeltaTime());
}

// Draws an object's own components before its children, so children land on top. Alpha is passed
// by value, so a group affects its subtree but not its siblings.
void PresentationSystem::DrawUI(GameObject& object, RenderContext& context, float alpha)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (auto* group = object.GetComponent<OpacityGroup>(); group != nullptr && group->IsEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. At zero the whole subtree is skipped,
        // before a clip has been pushed.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (alpha <= 0) {
            return;
        }
    }
    bool masked = false;
    if (object.GetComponent<RectMask>() != nullptr) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Rect r = rt->ScreenRect();
            // ScreenRect has y up and SDL has y down, so the top edge is the screen height minus
            // YMax. On a screen 600 high, a rectangle from y 100 to 300 gets a clip at y 300 with
            // height 200.
            SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(context.screen.y - r.YMax())),
                          static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
            auto& stack = ClipStack();
            if (!stack.empty()) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&clip, &stack.back(), &both)) {
                    both = {0, 0, 0, 0};
                }
                clip = both;
            }
            if (clip.w <= 0 || clip.h <= 0) {
                // Returning before the push keeps the stack balanced.
                return; // nothing of the subtree can show
            }
            stack.push_back(clip);
            context.painter.SetClip(&clip);
            masked = true;
        }
    }
    // The context is shared by the whole walk and children overwrite this value, so it must be set
    // before the object's own components draw.
    context.groupAlpha = alpha;
    // Only elements with a rectangle are UI; anything else below a canvas is drawn with the world.
    if (object.GetComponent<RectTransform>() != nullptr) {
        for (const auto& c : object.Components()) {
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d != nullptr && d->IsEnabled()) {
                d->Draw(context);
                ++drawCount;
            }
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        DrawUI(*object.Child(i), context, alpha);
    }
    if (masked) {
        auto& stack = ClipStack();
        stack.pop_back();
        // Gives the following siblings the enclosing mask's clip back, or none at the outermost
        // level.
        context.painter.SetClip(stack.empty() ? nullptr : &stack.back());
    }
}

void PresentationSystem::Draw(SDL_Renderer* renderer)
{
    // Reset before the early returns, so a frame that draws nothing reports zero.
    drawCount = 0;
    culledCount = 0;
    if (renderer == nullptr) {
        return;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    art::ArtProvider::Instance().SetRenderer(renderer);
    text::TextRenderer::Instance().SetRenderer(renderer);
    SoftRaster* soft = nullptr;
    SDL_Surface* surface = engine->SoftwareSurface();
    if (surface != nullptr) {
        if (!raster) {
            raster = std::make_unique<SoftRaster>();
        }
        // Anything SDL still holds lands first; the rest is drawn by the rasteriser.
        SDL_RenderFlush(renderer);
        // If Begin fails, soft stays null and the painter draws through SDL.
        if (raster->Begin(surface)) {
            soft = raster.get();
        }
    }
    // Must follow Begin, because the constructor drops a rasteriser that is not active.
    Painter painter(renderer, soft);
    if (surface != nullptr) {
        // The engine left the clear to us; hidden at once by the camera's clear or an opaque ground.
        painter.Clear(engine->ClearColor());
    }
    Camera* camera = Camera::Main();
    Vec2 screen{static_cast<float>(engine->ScreenWidth()), static_cast<float>(engine->ScreenHeight())};
    RenderContext context{painter, camera, screen, 1.0f};

    if (camera != nullptr && camera->clearBackground) {
        painter.Clear(camera->background);
    }

    auto canvases = Registry<Canvas>::Snapshot();
    // The stable sort keeps canvases with equal sortingOrder in their snapshot order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    auto drawCanvases = [&](bool behindWorld) {
        for (Canvas* canvas : canvases) {
            // Only root canvases start a walk; nested ones are reached through the recursion in
            // DrawUI.
            if (canvas->behindWorld == behindWorld && canvas->IsActiveAndEnabled() && canvas->IsRoot()) {
                ClipStack().clear();
                DrawUI(*canvas->GetGameObject(), context, 1.0f);
            }
        }
        // Removes any clip before the world or later passes draw.
        painter.SetClip(nullptr);
    };
    drawCanvases(true);

    std::vector<WorldItem> items;
    size_t sequence = 0;
    engine->ForEachObject(
        [&](GameObject& o) {
            if (o.GetComponent<RectTransform>() != nullptr) {
                return; // UI, drawn with its canvas
            }
            for (const auto& c : o.Components()) {
                if (auto* d = dynamic_cast<Drawable*>(c.get()); d != nullptr && d->IsEnabled()) {
                    items.push_back({o.GetTransform().Position().z, d->sortingOrder, sequence++, d});
                }
            }
        },
        false);
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        // Depth outranks sorting order: any difference in z decides, and order counts only when z
        // is exactly equal.
        if (a.z != b.z) {
            return a.z > b.z; // far first
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });
    // Without a camera the world and the sepia tone are skipped, but canvases are still drawn.
    if (camera != nullptr) {
        // A drawable whose WorldBounds returns false is not culled by this rectangle, and one that
        // just touches its edge is still drawn. Items rejected by InView are not added to
        // culledCount.
        const Rect view = camera->VisibleWorldBounds();
        for (const WorldItem& item : items) {
            if (!camera->InView(item.z)) {
                continue;
            }
            // Culled: what lies wholly outside the view costs nothing to skip.
            if (Rect b; item.drawable->WorldBounds(b) &&
                (b.XMax() < view.XMin() || b.XMin() > view.XMax() || b.YMax() < view.YMin() || b.YMin() > view.YMax())) {
                ++culledCount;
                continue;
            }
            item.drawable->Draw(context);
            ++drawCount;
        }
        float sepia = camera->Sepia();
        if (sepia > 0) {
            // A tint of what is drawn: warm multiply, then a brown veil that takes some colour out.
            Color tone = Color::Lerp(Color::White(), Color(1.0f, 0.86f, 0.64f), sepia);
            SDL_FRect all{0, 0, screen.x, screen.y};
            // At sepia 0.5 the multiply is (1, 0.93, 0.82) and the veil's alpha 0.11. Both cover
            // what is drawn so far, so canvases in front of the world keep their colours.
            painter.Fill(all, tone, true);
            painter.Fill(all, Color(0.45f, 0.37f, 0.28f, 0.22f * sepia));
        }
    }

    drawCanvases(false);
    if (soft != nullptr) {
        // Draws what the painter queued, so it has to come after the last drawing call.
        soft->Run();
    }
}

// Draw hands the renderer to both again, so this only holds if no Draw follows.
void PresentationSystem::Shutdown()
{
    // Textures die with the renderer; forget them first.
    art::ArtProvider::Instance().SetRenderer(nullptr);
    text::TextRenderer::Instance().SetRenderer(nullptr);
}

} // namespace engine
