/*
 * Checks that a settings store gives back what was put in it, holds one typed value per key, and
 * falls back to a default when a key is absent, of another type or damaged. The fixture opens a
 * new store before each test, and the shared tests run once in memory and once on a file in a
 * scratch directory. The derived fixture reuses that setup for what needs a disk: reopening, a
 * second connection, the write-ahead log and damaged rows. There the raw SQL and the store work on
 * one database at the same time, so each sees only what the other has committed.
 */
#include "platform/storage/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "ScratchDirectory.hpp"
#include "platform/engine/Log.hpp"

namespace skid {
namespace {

using test::ScratchDirectory;

// Runs SQL on the file through a connection of its own, as another process would.
std::string rawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    // The callback runs once per result row and appends just the first column, with no separator.
    // Two rows holding 3 and 4 would come back as "34", and a statement without rows, such as an
    // INSERT, gives an empty string.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

enum class Backing { Memory, File };

class SettingsStoreTest : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override { reopen(); }

    void reopen() {
        // The old store must be gone before the next one opens. With the assignment alone, the new
        // store would open while the old one still held the file, and a reopening test would not
        // prove that the values were read back from disk.
        store_.reset();
        store_ = GetParam() == Backing::Memory ? SettingsStore::openInMemory() : SettingsStore::open(file());
        // A failed ASSERT only leaves this function, which is why it returns void. It also comes
        // before the next line, which dereferences the pointer.
        ASSERT_TRUE(store_);
        ASSERT_EQ(store_->isPersistent(), GetParam() == Backing::File);
    }
    std::filesystem::path file() const { return dir_ / "settings.db"; }
    SettingsStore& store() { return *store_; }

    // Declared before store_, so it is destroyed after it: the store lets go of its file before
    // the directory object ends.
    ScratchDirectory dir_;
    std::unique_ptr<SettingsStore> store_;
};

// The generator turns the parameter into a readable test name suffix, Memory or File, in place of
// an index.
INSTANTIATE_TEST_SUITE_P(Backings, SettingsStoreTest, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& info) { return info.param == Backing::Memory ? "Memory" : "File"; });

TEST_P(SettingsStoreTest, FreshStoreReadsAbsentDefaults) {
    // The empty string is an ordinary key here, so it has to be reported as absent like the
    // others.
    for (const char* key : {"HowManyPlayers", "Which_GameMode", "DifficultyChoise", "GlobalVolume", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store().hasKey(key));
        EXPECT_EQ(store().getInt(key), 0);
        // Comparing floats would not do, since -0.0f == 0.0f is true; only the bit pattern tells
        // them apart.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store().getFloat(key)), 0u);  // +0, not -0
        EXPECT_EQ(store().getString(key), "");
        EXPECT_FALSE(store().find(key).has_value());
    }
    EXPECT_TRUE(store().keys().empty());
}

TEST_P(SettingsStoreTest, IntsRoundTrip) {
    const std::int32_t cases[] = {
        0, 1, -1, 1000, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : cases) {
        ASSERT_TRUE(store().setInt("dajwidacaw322", v));
        EXPECT_EQ(store().getInt("dajwidacaw322"), v);
    }
}

TEST_P(SettingsStoreTest, FloatsRoundTripBitExact) {
    // Values are listed and compared as bits because a NaN never equals itself, and because a
    // detour through decimal text or a double could change a payload or the sign of zero.
    const std::uint32_t bits[] = {
        std::bit_cast<std::uint32_t>(0.1f),
        std::bit_cast<std::uint32_t>(-0.0f),
        std::bit_cast<std::uint32_t>(1.0f),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()),
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()),
        std::bit_cast<std::uint32_t>(-std::numeric_limits<float>::infinity()),
        0x7fc12345u,  // a quiet NaN with a payload
        0xffffffffu,  // all bits set: a negative NaN
    };
    for (std::uint32_t b : bits) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(store().setFloat("GlobalVolume", std::bit_cast<float>(b)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store().getFloat("GlobalVolume")), b);
    }
}

