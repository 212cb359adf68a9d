/*
 * Sorts argument words into a command, positional words and named options, and converts option
 * values to numbers on request. Parsing stops at the first mistake and leaves its message in
 * error_, so what was collected before it may be incomplete and ok() has to be checked first.
 * Values stay text until integer() or unsignedInteger() reads them, which is when a malformed
 * number is noticed.
 */
#include "platform/app/CommandLine.hpp"

#include <cctype>
#include <charconv>
#include <limits>

namespace skid {

const OptionEntry* findOption(const std::vector<OptionEntry>& list, std::string_view name) {
    for (const auto& s : list) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

namespace {

// "-h", "-x", "-help": a single dash and a letter. Negative numbers and "-" alone are plain words.
bool isShortOption(const std::string& word) {
    // The cast matters because isalpha is undefined for negative char values, which bytes outside
    // ASCII can be.
    return word.size() >= 2 && word[0] == '-' && word[1] != '-' &&
           std::isalpha(static_cast<unsigned char>(word[1]));
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args, const std::vector<OptionEntry>& known) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (isShortOption(a)) {
            // -h works only where the caller's table has "help", and it is stored under that name
            // so has("help") sees both spellings.
            if (a != "-h" || !findOption(known, "help")) {
                cl.error_ = "unknown option " + a;
                return cl;
            }
            cl.options_["help"] = "";
            continue;
        }
        if (a.rfind("--", 0) != 0 || a == "--") {
            // Only the first word without a leading dash becomes the command. In "-5 run", -5 goes
            // to the positional words and run is still the command; a lone "--" is positional too.
            if (!cl.commandGiven_ && a.rfind("-", 0) != 0) {
                cl.command_ = a;
                cl.commandGiven_ = true;
            } else {
                cl.positional_.push_back(a);
            }
            continue;
        }
        std::string name = a.substr(2);
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=', so --name=a=b gives the value a=b, and --name= gives an empty
        // value rather than a missing one.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInline = true;
        }
        const OptionEntry* option = findOption(known, name);
        if (!option) {
            cl.error_ = "unknown option --" + name;
            return cl;
        }
        if (!option->takesValue) {
            if (hasInline) {
                cl.error_ = "option --" + name + " takes no value";
                return cl;
            }
            cl.options_[name] = "";
        } else if (hasInline) {
            cl.options_[name] = inlineValue;
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Consumes the next word too. A single dash is allowed there, so "--seed -1" stores
            // "-1" and leaves the refusal to the number reader. A repeated option overwrites its
            // earlier value.
            cl.options_[name] = args[++i];
        } else {
            // The next word is another option, not this one's value ("--track --autopilot"); a value
            // that really starts with "--" can be given as --name=VALUE.
            cl.error_ = "option --" + name + " needs a value";
            return cl;
        }
    }
    return cl;
}

std::vector<std::string> CommandLine::optionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : options_)
        names.push_back(name);
    return names;
}

std::optional<std::string> CommandLine::value(std::string_view option) const {
    auto it = options_.find(std::string(option));
    if (it == options_.end())
        return std::nullopt;
    return it->second;
}

std::optional<long long> CommandLine::integer(std::string_view option, std::string* bad) const {
    auto v = value(option);
    if (!v)
        return std::nullopt;
    long long out = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars stops at the first character it cannot use: "12abc" yields 12 with ptr short of
    // the end, so the whole text must have been consumed. Overflow shows up in ec.
    if (ec != std::errc() || ptr != v->data() + v->size() || v->empty()) {
        if (bad)
            *bad = "--" + std::string(option) + " expects a whole number, got '" + *v + "'";
        return std::nullopt;
    }
    return out;
}

std::optional<long long> CommandLine::integer(std::string_view option, long long lo, long long hi,
                                              std::string* bad) const {
    // The inner message is suppressed so that malformed and out-of-range values both get the one
    // below, which names the range.
    std::optional<long long> n = integer(option, nullptr);
    if (n && *n >= lo && *n <= hi)
        return n;
    // An absent option leaves `bad` untouched; callers tell absent from malformed by that.
    if (bad && value(option)) {
        *bad = "--" + std::string(option) + " expects a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", got '" + *value(option) + "'";
    }
    return std::nullopt;
}

std::optional<std::uint64_t> CommandLine::unsignedInteger(std::string_view option, std::string* bad) const {
    auto v = value(option);
    if (!v)
        return std::nullopt;
    // from_chars would read "-1" as a huge number; a sign is refused before it gets there.
    std::uint64_t out = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The emptiness test comes first because front() on an empty string is undefined.
    const bool plain = !v->empty() && std::isdigit(static_cast<unsigned char>(v->front()));
    if (!plain || ec != std::errc() || ptr != v->data() + v->size()) {
        if (bad) {
            *bad = "--" + std::string(option) + " expects a whole number from 0 to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + *v + "'";
        }
        return std::nullopt;
    }
    return out;
}

}  // namespace skid
