// A store file the game cannot fully use (unreadable, read-only, from a newer build, or being created
// by another process at the same moment) is never moved or changed, and what can be read is kept.
// Every case here holds when the suite runs as root: the files are made unusable by their shape (a
// dangling link, a directory in the way), not by permissions.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Every name in the directory, sorted, and the bytes of each regular file among them.
std::vector<std::string> snapshot(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string line = e.path().lexically_relative(dir).string();
        if (e.is_symlink())
            line += " -> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            line += " = " + ScratchDirectory::readFile(e.path());
        found.push_back(line);
    }
    std::sort(found.begin(), found.end());
    return found;
}

void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void writeProgress(const fs::path& file) {
    auto store = SettingsStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    store->setInt("dajwidacaw322", 4200);
    store->setString("Track_Harbour_Lock", "Unlocked");
}

struct Unusable {
    const char* name;
    // Makes `file` in `dir` unusable in one way.
    void (*make)(const fs::path& dir, const fs::path& file);
    // True when the values written before can still be read.
    bool readable;
    const char* says;
};

const Unusable kUnusable[] = {
    {"dangling link into a missing folder",
     [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "unmounted" / "x.db", file); },
     false, "cannot be opened"},
    {"directory in place of the file",
     [](const fs::path&, const fs::path& file) { fs::create_directories(file / "inside"); }, false,
     "is a directory"},
    {"write-ahead log cannot be made",
     [](const fs::path&, const fs::path& file) {
         writeProgress(file);
         fs::create_directories(file.string() + "-wal");
     },
     true, "can be read but not written"},
    {"newer build's file with the known table",
     [](const fs::path&, const fs::path& file) {
         writeProgress(file);
         rawExec(file, "PRAGMA user_version = 2; CREATE TABLE garage(car TEXT)");
     },
     true, "newer version"},
    {"newer build's file without it",
     [](const fs::path&, const fs::path& file) {
         rawExec(file, "CREATE TABLE settings2(k, v); PRAGMA user_version = 2");
     },
     false, "newer version"},
    {"another program's database",
     [](const fs::path&, const fs::path& file) { rawExec(file, "CREATE TABLE scores(name TEXT)"); }, false,
     "is not a Skidline settings file"},
};

TEST(SettingsAccessTest, UnusableFileIsLeftAsItIsAndTheGameGoesOnInMemory) {
    for (const Unusable& u : kUnusable) {
        SCOPED_TRACE(u.name);
        ScratchDirectory dir;
        const fs::path file = dir / "settings.db";
        u.make(dir.path(), file);
        const std::vector<std::string> before = snapshot(dir.path());

        Log::Capture capture;
        auto store = SettingsStore::open(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_TRUE(capture.contains(file.string())) << "the message names the file";
        EXPECT_TRUE(capture.contains(u.says));
        EXPECT_TRUE(capture.contains("--data-dir")) << "the message says what to do";
        EXPECT_EQ(capture.count(LogLevel::Error), 1) << "one clear line, not a cascade";
        EXPECT_EQ(store->getInt("dajwidacaw322"), u.readable ? 4200 : 0);
        EXPECT_EQ(store->getString("Track_Harbour_Lock"), u.readable ? "Unlocked" : "");

        EXPECT_TRUE(store->setInt("dajwidacaw322", 10));
        EXPECT_EQ(store->getInt("dajwidacaw322"), 10);
        store.reset();
        EXPECT_EQ(snapshot(dir.path()), before) << "nothing on disk moved or changed";
    }
}

// Starts `count` processes that open a new store in `file` at the same moment; each exits 0 when it
// got the disk store and could write to it.
int openersOnDisk(const fs::path& file, int count) {
    int go[2];
    if (pipe(go) != 0)
        return -1;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            char start;
            if (read(go[0], &start, 1) != 0)
                _exit(3);
            Log::setLevel(LogLevel::Off);
            auto store = SettingsStore::open(file);
            const bool ok = store->isPersistent() && store->setInt("opener" + std::to_string(i), i);
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(go[0]);
    close(go[1]);  // every child reads end-of-file at once: the start signal
    int onDisk = 0;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        onDisk += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return onDisk;
}

TEST(SettingsAccessTest, ProcessesCreatingTheStoreTogetherAllGetTheDiskStore) {
    constexpr int kTrials = 10;
    constexpr int kProcesses = 4;
    int onDisk = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        ScratchDirectory dir;
        const fs::path file = dir / "fresh" / "settings.db";
        onDisk += openersOnDisk(file, kProcesses);
        auto store = SettingsStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->keys().size(), static_cast<std::size_t>(kProcesses)) << "trial " << trial;
        for (const std::string& name : snapshot(dir.path()))
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "nothing was moved aside";
    }
    EXPECT_EQ(onDisk, kTrials * kProcesses);
}

}  // namespace
}  // namespace skid
