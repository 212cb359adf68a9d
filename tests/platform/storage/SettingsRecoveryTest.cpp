/*
 * Checks what the settings store does when its file is damaged, its location is unusable, another
 * connection holds the lock, or the disk stops taking writes. A damaged file is moved aside whole
 * under a dated name and a new one is started. An unusable location, or a file that fails
 * mid-session, leads to a store in memory. A lock held by someone else only makes that write fail,
 * and the file stays in use. Tests reopen the file after closing the store to see what really
 * reached the disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "ScratchDirectory.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsFile.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

namespace fs = std::filesystem;
using test::ScratchDirectory;

// Looks only at the top level of the folder. The result is sorted because directory iteration has
// no defined order.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A real store with enough rows to span several pages, checkpointed into the main file.
void writeHealthyStore(const fs::path& file) {
    auto store = SettingsStore::open(file);
    // The values alone take 400 times 40, or 16000 bytes, so the file is well past its second
    // 4096-byte page, which the scribbled case overwrites.
    for (int i = 0; i < 400; ++i)
        store->setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    store->save();
}

// One way to damage a store file. The function gets a path where nothing exists yet and must leave
// the damaged file there.
struct DamagedFile {
    const char* name;
    void (*make)(const fs::path& file);
};

const DamagedFile kDamagedFiles[] = {
    {"garbage",
     [](const fs::path& f) {
         // Makes 3000 bytes that do not begin with the SQLite header, so the file is not
         // recognisable as a database at all.
         std::string bytes;
         for (int i = 0; i < 200; ++i)
             bytes += "not a database ";
         ScratchDirectory::writeFile(f, bytes);
     }},
    {"truncated",
     [](const fs::path& f) {
         writeHealthyStore(f);
         // The header at the front survives, but the later pages it accounts for are gone.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"scribbled page",
     [](const fs::path& f) {
         writeHealthyStore(f);
         std::string bytes = ScratchDirectory::readFile(f);
         // Overwrites 392 bytes inside the second page, assuming SQLite's default page size of
         // 4096. The first page, with the file header, stays whole, so the damage shows only once
         // later content is examined.
         for (std::size_t i = 4096 + 8; i < 4096 + 400; ++i)
             bytes[i] = static_cast<char>(0xA5);
         ScratchDirectory::writeFile(f, bytes);
     }},
};

TEST(SettingsRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        ScratchDirectory dir;
        const fs::path file = dir / "settings.db";
        damaged.make(file);
        // Taken before the store opens, as the moved file must later match it byte for byte.
        const std::string original = ScratchDirectory::readFile(file);

        Log::Capture capture;
        auto store = SettingsStore::open(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->keys().empty());
        EXPECT_EQ(capture.count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.contains("moved it to " + file.string() + ".corrupt-"));

        const std::vector<fs::path> aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // binary files.
        EXPECT_TRUE(ScratchDirectory::readFile(aside[0]) == original) << "the moved file was changed";

        // The replacement must be a working store: its value survives a reopen, and that reopen
        // moves nothing more aside.
        store->setInt("HowManyPlayers", 2);
        store.reset();
        EXPECT_EQ(SettingsStore::open(file)->getInt("HowManyPlayers"), 2);
        EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
    }
}

TEST(SettingsRecoveryTest, CompanionFilesMoveWithTheDamagedFile) {
    ScratchDirectory dir;
    const fs::path file = dir / "settings.db";
    // The empty suffix stands for the main file; the others are SQLite's write-ahead log, shared
    // memory and rollback journal. Left behind, an old log or journal could be taken as belonging
    // to the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        ScratchDirectory::writeFile(file.string() + suffix, std::string("content") + suffix);
    }
    const std::optional<fs::path> aside = SettingsFile::moveAside(file, 0);
    ASSERT_TRUE(aside.has_value());
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        SCOPED_TRACE(suffix);
        EXPECT_FALSE(fs::exists(file.string() + suffix));
        EXPECT_EQ(ScratchDirectory::readFile(aside->string() + suffix), std::string("content") + suffix);
    }
}

TEST(SettingsRecoveryTest, AsideNamesCarryTheTimeAndNeverCollide) {
    ScratchDirectory dir;
    const fs::path file = dir / "settings.db";
    const std::time_t when = 1798021815;  // 2026-12-23 10:30:15 UTC
    // Nothing exists at the path yet, so there is nothing to move and no name comes back.
    EXPECT_FALSE(SettingsFile::moveAside(file, when).has_value());

    ScratchDirectory::writeFile(file, "first");
    EXPECT_EQ(SettingsFile::moveAside(file, when), dir / "settings.db.corrupt-20261223T103015Z");
    ScratchDirectory::writeFile(file, "second");
    // A second move within the same second gets the suffix -1 and does not overwrite the earlier
    // file, whose content is checked next.
    EXPECT_EQ(SettingsFile::moveAside(file, when), dir / "settings.db.corrupt-20261223T103015Z-1");
    EXPECT_EQ(ScratchDirectory::readFile(dir / "settings.db.corrupt-20261223T103015Z"), "first");
    EXPECT_FALSE(fs::exists(file));
}

TEST(SettingsRecoveryTest, MissingDirectoriesAreCreated) {
    ScratchDirectory dir;
    const fs::path file = dir.path() / "a" / "b" / "settings.db";
    auto store = SettingsStore::open(file);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->setInt("x", 1));
    EXPECT_TRUE(fs::exists(file));
}

TEST(SettingsRecoveryTest, UnusableLocationFallsBackToMemoryAndTouchesNothing) {
    ScratchDirectory dir;
    ScratchDirectory::writeFile(dir / "plain-file", "in the way");
    fs::create_directories(dir / "settings.db" / "inside");
    // In order: a parent that is a plain file, a directory where the file should be, and a path
    // ending in a separator, which has no file name.
    const fs::path locations[] = {dir / "plain-file" / "settings.db", dir / "settings.db", dir.path() / ""};
    for (const fs::path& location : locations) {
        SCOPED_TRACE(location.string());
        Log::Capture capture;
        auto store = SettingsStore::open(location);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_GE(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains("keeping settings in memory"));
        // The store in memory must still accept and return values, so callers need no special
        // handling.
        EXPECT_TRUE(store->setString("Which_GameMode", "Arcade"));
        EXPECT_EQ(store->getString("Which_GameMode"), "Arcade");
    }
    EXPECT_EQ(ScratchDirectory::readFile(dir / "plain-file"), "in the way");
    EXPECT_TRUE(fs::is_directory(dir / "settings.db" / "inside"));
    // A location that cannot be used is not damage, so nothing may have been renamed.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

// Another connection holding the file's write lock while it lives.
class OtherWriter {
  public:
    explicit OtherWriter(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // block nobody here.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() {
        // Ends the empty transaction and so releases the lock before the connection closes.
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // Two copies would both commit on and close the same connection.
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

TEST(SettingsRecoveryTest, BusyWriteFailsWithoutGivingUpTheFile) {
    ScratchDirectory dir;
    const fs::path file = dir / "settings.db";
    auto store = SettingsStore::open(file);
    store->setInt("kept", 1);

    {
        // The lock lasts until the end of this block, so the checks after it run with the file
        // free again.
        const OtherWriter other(file);
        Log::Capture capture;
        EXPECT_FALSE(store->setInt("kept", 2));
        EXPECT_TRUE(capture.contains("cannot store 'kept'"));
    }

    EXPECT_TRUE(store->isPersistent());
    // The refused 2 must not linger in the open store either: it still answers with the last value
    // that was stored.
    EXPECT_EQ(store->getInt("kept"), 1);
    EXPECT_TRUE(store->setInt("kept", 3));
    store.reset();
    EXPECT_EQ(SettingsStore::open(file)->getInt("kept"), 3);
}

TEST(SettingsRecoveryTest, ValuesStoredTogetherAreAllRefusedWhileAnotherWriterHoldsTheFile) {
    ScratchDirectory dir;
    const fs::path file = dir / "settings.db";
    auto store = SettingsStore::open(file);
    store->setInt("cash", 500);

    // Two values that make sense only together: with the 100 stored but not the ammo, the money
    // would be spent for nothing.
    const std::vector<std::pair<std::string, SettingValue>> purchase{{"cash", 100}, {"ammo", 4}};
    {
        const OtherWriter other(file);
        Log::Capture capture;
        EXPECT_FALSE(store->setAll(purchase));
        EXPECT_TRUE(capture.contains("cannot store 2 values together: database is locked"));
    }
    EXPECT_EQ(store->getInt("cash"), 500);
    EXPECT_FALSE(store->hasKey("ammo"));

    // The same batch goes through once the lock is gone, so the earlier refusal left no unfinished
    // transaction behind.
    EXPECT_TRUE(store->setAll(purchase));
    store.reset();
    auto reopened = SettingsStore::open(file);
    EXPECT_EQ(reopened->getInt("cash"), 100);
    EXPECT_EQ(reopened->getInt("ammo"), 4);
}

// Runs `body` in a child process and returns its exit status (or -signal).
template <typename Body>
int inChild(Body body) {
    // The child leaves through _exit, which skips the destructors of objects copied from the
    // parent; otherwise its ScratchDirectory would delete the folder the parent still needs.
    // Locals of body are destroyed normally when it returns. A child killed by signal 9 gives -9,
    // so it cannot be mistaken for an exit status.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(SettingsRecoveryTest, FileThatStopsTakingWritesFailsOverToMemoryWithItsValues) {
    ScratchDirectory dir;
    const fs::path file = dir / "settings.db";
    // A file size limit makes the disk refuse writes part-way through a session.
    const int status = inChild([&] {
        auto store = SettingsStore::open(file);
        for (int i = 0; i < 10; ++i)
            store->setInt("early" + std::to_string(i), i);
        // By default this signal kills a process that writes past its limit. Ignored, the write
        // fails with an error the store can react to.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 262144 bytes, while the 2000 strings below need 400000 for their text
        // alone, so it is reached inside the loop. It applies to the whole process, which is why
        // this runs in a child.
        rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::Capture capture;
        for (int i = 0; i < 2000; ++i) {
            // No call may report failure, not even the one during which the store switches to
            // memory. Each check returns its own code, which becomes the child's exit status and
            // shows the parent what went wrong.
            if (!store->setString("late" + std::to_string(i), std::string(200, 'z')))
                return 10;
        }
        if (store->isPersistent())
            return 11;
        if (!capture.contains("continuing in memory"))
            return 12;
        // These were written to the file before the limit, so finding them now shows that the
        // switch carried the old values along.
        for (int i = 0; i < 10; ++i) {
            if (store->getInt("early" + std::to_string(i)) != i)
                return 13;
        }
        if (store->getString("late1999") != std::string(200, 'z'))
            return 14;
        return 0;
    });
    EXPECT_EQ(status, 0);
    auto reopened = SettingsStore::open(file);
    EXPECT_TRUE(reopened->isPersistent());
    // Only an early value is checked, because late ones may have existed only in the child's
    // memory. The limit does not apply to this process.
    EXPECT_EQ(reopened->getInt("early9"), 9);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

}  // namespace
}  // namespace skid
