/*
 * Adds each wrong-way frame to the total and current stretch; other frames end the stretch.
 */
#include "ai/WrongWayMeter.hpp"

#include <algorithm>

void WrongWayMeter::advance(float alongRouteSpeed, float seconds) {
    if (alongRouteSpeed >= -kCrawlSpeed || seconds <= 0) {
        current_ = 0;
        return;
    }
    total_ += seconds;
    current_ += seconds;
    longest_ = std::max(longest_, current_);
}
