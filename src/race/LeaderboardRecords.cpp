/*
 * Converts between leaderboard text and score records. A record is four fields, each closed by a
 * comma: name, time, loop and the time again. The parser splits the whole text first, then walks
 * it four fields at a time, searching for the next well-formed record after a damaged one and
 * counting what it skipped. Writing drops commas from names, since the format has no way to escape
 * them.
 */
#include "race/LeaderboardRecords.hpp"

#include <charconv>

namespace {

constexpr std::size_t kFieldsPerRecord = 4;

// The text split at every comma; the trailing comma of the last record gives a last empty field.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    // The fields are views into the caller's text, which must outlive them; recordAt copies what
    // it keeps into strings.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::optional<PlayerScoreCompare> recordAt(const std::vector<std::string_view>& fields, std::size_t j) {
    // Reads up to j + 3, so the caller must first check that four fields remain. Both times have
    // to be readable, but they need not be equal.
    const std::optional<int> total = LeaderboardRecords::milliseconds(fields[j + 3]);
    if (!total || !LeaderboardRecords::milliseconds(fields[j + 1]))
        return std::nullopt;
    return PlayerScoreCompare{std::string(fields[j]), std::string(fields[j + 1]), std::string(fields[j + 2]),
                              *total};
}

// The game writes an empty loop and the same time twice.
bool writtenByTheGame(const std::vector<std::string_view>& fields, std::size_t j) {
    return fields[j + 2].empty() && fields[j + 1] == fields[j + 3] &&
           LeaderboardRecords::milliseconds(fields[j + 1]);
}

}  // namespace

std::string LeaderboardRecords::keyFor(std::string_view sceneName) {
    return std::string(sceneName) + "_Lead";
}

std::optional<int> LeaderboardRecords::milliseconds(std::string_view field) {
    // std::from_chars accepts a leading minus sign, so the first character is tested here to
    // refuse "-5".
    if (field.empty() || field.front() < '0' || field.front() > '9')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // "12a" is refused because parsing stops before the end, and a number too large for int
    // because it reports an error.
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

LeaderboardRecords::Parsed LeaderboardRecords::parse(std::string_view text) {
    Parsed parsed;
    const std::vector<std::string_view> fields = fieldsOf(text);
    const auto complete = [&](std::size_t j) { return j + kFieldsPerRecord <= fields.size(); };
    std::size_t j = 0;
    // "Ann,5000,,5000," splits into five fields; after one record j is 4, and the empty last field
    // ends the loop without counting as skipped.
    while (j + 1 < fields.size()) {
        if (!complete(j)) {
            ++parsed.skipped;
            break;
        }
        if (std::optional<PlayerScoreCompare> record = recordAt(fields, j)) {
            parsed.records.push_back(std::move(*record));
            j += kFieldsPerRecord;
            continue;
        }
        ++parsed.skipped;
        // A missing or extra field shifts every later record: go on from the next one shaped as
        // the game writes them.
        std::size_t next = j + 1;
        // In "Ann,,5000,Bob,6000,,6000," the record at field 0 fails, fields 1 and 2 do not fit
        // the shape, and reading resumes at field 3 with Bob. The whole damaged stretch counts as
        // one skip.
        while (complete(next) && !writtenByTheGame(fields, next))
            ++next;
        if (!complete(next))
            break;
        j = next;
    }
    return parsed;
}

std::string LeaderboardRecords::record(std::string_view name, int milliseconds) {
    std::string clean;
    for (char c : name) {
        if (c != ',')
            clean += c;
    }
    const std::string time = std::to_string(milliseconds);
    // Name Ann with 5000 gives "Ann,5000,,5000,"; the closing comma lets records be joined end to
    // end.
    return clean + "," + time + ",," + time + ",";
}
