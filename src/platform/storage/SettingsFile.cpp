#include "platform/storage/SettingsFile.hpp"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

namespace fs = std::filesystem;

// Another process (a second game, the settings command) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 500;
// Opening may wait longer: processes creating the same new file queue behind each other's set-up.
constexpr int kOpenBusyTimeoutMs = 5000;

constexpr const char* kCheckAdvice =
    "Check that the file and its folder exist and can be read and written (a link into a missing or "
    "unmounted folder, permissions), or start with --data-dir DIR.";

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool isNonEmptyFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

// A file: URI for the name, with every byte that URI syntax could read as something else escaped.
std::string fileUri(const fs::path& file, std::string_view parameters) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    uri += '?';
    uri += parameters;
    return uri;
}

// Runs a statement that yields at most one row and keeps its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text)
            out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    const char* detail = db ? sqlite3_errmsg(db) : nullptr;
    if (detail && text != detail)
        text += std::string(" (") + detail + ")";
    return text;
}

// Switching to the write-ahead log needs the file to itself for a moment, and SQLite reports another
// process opening it at the same time at once instead of waiting: so wait here, as long as an open may.
int switchToLog(sqlite3* db, std::string& mode) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    for (;;) {
        const int rc = queryText(db, "PRAGMA journal_mode = WAL", mode);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
            return rc;
        sqlite3_sleep(2);
    }
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

std::string SettingsFile::createTableSql() {
    return std::string("CREATE TABLE ") + kTableDefinition;
}

