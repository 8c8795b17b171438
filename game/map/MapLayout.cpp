/*
 * Computes the pins, stones and props once and afterwards only answers questions about them. Get
 * builds the single instance on first use; the constructor stacks the sections upward with their
 * pins, then derives the stones, then scatters the props. PathX is the one source of the path's
 * shape: pins, stones, chests and the strip kept free of props all use it, so a change there moves
 * them together.
 */
#include "game/map/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/foundation/Constans.h"
#include "game/level/BackgroundManager.h"
#include "game/level/BackgroundTheme.h"

namespace {

// The map's own generator (splitmix64), so the props never take numbers from the global one.
class MapRandom {
public:
    explicit MapRandom(uint64_t seed) : state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 40U) / static_cast<float>(1U << 24U); }
    // Takes one number from the sequence, so adding or removing a call shifts every value drawn
    // after it.
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint64_t state;
};

constexpr uint64_t PROP_SEED = 0x6D61707072ULL;

} // namespace

const MapLayout& MapLayout::Get()
{
    static const MapLayout layout;
    return layout;
}

// Two sines of different wavelength keep the bends uneven; the result stays within 0.25 + 0.07 =
// 0.32 of the centre.
float MapLayout::PathX(float y) { return 0.25f * std::sin(y * 2.1f) + 0.07f * std::sin(y * 5.3f + 1.0f); }

MapLayout::MapLayout()
{
    pins.resize(LEVELS);
    float y = 0;
    int first = 1;
    for (int s = 0; s < SECTIONS; ++s) {
        Section section;
        section.index = s;
        section.firstLevel = first;
        // Relies on the bounds rising from section to section and reaching LEVELS. The min keeps
        // the pin index below inside the vector.
        section.lastLevel = std::min(LEVELS, Constans::backgrounds[static_cast<size_t>(s)]);
        section.yMin = y;
        section.theme = BackgroundManager::Theme(s);
        int count = section.lastLevel - section.firstLevel + 1;
        for (int j = 0; j < count; ++j) {
            // Example: a section of 10 levels starting at y = 0 has pins from 0.275 to 1.985 and
            // ends at 2.26. The next section's first pin is at 2.535, so pins across a boundary
            // are 0.55 apart.
            float py = y + SECTION_GAP * 0.5f + (static_cast<float>(j) + 0.5f) * PIN_STEP;
            pins[static_cast<size_t>(first + j - 1)] = {PathX(py), py};
        }
        y += static_cast<float>(count) * PIN_STEP + SECTION_GAP;
        if (s == SECTIONS - 1) {
            // Added after the pins are placed, so all of the extra height lies above the last pin.
            y += LAST_SECTION_EXTRA;
        }
        section.yMax = y;
        sections.push_back(section);
        first = section.lastLevel + 1;
    }
    height = y;

    // Stones: evenly along the path between the first pin and the last, clear of the pins.
    stones.resize(SECTIONS);
    const float firstY = pins.front().y;
    const float lastY = pins.back().y;
    float along = 0;
    engine::Vec2 previous{PathX(firstY), firstY};
    size_t nextPin = 0;
    // Measures distance along the curve, not y alone, so stones are as dense in the bends as on
    // the straighter parts.
    for (float sy = firstY; sy <= lastY; sy += 0.003f) {
        engine::Vec2 p{PathX(sy), sy};
        along += std::hypot(p.x - previous.x, p.y - previous.y);
        previous = p;
        if (along < 0.036f) {
            continue;
        }
        along = 0;
        // sy only rises, so pins more than one step below can be passed for good. Of the rest,
        // only the first two can be close enough to matter.
        while (nextPin < pins.size() && pins[nextPin].y < sy - PIN_STEP) {
            ++nextPin;
        }
        bool nearPin = false;
        for (size_t k = nextPin; k < pins.size() && k < nextPin + 2; ++k) {
            nearPin = nearPin || std::hypot(pins[k].x - p.x, pins[k].y - p.y) < PIN_RADIUS * 1.25f;
        }
        if (!nearPin) {
            stones[static_cast<size_t>(SectionAt(sy))].push_back(p);
        }
    }

    // Props: scattered over each section, kept off the path.
    props.resize(SECTIONS);
    MapRandom random(PROP_SEED);
    for (const Section& section : sections) {
        // At least 1, so the modulo below never divides by zero.
        int kinds = std::max(1, BackgroundTheme::PropCount(section.theme));
        // The number of attempts, not of props: a section 2.26 high tries 36 times.
        int count = static_cast<int>((section.yMax - section.yMin) * 16.0f);
        auto& list = props[static_cast<size_t>(section.index)];
        for (int i = 0; i < count; ++i) {
            Prop prop;
            float py = random.Range(section.yMin + 0.08f, section.yMax - 0.05f);
            // Most props where a portrait screen sees them, the rest out to the landscapes' edges.
            float px = random.Unit() < 0.6f ? random.Range(-0.5f, 0.5f)
                                            : random.Range(-LANDSCAPE_HALF_WIDTH + 0.05f, LANDSCAPE_HALF_WIDTH - 0.05f);
            prop.size = random.Range(0.08f, 0.17f);
            prop.kind = static_cast<int>(random.Next() % static_cast<uint64_t>(kinds));
            prop.flip = random.Unit() < 0.5f;
            // Tested after all the draws, so a rejected attempt uses up as many numbers as an
            // accepted one. Only horizontal distance counts: a prop of size 0.1 must be 0.25 from
            // the path.
            if (std::fabs(px - PathX(py)) < 0.2f + prop.size * 0.5f) {
                continue; // the path and its pins stay clear
            }
            prop.position = {px, py};
            list.push_back(prop);
        }
    }
}

