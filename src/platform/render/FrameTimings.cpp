/*
 * Counts each frame's drawing time into a histogram bin and sums the gaps between frames, from
 * which the rate, the percentiles and the summary line are worked out on request.
 */
#include "platform/render/FrameTimings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skid {

void FrameTimings::add(double drawSeconds, double intervalSeconds) {
    // Clamped while still a double, so a huge time lands in the last bin rather than overflowing
    // int; 9.87 ms gives 98.7, bin 98.
    const int bin = static_cast<int>(std::clamp(drawSeconds * 1000 / kBinMs, 0.0, double(kBins - 1)));
    ++draw_[bin];
    if (frames_ > 0)
        shownSeconds_ += std::max(0.0, intervalSeconds);
    ++frames_;
}

double FrameTimings::shownPerSecond() const {
    return frames_ > 1 && shownSeconds_ > 0 ? double(frames_ - 1) / shownSeconds_ : 0;
}

double FrameTimings::drawMs(double share) const {
    if (frames_ == 0)
        return 0;
    // The rank of the frame sought, at least 1 so that a share of 0 finds the fastest frame's bin;
    // 0.95 of 10 frames gives ceil(9.5) = 10.
    const auto wanted = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * frames_)));
    std::uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += draw_[i];
        if (seen >= wanted)
            return (i + 0.5) * kBinMs;
    }
    return kBins * kBinMs;
}

std::string FrameTimings::summary(int width, int height) const {
    const double median = drawMs(0.5);
    char text[200];
    std::snprintf(text, sizeof text,
                  "%llu frames at %dx%d: %.1f shown per second; drawing %.1f ms median, %.1f ms at the 95th "
                  "percentile (drawing alone allows %.0f FPS)",
                  static_cast<unsigned long long>(frames_), width, height, shownPerSecond(), median,
                  drawMs(0.95), median > 0 ? 1000 / median : 0.0);
    return text;
}

}  // namespace skid
