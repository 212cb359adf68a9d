#pragma once
// Opens the SQLite file behind the settings store: creates its directory and schema, checks it,
// and moves a damaged file aside so that a fresh one can start.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace skid {

class SettingsFile {
  public:
    struct Connection {
        sqlite3* db = nullptr;       // owned by the caller; null when the file cannot be used (logged)
        bool readOnly = false;       // opened, but writes would fail
        std::filesystem::path file;  // the absolute name that was opened
    };

    // The one table. Floats are kept as their IEEE-754 bit pattern in an integer, so that every value,
    // NaN payloads and -0 included, reads back bit for bit.
    static constexpr const char* kCreateTable =
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
        "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL) WITHOUT ROWID";
    static constexpr int kSchemaVersion = 1;

    // A damaged file (not a database, foreign or newer layout, failing the quick check, unopenable) is
    // moved aside once and a fresh file made. A busy or failing disk is never a reason to move a file.
    static Connection open(const std::filesystem::path& file);
    static sqlite3* openMemory();

    // Renames the file and its -wal, -shm and -journal companions to "<name>.corrupt-<UTC time>" (plus a
    // counter when taken). Returns the new name, or nothing when there was no file or the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                          std::time_t when);

  private:
    enum class Failure { None, Damaged, Unavailable };
    struct Attempt {
        sqlite3* db = nullptr;
        bool readOnly = false;
        Failure failure = Failure::None;
        std::string problem;
    };
    static Attempt tryOpen(const std::filesystem::path& file);
    // Checks the file, switches it to the write-ahead log and makes the schema in an empty one.
    static Failure prepare(sqlite3* db, bool readOnly, bool wal, std::string& problem);
    static void configureLibrary();
};

}  // namespace skid
