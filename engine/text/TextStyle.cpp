/*
 * Builds a style's cache key by joining its fields with bars, each colour packed into eight hex
 * digits.
 */
#include "engine/text/TextStyle.h"

#include <fmt/format.h>

namespace engine::text {

namespace {
uint32_t Pack(art::Rgba c)
{
    // Red takes the top byte: 255, 0, 0, 128 gives ff000080.
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}
} // namespace

std::string TextStyle::Key() const
{
    return fmt::format("{}|{}|{:08x}|{}|{:08x}|{:08x}|{}|{:08x}|{}|{}|{}|{}", pixelSize, bold, Pack(colour), gradient,
                       Pack(gradientTop), Pack(gradientBottom), outline, Pack(outlineColour), maxWidth,
                       static_cast<int>(align), lineSpacing, richText);
}

} // namespace engine::text
