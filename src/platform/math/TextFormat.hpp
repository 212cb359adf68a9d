#pragma once
// Number and text helpers for what the game shows and stores: plain integers, places ("2nd"), zero-padded
// whole numbers ("0", "00", "000"), fixed decimals, grouped whole numbers, soft integer parsing, splitting
// and
// "{0}" fill-in.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

// Decimal text with no grouping: "-42".
std::string intText(std::int64_t value);

// A place in English: "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st".
std::string ordinalText(int place);

// The value rounded to a whole number (halves away from zero) with at least minDigits digits, the
// sign kept: format "0" is minDigits 1, "00" is 2, "000" is 3. A value that rounds to zero prints
// without a sign. NaN and infinities print "NaN", "Infinity" and "-Infinity".
std::string wholeNumberText(double value, int minDigits = 1);

// Fixed decimals, rounded as printf does: decimalText(2.25, 1) gives "2.2", (209.65, 3) "209.650".
std::string decimalText(double value, int decimals);

// A whole number with invariant digit grouping: 1234.5 gives "1,235".
std::string groupedWholeNumberText(double value);

// A decimal int with optional surrounding blanks and sign; anything else, or out of range, is empty.
std::optional<int> parseInt(std::string_view text);

// Every piece between separators: "a,b," gives "a", "b", "" and "" gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);

// Every occurrence of from replaced, left to right; an empty from changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// "{0}", "{1}", … replaced by the matching argument; a placeholder without one stays as written.
std::string formatPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace skid