TEST_P(SettingsStoreTest, StringsRoundTrip) {
    // The explicit length 10 keeps the text after the embedded NUL; built from the literal alone,
    // the string would end at "nul". The empty string matters too: it equals the default for an
    // absent key, so only hasKey can show that it was stored.
    const std::string cases[] = {
        "",
        "Unlocked",
        "AAA,90,,90,BBB,120,,120,",
        "Zoë 🚗 東京",
        std::string("nul\0inside", 10),
        "line\nbreak 'quote' \"double\"",
        std::string(100000, 'x'),
    };
    for (const std::string& v : cases) {
        ASSERT_TRUE(store().setString("Track_Lead", v));
        EXPECT_TRUE(store().hasKey("Track_Lead"));
        EXPECT_EQ(store().getString("Track_Lead"), v);
    }
}

TEST_P(SettingsStoreTest, KeysAreCaseSensitiveLiteralText) {
    const std::string keys[] = {"carlock1", "CarLock1", "'; DROP TABLE settings; --", "100%_off",
                                "",         "Zoë",      std::string("a\0b", 3)};
    // Each key gets its index plus one, so no stored value is 0, which is also what an absent key
    // reads as. The second loop starts after all writes, so two keys treated as one would show up
    // as an overwritten number.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        ASSERT_TRUE(store().setInt(keys[i], static_cast<int>(i) + 1));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store().getInt(keys[i]), static_cast<int>(i) + 1);
    }
    EXPECT_FALSE(store().hasKey("CARLOCK1"));
    // One stored key is the three bytes a, NUL, b. If keys were cut at the NUL, that entry would
    // answer to "a".
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_EQ(store().keys().size(), std::size(keys));
}

// A key has one value of one type, so a set under a new type drops the old value instead of
// keeping it beside the new one. After 7 becomes "seven", the int read gives 0 and not the earlier
// 7, and the key is still listed once at the end.
TEST_P(SettingsStoreTest, SetReplacesWhateverTypeWasThere) {
    store().setInt("k", 7);
    store().setString("k", "seven");
    EXPECT_EQ(store().getString("k"), "seven");
    EXPECT_EQ(store().getInt("k"), 0);
    store().setFloat("k", 7.5f);
    EXPECT_EQ(store().getFloat("k"), 7.5f);
    EXPECT_EQ(store().getString("k"), "");
    store().setInt("k", -7);
    EXPECT_EQ(store().getInt("k"), -7);
    EXPECT_EQ(store().getFloat("k"), 0.0f);
    EXPECT_EQ(store().keys(), std::vector<std::string>{"k"});
}

TEST_P(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndADebugLine) {
    store().setString("Which_GameMode", "Arcade");
    // Capturing starts after the write, so the count covers just the two calls below. It must be
    // 1: the mismatched getInt logs a line, while hasKey, which ignores the type, does not.
    Log::Capture capture;
    EXPECT_TRUE(store().hasKey("Which_GameMode"));
    EXPECT_EQ(store().getInt("Which_GameMode"), 0);
    EXPECT_EQ(capture.count(LogLevel::Debug), 1);
    EXPECT_TRUE(capture.contains("'Which_GameMode' holds string, read as int"));
}

TEST_P(SettingsStoreTest, RemoveAndDeleteAll) {
    store().setInt("a", 1);
    store().setFloat("b", 2);
    store().setString("c", "3");
    EXPECT_TRUE(store().remove("b"));
    // The result says whether something was removed, so a second removal of the same key reports
    // false.
    EXPECT_FALSE(store().remove("b"));
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"a", "c"}));

    ASSERT_TRUE(store().deleteAll());
    EXPECT_TRUE(store().keys().empty());
    EXPECT_FALSE(store().hasKey("a"));
    store().setInt("a", 5);
    EXPECT_EQ(store().getInt("a"), 5);
}

// Order follows the raw UTF-8 bytes: A is 0x41, B 0x42, _ 0x5F, a 0x61, b 0x62, and é starts with
// 0xC3. A prefix comes before the longer key, hence a before a0. Comparing bytes as signed chars
// would wrongly put é first.
TEST_P(SettingsStoreTest, KeysAndEntriesAreSortedByteWise) {
    for (const char* key : {"b", "B", "é", "a", "_", "a0", "A"})
        store().setInt(key, 1);
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"A", "B", "_", "a", "a0", "b", "é"}));
    store().setString("A", "x");
    store().setFloat("B", 0.5f);
    auto entries = store().entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0], (std::pair<std::string, SettingValue>{"A", std::string("x")}));
    EXPECT_EQ(entries[1], (std::pair<std::string, SettingValue>{"B", 0.5f}));
    // Index 3 is "a", behind A, B and _. The variant comparison checks the held type as well as
    // the value, so the int must be spelled std::int32_t.
    EXPECT_EQ(entries[3], (std::pair<std::string, SettingValue>{"a", std::int32_t{1}}));
}

