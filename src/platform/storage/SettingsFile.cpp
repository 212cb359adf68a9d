#include "platform/storage/SettingsFile.hpp"

#include <sqlite3.h>

#include <string_view>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

namespace fs = std::filesystem;

// Another process (a second game, the settings command) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 500;

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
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

}  // namespace

SettingsFile::Failure SettingsFile::prepare(sqlite3* db, bool readOnly, bool wal, std::string& problem) {
    auto fail = [&](int rc) {
        problem = describe(db, rc);
        switch (rc & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_CANTOPEN:
            case SQLITE_FORMAT:
                return Failure::Damaged;
            default:
                return Failure::Unavailable;
        }
    };
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Everything is checked before the first write, so a file that is moved aside is moved as found.
    // The first statement reads the header: a file that is not a database fails here.
    std::string check, version, tables, layout;
    const std::pair<const char*, std::string*> queries[] = {
        {"PRAGMA quick_check(1)", &check},
        {"PRAGMA user_version", &version},
        {"SELECT count(*) FROM sqlite_master", &tables},
        {"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &layout},
    };
    for (const auto& [sql, out] : queries) {
        if (int rc = queryText(db, sql, *out); rc != SQLITE_OK)
            return fail(rc);
    }
    if (check != "ok") {
        for (char& c : check) {
            if (c == '\n')
                c = ' ';
        }
        problem = "fails the integrity check: " + check;
        return Failure::Damaged;
    }
    const bool fresh = version == "0" && tables == "0";
    if (!fresh && (version != std::to_string(kSchemaVersion) || layout != kCreateTable)) {
        problem = "has an unknown layout (version " + version + ")";
        return Failure::Damaged;
    }
    if (fresh && readOnly) {
        problem = "is empty and read-only";
        return Failure::Unavailable;
    }
    if (wal && !readOnly) {
        std::string mode, ignored;
        if (int rc = queryText(db, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK) {
            return fail(rc);
        }
        if (mode != "wal") {
            Log::warning("settings: write-ahead log unavailable, journal mode is " + mode);
        }
        if (int rc = queryText(db, "PRAGMA synchronous = NORMAL", ignored); rc != SQLITE_OK) {
            return fail(rc);
        }
    }
    if (fresh) {
        const std::string create = std::string("BEGIN; ") + kCreateTable +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
        if (int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc);
        }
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

SettingsFile::Attempt SettingsFile::tryOpen(const fs::path& file) {
    configureLibrary();
    Attempt a;
    const bool existed = pathExists(file);
    int rc = sqlite3_open_v2(file.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        a.problem = describe(a.db, rc);
        // An existing file that cannot be opened is unreadable; a new one that cannot be made is the
        // directory's fault, and moving nothing aside would not help.
        const int primary = rc & 0xff;
        const bool damaged =
            primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (primary == SQLITE_CANTOPEN && existed);
        a.failure = damaged ? Failure::Damaged : Failure::Unavailable;
    } else {
        a.readOnly = sqlite3_db_readonly(a.db, "main") == 1;
        a.failure = prepare(a.db, a.readOnly, true, a.problem);
    }
    if (a.failure != Failure::None) {
        sqlite3_close_v2(a.db);
        a.db = nullptr;
    }
    return a;
}

SettingsFile::Connection SettingsFile::open(const fs::path& requested) {
    std::error_code ec;
    // Absolute, so that no name is ever read as an SQLite URI.
    fs::path file = fs::absolute(requested, ec);
    if (ec || !file.has_filename()) {
        Log::error("settings: cannot use \"" + requested.string() + "\" as a file name");
        return {};
    }
    // A directory is never damaged data to move aside.
    if (fs::is_directory(file, ec)) {
        Log::error("settings: " + file.string() + " is a directory");
        return {};
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::error("settings: cannot create the directory " + file.parent_path().string() + ": " +
                   ec.message());
        return {};
    }
    for (int round = 0; round < 2; ++round) {
        Attempt a = tryOpen(file);
        if (a.failure == Failure::None)
            return {a.db, a.readOnly, file};
        if (a.failure == Failure::Unavailable || round == 1) {
            Log::error("settings: cannot use " + file.string() + ": " + a.problem);
            return {};
        }
        std::optional<fs::path> aside = moveAside(file, std::time(nullptr));
        if (!aside) {
            Log::error("settings: " + file.string() + " " + a.problem + ", and it cannot be moved aside");
            return {};
        }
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
