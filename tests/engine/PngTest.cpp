/*
 * Sends a small canvas through PNG bytes and through a file and compares pixels, then checks that
 * damaged input gives an empty result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/art/Canvas.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "support/QuietLog.h"

using engine::art::Canvas;
using engine::art::Rgba;
using engine::image::Png;

namespace {

TEST(PngTest, EncodeDecodeKeepsPixels)
{
    Canvas canvas(5, 3);
    canvas.Clear(Rgba{10, 20, 30, 255});
    // The patch makes (0, 0) differ from (4, 2), so a shifted or flattened picture would fail.
    canvas.RoundedRect({0, 0, 2, 2}, 0, engine::art::Fill(Rgba{200, 100, 50, 128}));
    auto bytes = Png::Encode(canvas.Surface().get());
    ASSERT_GT(bytes.size(), 8u);
    auto back = Png::Decode(bytes);
    ASSERT_TRUE(back);
    Canvas decoded(back);
    EXPECT_EQ(decoded.Width(), 5);
    EXPECT_EQ(decoded.Pixel(4, 2), canvas.Pixel(4, 2));
    EXPECT_EQ(decoded.Pixel(0, 0), canvas.Pixel(0, 0));

    // The process id keeps test runs side by side from sharing one file.
    auto file = std::filesystem::temp_directory_path() / ("png_test_roundtrip_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(Png::Save(canvas.Surface().get(), file));
    auto loaded = Png::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Canvas(loaded).Pixel(4, 2), canvas.Pixel(4, 2));
    std::filesystem::remove(file);
}

TEST(PngTest, DamagedOrHugeInputIsRefused)
{
    QuietLog quiet;
    Canvas canvas(4, 4);
    auto good = Png::Encode(canvas.Surface().get());
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> huge = good;
    // Byte 16 is the top byte of the big-endian width, after 8 signature, 4 length and 4 type
    // bytes; the width becomes 0x7f000004.
    huge[16] = 0x7f; // width far above the limit
    std::vector<uint8_t> notPng = {1, 2, 3};
    EXPECT_FALSE(Png::Decode(truncated));
    EXPECT_FALSE(Png::Decode(huge));
    EXPECT_FALSE(Png::Decode(notPng));
    EXPECT_FALSE(Png::Decode({}));
    EXPECT_FALSE(Png::Load("/nonexistent/picture.png"));
}

} // namespace
