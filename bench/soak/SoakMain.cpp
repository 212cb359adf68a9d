// skidline-soak: a long session in one process. First headless races over every track, both modes and
// one and two players (the CPU drives every car), then a storm of random input through the title, the
// menus and whatever races it starts. Resident memory is sampled throughout; the run fails when it
// grows by more than the allowed drift. Run it under the sanitizers with bench/soak.
//   skidline-soak [--races N] [--storm-minutes M] [--max-drift PERCENT] [--seed S] --data-dir DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "InputStorm.hpp"
#include "ResidentMemory.hpp"
#include "ai/RaceAutopilot.hpp"
#include "core/GameTypes.hpp"
#include "core/RaceResults.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/AssetsLocation.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "race/LapCounter.hpp"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kRaceSeconds = 150;  // a one-lap race ends well inside this
constexpr std::size_t kVariants = 4;  // Arcade and TimeTrial, each with one and two players

struct Settings {
    int races = 100;
    double stormMinutes = 10;
    double maxDriftPercent = 5;
    std::uint64_t seed = 1;
    std::string dataDir;
};

bool readSettings(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--races")
            s.races = std::atoi(value.c_str());
        else if (name == "--storm-minutes")
            s.stormMinutes = std::atof(value.c_str());
        else if (name == "--max-drift")
            s.maxDriftPercent = std::atof(value.c_str());
        else if (name == "--seed")
            s.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (name == "--data-dir")
            s.dataDir = value;
        else
            return false;
    }
    return argc % 2 == 1 && !s.dataDir.empty() && s.races >= 0 && s.stormMinutes >= 0;
}

std::unique_ptr<skid::GameApp> startGame(const Settings& s) {
    skid::LaunchOptions options;
    options.dataDir = s.dataDir;
    options.assetsDir = skid::defaultAssetsDir().string();
    options.headless = true;
    options.seed = s.seed;
    auto game = std::make_unique<skid::GameApp>(options, registerGameTypes);
    if (!game->start())
        return nullptr;
    return game;
}

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double mean(const std::vector<std::size_t>& v, std::size_t from, std::size_t to) {
    to = std::min(to, v.size());
    if (from >= to)
        return 0;
    return std::accumulate(v.begin() + static_cast<std::ptrdiff_t>(from),
                           v.begin() + static_cast<std::ptrdiff_t>(to), 0.0) /
           static_cast<double>(to - from);
}

// One race as the race command runs it with --autopilot --laps 1; true when every car finished.
bool race(skid::GameApp& game, const std::string& track, const RaceChoices& choices) {
    choices.store(game.store());
    if (!game.loader().loadScene(track))
        return false;
    game.runFrame(0);
    skid::Scene* scene = game.loader().activeScene();
    if (!scene || scene->name() != track)
        return false;
    LapCounter* counter = LapCounter::onTrack(*scene);
    if (counter)
        counter->lapNumber = 1;
    RaceAutopilot::install(*scene);
    const skid::Ref<LapCounter> laps(counter);
    bool over = false;
    game.runHeadless(static_cast<std::uint64_t>(kRaceSeconds / kFrameTime), [&] {
        const skid::Scene* s = game.loader().activeScene();
        over = s && RaceResults::allCarsFinished(*s, laps.get());
        return over;
    });
    return over;
}

// Every track in both modes with one and two players, in turn; the RSS after each race, and how many
// races make one round of them all.
bool raceMany(skid::GameApp& game, const Settings& s, std::vector<std::size_t>& rss, std::size_t& round) {
    std::vector<std::string> tracks;
    for (std::size_t i = kFirstTrackBuildIndex; i < game.assets().buildOrder().size(); ++i)
        tracks.push_back(game.assets().buildOrder()[i]);
    if (tracks.empty()) {
        std::cerr << "soak: the build order lists no track\n";
        return false;
    }
    round = tracks.size() * kVariants;
    int finished = 0;
    for (int i = 0; i < s.races; ++i) {
        RaceChoices choices;
        choices.trackIndex = i % static_cast<int>(tracks.size());
        const int variant = i / static_cast<int>(tracks.size());
        choices.mode = variant % 2 == 0 ? "Arcade" : "TimeTrial";
        choices.players = 1 + (variant / 2) % 2;
        choices.difficulty = i % 3;
        const std::string& track = tracks[static_cast<std::size_t>(choices.trackIndex)];
        finished += race(game, track, choices);
        rss.push_back(soak::residentBytes());
        if ((i + 1) % 10 == 0 || i + 1 == s.races) {
            std::printf("race %3d/%d  %-14s %-9s %dP  finished so far %d  rss %.1f MB\n", i + 1, s.races,
                        track.c_str(), choices.mode.c_str(), choices.players, finished,
                        megabytes(rss.back()));
            std::fflush(stdout);
        }
    }
    std::printf("races: %d run, %d finished every car\n", s.races, finished);
    return true;
}

bool isTrack(const std::string& scene) {
    return scene.rfind("Track_", 0) == 0;
}

