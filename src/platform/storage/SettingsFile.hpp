#pragma once
// Opens the SQLite file behind the settings store: creates its directory and schema, checks it, moves a
// file SQLite reports as damaged aside so that a fresh one can start, and falls back to reading a file
// that can be read but not written. Nothing else is ever moved or changed.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace skid {

class SettingsFile {
  public:
    struct Connection {
        sqlite3* db = nullptr;       // owned by the caller; null when nothing in the file can be used
        bool readOnly = false;       // the values can be read, but nothing may be written to the file
        std::filesystem::path file;  // the absolute name that was opened
        // Why the file cannot be fully used, and what the player can do; empty when it can.
        std::string problem;
        std::string advice;
    };

    // The one table. Floats are kept as their IEEE-754 bit pattern in an integer, so that every value,
    // NaN payloads and -0 included, reads back bit for bit.
    static constexpr const char* kTableDefinition =
        "settings(key TEXT PRIMARY KEY NOT NULL, "
        "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL) WITHOUT ROWID";
    static constexpr int kSchemaVersion = 1;
    // The table's text as SQLite keeps it in sqlite_master.
    static std::string createTableSql();

    // Damaged (not a database, or failing SQLite's checks): moved aside once and a fresh file made.
    // Unopenable, a directory, another program's database or a newer layout: left as it is, with the
    // reason in `problem`. Readable but not writable, or newer with the known table: read-only.
    // Several processes may create the same new file at once; each gets it.
    static Connection open(const std::filesystem::path& file);
    static sqlite3* openMemory();

    // Renames the file and its -wal, -shm and -journal companions to "<name>.corrupt-<UTC time>" (plus a
    // counter when taken). Returns the new name, or nothing when there was no file or the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                          std::time_t when);

  private:
    // Damaged: SQLite says the bytes are not a sound database. Refused: sound, but not ours to write
    // (another program's, or a newer build's); Newer marks a newer build's file whose table we know.
    // Unavailable: the file or its folder cannot be used as asked (permissions, a missing folder, a full
    // disk, a lock held too long).
    enum class Failure { None, Damaged, Refused, Newer, Unavailable };
    struct Attempt {
        sqlite3* db = nullptr;
        bool readOnly = false;
        Failure failure = Failure::None;
        std::string problem;
    };
    enum class Mode { ReadWrite, ReadOnly, Immutable };
    static Attempt tryOpen(const std::filesystem::path& file, Mode mode);
    // `ifRead` with the read-only connection, or `ifNot` when the file cannot even be read.
    static Connection openReadOnly(const std::filesystem::path& file, const Connection& ifRead,
                                   const Connection& ifNot);
    // Checks the file, switches it to the write-ahead log and makes the schema in an empty one.
    static Failure prepare(sqlite3* db, bool readOnly, bool wal, std::string& problem);
    static Failure createSchema(sqlite3* db, std::string& problem);
    static void configureLibrary();
};

}  // namespace skid
