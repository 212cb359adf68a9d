/*
 * Exercises the asset library from the registry up: creating components and data assets by type
 * name, numbering scenes from build.json, running a scene's generator and turning names into
 * paths. The fixture supplies the registry with the test types and the library that reads the test
 * assets. Scene loads return the scene together with a LoadErrors list, so the tests can check
 * what was built next to what was reported. Scene numbers are looked up after loadBuildOrder has
 * filled the list.
 */
#include "platform/content/AssetLibrary.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.hpp"
#include "platform/content/AssetPath.hpp"

namespace skid::test {
namespace {

class AssetLibraryTest : public ::testing::Test, protected Fixture {};

TEST_F(AssetLibraryTest, RegistryCreatesByTypeNameAndListsTheNames) {
    EXPECT_EQ(registry.typeNames(), (std::vector<std::string>{"Linker", "Probe"}));
    EXPECT_EQ(registry.assetNames(), (std::vector<std::string>{"Catalog"}));
    std::unique_ptr<Component> c = registry.create("Probe");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->typeName(), "Probe");
    EXPECT_NE(dynamic_cast<Probe*>(c.get()), nullptr);
    EXPECT_EQ(registry.create("probe"), nullptr) << "names are exact";
    EXPECT_NE(std::dynamic_pointer_cast<Catalog>(registry.createAsset("Catalog")), nullptr);
    // Components and data assets are registered separately, so asking for one as the other gives
    // null.
    EXPECT_EQ(registry.createAsset("Probe"), nullptr);
}

TEST_F(AssetLibraryTest, BuildOrderMapsNumbersToScenesAndKeepsSlotsOfBrokenEntries) {
    LoadErrors errors = library.loadBuildOrder();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors.contains("build.json: scenes[2]: expected a scene name"));
    EXPECT_TRUE(errors.contains("build.json: scenes[3]"));
    // The two bad entries keep their places as empty names, so a faulty entry does not shift the
    // build numbers of scenes listed after it.
    ASSERT_EQ(library.buildOrder().size(), 4u);
    EXPECT_EQ(library.sceneNameAt(1), "Generated");
    EXPECT_EQ(library.sceneNameAt(3), "");
    EXPECT_EQ(library.sceneNameAt(-1), "");
    EXPECT_EQ(library.buildIndexOf("Generated"), 1);
    EXPECT_EQ(library.buildIndexOf("Broken"), -1);
    EXPECT_EQ(library.buildIndexOf(""), -1) << "the empty slots are not a scene";

    SceneLoadResult first = library.loadSceneByIndex(0);
    ASSERT_NE(first.scene, nullptr);
    EXPECT_EQ(first.scene->name(), "Full");
    EXPECT_EQ(first.scene->buildIndex(), 0);
    // Loading by name looks the number up too, so a listed scene reports the same build index
    // either way and an unlisted one gets -1.
    EXPECT_EQ(library.loadScene("Full").scene->buildIndex(), 0);
    SceneLoadResult offList = library.loadScene("Escape");
    ASSERT_NE(offList.scene, nullptr);
    EXPECT_EQ(offList.scene->buildIndex(), -1);

    // Index 2 is the slot of a broken entry and 7 lies beyond the list of four; both give the same
    // error and no scene.
    for (int index : {2, 7}) {
        SceneLoadResult none = library.loadSceneByIndex(index);
        EXPECT_EQ(none.scene, nullptr);
        EXPECT_TRUE(none.errors.contains("no scene with build number " + std::to_string(index)));
    }
}

