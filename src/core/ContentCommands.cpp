/*
 * Prints the tracks and the catalogue cars as text, one line each, for two commands. Both commands
 * are built by listingCommand, which wraps a list function so that running the command hands it
 * the output stream and the game. What the list function returns is the command's result: 0 when
 * the listing was made, 1 when there is no car catalogue.
 */
#include "core/ContentCommands.hpp"

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/RaceChoices.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/physics/RigidBody.hpp"
#include "progression/InventoryCar.hpp"
#include "race/track/TrackGenerator.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Read from each track's route description: building the scenes (prefabs, meshes, colliders) only to
// list them made this command slow to start.
int listTracks(std::ostream& out, skid::GameApp& game) {
    skid::AssetLibrary& assets = game.assets();
    const auto& order = assets.buildOrder();
    // The printed number is the place in the whole build order, not a count of tracks, so the
    // first line starts at kFirstTrackBuildIndex.
    for (int i = kFirstTrackBuildIndex; i < static_cast<int>(order.size()); ++i) {
        // A fresh list per track, so the error count on a line belongs to that track alone.
        skid::LoadErrors errors;
        std::string line = order[i] + "  build " + std::to_string(i);
        // A track whose parameters or figures cannot be had still gets its line, without length
        // and checkpoints.
        if (auto params = assets.sceneGeneratorParams(order[i], kTrackGeneratorName, errors)) {
            if (std::optional<TrackFigures> figures = measureTrack(*params, errors)) {
                line += "  length " + skid::decimalText(figures->routeLength, 1) + "  checkpoints " +
                        std::to_string(figures->checkpoints);
            }
        }
        if (!errors.empty())
            line += "  load errors " + std::to_string(errors.size());
        out << line << "\n";
    }
    return 0;
}

// Every car of the catalogues once, in catalogue order.
int listCars(std::ostream& out, skid::GameApp& game) {
    auto inventory = game.assets().dataAs<InventoryCar>("InventoryCar");
    if (!inventory) {
        out << "no car catalogue (data/InventoryCar.json)\n";
        return 1;
    }
    std::set<const skid::SceneObject*> seen;
    for (const ItemCar& slot : inventory->inventoryItem) {
        for (const auto& car : slot.Cars) {
            const skid::SceneObject* t = car.get();
            // A template may stand in several slots' lists; insert reports false the second time,
            // so the car is printed once, where it first appears.
            if (!t || !seen.insert(t).second)
                continue;
            std::string line = t->name();
            // A template without a CarController is still listed, by name and, if it has a body,
            // mass.
            if (const auto* c = t->getComponent<CarController>()) {
                line += "  lock " + std::to_string(c->playerNumber) + "  price " +
                        std::to_string(c->VehiclePrice) + (c->playerLockDefault ? "  locked" : "  open") +
                        "  top speed " + skid::decimalText(c->MaxSpeed, 1);
            }
            if (const auto* body = t->getComponent<skid::RigidBody>())
                line += "  mass " + skid::decimalText(body->mass, 0);
            out << line << "\n";
        }
    }
    return 0;
}

// Listing content needs the assets alone; no settings file is opened or made for it.
skid::CommandEntry listingCommand(const char* name, const char* help,
                                  int (*list)(std::ostream&, skid::GameApp&), std::ostream& out) {
    // The lambda keeps a reference to out, so the stream must outlive the returned entry.
    skid::CommandEntry c{
        name, name,
        help, [&out, list](const skid::CommandLine&, skid::GameApp& game) { return list(out, game); },
        true, true};
    c.usesSettings = false;
    return c;
}

}  // namespace

skid::CommandEntry tracksCommand(std::ostream& out) {
    return listingCommand("tracks", "list the tracks (build number, route length, checkpoints)", listTracks,
                          out);
}

skid::CommandEntry carsCommand(std::ostream& out) {
    return listingCommand("cars", "list the cars of the catalogue (lock number, price, top speed, mass)",
                          listCars, out);
}
