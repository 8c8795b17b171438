#pragma once
// The engine's own rasteriser for SDL's software renderer: the painter queues a frame's drawing here
// (clears, fills, textured quads under any affine placement, triangles with vertex colours) and Run
// draws it straight into the target surface, the screen cut into horizontal bands drawn by a few
// persistent threads. Every pixel goes through the same operations whatever the band, so the picture
// is the same with one thread or many.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/art/SoftTexels.h"
#include "engine/core/Math.h"

namespace engine {

class SoftRaster {
public:
    // Pixel rectangle, half-open: [x0, x1) x [y0, y1), y down.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    SoftRaster();
    ~SoftRaster();
    SoftRaster(const SoftRaster&) = delete;
    SoftRaster& operator=(const SoftRaster&) = delete;

    // Starts a frame into a 32-bit xRGB surface; false (nothing queued) for any other format.
    bool Begin(SDL_Surface* target);
    bool Active() const { return target != nullptr; }
    // Later drawing is clipped to this rectangle (null: the whole target).
    void SetClip(const SDL_Rect* clip);

    void Clear(Color colour);
    // A rectangle in pixels (y down), blended, or multiplying what is there (modulate).
    void Fill(SDL_FRect rect, Color colour, bool modulate = false);
    // Texels [u0, u1) x [v0, v1) (texel units, either order for mirroring) shown on the parallelogram
    // whose corners on screen are p[0] (where u0, v1 land), p[1] (u1, v1), p[2] (u1, v0), p[3] (u0, v0).
    // `snap`: an unturned quad keeps whole-pixel edges (nine-slice pieces meet without seams).
    void Quad(std::shared_ptr<const art::Texels> texels, float u0, float v0, float u1, float v1, const Vec2 p[4],
              SDL_Color colour, bool snap);
    // Triangles of vertices (positions in pixels, colours, texture coordinates 0..1), optionally
    // textured, blended.
    void Triangles(std::shared_ptr<const art::Texels> texels, const SDL_Vertex* vertices, const int* indices,
                   int indexCount);

    // Draws everything queued and ends the frame.
    void Run();

    // Threads drawing bands (1: all on the calling thread). Tests compare one against many.
    void SetThreads(unsigned count);
    unsigned Threads() const { return static_cast<unsigned>(workers.size()) + 1; }
    // Whether rows may be drawn eight pixels at a time where the processor can (on by default; tests
    // compare both, which give the same picture).
    static void UseVectorUnits(bool use);

private:
    struct Command;
    void DrawBand(int y0, int y1);
    void Worker();
    void Spawn(unsigned helpers);
    void StopWorkers();

    SDL_Surface* target = nullptr;
    Box screen;
    Box clip;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;

    // Band pool: the main thread hands out bands through `nextBand`.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    uint64_t generation = 0;
    int busy = 0;
    bool stopping = false;
    std::atomic<int> nextBand{0};
    int bandCount = 0;
    int bandHeight = 0;
};

} // namespace engine
