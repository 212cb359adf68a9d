#include "platform/math/TimeText.hpp"

#include <cmath>

#include "platform/math/MathUtil.hpp"
#include "platform/math/TextFormat.hpp"

namespace skid {
namespace {

// The three fields of a time, each floored; all arithmetic stays in float on purpose, because the
// displayed digits depend on it (45.12f × 1000 is 45120 in float but 45119.99… in double).
struct TimeFields {
    float minutes, seconds, milliseconds;
};

TimeFields fieldsOf(float t) {
    return {std::floor(t / 60.0f), std::floor(floatRemainder(t, 60.0f)),
            std::floor(floatRemainder(t * 1000.0f, 1000.0f))};
}

std::string secondsAndMilliseconds(const TimeFields& f) {
    return wholeNumberText(f.seconds, 2) + ":" + wholeNumberText(f.milliseconds, 3);
}

}  // namespace

std::string raceClockText(float seconds) {
    TimeFields f = fieldsOf(seconds);
    if (f.minutes == 0)
        return secondsAndMilliseconds(f);
    int minuteDigits = f.minutes >= 10 ? 2 : 1;
    return wholeNumberText(f.minutes, minuteDigits) + ":" + secondsAndMilliseconds(f);
}

std::string leaderboardTimeText(float seconds) {
    TimeFields f = fieldsOf(seconds);
    return wholeNumberText(f.minutes, 2) + ":" + secondsAndMilliseconds(f);
}

std::string countdownText(float timer) {
    return wholeNumberText(std::floor(floatRemainder(timer, 60.0f)));
}

int timeMilliseconds(float seconds) {
    return roundHalfToEven(seconds * 1000.0f);
}

}  // namespace skid