SettingsFile::Failure SettingsFile::prepare(sqlite3* db, bool readOnly, bool wal, std::string& problem) {
    auto fail = [&](int rc) {
        problem = describe(db, rc);
        return isDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    };
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    // Everything is checked before the first write, so a file that is moved aside is moved as found.
    // The first statement reads the header: a file that is not a database fails here. One read
    // transaction, so a process creating the file meanwhile is seen before or after, never half-way.
    std::string check, version, tables, layout;
    const std::pair<const char*, std::string*> queries[] = {
        {"PRAGMA quick_check(1)", &check},
        {"PRAGMA user_version", &version},
        {"SELECT count(*) FROM sqlite_master", &tables},
        {"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &layout},
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [sql, out] : queries) {
        if (int rc = queryText(db, sql, *out); rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (check != "ok") {
        for (char& c : check) {
            if (c == '\n')
                c = ' ';
        }
        problem = "fails the integrity check: " + check;
        return Failure::Damaged;
    }
    const bool fresh = version == "0" && tables == "0";
    if (!fresh) {
        long long number = 0;
        std::from_chars(version.data(), version.data() + version.size(), number);
        if (number > kSchemaVersion) {
            problem = "was written by a newer version of Skidline (layout " + version + ", this one knows " +
                      std::to_string(kSchemaVersion) + ")";
            return layout == createTableSql() ? Failure::Newer : Failure::Refused;
        }
        if (number != kSchemaVersion || layout != createTableSql()) {
            problem = "is not a Skidline settings file (layout " + version + ")";
            return Failure::Refused;
        }
    }
    if (fresh && readOnly) {
        problem = "is empty and cannot be written";
        return Failure::Unavailable;
    }
    if (fresh) {
        if (Failure f = createSchema(db, problem); f != Failure::None)
            return f;
    }
    if (wal && !readOnly) {
        std::string mode, ignored;
        if (int rc = switchToLog(db, mode); rc != SQLITE_OK)
            return fail(rc);
        if (mode != "wal")
            Log::warning("settings: write-ahead log unavailable, journal mode is " + mode);
        if (int rc = queryText(db, "PRAGMA synchronous = NORMAL", ignored); rc != SQLITE_OK)
            return fail(rc);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return Failure::None;
}

SettingsFile::Failure SettingsFile::createSchema(sqlite3* db, std::string& problem) {
    // One immediate transaction, so processes making the same new file at once queue behind each other;
    // "if not exists", so those that come later find the table made and use it.
    const std::string create = std::string("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS ") +
                               kTableDefinition +
                               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    if (int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        problem = describe(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return isDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    }
    return Failure::None;
}

void SettingsFile::configureLibrary() {
    // By default each transaction starts its page cache with one 85 KiB block. Freed at the top of the
    // heap, it goes back to the system and is faulted in again by the next one: 70 instead of 30 us a
    // set. The store is the process's only SQLite user, so this start-up setting is ours to make.
    static const int rc = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    if (rc != SQLITE_OK)
        Log::debug("settings: SQLite was started before the store; page cache left as is");
}

SettingsFile::Attempt SettingsFile::tryOpen(const fs::path& file, Mode mode) {
    configureLibrary();
    Attempt a;
    const bool existed = pathExists(file);
    std::string name = file.string();
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case Mode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Mode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = fileUri(file, "mode=ro");
            break;
        case Mode::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = fileUri(file, "immutable=1");
            break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &a.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        a.problem = (existed ? "cannot be opened: " : "cannot be created: ") + describe(a.db, rc);
        a.failure = isDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    } else {
        a.readOnly = mode != Mode::ReadWrite || sqlite3_db_readonly(a.db, "main") == 1;
        a.failure = prepare(a.db, a.readOnly, mode == Mode::ReadWrite, a.problem);
    }
    if (a.failure != Failure::None && a.failure != Failure::Newer) {
        sqlite3_close_v2(a.db);
        a.db = nullptr;
    }
    return a;
}

SettingsFile::Connection SettingsFile::openReadOnly(const fs::path& file, const Connection& ifRead,
                                                    const Connection& ifNot) {
    // A log left by a session that did not close holds values the main file lacks: read it through
    // SQLite's locks. Otherwise the main file holds everything, and reading it as immutable needs no lock
    // or companion file, which a read-only folder or a full disk could not give.
    std::vector<Mode> modes{Mode::Immutable};
    if (isNonEmptyFile(file.string() + "-wal"))
        modes.insert(modes.begin(), Mode::ReadOnly);
    for (Mode mode : modes) {
        Attempt a = tryOpen(file, mode);
        if (a.db) {
            Connection c = ifRead;
            c.db = a.db;
            c.readOnly = true;
            return c;
        }
    }
    return ifNot;
}

SettingsFile::Connection SettingsFile::open(const fs::path& requested) {
    std::error_code ec;
    // Absolute, so that no name is ever read as an SQLite URI.
    const fs::path file = fs::absolute(requested, ec);
    const fs::path named = ec || file.empty() ? requested : file;
    auto unusable = [&named](std::string problem, std::string advice = kCheckAdvice) {
        return Connection{nullptr, false, named, std::move(problem), std::move(advice)};
    };
    if (ec || !file.has_filename())
        return unusable("cannot be used as a file name", "Give --data-dir DIR a folder.");
    // A directory is never damaged data to move aside.
    if (fs::is_directory(file, ec))
        return unusable("is a directory", "Move it out of the way, or start with --data-dir DIR.");
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        return unusable("cannot be created: its folder cannot be made (" + ec.message() + ")",
                        "Check " + file.parent_path().string() + ", or start with --data-dir DIR.");
    }
    for (int round = 0; round < 2; ++round) {
        Attempt a = tryOpen(file, Mode::ReadWrite);
        switch (a.failure) {
            case Failure::None:
                if (a.readOnly) {
                    return {a.db, true, file, "can be read but not written (the file is read-only)",
                            "Make it writable, or start with --data-dir DIR."};
                }
                return {a.db, false, file, "", ""};
            case Failure::Newer:
                // Opened to look, never to write: the newer build's file is read on its own terms.
                sqlite3_close_v2(a.db);
                return openReadOnly(
                    file,
                    {nullptr, true, file, a.problem + ": its values are read but not changed",
                     "Run that version, or start this one with --data-dir DIR."},
                    unusable(a.problem, "Run that version, or start this one with --data-dir DIR."));
            case Failure::Refused:
                return unusable(a.problem + "; it is left as it is",
                                "Move it away, or start with --data-dir DIR.");
            case Failure::Unavailable:
                if (!isNonEmptyFile(file))
                    return unusable(a.problem);
                return openReadOnly(file,
                                    {nullptr, true, file, "can be read but not written (" + a.problem + ")",
                                     "Make its folder writable or free some disk space, or start with "
                                     "--data-dir DIR."},
                                    unusable(a.problem));
            case Failure::Damaged:
                break;
        }
        if (round == 1)
            return unusable(a.problem + ", even as a fresh file");
        std::optional<fs::path> aside = moveAside(file, std::time(nullptr));
        if (!aside)
            return unusable(a.problem + ", and it cannot be moved aside");
        Log::warning("settings: " + file.string() + " " + a.problem + "; moved it to " + aside->string() +
                     " and started a fresh store");
    }
    return {};
}

sqlite3* SettingsFile::openMemory() {
    configureLibrary();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::error("settings: cannot open an in-memory store: " + describe(db, SQLITE_ERROR));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::string problem;
    if (prepare(db, false, false, problem) != Failure::None) {
        Log::error("settings: cannot set up an in-memory store: " + problem);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

std::optional<fs::path> SettingsFile::moveAside(const fs::path& file, std::time_t when) {
    if (!pathExists(file))
        return std::nullopt;
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::string target = base;
    for (int n = 1; pathExists(target) || pathExists(target + "-wal"); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::error("settings: cannot rename " + file.string() + ": " + ec.message());
        return std::nullopt;
    }
    // A log left behind would be replayed into the fresh file.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = file.string() + std::string(suffix);
        if (!pathExists(from))
            continue;
        fs::rename(from, target + std::string(suffix), ec);
        if (ec) {
            Log::warning("settings: cannot rename " + from + " (" + ec.message() + "), removing it");
            fs::remove(from, ec);
        }
    }
    return fs::path(target);
}

}  // namespace skid
