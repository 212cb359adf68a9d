#pragma once
// How long a car has been moving against the route: the total time, the current unbroken stretch
// and the longest one, all in seconds. A car counts as going the wrong way while its speed along
// the route is below minus a crawl, so turning round on the spot or nudging back does not count.
class WrongWayMeter {
  public:
    // World units per second; racing speed is about ten times this.
    static constexpr float kCrawlSpeed = 0.5f;

    // One frame of `seconds` in which the car moved at `alongRouteSpeed` (negative: against the route).
    void advance(float alongRouteSpeed, float seconds);
    // Ends the current stretch without counting time (a respawn, a car that is not racing).
    void breakStretch() { current_ = 0; }

    bool wrongWay() const { return current_ > 0; }
    float totalSeconds() const { return total_; }
    float currentSeconds() const { return current_; }
    float longestSeconds() const { return longest_; }

  private:
    float total_ = 0;
    float current_ = 0;
    float longest_ = 0;
};
