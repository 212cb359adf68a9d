#include "presentation/hud/LapTimes.hpp"

bool LapTimes::update(int lap, float clock, int lapsInRace) {
    if (lap < lap_) {
        // A count that goes back is a new race on the same object.
        *this = LapTimes();
        lap_ = lap;
    }
    bool beaten = false;
    if (lap > lap_) {
        const float completed = clock - lapStart_;
        beaten = best_ && completed < *best_;
        if (!best_ || completed < *best_)
            best_ = completed;
        lap_ = lap;
        lapStart_ = clock;
        current_ = completed;
    }
    if (lap_ <= lapsInRace)
        current_ = clock - lapStart_;
    return beaten;
}
