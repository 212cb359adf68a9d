/*
 * Keeps typed settings in one SQLite table, using statements prepared once per connection and
 * reset after each use. Reads go through find() or entries() to decodeRow(), which yields a typed
 * value or treats the row as absent. Writes go through runWrite() or setAll(), which pass a
 * failure to handleWriteError(). If the file itself has failed, its values are copied to an
 * in-memory database, connection and statements are replaced, and the write is tried once more. An
 * empty file_ marks a store that lives in memory.
 */
#include "platform/storage/SettingsStore.hpp"

#include <sqlite3.h>

#include <bit>
#include <limits>

#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsFile.hpp"

namespace skid {
namespace {

// Resets a kept statement however the call leaves, so the next use starts clean.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    // Not owned: detach() finalizes it, so a StatementUse must end before detach() can run.
    sqlite3_stmt* stmt_;
};

// SQLite binds a null pointer as NULL; an empty key or value is still text.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive
    // until StatementUse clears the bindings.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Binds key, type and value to the upsert statement.
void bindSetting(sqlite3_stmt* stmt, std::string_view key, const SettingValue& value) {
    bindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, settingTypeName(typeOf(value)), -1, SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // The bits go through an unsigned type so the integer is never negative: 1.0f is stored as
        // 1065353216 and -0.0f as 2147483648. decodeRow() rejects negative numbers for floats.
        sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
        // The value column has no declared type, so SQLite converts nothing: the string "12" stays
        // text, as decodeRow() requires.
        bindText(stmt, 3, std::get<std::string>(value));
    }
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text)
        return {};
    // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps
    // embedded zero bytes. The copy is needed because SQLite's buffer ends with the next step or
    // reset.
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
}

std::string quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '\'';
    text += key;
    text += '\'';
    return text;
}

// There is no conversion between types: a key holding the float 2.5 reads as 0 through getInt(),
// not 2.
template <typename T>
T readAs(const std::optional<SettingValue>& v, std::string_view key, SettingType wanted) {
    if (!v)
        return T{};
    if (const T* value = std::get_if<T>(&*v))
        return *value;
    Log::debug("settings: " + quoted(key) + " holds " + settingTypeName(typeOf(*v)) + ", read as " +
               settingTypeName(wanted) + " gives the absent default");
    return T{};
}

}  // namespace

// These names are stored in the type column, and both the table's CHECK and decodeRow() compare
// against them, so changing one would break existing files.
const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "";
}