engine::Vec2 MapLayout::PinPosition(int level) const
{
    if (level < 1 || level > LEVELS) {
        return {};
    }
    return pins[static_cast<size_t>(level - 1)];
}

int MapLayout::SectionOfLevel(int level) const
{
    if (level < 1 || level > LEVELS) {
        return -1;
    }
    for (const Section& s : sections) {
        if (level <= s.lastLevel) {
            return s.index;
        }
    }
    return SECTIONS - 1;
}

// A y exactly on a boundary belongs to the section above it, since yMax is exclusive.
int MapLayout::SectionAt(float y) const
{
    for (const Section& s : sections) {
        if (y < s.yMax) {
            return s.index;
        }
    }
    return SECTIONS - 1;
}

engine::Vec2 MapLayout::AnimalPosition(int level) const
{
    engine::Vec2 pin = PinPosition(level);
    // The side where the path is not heading, so the animal never stands on the stones.
    float side = PathX(pin.y + PIN_STEP) > pin.x ? -1.0f : 1.0f;
    // Too near the portrait edge at 0.5, so the other side is used: a pin at 0.3 whose animal
    // would stand at 0.5 gets it at 0.1.
    if (std::fabs(pin.x + side * 0.2f) > 0.44f) {
        side = -side;
    }
    return {pin.x + side * 0.2f, pin.y + 0.02f};
}

engine::Vec2 MapLayout::ChestPosition(int level) const
{
    // On the path, in front of the level's pin (halfway from the pin before).
    engine::Vec2 pin = PinPosition(level);
    // Level 1 has no pin before it, so its chest goes half a step below: 0.275 - 0.095 = 0.18.
    float y = level > 1 ? (PinPosition(level - 1).y + pin.y) * 0.5f : pin.y - PIN_STEP * 0.5f;
    return {PathX(y), y};
}

engine::Vec2 MapLayout::VolcanoPosition() const
{
    engine::Vec2 pin = PinPosition(LEVELS);
    return {pin.x, pin.y + 0.45f};
}
