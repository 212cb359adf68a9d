#pragma once
// The executable's arguments: one command word (default "play"), its positional words, and
// --options. Common options may stand anywhere; unknown options are errors, not guesses. "-h" is
// "--help"; any other dash and letter ("-x") is an unknown option, while "-5" stays a positional word.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

struct OptionEntry {
    std::string_view name;  // without the leading "--"
    bool takesValue;
    std::string_view help;
};

// The option named `name` in `list`, or nullptr.
const OptionEntry* findOption(const std::vector<OptionEntry>& list, std::string_view name);

class CommandLine {
  public:
    // Parses argv[1..]; on failure `error()` says what was wrong.
    static CommandLine parse(const std::vector<std::string>& args, const std::vector<OptionEntry>& known);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& command() const { return command_; }
    // False when no command word was given and command() is the default.
    bool commandGiven() const { return commandGiven_; }
    const std::vector<std::string>& positional() const { return positional_; }

    bool has(std::string_view option) const { return options_.count(std::string(option)) > 0; }
    // The options given, by name, in name order.
    std::vector<std::string> optionNames() const;
    std::optional<std::string> value(std::string_view option) const;
    // The option as a whole number; nullopt when absent, an error message in `bad` when malformed.
    std::optional<long long> integer(std::string_view option, std::string* bad = nullptr) const;
    // The same within [lo, hi]; a number outside it is malformed too.
    std::optional<long long> integer(std::string_view option, long long lo, long long hi,
                                     std::string* bad) const;
    // A whole number from 0 to 2^64 - 1, written without a sign.
    std::optional<std::uint64_t> unsignedInteger(std::string_view option, std::string* bad = nullptr) const;

  private:
    std::string command_ = "play";
    bool commandGiven_ = false;
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
    std::string error_;
};

}  // namespace skid
