#pragma once
// MapSection: one of the map's 34 themed sections. Its landscape (ground, horizon band, path stones,
// emoji props, the volcano of the last one) and the views of the pieces standing in it are built
// while the section is within one screen of the view and released beyond two, unless a piece is busy.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class MapPiece;

// Responsibility: builds and releases one section's pictures.
class MapSection : public engine::Component {
public:
    int index = 0;
    // The pieces whose views live with this section.
    std::vector<MapPiece*> pieces;

    bool IsBuilt() const { return built; }
    void Build();
    void Release();
    // Some piece needs its view kept.
    bool Busy() const;
    // Starts making the section's pictures on worker threads (once), ahead of its build.
    void PrefetchArt();

    std::string TypeName() const override { return "MapSection"; }

private:
    void BuildLandscape(engine::GameObject* root);

    bool built = false;
    bool artPrefetched = false;
    engine::Ref<engine::GameObject> landscape;
};
