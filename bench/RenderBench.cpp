// Frame cost of drawing with the software renderer: 300 sprites (emoji pictures and shapes, moving
// and turning) and 30 labels (three of them counters that change every frame) on a 540 x 960 screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"

namespace {

void BM_SoftwareFrame300Sprites30Labels(benchmark::State& state)
{
    engine::log::SetQuiet(true);
    engine::EngineOptions options;
    options.headless = true;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    auto engine = std::make_unique<engine::Engine>(options);
    engine::PresentationOptions p;
    p.buildArt = false;
    engine::Presentation::Install(*engine, p);
    const char* animals[6] = {"\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB0",
                              "\xF0\x9F\x90\xBB", "\xF0\x9F\x90\xBC", "\xF0\x9F\xA6\x8A"};
    for (int i = 0; i < 6; ++i) {
        // The sprite loop below builds these same names, so the prefix must match in both places.
        engine::art::ArtCatalogue::Add("bench_animal" + std::to_string(i), engine::art::SpriteRecipe::Emoji(animals[i], 96));
    }
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 8;
    std::vector<engine::GameObject*> sprites;
    const char* shapes[4] = {"circle", "star", "panel", "button_green"};
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Sprite");
        // Even i take an animal and odd i a shape: i = 8 gives bench_animal2 and i = 7 gives
        // button_green.
        std::string name = i % 2 == 0 ? "bench_animal" + std::to_string(i % 6) : shapes[i % 4];
        o->AddComponent<engine::SpriteRenderer>(name);
        // Integer division makes a grid of 15 columns and 20 rows, with seven depths from 0 to -6.
        // Sprite 47 sits in column 2, row 3, at x -3.0, y -4.75, z -5.
        o->GetTransform().SetLocalPosition({(i % 15) * 0.6f - 4.2f, (i / 15) * 0.75f - 7.0f, -(i % 7) * 1.0f});
        o->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        sprites.push_back(o);
    }
    std::vector<engine::TextLabel*> counters;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Label");
        // Three columns by ten rows, at a depth of -10 that no sprite shares, as theirs end at -6.
        o->GetTransform().SetLocalPosition({(i % 3) * 3.0f - 3.0f, (i / 3) * 1.5f - 7.0f, -10});
        auto* label = o->AddComponent<engine::TextLabel>("Score <#ffcc00>" + std::to_string(i * 50) + "</color>");
        label->fontSize = 0.5f;
        if (i < 3) {
            counters.push_back(label);
        }
    }
    engine->Step(); // first frame makes the textures
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // Turns every third sprite, 100 of the 300. Adding i gives each its own phase, and the
        // remainder is taken on integers before the cast: in frame 358 sprite 3 gets 361 % 360 =
        // 1.
        for (size_t i = 0; i < sprites.size(); i += 3) {
            sprites[i]->GetTransform().SetLocalRotation(static_cast<float>((frame + static_cast<int64_t>(i)) % 360));
        }
        for (engine::TextLabel* c : counters) {
            c->SetText(std::to_string(frame));
        }
        engine->Step();
    }
    state.SetItemsProcessed(state.iterations());
    // The engine goes first, while logging is still quiet, so that its shutdown adds no log lines
    // to the benchmark's output.
    engine.reset();
    engine::log::SetQuiet(false);
}
BENCHMARK(BM_SoftwareFrame300Sprites30Labels)->Unit(benchmark::kMillisecond);

} // namespace
