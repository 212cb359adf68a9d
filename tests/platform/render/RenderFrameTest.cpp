/*
 * Checks how many views at the front of a frame can share one clear of the whole target. Each case
 * turns a short list of views into a RenderFrame and compares passesTilingTheFrame with the
 * expected count, where 0 means that no clear can be shared.
 */
#include "platform/render/RenderFrame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace skid {
namespace {

struct View {
    PixelRect rect;
    ClearMode clear = ClearMode::Color;
    Color sky{0.5f, 0.7f, 0.9f, 1};
};

RenderFrame frameOf(const std::vector<View>& views) {
    RenderFrame f;
    f.width = 1280;
    f.height = 720;
    for (const View& v : views) {
        ViewPass p;
        p.viewport = v.rect;
        p.clear = v.clear;
        p.clearColor = v.sky;
        f.passes.push_back(p);
    }
    // The live count is kept apart from the vector's size, so both have to be set for the passes
    // to be seen.
    f.passCount = f.passes.size();
    return f;
}

TEST(RenderFrameTest, OnlyLeadingViewsThatTileTheFrameInOneColourShareTheWholeClear) {
    const PixelRect whole{0, 0, 1280, 720}, left{0, 0, 640, 720}, right{640, 0, 640, 720};
    const PixelRect minimap{20, 20, 200, 200};
    const Color other{0.9f, 0.6f, 0.3f, 1};
    // Comparing areas alone would not do: in the overlapping case 700 + 580 = 1280 columns add up,
    // yet 580 to 700 is covered twice and 1160 to 1280 not at all.
    struct Case {
        const char* what;
        std::vector<View> views;
        std::size_t expected;
    } cases[] = {
        {"one view", {{whole}}, 1},
        {"split screen, then minimaps of their own colour",
         {{left}, {right}, {minimap, ClearMode::Color, other}},
         2},
        {"split screen in two colours", {{left}, {right, ClearMode::Color, other}}, 0},
        {"a gap between the views", {{left}, {{660, 0, 620, 720}}}, 0},
        {"overlapping views adding up to the frame", {{{0, 0, 700, 720}}, {{580, 0, 580, 720}}}, 0},
        {"a view reaching outside", {{{-10, 0, 650, 720}}, {right}}, 0},
        {"the first view keeps the colour", {{whole, ClearMode::Depth}}, 0},
        {"a letterboxed view", {{{0, 60, 1280, 600}}}, 0},
        {"no views", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameOf(c.views).passesTilingTheFrame(), c.expected) << c.what;

    RenderFrame stale = frameOf({{left}, {right}});
    stale.passCount = 1;
    EXPECT_EQ(stale.passesTilingTheFrame(), 0u) << "passes beyond the live count are left over from before";
}

}  // namespace
}  // namespace skid
