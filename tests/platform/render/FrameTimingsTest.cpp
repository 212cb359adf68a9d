#include "platform/render/FrameTimings.hpp"

#include <gtest/gtest.h>

namespace skid {
namespace {

TEST(FrameTimingsTest, PercentilesAndTheShownRateComeFromTheFramesAdded) {
    FrameTimings t;
    EXPECT_EQ(t.shownPerSecond(), 0);
    EXPECT_EQ(t.drawMs(0.5), 0);
    // 100 frames 20 ms apart: 90 drawn in 4 ms, 10 in 30 ms; the first has no interval.
    for (int i = 0; i < 100; ++i)
        t.add(i % 10 == 9 ? 0.030 : 0.004, i == 0 ? 0 : 0.020);
    EXPECT_EQ(t.frames(), 100u);
    EXPECT_NEAR(t.shownPerSecond(), 50, 1e-9);
    EXPECT_NEAR(t.drawMs(0.5), 4, 0.1);
    EXPECT_NEAR(t.drawMs(0.9), 4, 0.1);
    EXPECT_NEAR(t.drawMs(0.95), 30, 0.1);
    EXPECT_NEAR(t.drawMs(1), 30, 0.1);

    const std::string line = t.summary(1920, 1080);
    EXPECT_NE(line.find("100 frames at 1920x1080: 50.0 shown per second"), std::string::npos) << line;
    EXPECT_NE(line.find("drawing 4.0 ms median"), std::string::npos) << line;

    // Beyond the last bin counts as the slowest; clearing starts afresh.
    t.add(9.0, 0.020);
    EXPECT_GE(t.drawMs(1), 499);
    t.clear();
    EXPECT_EQ(t.frames(), 0u);
}

}  // namespace
}  // namespace skid
