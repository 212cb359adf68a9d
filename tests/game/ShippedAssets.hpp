#pragma once
// The shipped asset folder read with the types the executable registers, without a running game:
// for tests that load the real scenes and data assets.
#include <filesystem>

#include "core/GameTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/EngineContext.hpp"

struct ShippedAssets {
    ShippedAssets() {
        skid::registerPlatformTypes(registry);
        registerGameTypes(registry);
    }
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::AssetLibrary assets{context, registry, std::filesystem::path(SKID_SOURCE_DIR) / "assets"};
};
