/*
 * Chooses the folder for saved data and opens the settings store in it. fromProcess gathers the
 * environment into a struct, resolve picks a folder from that struct and the command-line argument
 * alone, and openSettingsStore joins the two, with a store in memory when no folder results.
 */
#include "platform/storage/DataDirectory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> passwordHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, with found left null, so both are tested. pw_dir
    // points into buffer and must be copied before this returns.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

bool usableBase(const std::optional<std::string>& value, const char* name) {
    // Unset and empty are passed over silently; only a relative path is worth a warning.
    if (!value || value->empty())
        return false;
    if (fs::path(*value).is_absolute())
        return true;
    Log::warning(std::string("settings: ignoring ") + name + "=" + *value +
                 ", which is not an absolute path");
    return false;
}

}  // namespace

DataDirectory::Environment DataDirectory::fromProcess() {
    Environment env;
    env.xdgDataHome = variable("XDG_DATA_HOME");
    env.home = variable("HOME");
    // Only an unset HOME is looked up: an empty one stays empty and is turned down by usableBase.
    if (!env.home)
        env.home = passwordHome();
    std::error_code ec;
    env.workingDirectory = fs::current_path(ec);
    return env;
}

std::optional<fs::path> DataDirectory::resolve(const std::optional<std::string>& dataDirArg,
                                               const Environment& env) {
    if (dataDirArg) {
        if (!dataDirArg->empty())
            return (env.workingDirectory / *dataDirArg).lexically_normal();
        Log::warning("settings: ignoring an empty --data-dir");
    }
    if (usableBase(env.xdgDataHome, "XDG_DATA_HOME"))
        return fs::path(*env.xdgDataHome) / "skidline";
    if (usableBase(env.home, "HOME"))
        return fs::path(*env.home) / ".local" / "share" / "skidline";
    Log::error("settings: no data directory: give --data-dir, or set XDG_DATA_HOME or HOME");
    return std::nullopt;
}

std::unique_ptr<SettingsStore> DataDirectory::openSettingsStore(
    const std::optional<std::string>& dataDirArg) {
    std::optional<fs::path> dir = resolve(dataDirArg, fromProcess());
    if (!dir) {
        Log::error("settings: keeping settings in memory for this session; they will not be kept");
        return SettingsStore::openInMemory();
    }
    return SettingsStore::open(*dir / kSettingsFileName);
}

}  // namespace skid
