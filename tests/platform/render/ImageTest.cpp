/*
 * Checks that a one-byte-per-pixel alpha image reads as white, ignores colours written to it, and
 * comes back from a PNG file as a four-channel image with the same pixels.
 */
#include "platform/render/Image.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace skid {
namespace {

TEST(ImageTest, AnAlphaPictureIsWhiteKeepsOnlyAlphaAndWritesAsAnRgbaPng) {
    // Four bytes are given for six pixels, row by row, so the 7 lands at (0, 1) and the last two
    // pixels are filled with alpha 0.
    Image mask = Image::whiteWithAlpha(3, 2, {0, 128, 255, 7});
    ASSERT_EQ(mask.format(), PixelFormat::Alpha8);
    EXPECT_EQ(mask.pixels().size(), 6u) << "missing bytes are filled";
    EXPECT_EQ(mask.at(1, 0), (Rgba8{255, 255, 255, 128}));
    EXPECT_EQ(mask.at(0, 1), (Rgba8{255, 255, 255, 7}));
    EXPECT_EQ(mask.at(2, 1), (Rgba8{255, 255, 255, 0}));
    EXPECT_EQ(mask.at(3, 0), Rgba8{}) << "outside";
    mask.set(2, 1, {10, 20, 30, 99});
    EXPECT_EQ(mask.at(2, 1), (Rgba8{255, 255, 255, 99})) << "only the alpha is kept";

    const std::filesystem::path file = std::filesystem::path(SKID_BINARY_DIR) / "image-test-mask.png";
    ASSERT_TRUE(mask.writePng(file.string()));
    const std::optional<Image> back = Image::load(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), PixelFormat::Rgba8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back->at(x, y), mask.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace skid
