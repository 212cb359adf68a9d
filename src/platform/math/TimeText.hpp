#pragma once
// The game's time texts and stored race time, computed in single precision like the timers they
// read: the race clock ("07:250", "1:15:500", "10:05:000"), the leaderboard ("01:23:457"), the
// countdown digit and the time in whole milliseconds.
#include <string>

namespace skid {

// Seconds ":" milliseconds under one minute; minutes ":" seconds ":" milliseconds from one minute,
// the minutes in one digit up to 9 and at least two from 10.
std::string raceClockText(float seconds);

// Always minutes ":" seconds ":" milliseconds, each field zero-padded (2, 2 and 3 digits at least).
// A stored time in milliseconds is shown as leaderboardTimeText(ms * 0.001f).
std::string leaderboardTimeText(float seconds);

// The whole seconds of the remaining time, floored after a remainder with the sign of the timer:
// a timer just below zero reads "-1".
std::string countdownText(float timer);

// seconds × 1000 in single precision, rounded to the nearest integer with halves to even.
int timeMilliseconds(float seconds);

}  // namespace skid
