#pragma once
// Where the game keeps its data: `--data-dir DIR`, else $XDG_DATA_HOME/skidline, else
// $HOME/.local/share/skidline; and opening the settings store found there.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace skid {

class SettingsStore;

class DataDirectory {
  public:
    static constexpr const char* kSettingsFileName = "settings.db";

    // The parts of the process environment the choice depends on.
    struct Environment {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;  // $HOME, or the password database's entry when it is unset
        std::filesystem::path workingDirectory;
    };
    static Environment fromProcess();

    // Rules: a non-empty --data-dir wins, relative to the working directory; an XDG_DATA_HOME that is
    // empty or relative is ignored (as the XDG base-directory rules say), and so is a relative HOME.
    // Nothing when no rule gives a directory (logged).
    static std::optional<std::filesystem::path> resolve(const std::optional<std::string>& dataDirArg,
                                                        const Environment& env);

    // The store in the resolved directory; in memory (with an error line) when there is none.
    static std::unique_ptr<SettingsStore> openSettingsStore(const std::optional<std::string>& dataDirArg);
};

}  // namespace skid
