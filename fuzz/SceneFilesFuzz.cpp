// Any bytes as a scene, a prefab, a data asset and the build order at once, loaded with the game's own
// component types beside the shipped prefabs and data: loading never crashes, and every problem found
// is a load error that names the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.hpp"
#include "core/GameTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"

namespace {

namespace fs = std::filesystem;
using skid::fuzz::require;

constexpr const char* kFuzzName = "Fuzz";

// An assets folder in memory-backed storage whose prefabs and data are links to the shipped ones, and
// whose Fuzz files each input replaces.
struct Assets {
    Assets() {
        skid::Log::setLevel(skid::LogLevel::Off);
        registerGameTypes(registry);
        const fs::path shm = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = shm / ("skidline-fuzz-" + std::to_string(getpid()));
        const fs::path shipped = fs::path(SKID_SOURCE_DIR) / "assets";
        for (const char* folder : {"scenes", "prefabs", "data"}) {
            fs::create_directories(root / folder);
            for (const auto& entry : fs::directory_iterator(shipped / folder)) {
                std::error_code ec;
                fs::create_symlink(entry.path(), root / folder / entry.path().filename(), ec);
            }
        }
    }
    ~Assets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::uint8_t* data, std::size_t size) const {
        for (const fs::path& file : {root / "scenes" / "Fuzz.json", root / "prefabs" / "Fuzz.json",
                                     root / "data" / "Fuzz.json", root / "build.json"}) {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
    }

    skid::ComponentRegistry registry;
    fs::path root;
};

void requireFilesNamed(const skid::LoadErrors& errors) {
    for (const skid::LoadError& e : errors.list())
        require(!e.file.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Assets assets;
    assets.write(data, size);

    skid::EngineContext context;
    skid::AssetLibrary library(context, assets.registry, assets.root);
    context.assets = &library;
    requireFilesNamed(library.loadBuildOrder());
    skid::SceneLoadResult scene = library.loadScene(kFuzzName);
    requireFilesNamed(scene.errors);
    skid::LoadErrors errors;
    library.prefab(kFuzzName, errors);
    library.data(kFuzzName, errors);
    requireFilesNamed(errors);
    return 0;
}
