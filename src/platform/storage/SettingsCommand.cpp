/*
 * Runs one settings subcommand on a store the caller has opened and turns the outcome into an exit
 * code. runSettingsCommand checks the verb and the number of words against a table first, so the
 * handlers index their arguments without further tests. Reading verbs finish in shownOrFailed and
 * successful changes in keptOrFailed, so a store held in memory gives 1 even when the operation
 * itself worked.
 */
#include "platform/storage/SettingsCommand.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

constexpr const char* kUsage =
    "usage: skidline settings list\n"
    "       skidline settings get KEY\n"
    "       skidline settings set KEY int|float|string VALUE\n"
    "       skidline settings delete KEY\n"
    "       skidline settings reset\n";

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int usage(std::ostream& err, std::string_view problem) {
    err << "skidline settings: " << problem << "\n" << kUsage;
    return kUsageError;
}

// from_chars takes no leading '+', which people type.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and is rejected, where dropping it would read as
    // -5. A lone "+" stays and fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Accepts the text only if the whole of it is one number that fits T: "12x" stops short of the
// end, " 5" fails on its space, and 3000000000 is out of range for a 32-bit integer.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    text = withoutPlus(text);
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::string formatFloat(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives "0.1". It adds no terminating zero, so the end comes from ptr.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
}

std::string formatValue(const SettingValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value))
        return formatFloat(*f);
    // Whatever is neither an integer nor a float has to be a string here: std::get throws for
    // another type, so a type added to SettingValue needs its own branch.
    return std::get<std::string>(value);
}

std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 is negative; without the cast it would
        // pass the test for control characters below and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            // The backslash is doubled so that a stored backslash followed by n can be told from a
            // real line break.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    // Two digits, high half first: byte 0x1b gives 1 and then b, written as \x1b.
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Called after a change has succeeded. A store in memory takes changes as well, but they end with
// the process, so the command must not report success.
int keptOrFailed(const SettingsStore& store, std::ostream& err) {
    if (store.isPersistent())
        return kDone;
    err << "skidline settings: the store is in memory for this run; the change was not kept\n";
    return kFailed;
}

// What was shown came from a store in memory (the file could not be opened, or only read), so it may
// not be what is saved: never a success.
int shownOrFailed(const SettingsStore& store, int code, std::ostream& err) {
    if (store.isPersistent())
        return code;
    err << "skidline settings: the saved settings could not be opened (see the message above); this is "
           "not the store on disk\n";
    return kFailed;
}

int list(const SettingsStore& store, std::ostream& out) {
    for (const auto& [key, value] : store.entries()) {
        out << escaped(key) << ' ' << settingTypeName(typeOf(value)) << ' ' << escaped(formatValue(value))
            << '\n';
    }
    return kDone;
}

int get(const SettingsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    std::optional<SettingValue> value = store.find(key);
    if (!value) {
        err << "skidline settings: no setting named '" << escaped(key) << "'\n";
        return kFailed;
    }
    out << formatValue(*value) << '\n';
    return kDone;
}

int set(SettingsStore& store, const std::vector<std::string>& args, std::ostream& err) {
    // args[0] is the verb itself; the caller has made sure that there are four words.
    const std::string& key = args[1];
    const std::string& typeName = args[2];
    const std::string& text = args[3];
    std::optional<SettingType> type = parseSettingType(typeName);
    if (!type)
        return usage(err, "unknown type '" + typeName + "' (int, float or string)");
    // Nothing is written until both type and value have parsed, so exit code 2 leaves the store
    // unchanged.
    bool stored = false;
    switch (*type) {
        case SettingType::Int: {
            std::optional<std::int32_t> value = parseNumber<std::int32_t>(text);
            if (!value)
                return usage(err, "'" + text + "' is not a 32-bit integer");
            stored = store.setInt(key, *value);
            break;
        }
        case SettingType::Float: {
            std::optional<float> value = parseNumber<float>(text);
            if (!value)
                return usage(err, "'" + text + "' is not a 32-bit float");
            stored = store.setFloat(key, *value);
            break;
        }
        case SettingType::String:
            stored = store.setString(key, text);
            break;
    }
    if (!stored) {
        err << "skidline settings: cannot store '" << escaped(key) << "' (see the log)\n";
        return kFailed;
    }
    return keptOrFailed(store, err);
}

int remove(SettingsStore& store, const std::string& key, std::ostream& err) {
    if (!store.remove(key)) {
        err << "skidline settings: no setting named '" << escaped(key) << "'\n";
        return kFailed;
    }
    return keptOrFailed(store, err);
}

int reset(SettingsStore& store, std::ostream& out, std::ostream& err) {
    // Counted before the erase, since afterwards there is nothing left to count.
    const std::size_t count = store.keys().size();
    if (!store.deleteAll()) {
        err << "skidline settings: cannot erase the settings (see the log)\n";
        return kFailed;
    }
    out << "erased " << count << (count == 1 ? " setting\n" : " settings\n");
    return keptOrFailed(store, err);
}

}  // namespace

int runSettingsCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
    if (args.empty())
        return usage(err, "missing subcommand");
    const std::string& verb = args[0];
    struct Shape {
        const char* verb;
        // Counts the verb too: "set volume int 5" is 4 words.
        std::size_t words;
    };
    static constexpr Shape kShapes[] = {{"list", 1}, {"get", 2}, {"set", 4}, {"delete", 2}, {"reset", 1}};
    // Help that was asked for goes to out with code 0, unlike the usage text after a mistake, and
    // further words are ignored.
    if (verb == "help" || verb == "--help" || verb == "-h") {
        out << kUsage;
        return kDone;
    }
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
        if (verb == s.verb)
            shape = &s;
    }
    if (!shape)
        return usage(err, "unknown subcommand '" + verb + "'");
    // Extra words are refused as well, so a value with spaces has to arrive as one argument.
    if (args.size() != shape->words)
        return usage(err, "wrong number of arguments for '" + verb + "'");

    if (verb == "list")
        return shownOrFailed(store, list(store, out), err);
    if (verb == "get")
        return shownOrFailed(store, get(store, args[1], out, err), err);
    if (verb == "set")
        return set(store, args, err);
    if (verb == "delete")
        return remove(store, args[1], err);
    // Only reset is left, because the table has ruled out unknown verbs. A verb added to kShapes
    // needs a branch above this line, or it would end up here and erase the store.
    return reset(store, out, err);
}

}  // namespace skid