// Random input from the title scene on, for the given simulated time. A quit from the menus restarts
// the game, as a player would; when the storm has not found its own way into a race for two simulated
// minutes, a race starts as the menu's Play would start it, so the storm reaches races too.
bool storm(std::unique_ptr<skid::GameApp>& game, const Settings& s, std::vector<std::size_t>& rss) {
    soak::InputStorm input(s.seed);
    std::mt19937 pick(static_cast<std::uint32_t>(s.seed));
    const auto total = static_cast<std::uint64_t>(s.stormMinutes * 60.0 / kFrameTime);
    constexpr std::uint64_t kChunk = 600;  // ten simulated seconds
    constexpr std::uint64_t kMenuFramesBeforeRace = 7200;
    std::uint64_t frames = 0, trackFrames = 0, menuFrames = 0;
    int restarts = 0, sceneChanges = 0, racesEntered = 0, racesStarted = 0;
    std::string lastScene;
    const auto begin = [&] {
        input.reset();
        game->setInputFeed([&](skid::InputDevices& d) { input.feed(d); });
        return game->loader().loadScene(0) && game->runFrame(0);
    };
    if (!begin())
        return false;
    while (frames < total) {
        const skid::RunStats stats = game->runHeadless(std::min(kChunk, total - frames));
        const std::uint64_t ran = std::max<std::uint64_t>(stats.frames, 1);
        frames += ran;
        const skid::Scene* scene = game->loader().activeScene();
        const std::string name = scene ? scene->name() : "";
        if (name != lastScene) {
            ++sceneChanges;
            racesEntered += isTrack(name);
            lastScene = name;
        }
        if (isTrack(name)) {
            trackFrames += ran;
            menuFrames = 0;
        } else {
            menuFrames += ran;
        }
        if (game->application().quitRequested() || !scene) {
            ++restarts;
            game.reset();
            game = startGame(s);
            if (!game || !begin())
                return false;
        } else if (menuFrames >= kMenuFramesBeforeRace) {
            const auto& order = game->assets().buildOrder();
            RaceChoices choices;
            choices.trackIndex = static_cast<int>(pick() % (order.size() - kFirstTrackBuildIndex));
            choices.mode = pick() % 2 ? "Arcade" : "TimeTrial";
            choices.players = 1 + static_cast<int>(pick() % 2);
            choices.store(game->store());
            game->loader().loadScene(
                order[kFirstTrackBuildIndex + static_cast<std::size_t>(choices.trackIndex)]);
            ++racesStarted;
            menuFrames = 0;
        }
        rss.push_back(soak::residentBytes());
        if (frames % (kChunk * 6) == 0 || frames >= total) {
            std::printf("storm %5.1f/%.0f sim min  scene %-14s  events %llu  restarts %d  rss %.1f MB\n",
                        static_cast<double>(frames) * kFrameTime / 60.0, s.stormMinutes, name.c_str(),
                        static_cast<unsigned long long>(input.events()), restarts, megabytes(rss.back()));
            std::fflush(stdout);
        }
    }
    std::printf(
        "storm: %.1f simulated minutes (%.1f of them in races), %llu input events, %d scene changes "
        "seen, %d track scenes entered (%d started for it after two idle minutes in the menus), %d "
        "restarts after a quit\n",
        static_cast<double>(frames) * kFrameTime / 60.0, static_cast<double>(trackFrames) * kFrameTime / 60.0,
        static_cast<unsigned long long>(input.events()), sceneChanges, racesEntered, racesStarted, restarts);
    game->setInputFeed({});
    return true;
}

// Growth from the warmed-up part of a periodic run (its third window of `window` samples: memory still
// rises through the second round, until the heaviest races have each run twice) to its last window, in
// percent.
double drift(const std::vector<std::size_t>& rss, std::size_t window) {
    window = std::clamp<std::size_t>(window, 1, std::max<std::size_t>(1, rss.size() / 4));
    const double early = mean(rss, 2 * window, 3 * window), late = mean(rss, rss.size() - window, rss.size());
    return early > 0 ? 100.0 * (late - early) / early : 0;
}

void printMemory(const std::vector<std::size_t>& rss, const char* what) {
    const auto [lo, hi] = std::minmax_element(rss.begin(), rss.end());
    std::printf("%s rss: %zu samples, min %.1f MB, max %.1f MB, last %.1f MB\n", what, rss.size(),
                megabytes(*lo), megabytes(*hi), megabytes(rss.back()));
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!readSettings(argc, argv, s)) {
        std::cerr << "usage: skidline-soak [--races N] [--storm-minutes M] [--max-drift PERCENT] [--seed S] "
                     "--data-dir DIR\n";
        return 2;
    }
    skid::Log::setLevel(skid::LogLevel::Error);
    auto game = startGame(s);
    if (!game)
        return 1;
    std::vector<std::size_t> raceRss, stormRss;
    std::size_t round = 1;
    if (!raceMany(*game, s, raceRss, round) || !storm(game, s, stormRss))
        return 1;
    game.reset();
    bool ok = true;
    if (!raceRss.empty()) {
        printMemory(raceRss, "races");
        // One window is one round of every track, mode and player count, so both hold the same races.
        const double percent = drift(raceRss, round);
        std::printf("races rss drift from the third round to the last: %+.2f %%\n", percent);
        ok = percent <= s.maxDriftPercent;
    }
    // The storm wanders between scenes of different sizes, so its samples show peaks, not a trend.
    if (!stormRss.empty())
        printMemory(stormRss, "storm");
    std::printf(ok ? "soak passed\n" : "soak FAILED: resident memory grew more than %.1f %%\n",
                s.maxDriftPercent);
    return ok ? 0 : 1;
}
