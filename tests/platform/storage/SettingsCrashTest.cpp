#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

using test::ScratchDirectory;

// The child writes step after step and reports each one through the pipe once its sets have returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int reportFd) {
    auto store = SettingsStore::open(file);
    for (std::int32_t i = 1;; ++i) {
        if (!store->setInt("step" + std::to_string(i), i) || !store->setInt("counter", i))
            _exit(3);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(4);
    }
}

TEST(SettingsCrashTest, KilledWriterLosesNothingItReportedAsStored) {
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScratchDirectory dir;
        const auto file = dir / "settings.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        close(fds[1]);

        // Kill at a different point each trial; the child is almost always inside a write.
        const std::int32_t killAfter = 150 + trial * 173;
        std::int32_t reported = 0, value = 0;
        while (reported < killAfter && read(fds[0], &value, sizeof value) == sizeof value)
            reported = value;
        usleep(static_cast<useconds_t>(trial * 37));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value)
            reported = value;
        close(fds[0]);
        ASSERT_GE(reported, killAfter);

        auto store = SettingsStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        const std::int32_t counter = store->getInt("counter");
        EXPECT_TRUE(counter == reported || counter == reported + 1) << counter << " after " << reported;
        int missing = 0;
        for (std::int32_t i = 1; i <= reported; ++i)
            missing += store->getInt("step" + std::to_string(i)) != i;
        EXPECT_EQ(missing, 0);
    }
}

// Kills a writer whose every step moves a balance into a counter in one setAll: whatever instant the
// kill lands, the reopened store holds a step whole, never the balance of one step and the counter of
// another.
TEST(SettingsCrashTest, KilledWriterLeavesValuesStoredTogetherWhole) {
    constexpr std::int32_t kTotal = 1'000'000;
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScratchDirectory dir;
        const auto file = dir / "settings.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = SettingsStore::open(file);
            for (std::int32_t i = 1;; ++i) {
                const std::vector<std::pair<std::string, SettingValue>> step{
                    {"balance", kTotal - i}, {"note", std::string(i % 97, 'x')}, {"counter", i}};
                if (!store->setAll(step))
                    _exit(3);
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    _exit(4);
            }
        }
        close(fds[1]);
        std::int32_t reported = 0, value = 0;
        while (reported < 100 + trial * 131 && read(fds[0], &value, sizeof value) == sizeof value)
            reported = value;
        usleep(static_cast<useconds_t>(trial * 41));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        close(fds[0]);

        auto store = SettingsStore::open(file);
        const std::int32_t counter = store->getInt("counter");
        EXPECT_GE(counter, reported);
        EXPECT_EQ(store->getInt("balance"), kTotal - counter);
        EXPECT_EQ(store->getString("note"), std::string(counter % 97, 'x'));
    }
}

}  // namespace
}  // namespace skid