// The match is exact and case-sensitive: "int" gives Int, while "Int" gives nothing.
std::optional<SettingType> parseSettingType(std::string_view name) {
    for (SettingType t : {SettingType::Int, SettingType::Float, SettingType::String}) {
        if (name == settingTypeName(t))
            return t;
    }
    return std::nullopt;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file) {
    SettingsFile::Connection c = SettingsFile::open(file);
    if (!c.db) {
        Log::error("settings: " + c.file.string() + " " + c.problem +
                   "; keeping settings in memory for this session, they will not be kept. " + c.advice);
        return openInMemory();
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    // A failed attach() has already closed the connection, so the store can simply be dropped.
    if (!store->attach(c.db, c.file))
        return openInMemory();
    // The values move to memory before the store is handed out, so no later set reaches the
    // read-only file.
    if (c.readOnly) {
        const bool copied = store->moveIntoMemory();
        Log::error("settings: " + c.file.string() + " " + c.problem +
                   (copied ? "; playing on with its values in memory, changes this session will not be kept. "
                           : "; its values could not be copied, playing on with an empty store in memory. ") +
                   c.advice);
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    // If no memory database can be opened, the statements stay null: reads then find nothing and
    // writes return false.
    store->attach(SettingsFile::openMemory(), {});
    return store;
}

SettingsStore::~SettingsStore() {
    detach();
}

// Takes ownership of db, and closes it again if a statement cannot be prepared. Any earlier
// connection must be detached first, since the handles are overwritten here.
bool SettingsStore::attach(sqlite3* db, const std::filesystem::path& file) {
    db_ = db;
    file_ = file;
    if (!db_)
        return false;
    struct Kept {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Kept kept[] = {
        {&select_, "SELECT type, value FROM settings WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
        {&list_, "SELECT key, type, value FROM settings ORDER BY key"},
    };
    for (const Kept& k : kept) {
        if (sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.stmt, nullptr) != SQLITE_OK) {
            Log::error(std::string("settings: cannot prepare a statement: ") + sqlite3_errmsg(db_));
            detach();
            return false;
        }
    }
    return true;
}

// Statements are finalized before the close, because sqlite3_close_v2() keeps a connection alive
// while any remain. Null handles are ignored, so this also works after a partial attach() or a
// second time.
void SettingsStore::detach() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_, &list_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // The last connection to close checkpoints the log into the main file.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<SettingValue> SettingsStore::decodeRow(sqlite3_stmt* stmt, int first,
                                                     std::string_view key) const {
    const std::string type = columnText(stmt, first);
    // The storage class is read before the number, because SQLite leaves it undefined once a
    // column has been converted.
    const int valueType = sqlite3_column_type(stmt, first + 1);
    const sqlite3_int64 number = sqlite3_column_int64(stmt, first + 1);
    // The range is checked before narrowing: a stored int of 3000000000 is reported as damaged
    // rather than wrapping to a negative number.
    if (type == "int" && valueType == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        return SettingValue(static_cast<std::int32_t>(number));
    }
    if (type == "float" && valueType == SQLITE_INTEGER && number >= 0 &&
        number <= std::numeric_limits<std::uint32_t>::max()) {
        return SettingValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    }
    if (type == "string" && valueType == SQLITE_TEXT)
        return SettingValue(columnText(stmt, first + 1));
    // Once per key: the game may read the same key every frame.
    if (reportedDamage_.insert(std::string(key)).second) {
        Log::warning("settings: " + quoted(key) + " holds a damaged " + type + " value; it reads as absent");
    }
    return std::nullopt;
}

std::optional<SettingValue> SettingsStore::find(std::string_view key) const {
    if (!select_)
        return std::nullopt;
    // Resetting on return also ends the read transaction, which would otherwise hold back the
    // truncating checkpoint in save().
    StatementUse use(select_);
    bindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW)
        return decodeRow(select_, 0, key);
    if (rc != SQLITE_DONE)
        Log::error("settings: cannot read " + quoted(key) + ": " + sqlite3_errmsg(db_));
    return std::nullopt;
}

// A damaged row counts as missing here, although it still occupies the key in the table.
bool SettingsStore::hasKey(std::string_view key) const {
    return find(key).has_value();
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
    return readAs<std::int32_t>(find(key), key, SettingType::Int);
}

float SettingsStore::getFloat(std::string_view key) const {
    return readAs<float>(find(key), key, SettingType::Float);
}

std::string SettingsStore::getString(std::string_view key) const {
    return readAs<std::string>(find(key), key, SettingType::String);
}

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
    return write(key, SettingValue(value));
}
bool SettingsStore::setFloat(std::string_view key, float value) {
    return write(key, SettingValue(value));
}
bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return write(key, SettingValue(std::string(value)));
}

// The statement is named by member pointer so that the second round picks up the one attach()
// prepared for the memory database. Binding is repeated each round, as the new statement has no
// values yet.
template <class Bind, class What>
bool SettingsStore::runWrite(sqlite3_stmt* SettingsStore::*statement, Bind bind, What what) {
    // Read the member each round: a failed file fails over to memory with statements of its own.
    for (int round = 0; round < 2 && this->*statement; ++round) {
        sqlite3_stmt* stmt = this->*statement;
        int rc;
        {
            // This scope must close before handleWriteError(), which may finalize the statement;
            // resetting it afterwards would touch freed memory.
            StatementUse use(stmt);
            bind(stmt);
            rc = sqlite3_step(stmt);
        }
        if (rc == SQLITE_DONE)
            return true;
        if (!handleWriteError(rc, what(), sqlite3_errmsg(db_)))
            return false;
    }
    return false;
}

bool SettingsStore::write(std::string_view key, const SettingValue& value) {
    return runWrite(
        &SettingsStore::upsert_, [&](sqlite3_stmt* stmt) { bindSetting(stmt, key, value); },
        [&] { return "store " + quoted(key); });
}

