#pragma once
// One car's lap times, read from its lap count and the race clock: the lap under way, the best
// completed lap, and the moment a completed lap beats an earlier best.
#include <optional>

class LapTimes {
  public:
    // Called every frame with the car's lap number (1 on the first lap), the race clock and the
    // race's number of laps. True on the frame a completed lap beats an earlier one.
    bool update(int lap, float clock, int lapsInRace);

    // The lap under way; after the last lap, that lap's time, held.
    float current() const { return current_; }
    std::optional<float> best() const { return best_; }

  private:
    int lap_ = 1;
    float lapStart_ = 0;
    float current_ = 0;
    std::optional<float> best_;
};
