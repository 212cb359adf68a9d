#include "platform/app/CommandLine.hpp"

#include <charconv>

namespace skid {

const OptionEntry* findOption(const std::vector<OptionEntry>& list, std::string_view name) {
    for (const auto& s : list) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

CommandLine CommandLine::parse(const std::vector<std::string>& args, const std::vector<OptionEntry>& known) {
    CommandLine cl;
    bool commandSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0 || a == "--") {
            if (!commandSeen && a.rfind("-", 0) != 0) {
                cl.command_ = a;
                commandSeen = true;
            } else {
                cl.positional_.push_back(a);
            }
            continue;
        }
        std::string name = a.substr(2);
        std::string inlineValue;
        bool hasInline = false;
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
        } else if (i + 1 < args.size()) {
            cl.options_[name] = args[++i];
        } else {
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
    if (ec != std::errc() || ptr != v->data() + v->size() || v->empty()) {
        if (bad)
            *bad = "--" + std::string(option) + " expects a whole number, got '" + *v + "'";
        return std::nullopt;
    }
    return out;
}

}  // namespace skid