// Deriving gives the same setup and helpers without running the shared tests again, since each
// TEST_P belongs to the fixture it names.
class SettingsFileStoreTest : public SettingsStoreTest {};
INSTANTIATE_TEST_SUITE_P(Backings, SettingsFileStoreTest, ::testing::Values(Backing::File),
                         [](const auto&) { return "File"; });

TEST_P(SettingsFileStoreTest, ValuesSurviveReopening) {
    store().setInt("HowManyPlayers", 2);
    store().setFloat("GlobalVolume", 0.3f);
    store().setString("Which_GameMode", "TimeTrial");
    store().setInt("gone", 1);
    store().remove("gone");
    reopen();
    EXPECT_EQ(store().getInt("HowManyPlayers"), 2);
    EXPECT_EQ(store().getFloat("GlobalVolume"), 0.3f);
    EXPECT_EQ(store().getString("Which_GameMode"), "TimeTrial");
    EXPECT_FALSE(store().hasKey("gone"));

    store().deleteAll();
    reopen();
    EXPECT_TRUE(store().keys().empty());
}

TEST_P(SettingsFileStoreTest, EverySetIsVisibleToAnotherConnectionAtOnce) {
    EXPECT_EQ(rawQuery(file(), "PRAGMA journal_mode"), "wal");
    store().setInt("LastTableLoaded", 3);
    EXPECT_EQ(rawQuery(file(), "SELECT value FROM settings WHERE key = 'LastTableLoaded'"), "3");
    store().setString("LastTableLoaded", "x");
    // There is no WHERE clause, so this also proves that the second set replaced the row: a
    // leftover int row would add its own text to the result.
    EXPECT_EQ(rawQuery(file(), "SELECT type || '=' || value FROM settings"), "string=x");
}

TEST_P(SettingsFileStoreTest, SaveCheckpointsTheLogIntoTheFile) {
    for (int i = 0; i < 50; ++i)
        store().setInt("carlock" + std::to_string(i), i);
    const auto wal = std::filesystem::path(file().string() + "-wal");
    // The log has to hold something first, or the zero size after save would prove nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_TRUE(store().save());
    // The log is emptied but still exists, as file_size would throw on a missing file.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(store().getInt("carlock49"), 49);
}

TEST_P(SettingsFileStoreTest, DamagedRowsReadAsAbsentUntilOverwritten) {
    // Each of the first four rows breaks its declared type differently: text for an int,
    // 1099511627776 (2 to the 40th, beyond 32 bits), a negative number for a float, and a blob for
    // a string. The last row is valid and shows that damage stays confined to its own row.
    rawQuery(file(),
             "INSERT INTO settings VALUES('text-int', 'int', 'abc'), ('wide-int', 'int', 1099511627776), "
             "('neg-float', 'float', -5), ('blob-string', 'string', x'00ff'), ('fine', 'int', 4)");
    Log::Capture capture;
    for (const char* key : {"text-int", "wide-int", "neg-float", "blob-string"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store().hasKey(key));
        EXPECT_EQ(store().getInt(key), 0);
        EXPECT_EQ(store().getString(key), "");
    }
    EXPECT_TRUE(capture.contains("'wide-int' holds a damaged int value"));
    // Twelve reads, three on each of four keys, give four warnings, so repeated reads of a damaged
    // row do not flood the log.
    EXPECT_EQ(capture.count(LogLevel::Warning), 4);
    EXPECT_EQ(store().keys(), std::vector<std::string>{"fine"});
    store().setInt("wide-int", 9);
    EXPECT_EQ(store().getInt("wide-int"), 9);
    // Removal works on the row itself, so it succeeds even though hasKey called this key absent.
    EXPECT_TRUE(store().remove("text-int"));
}

}  // namespace
}  // namespace skid
