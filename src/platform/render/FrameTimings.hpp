#pragma once
// How long a windowed run took to draw its frames and how often it showed one, kept as histograms
// of 0.1 ms bins so a long session costs no memory. The Renderer prints the summary when it closes
// (at the debug level), which is how a real race's frame rate is read.
#include <array>
#include <cstdint>
#include <string>

namespace skid {

class FrameTimings {
  public:
    // `interval` is the time since the previous frame was shown; 0 for the first.
    void add(double drawSeconds, double intervalSeconds);
    void clear() { *this = FrameTimings{}; }

    std::uint64_t frames() const { return frames_; }
    // Frames shown per second between the first and the last one; 0 with fewer than two.
    double shownPerSecond() const;
    // The drawing time at or below which `share` (0..1) of the frames fall, in milliseconds.
    double drawMs(double share) const;
    // "1800 frames at 1920x1080: 58.2 shown per second; drawing 9.8 ms median, 14.1 ms at the 95th
    // percentile (drawing alone allows 102 FPS)".
    std::string summary(int width, int height) const;

  private:
    static constexpr double kBinMs = 0.1;
    // The last bin holds everything slower.
    static constexpr int kBins = 5000;

    std::array<std::uint32_t, kBins> draw_{};
    std::uint64_t frames_ = 0;
    double shownSeconds_ = 0;
};

}  // namespace skid
