// Settings store costs: a write-through set (file-backed, write-ahead log) and a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/SettingsStore.hpp"

namespace {

// A store in a fresh directory under /tmp, removed when the benchmark ends.
class BenchStore {
  public:
    BenchStore() {
        // mkdtemp writes the chosen name over the X's in place, so it needs a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "skid-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            dir_ = pattern;
        store_ = skid::SettingsStore::open(dir_ / "settings.db");
    }
    ~BenchStore() {
        // The store has to close before its directory is deleted; left to itself, the member would
        // be destroyed only after this body.
        store_.reset();
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    skid::SettingsStore& operator*() { return *store_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<skid::SettingsStore> store_;
};

void BM_SettingsSetInt(benchmark::State& state) {
    BenchStore store;
    const std::string keys[] = {"dajwidacaw322", "asheepnow374", "rocketAmmos", "CurrentScore"};
    // The counter is both key index and value: a key written with 5 is next written with 9, so no
    // write repeats the value before it.
    std::int32_t i = 0;
    for (auto _ : state) {
        (*store).setInt(keys[i & 3], i);
        ++i;
    }
    state.SetLabel((*store).isPersistent() ? "file, WAL" : "in memory (file unavailable)");
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetInt(benchmark::State& state) {
    BenchStore store;
    std::vector<std::string> keys;
    // Filled before the timed loop, so that only the reads are measured.
    for (int k = 0; k < 200; ++k) {
        keys.push_back("carlock" + std::to_string(k));
        (*store).setInt(keys.back(), k);
    }
    std::int32_t sum = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        sum += (*store).getInt(keys[k]);
        // Walks the keys in turn, from index 199 back to 0.
        k = (k + 1) % keys.size();
    }
    // Without a use of the sum the compiler could drop the reads' results.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
