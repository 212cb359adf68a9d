#pragma once
// Small components and a data asset used only by the content tests: one field of every kind, and
// references of every kind, each recording what its creation hook saw.
#include <string>
#include <vector>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/Curve.hpp"

namespace skid::test {

class Probe : public Component {
    SKID_COMPONENT(Probe)

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    Color rgb;
    Curve grip;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> names;
    std::vector<Vec3> points;

    void describe(Fields& f) override {
        f("flag", flag)("count", count)("speed", speed)("label", label)("size", size)("offset", offset);
        f("turn", turn)("tint", tint)("rgb", rgb)("grip", grip)("ints", ints)("floats", floats);
        f("bools", bools)("names", names)("points", points);
    }
};

class Catalog;

struct CatalogEntry {
    std::string label;
    Ref<SceneObject> prefab;
    Ref<Probe> body;
    int price = 0;

    void describe(Fields& f) { f("label", label)("prefab", prefab)("body", body)("price", price); }
};

class Catalog : public DataAsset {
  public:
    static constexpr std::string_view kTypeName = "Catalog";
    std::string_view typeName() const override { return kTypeName; }
    void describe(Fields& f) override { f("cars", cars); }

    RecordList<CatalogEntry> cars;
};

class Linker : public Component {
    SKID_COMPONENT(Linker)

    Ref<SceneObject> target;
    Ref<Probe> probe;
    RefList<SceneObject> chain;
    DataRef<Catalog> catalog;
    Ref<SceneObject> templ;

    // What onCreate found, to show that references are bound before any hook runs.
    SceneObject* targetAtCreate = nullptr;
    Probe* probeAtCreate = nullptr;
    const Catalog* catalogAtCreate = nullptr;

    void describe(Fields& f) override {
        f("target", target)("probe", probe)("chain", chain)("catalog", catalog)("templ", templ);
    }
    void onCreate() override {
        targetAtCreate = target.get();
        probeAtCreate = probe.get();
        catalogAtCreate = catalog.get();
    }
};

inline void registerTestTypes(ComponentRegistry& registry) {
    registry.registerType<Probe>();
    registry.registerType<Linker>();
    registry.registerAsset<Catalog>();
}

inline std::filesystem::path fixtureAssets() {
    return std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/content";
}

// A library over the fixture assets with the test types registered.
struct Fixture {
    Fixture() { registerTestTypes(registry); }

    EngineContext context;
    ComponentRegistry registry;
    AssetLibrary library{context, registry, fixtureAssets()};
};

// Follows a path of child names below `from`; nullptr when a step is missing.
inline SceneObject* below(SceneObject& from, std::initializer_list<std::string_view> names) {
    SceneObject* at = &from;
    for (std::string_view n : names) {
        at = at ? at->findChild(n) : nullptr;
    }
    return at;
}

}  // namespace skid::test