TEST_F(AssetLibraryTest, GeneratorRunsAfterTheObjectsAndBeforeReferencesAreBound) {
    bool sawTrack = false;
    int calls = 0;
    // The lambda captures the test's locals by reference, so the generator may run only while this
    // test body does.
    registry.registerGenerator("Gates", [&](Scene& scene, const nlohmann::json& params, LoadErrors& errors) {
        ++calls;
        SceneObject* track = scene.find("Track");
        // Finding both objects shows that the file's own objects exist before the generator runs.
        sawTrack = track && scene.find("Watcher");
        for (const auto& [key, value] : params.items()) {
            if (key != "count")
                errors.add("/Track", "generator.params." + key, "unknown parameter");
        }
        // The file gives count 3, so Gate0 to Gate2 become children of Track, in that order.
        for (int i = 0; i < params.value("count", 0); ++i)
            scene.createObject("Gate" + std::to_string(i), track);
    });
    SceneLoadResult r = library.loadScene("Generated");
    ASSERT_NE(r.scene, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawTrack);
    ASSERT_EQ(r.errors.size(), 1u);
    const LoadError& e = r.errors.list()[0];
    EXPECT_EQ(e.file, "scenes/Generated.json");
    EXPECT_EQ(e.field, "generator.params.colour");

    SceneObject* track = r.scene->find("Track");
    ASSERT_EQ(track->childCount(), 3u);
    auto* watcher = r.scene->find("Watcher")->getComponent<Linker>();
    // The gates exist only once the generator has run, so these references can be set only if
    // binding comes after it.
    EXPECT_EQ(watcher->target.get(), &track->child(2));
    EXPECT_EQ(watcher->chain[0].get(), &track->child(0));
}

TEST_F(AssetLibraryTest, GeneratorParamsAreReadWithoutBuildingTheScene) {
    LoadErrors errors;
    std::optional<nlohmann::json> params = library.sceneGeneratorParams("Generated", "Gates", errors);
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, nlohmann::json::parse(R"({"count": 3, "colour": "red"})"));
    EXPECT_FALSE(library.sceneGeneratorParams("Generated", "Other", errors)) << "another generator's scene";
    EXPECT_FALSE(library.sceneGeneratorParams("Full", "Gates", errors)) << "a scene without a generator";
    // Broken names a generator that is not registered. Reading its params is no error, though
    // loading that scene reports one.
    params = library.sceneGeneratorParams("Broken", "NoSuchGenerator", errors);
    ASSERT_TRUE(params) << "the generator need not be registered to read what it would be given";
    EXPECT_EQ(*params, nlohmann::json::object()) << "no params given";
    EXPECT_TRUE(errors.empty()) << errors.list().front().text();

    // A file that cannot be a scene says why, as loading it would.
    for (const char* name : {"NotJson", "Missing", "../Generated"}) {
        SCOPED_TRACE(name);
        LoadErrors e;
        EXPECT_FALSE(library.sceneGeneratorParams(name, "Gates", e));
        // The real load serves as the reference, so both ways of reading a file must report the
        // same fault in the same words.
        const LoadErrors loaded = library.loadScene(name).errors;
        ASSERT_EQ(e.size(), 1u);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(e.list()[0].text(), loaded.list()[0].text());
    }
}

TEST(AssetPathTest, RefusesEverythingThatCouldLeaveTheAssetsFolder) {
    struct Case {
        const char* path;
        bool usable;
    };
    // Two dots are refused only as a whole path part: a..b is a plain name, while a/.. is refused
    // even though it would not climb out. Backslashes are treated as separators, and a drive
    // letter is refused too.
    const Case cases[] = {
        {"scenes/Menu.json", true}, {"Car_Red", true},   {"a..b/c", true}, {"./x", true}, {"", false},
        {"/etc/passwd", false},     {"\\share", false},  {"C:/x", false},  {"..", false}, {"../x", false},
        {"a/../../x", false},       {"a\\..\\x", false}, {"a/..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AssetPath::problem(c.path).empty(), c.usable);
        // The two functions must agree, or a path could be reported as bad and still be resolved.
        EXPECT_EQ(AssetPath::resolve("/assets", c.path).has_value(), c.usable);
    }
    EXPECT_EQ(AssetPath::resolve("/assets", "prefabs/Car.json")->string(), "/assets/prefabs/Car.json");
    EXPECT_FALSE(AssetPath::nameProblem("cars/Red").empty()) << "scene, prefab and data names are plain";
    EXPECT_TRUE(AssetPath::nameProblem("Car_Red").empty());
}

}  // namespace
}  // namespace skid::test
