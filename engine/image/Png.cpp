/*
 * Converts between PNG data and SDL surfaces, in memory or on disk. Load reads a file and hands
 * its bytes to Decode, which checks signature and size before SDL_image does the decoding. Save
 * writes what Encode returns, going through a temporary file. Failures are reported by a null
 * surface, an empty vector or false, not by an exception of this class.
 */
#include "engine/image/Png.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine::image {

namespace {

void EnsureInit()
{
    // The static initializer runs once per process; a failed init is logged that one time and not
    // tried again.
    static bool done = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            log::Error("Png: IMG_Init failed: {}", IMG_GetError());
        }
        return true;
    }();
    (void)done;
}

bool IsPng(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first so that the comparison cannot read past the end of a short
    // input.
    return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

} // namespace

art::SurfacePtr Png::Decode(std::span<const uint8_t> bytes)
{
    EnsureInit();
    if (!IsPng(bytes)) {
        log::Warning("Png: not a PNG ({} bytes)", bytes.size());
        return nullptr;
    }
    // The header's size fields, checked before any pixel memory is taken.
    if (bytes.size() >= 24) {
        // PNG stores numbers with the highest byte first: 0, 0, 1, 0 reads as 256. Width and
        // height sit at offsets 16 and 20, after the signature and the first chunk's length and
        // type, hence the 24 bytes required above.
        auto be32 = [&](size_t at) {
            return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
                   uint32_t{bytes[at + 3]};
        };
        uint32_t w = be32(16);
        uint32_t h = be32(20);
        if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
            log::Warning("Png: refused a {}x{} picture", w, h);
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw != nullptr) {
        // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding
        // worked.
        SDL_RWclose(rw);
    }
    if (raw == nullptr) {
        log::Warning("Png: damaged picture: {}", IMG_GetError());
        return nullptr;
    }
    // Holds the decoded surface until return, so it is released after the conversion has made its
    // own copy in R, G, B, A byte order.
    art::SurfacePtr owned = art::AdoptSurface(raw);
    return art::AdoptSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
}

art::SurfacePtr Png::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::Warning("Png: cannot open {}", file.string());
        return nullptr;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // Checked before reading, so a file over 64 MiB is never pulled into memory.
    if (ec || size > 64u * 1024 * 1024) {
        log::Warning("Png: refused {} (size unknown or too large)", file.string());
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

std::vector<uint8_t> Png::Encode(SDL_Surface* surface)
{
    EnsureInit();
    std::vector<uint8_t> out;
    if (surface == nullptr) {
        return out;
    }
    // SDL_RWops cannot grow memory, so write into a dynamic buffer through a custom stream.
    struct Sink {
        std::vector<uint8_t>* bytes;
    };
    static auto writeFn = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* sink = static_cast<Sink*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(ptr);
        sink->bytes->insert(sink->bytes->end(), p, p + size * num);
        // SDL expects the number of items written, not bytes; anything below `num` would mean an
        // error.
        return num;
    };
    Sink sink{&out};
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return out;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream can only be written: size and seek report failure and read delivers nothing.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = writeFn;
    stream->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // `sink` lives on this stack frame, so the stream must be closed before Encode returns. The
    // final 1 passed below makes SDL_image do that, and the close callback frees the stream.
    stream->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
        log::Error("Png: encoding failed: {}", IMG_GetError());
        // Drops partial output, because Save takes an empty result as failure.
        out.clear();
    }
    return out;
}

bool Png::Save(SDL_Surface* surface, const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes = Encode(surface);
    if (bytes.empty()) {
        return false;
    }
    std::filesystem::path temp = file;
    // Appends to the full name, so icon.png becomes icon.png.tmp in the same directory. The target
    // is replaced only by the rename, and a failed write leaves the old file as it was.
    temp += ".tmp";
    {
        // Cleared so that an error left by an earlier call is not reported as the reason for this
        // one.
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered data out now, so that a full disk shows up in the check below. The
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            int reason = errno;
            log::Error("Png: cannot write {}: {}", temp.string(), reason != 0 ? std::strerror(reason) : "write failed");
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        log::Error("Png: cannot replace {}: {}", file.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine::image
