#pragma once
// The executable's arguments: one command word (default "play"), its positional words, and
// --options. Common options may stand anywhere; unknown options are errors, not guesses.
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
    const std::vector<std::string>& positional() const { return positional_; }

    bool has(std::string_view option) const { return options_.count(std::string(option)) > 0; }
    // The options given, by name, in name order.
    std::vector<std::string> optionNames() const;
    std::optional<std::string> value(std::string_view option) const;
    // The option as a whole number; nullopt when absent, an error message in `bad` when malformed.
    std::optional<long long> integer(std::string_view option, std::string* bad = nullptr) const;

  private:
    std::string command_ = "play";
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
    std::string error_;
};

}  // namespace skid
