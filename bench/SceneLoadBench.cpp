// Scene loading cost: a generated scene of a few hundred objects (plain objects with components,
// references between them, and car prefab instances with overrides), loaded warm (templates already
// in the library) and cold (a fresh library each time), and the cost of one more car from a template.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Log.hpp"

namespace {

using nlohmann::json;

// Has one field of each plain kind, so a load has numbers, a vector, a colour and a list to read.
// The names given in describe() are the keys the JSON below uses.
class Tuning : public skid::Component {
    SKID_COMPONENT(Tuning)
    float speed = 0;
    int laps = 0;
    skid::Vec3 offset;
    skid::Color tint;
    std::vector<float> table;
    void describe(skid::Fields& f) override {
        f("speed", speed)("laps", laps)("offset", offset)("tint", tint)("table", table);
    }
};

class Wiring : public skid::Component {
    SKID_COMPONENT(Wiring)
    skid::Ref<skid::SceneObject> next;
    // The JSON names an object here as well, such as "/Body"; the field's type says that its
    // Tuning component is meant.
    skid::Ref<Tuning> tuning;
    skid::Ref<skid::SceneObject> templ;
    void describe(skid::Fields& f) override { f("next", next)("tuning", tuning)("templ", templ); }
};

json carPrefab() {
    // Made with json::array() because nlohmann turns a braced list of pairs that start with a
    // string into an object.
    json wheels = json::array();
    for (const char* w : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
        wheels.push_back({{"name", w},
                          {"position", {0.2, 0.08, 0.35}},
                          {"components", {{{"type", "Tuning"}, {"fields", {{"speed", 1}}}}}}});
    return {
        {"tag", "Car"},
        {"components", {{{"type", "Wiring"}, {"fields", {{"next", "/Body/Camera"}, {"tuning", "/Body"}}}}}},
        {"children",
         {{{"name", "Body"},
           {"components", {{{"type", "Tuning"}, {"fields", {{"speed", 3}, {"table", {1, 2, 3}}}}}}},
           {"children", {{{"name", "Camera"}}}}},
          {{"name", "Wheels"}, {"children", wheels}}}}};
}

// 20 groups of 10 plain objects (220 objects) and 16 cars of 8 objects: 348 objects.
json bigScene() {
    json objects = json::array();
    for (int g = 0; g < 20; ++g) {
        json children = json::array();
        for (int i = 0; i < 10; ++i) {
            // Items link to the same item in the next group: group 3 points to Group4, and group
            // 19 wraps to Group0. Most links thus name an object that comes later in the file, so
            // they can't be resolved in one pass while reading.
            const std::string next = "/Group" + std::to_string((g + 1) % 20) + "/Item" + std::to_string(i);
            children.push_back(
                {{"name", "Item" + std::to_string(i)},
                 {"tag", "Checkpoint"},
                 {"position", {i, 0, g}},
                 {"rotation", {0, i * 10, 0}},
                 {"components",
                  {{{"type", "Tuning"},
                    {"fields", {{"speed", 2.5}, {"laps", 3}, {"offset", {0, 1, 0}}, {"tint", "#FF8000FF"}}}},
                   {{"type", "Wiring"},
                    {"fields", {{"next", next}, {"tuning", next}, {"templ", "prefab:Car"}}}}}}});
        }
        objects.push_back({{"name", "Group" + std::to_string(g)}, {"children", children}});
    }
    // Overrides are keyed by component type and child name, unlike the arrays in the prefab. Car 5
    // keeps the prefab's table on Body but has its speed of 3 replaced by 5.
    for (int c = 0; c < 16; ++c)
        objects.push_back(
            {{"prefab", "Car"},
             {"name", "Car" + std::to_string(c)},
             {"position", {c * 2, 0, 0}},
             {"components", {{"Wiring", {{"fields", {{"templ", "prefab:Car"}}}}}}},
             {"children", {{"Body", {{"components", {{"Tuning", {{"fields", {{"speed", c}}}}}}}}}}}});
    return {{"objects", objects}};
}

// Writes the prefab and scene to a folder of its own and removes it at the end. The process id in
// the name keeps two runs at the same time apart.
class BenchAssets {
  public:
    BenchAssets()
        : root_(std::filesystem::temp_directory_path() / ("skid-scene-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a library reads it.
        std::ofstream(root_ / "prefabs/Car.json") << carPrefab().dump();
        std::ofstream(root_ / "scenes/Big.json") << bigScene().dump();
        // Both types have to be known before the first load, because the files refer to them by
        // name.
        registry_.registerType<Tuning>();
        registry_.registerType<Wiring>();
    }
    ~BenchAssets() { std::filesystem::remove_all(root_); }

    skid::EngineContext& context() { return context_; }
    const skid::ComponentRegistry& registry() const { return registry_; }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    skid::EngineContext context_;
    skid::ComponentRegistry registry_;
};

BenchAssets& assets() {
    // Built on the first call and shared by the three benchmarks; the folder is deleted when the
    // program exits.
    static BenchAssets a;
    return a;
}

std::size_t objectCount(const skid::Scene& scene) {
    return scene.allObjects().size();
}

void BM_SceneLoadWarm(benchmark::State& state) {
    skid::AssetLibrary library(assets().context(), assets().registry(), assets().root());
    // The untimed first load fills the library with the car template, so the timed loads find it
    // there. It also supplies the object count.
    skid::SceneLoadResult first = library.loadScene("Big");
    // A scene can come back together with errors, so both are tested; a partial load would give a
    // misleadingly short time.
    if (!first.scene || !first.errors.empty()) {
        state.SkipWithError("the generated scene did not load cleanly");
        return;
    }
    for (auto _ : state) {
        // The result is dropped at the end of the iteration, so destroying the scene is part of
        // the time.
        skid::SceneLoadResult r = library.loadScene("Big");
        benchmark::DoNotOptimize(r.scene.get());
    }
    state.counters["objects"] = static_cast<double>(objectCount(*first.scene));
}
BENCHMARK(BM_SceneLoadWarm)->Unit(benchmark::kMicrosecond);

void BM_SceneLoadCold(benchmark::State& state) {
    for (auto _ : state) {
        // A new library has no templates yet, so the prefab is read again in each iteration.
        // Making and destroying the library is timed as well.
        skid::AssetLibrary library(assets().context(), assets().registry(), assets().root());
        skid::SceneLoadResult r = library.loadScene("Big");
        benchmark::DoNotOptimize(r.scene.get());
    }
}
BENCHMARK(BM_SceneLoadCold)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCarFromTemplate(benchmark::State& state) {
    skid::AssetLibrary library(assets().context(), assets().registry(), assets().root());
    // The template comes from the library, which is declared first and so stays alive while copies
    // are made.
    skid::SceneObject* car = library.prefab("Car");
    if (!car) {
        state.SkipWithError("no Car template");
        return;
    }
    auto scene = std::make_unique<skid::Scene>(assets().context(), "Bench");
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene->instantiate(*car));
        // A fresh scene now and then keeps memory flat over millions of copies.
        if (++made % 1000 == 0) {
            // After 1000 copies the scene holds 8000 objects. Building the new scene and
            // destroying the old one both happen while the clock is stopped.
            state.PauseTiming();
            scene = std::make_unique<skid::Scene>(assets().context(), "Bench");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateCarFromTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
