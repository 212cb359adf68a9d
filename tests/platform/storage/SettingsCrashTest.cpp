#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

using test::ScratchDirectory;

// One step of a writer: true once its values are stored.
using WriteStep = std::function<bool(SettingsStore& store, std::int32_t step)>;

// Runs `writeStep` for steps 1, 2, ... in a child process that reports each step through a pipe once
// it has returned, and kills the child mid-write soon after `killAfter` steps (`jitter` microseconds
// later). Returns the last step reported, or -1 when the child stopped by itself.
std::int32_t killWriterAfter(const std::filesystem::path& file, std::int32_t killAfter, int jitter,
                             const WriteStep& writeStep) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(fds[0]);
        auto store = SettingsStore::open(file);
        for (std::int32_t i = 1;; ++i) {
            if (!writeStep(*store, i))
                _exit(3);
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                _exit(4);
        }
    }
    close(fds[1]);
    std::int32_t reported = 0, value = 0;
    while (reported < killAfter && read(fds[0], &value, sizeof value) == sizeof value)
        reported = value;
    usleep(static_cast<useconds_t>(jitter));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value)
        reported = value;
    close(fds[0]);
    return WIFSIGNALED(status) ? reported : -1;
}

TEST(SettingsCrashTest, KilledWriterLosesNothingItReportedAsStored) {
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScratchDirectory dir;
        const auto file = dir / "settings.db";
        // Kill at a different point each trial; the child is almost always inside a write.
        const std::int32_t killAfter = 150 + trial * 173;
        const std::int32_t reported = killWriterAfter(file, killAfter, trial * 37, [](auto& store, auto i) {
            return store.setInt("step" + std::to_string(i), i) && store.setInt("counter", i);
        });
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

// Every step moves a balance into a counter in one setAll: whatever instant the kill lands, the
// reopened store holds one step whole, never the balance of one step and the counter of another.
TEST(SettingsCrashTest, KilledWriterLeavesValuesStoredTogetherWhole) {
    constexpr std::int32_t kTotal = 1'000'000;
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScratchDirectory dir;
        const auto file = dir / "settings.db";
        const std::int32_t killAfter = 100 + trial * 131;
        const std::int32_t reported = killWriterAfter(file, killAfter, trial * 41, [](auto& store, auto i) {
            const std::vector<std::pair<std::string, SettingValue>> step{
                {"balance", kTotal - i}, {"note", std::string(i % 97, 'x')}, {"counter", i}};
            return store.setAll(step);
        });
        ASSERT_GE(reported, killAfter);

        auto store = SettingsStore::open(file);
        const std::int32_t counter = store->getInt("counter");
        EXPECT_GE(counter, reported);
        EXPECT_EQ(store->getInt("balance"), kTotal - counter);
        EXPECT_EQ(store->getString("note"), std::string(counter % 97, 'x'));
    }
}

}  // namespace
}  // namespace skid
