// Any words as the arguments of `skidline settings`, on a store in memory: the command never crashes,
// a value it accepts reads back as what it stored, and the listing keeps each entry on one line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsCommand.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

using skid::fuzz::require;

// The input split at NUL bytes, the way a shell hands words to the game.
std::vector<std::string> words(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            out.emplace_back();
        else
            out.back() += static_cast<char>(data[i]);
    }
    return out;
}

int run(skid::SettingsStore& store, const std::vector<std::string>& args, std::string& out) {
    std::ostringstream o, e;
    const int code = skid::runSettingsCommand(store, args, o, e);
    out = o.str();
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One store for every input, emptied each time: opening SQLite would cost more than the command.
    static const std::unique_ptr<skid::SettingsStore> store = [] {
        skid::Log::setLevel(skid::LogLevel::Off);
        return skid::SettingsStore::openInMemory();
    }();
    store->deleteAll();
    const std::vector<std::string> args = words(data, size);
    std::string out;
    const int code = run(*store, args, out);
    require(code >= 0 && code <= 2);

    // A set that went through (in memory it reports 1, "not kept") stored exactly one value.
    if (args.size() == 4 && args[0] == "set" && code != 2) {
        const std::optional<skid::SettingValue> stored = store->find(args[1]);
        require(stored.has_value());
        std::string shown;
        run(*store, {"get", args[1]}, shown);
        if (args[2] == "string") {
            require(shown == args[3] + "\n");
        } else {
            // The printed number is read again as the same value, bit for bit.
            std::string again;
            const int reset =
                run(*store, {"set", args[1], args[2], shown.substr(0, shown.size() - 1)}, again);
            require(reset != 2);
            const std::optional<skid::SettingValue> reread = store->find(args[1]);
            require(reread.has_value() && skid::typeOf(*reread) == skid::typeOf(*stored));
            if (const auto* f = std::get_if<float>(&*stored)) {
                const float g = std::get<float>(*reread);
                require((*f != *f && g != g) || std::memcmp(f, &g, sizeof g) == 0);
            } else {
                require(*reread == *stored);
            }
        }
        std::string listing;
        run(*store, {"list"}, listing);
        std::size_t lines = 0;
        for (char c : listing)
            lines += c == '\n';
        require(lines == store->keys().size());
    }
    return 0;
}
