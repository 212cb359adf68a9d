#pragma once
// How player 1's race counts in the record.
enum class RaceType { Lost = 0, Won = 1 };
