/*
 * Fills gaps in the sprite library with pictures drawn from track scene files. A request first
 * checks that the sprite is missing, then takes the route from a cache keyed by scene name or
 * reads it from the scene's JSON, and draws it in the style asked for. The thumbnail and the
 * background of one track thus share a single read.
 */
#include "frontend/TrackPictures.hpp"

#include <nlohmann/json.hpp>

#include "frontend/TrackPicture.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/LoadErrors.hpp"
#include "platform/content/SceneFile.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/SpriteLibrary.hpp"

bool TrackPictures::provide(const std::string& sceneName, const std::string& sprite, Kind kind) {
    skid::SpriteLibrary* sprites = context_.sprites;
    if (!sprites || sprite.empty() || sprites->has(sprite))
        return false;
    // A failed read is cached too, as an empty optional, so a track without a route is not read
    // and logged again at each request.
    auto [it, fresh] = routes_.try_emplace(sceneName);
    if (fresh)
        it->second = readRoute(context_, sceneName);
    if (!it->second)
        return false;
    const TrackPictureStyle style =
        kind == Kind::Thumbnail ? TrackPictureStyle::thumbnail() : TrackPictureStyle::background();
    sprites->add(sprite, TrackPicture::draw(*it->second, style));
    return true;
}

std::optional<TrackDescription> TrackPictures::readRoute(skid::EngineContext& context,
                                                         const std::string& sceneName) {
    const std::optional<std::filesystem::path> path =
        context.assets ? context.assets->scenePath(sceneName) : std::nullopt;
    if (!path) {
        skid::Log::warning("Menu: no scene file for the track '" + sceneName + "'; its pictures stay plain");
        return std::nullopt;
    }
    skid::LoadErrors errors;
    const std::string file = "scenes/" + sceneName + ".json";
    std::optional<nlohmann::json> doc = skid::SceneFile::readJson(*path, file, errors);
    // Points into doc, which therefore has to live until parseTrackDescription has returned.
    const nlohmann::json* params = nullptr;
    if (doc && doc->is_object()) {
        auto gen = doc->find("generator");
        // is_object has to come before value, which throws when called on JSON that is not an
        // object.
        if (gen != doc->end() && gen->is_object() && gen->value("name", "") == "track" &&
            gen->contains("params"))
            params = &(*gen)["params"];
    }
    if (!params) {
        skid::Log::warning("Menu: " + file + " describes no track route; its pictures stay plain");
        return std::nullopt;
    }
    return parseTrackDescription(*params, errors);
}
