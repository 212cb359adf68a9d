#pragma once
// The game's persistent key-value store (one typed value per key) on SQLite, written through on every set.
// The only state that outlives a scene; main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace skid {

// Holds the index order of the variant below: int, float, string.
enum class SettingType { Int = 0, Float = 1, String = 2 };

using SettingValue = std::variant<std::int32_t, float, std::string>;

const char* settingTypeName(SettingType type);
std::optional<SettingType> parseSettingType(std::string_view name);
inline SettingType typeOf(const SettingValue& v) {
    return static_cast<SettingType>(v.index());
}

class SettingsStore {
  public:
    // Never fails: a file SQLite reports as damaged is moved aside to "<name>.corrupt-<timestamp>" and a
    // fresh store starts. Any other file that cannot be fully used is left as it is and the store lives
    // in memory for the session, over the file's values when they can be read, with one error line
    // naming the file and what to do.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const;

    // Absent keys read 0 / 0.0f / "". A key stored with another type also reads the absent default
    // (with a debug line): the game always reads a key with the type it writes.
    std::int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Replace any previous value of the key, whatever its type. False when the value could not be
    // stored (logged); the game ignores it, the command line reports it.
    bool setInt(std::string_view key, std::int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    // Stores every value or, when any cannot be stored, none: a crash or kill part-way leaves all the
    // keys as they were, so values that only make sense together (a balance and what it bought) stay so.
    bool setAll(std::span<const std::pair<std::string, SettingValue>> values);

    // Checkpoints the write-ahead log into the main file and syncs it to disk.
    bool save();
    bool deleteAll();
    bool remove(std::string_view key);

    std::optional<SettingValue> find(std::string_view key) const;
    // Sorted by key, byte-wise.
    std::vector<std::string> keys() const;
    std::vector<std::pair<std::string, SettingValue>> entries() const;

    // False when the values live only in memory: opened so, or the file became unusable.
    bool isPersistent() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }

  private:
    SettingsStore() = default;

    bool attach(sqlite3* db, const std::filesystem::path& file);
    void detach();
    bool write(std::string_view key, const SettingValue& value);
    // One transaction over the upserts; SQLITE_DONE, or the failing code (and its message) after a
    // rollback.
    int writeAllInTransaction(std::span<const std::pair<std::string, SettingValue>> values,
                              std::string& reason);
    // Steps a kept write statement once, and once more after a failed file has failed over to memory;
    // `what` names the write for the error line.
    template <class Bind, class What>
    bool runWrite(sqlite3_stmt* SettingsStore::*statement, Bind bind, What what);
    bool handleWriteError(int rc, std::string_view what, std::string_view reason);
    void failOverToMemory();
    // Continues on an in-memory copy of the file's values (an empty store when they cannot be copied);
    // false in that case.
    bool moveIntoMemory();
    // Reads the type and value columns starting at column `first`; damaged rows read as absent.
    std::optional<SettingValue> decodeRow(sqlite3_stmt* stmt, int first, std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    std::filesystem::path file_;
    mutable std::set<std::string> reportedDamage_;
};

}  // namespace skid
