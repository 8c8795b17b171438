#pragma once
// MapLayout: the whole map computed once from a fixed formula, in map space (x across, width 1 = the
// portrait screen; y up from level 1): the 34 sections bounded by `Constans::backgrounds`, each with
// its theme, the winding path and its stones, the 820 pins, the emoji props of each section, and
// where animals, chests and gates stand. The props come from a fixed-seed generator of their own, so
// the map looks the same in every run and never disturbs the global random sequence.

#include <string>
#include <vector>

#include "engine/core/Math.h"

// Responsibility: the geometry of the map, shared by the scene, its sections and the tests.
class MapLayout {
public:
    static constexpr int LEVELS = 820;
    static constexpr int SECTIONS = 34;
    // Map units between two pins along y.
    static constexpr float PIN_STEP = 0.19f;
    // Map units between the last pin of a section and the first of the next.
    static constexpr float SECTION_GAP = 0.36f;
    // The last section (pin 820) keeps room for its volcano.
    static constexpr float LAST_SECTION_EXTRA = 1.0f;
    // Half the width the landscapes cover: past the map's width for wide screens.
    static constexpr float LANDSCAPE_HALF_WIDTH = 1.45f;
    static constexpr float PIN_RADIUS = 0.052f;

    struct Section {
        int index = 0;      // 0..33, also the background id
        int firstLevel = 0; // 1-based
        int lastLevel = 0;
        float yMin = 0;
        float yMax = 0;
        std::string theme;
    };
    struct Prop {
        engine::Vec2 position;
        int kind = 0; // index into the theme's props
        float size = 0.1f;
        bool flip = false;
    };

    static const MapLayout& Get();

    const std::vector<Section>& Sections() const { return sections; }
    // Pin of a level 1..820; the origin for a number outside.
    engine::Vec2 PinPosition(int level) const;
    // The section of a level (0..33); -1 outside 1..820.
    int SectionOfLevel(int level) const;
    // The section covering a map y (clamped to the first and last).
    int SectionAt(float y) const;
    // The x of the path at a map y.
    static float PathX(float y);
    // Stones of the path within a section.
    const std::vector<engine::Vec2>& Stones(int section) const { return stones[static_cast<size_t>(section)]; }
    const std::vector<Prop>& Props(int section) const { return props[static_cast<size_t>(section)]; }
    // Where an animal unlocked by `level` stands: beside its pin, away from the path's bend.
    engine::Vec2 AnimalPosition(int level) const;
    // A chest in front of pin `level`, on the path.
    engine::Vec2 ChestPosition(int level) const;
    // The volcano over the last pin.
    engine::Vec2 VolcanoPosition() const;
    // The map's total height in map units.
    float Height() const { return height; }

private:
    MapLayout();

    std::vector<Section> sections;
    std::vector<engine::Vec2> pins; // index level - 1
    std::vector<std::vector<engine::Vec2>> stones;
    std::vector<std::vector<Prop>> props;
    float height = 0;
};