int SettingsStore::writeAllInTransaction(std::span<const std::pair<std::string, SettingValue>> values,
                                         std::string& reason) {
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows before
    // any value is written.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return rc;
    }
    // Upserts run in order, so if a key appears twice the later value wins.
    for (const auto& [key, value] : values) {
        StatementUse use(upsert_);
        bindSetting(upsert_, key, value);
        if ((rc = sqlite3_step(upsert_)) != SQLITE_DONE)
            break;
    }
    if (rc == SQLITE_DONE && (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK)
        return SQLITE_DONE;
    // The message is copied before ROLLBACK, which replaces the connection's last error.
    reason = sqlite3_errmsg(db_);
    // A failed COMMIT may already have ended the transaction; ROLLBACK then just reports so.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

bool SettingsStore::setAll(std::span<const std::pair<std::string, SettingValue>> values) {
    // The rollback comes before any fail-over, so the memory copy starts from the old values.
    for (int round = 0; round < 2 && upsert_; ++round) {
        std::string reason;
        const int rc = writeAllInTransaction(values, reason);
        if (rc == SQLITE_DONE)
            return true;
        if (!handleWriteError(rc, "store " + std::to_string(values.size()) + " values together", reason))
            return false;
    }
    return false;
}

// Returns true when the store has moved to memory and the caller should try again, false when the
// write is lost.
bool SettingsStore::handleWriteError(int rc, std::string_view what, std::string_view reason) {
    // The low byte is the primary code, whether or not extended codes are on: SQLITE_IOERR_WRITE
    // is 778, and 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    // Logging comes first because reason may point into the connection that failOverToMemory()
    // closes.
    Log::error("settings: cannot " + std::string(what) + ": " + std::string(reason));
    // A file that stopped taking writes will not start again this session; a lock held too long by
    // another process, or a value too big, says nothing about the file.
    const bool fileFailed = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_READONLY ||
                            primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                            primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
    // A fail-over always leaves file_ empty, so it can happen only once and an error in memory
    // ends the retry.
    if (!fileFailed || !isPersistent())
        return false;
    failOverToMemory();
    return true;
}

void SettingsStore::failOverToMemory() {
    // Copied because moveIntoMemory() clears file_ before the message is built.
    const std::filesystem::path file = file_;
    if (moveIntoMemory()) {
        Log::error("settings: continuing in memory; changes from now on will not be kept in " +
                   file.string());
    } else {
        Log::error("settings: cannot copy " + file.string() + " into memory; continuing with an empty store");
    }
}

bool SettingsStore::moveIntoMemory() {
    sqlite3* memory = SettingsFile::openMemory();
    if (!memory) {
        detach();
        file_.clear();
        return false;
    }
    // Carry what the file holds into memory, so the session goes on with the same values.
    sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db_, "main");
    // A step of -1 copies all remaining pages in one call.
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    // Finishing releases the backup's hold on both connections, so it must precede closing either;
    // a null backup is ignored.
    sqlite3_backup_finish(copy);
    if (!copied) {
        // A failed copy may have left some pages behind, so a new empty database replaces it.
        sqlite3_close_v2(memory);
        memory = SettingsFile::openMemory();
    }
    // The old connection closes only now, since it was the source of the copy.
    detach();
    attach(memory, {});
    return copied;
}

bool SettingsStore::save() {
    // A memory store has nothing to flush, which counts as success.
    if (!db_ || !isPersistent())
        return true;
    // Truncating needs every reader gone; another process reading falls back to a passive checkpoint.
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY)
        rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A passive checkpoint can return SQLITE_OK with frames still in the log, so true does not
    // prove the log was emptied.
    if (rc == SQLITE_OK)
        return true;
    Log::warning(std::string("settings: cannot checkpoint ") + file_.string() + ": " + sqlite3_errmsg(db_));
    return false;
}

bool SettingsStore::deleteAll() {
    return runWrite(
        &SettingsStore::deleteAll_, [](sqlite3_stmt*) {}, [] { return std::string("erase the settings"); });
}

// True only if a row was deleted; an absent key gives false without an error line. The change
// count is read after runWrite(), from whichever connection took the delete.
bool SettingsStore::remove(std::string_view key) {
    return runWrite(
               &SettingsStore::delete_, [&](sqlite3_stmt* stmt) { bindText(stmt, 1, key); },
               [&] { return "delete " + quoted(key); }) &&
           sqlite3_changes(db_) > 0;
}

// Damaged rows are left out, and if a step fails the rows read so far are still returned.
std::vector<std::pair<std::string, SettingValue>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, SettingValue>> out;
    if (!list_)
        return out;
    StatementUse use(list_);
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        std::string key = columnText(list_, 0);
        if (std::optional<SettingValue> v = decodeRow(list_, 1, key))
            out.emplace_back(std::move(key), std::move(*v));
    }
    if (rc != SQLITE_DONE)
        Log::error(std::string("settings: cannot list the settings: ") + sqlite3_errmsg(db_));
    return out;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    for (auto& [key, value] : entries())
        out.push_back(std::move(key));
    return out;
}

}  // namespace skid
