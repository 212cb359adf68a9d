#include "core/RaceCommand.hpp"

#include <algorithm>
#include <cmath>

#include "ai/RaceAutopilot.hpp"
#include "ai/ScriptedDriver.hpp"
#include "core/RaceResults.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/InventoryCar.hpp"
#include "race/LapCounter.hpp"

namespace {

// The race manager races a slot's first car when the choice names none of its catalogue; the
// stored choice then says so too, as the menu never stores a car it does not offer.
void keepCarsInCatalogue(RaceChoices& choices, skid::GameApp& game, std::ostream& err) {
    const auto inventory = game.assets().dataAs<InventoryCar>("InventoryCar");
    if (!inventory)
        return;
    for (int slot = 0; slot < RaceChoices::kSlots; ++slot) {
        if (slot >= static_cast<int>(inventory->inventoryItem.size()))
            break;
        const int offered = static_cast<int>(inventory->inventoryItem[slot].Cars.size());
        int& choice = choices.cars[slot];
        if (choice < offered)
            continue;
        err << "--cars: slot " << slot + 1 << " offers cars 0 to " << offered - 1 << ", not " << choice
            << "; it races car 0\n";
        choice = 0;
    }
}

// The car page stores each slot's model name beside its index; a race started here does the same.
void nameCars(RaceChoices& choices, skid::GameApp& game) {
    const auto inventory = game.assets().dataAs<InventoryCar>("InventoryCar");
    for (int slot = 0;
         inventory && slot < std::min<int>(RaceChoices::kSlots, inventory->inventoryItem.size()); ++slot) {
        const auto& offered = inventory->inventoryItem[slot].Cars;
        const int choice = choices.cars[slot];
        if (choice >= 0 && choice < static_cast<int>(offered.size()) && offered[choice])
            choices.carNames[slot] = offered[choice]->name();
    }
}

int runRace(const RaceOptions& options, const skid::CommandLine& cl, skid::GameApp& game, std::ostream& out,
            std::ostream& err) {
    const int buildIndex = game.assets().buildIndexOf(options.track);
    if (buildIndex < kFirstTrackBuildIndex) {
        err << "unknown track '" << options.track << "' (skidline tracks lists them)\n";
        return 2;
    }
    // Nothing shows a headless race's frames; only its results are read.
    game.renderer().setDiscardFrames(true);
    RaceChoices choices = options.choices;
    choices.trackIndex = buildIndex - kFirstTrackBuildIndex;
    keepCarsInCatalogue(choices, game, err);
    nameCars(choices, game);
    choices.store(game.store());
    if (!game.loader().loadScene(buildIndex))
        return 1;
    game.runFrame(0);  // the switch happens at the end of a frame
    skid::Scene* scene = game.loader().activeScene();
    if (!scene || scene->name() != options.track) {
        err << "the track scene '" << options.track << "' did not open\n";
        return 1;
    }
    // The lap count is a scene value; set it before the race manager shows it.
    if (options.laps) {
        if (LapCounter* counter = LapCounter::onTrack(*scene))
            counter->lapNumber = *options.laps;
        else
            err << "this track has no lap counter; --laps is ignored\n";
    }
    if (options.autopilot)
        RaceAutopilot::install(*scene);
    else if (options.scriptedDriver)
        ScriptedDriver::install(*scene);
    // With every car driven, the race is over when the last one is in; otherwise with the humans.
    // The lap counter is looked up once, as this runs every frame; a scene that replaced the track
    // is asked afresh.
    const skid::Ref<LapCounter> trackCounter(LapCounter::onTrack(*scene));
    const auto over = [&](const skid::Scene& s) {
        const LapCounter* counter = trackCounter ? trackCounter.get() : LapCounter::onTrack(s);
        return options.autopilot ? RaceResults::allCarsFinished(s, counter)
                                 : RaceResults::humansFinished(counter, choices.players, choices.mode);
    };
    RaceResults results;
    results.track = options.track;
    results.mode = choices.mode;
    results.seed = cl.unsignedInteger("seed").value_or(1);
    // One frame per fixed step: only the results are read (or watched, at 50 frames a second), so a
    // frame between two steps would be work for nothing. A float step is a hair under 0.02 s: the slack
    // keeps 1 s at 50 frames, not 51.
    const float frameTime = game.context().time.fixedStep;
    game.setHeadlessFrameTime(frameTime);
    const auto maxFrames = static_cast<std::uint64_t>(std::ceil(options.maxSeconds / frameTime * (1 - 1e-6)));
    const skid::RunStats stats = game.runHeadless(
        maxFrames,
        [&] {
            skid::Scene* s = game.loader().activeScene();
            return !s || over(*s);
        },
        options.realtime ? skid::GameApp::Pace::RealTime : skid::GameApp::Pace::Unpaced);
    results.simSeconds = stats.simSeconds;
    results.wallSeconds = stats.wallSeconds;
    results.fixedSteps = stats.fixedSteps;
    if (skid::Scene* s = game.loader().activeScene()) {
        results.raceOver = over(*s);
        results.cars = RaceResults::collect(*s);
    }
    if (options.json)
        results.printJson(out);
    else
        results.printTable(out);
    if (!results.raceOver) {
        // Scripts tell a race cut short from a finished one by the exit code, not by parsing the table.
        err << "skidline race: stopped after " << options.maxSeconds
            << " s of race time (--max-seconds) before the race finished\n";
        return kUnfinishedRace;
    }
    return 0;
}

}  // namespace

skid::CommandEntry raceCommand(std::ostream& out, std::ostream& err) {
    skid::CommandEntry command{
        "race", RaceOptions::usage(),
        "one race as the menu would start it, run headless (or watched, with --realtime) until the "
        "human players have finished; prints the results",
        [&out, &err](const skid::CommandLine& cl, skid::GameApp& game) {
            RaceOptions options;
            if (const std::string problem = RaceOptions::read(cl, options); !problem.empty()) {
                err << "skidline race: " << problem << "\n";
                return skid::printUsageLine(err, RaceOptions::usage());
            }
            return runRace(options, cl, game, out, err);
        }};
    command.alwaysHeadless = true;
    command.windowOption = "realtime";
    command.options = RaceOptions::commandOptions();
    return command;
}
