// Files written to break the loader (numbers beyond any range, nesting far past any real scene) give
// a load error naming the file, and the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "TestTypes.hpp"
#include "platform/storage/ScratchDirectory.hpp"

namespace skid::test {
namespace {

// Objects nested `depth` generations deep through "children".
std::string nestedObjects(int depth) {
    // Built with loops rather than recursion, so a depth of 20000 does not use up the test's own
    // stack. Each generation opens an object and a list, which is two levels of JSON; depth 0
    // gives just the leaf.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// Writes its files into a scratch asset folder and loads them through a real AssetLibrary.
class HostileFileTest : public ::testing::Test {
  protected:
    // The members are already built here, so the library is given the registry before the types
    // are in it; they only have to be registered before the first load.
    HostileFileTest() {
        registerTestTypes(registry);
        for (const char* folder : {"scenes", "prefabs", "data"})
            std::filesystem::create_directories(dir.path() / folder);
    }
    void write(const std::string& relative, const std::string& text) {
        ScratchDirectory::writeFile(dir.path() / relative, text);
    }

    // The order matters: library is built from the three members above it and destroyed before
    // them.
    ScratchDirectory dir;
    EngineContext context;
    ComponentRegistry registry;
    AssetLibrary library{context, registry, dir.path()};
};

TEST_F(HostileFileTest, FilesTheParserRefusesAreOneErrorNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* fragment;
    };
    // Valid JSON syntax, but beyond the largest double, about 1.8e308, so the parser itself
    // rejects the file.
    const std::string huge = "1e999";
    // The two deep cases differ in where the depth lies: in the scene's objects, or in the value
    // of one field, which the limit must catch as well.
    const Case cases[] = {
        {"number beyond a double in a scene", "scenes/Hostile.json",
         R"({"objects": [{"name": "A", "position": [)" + huge + R"(, 0, 0]}]})", "number overflow"},
        {"objects nested 20000 deep", "scenes/Hostile.json", R"({"objects": [)" + nestedObjects(20000) + "]}",
         "nested deeper than 256 levels"},
        {"a value nested 100000 deep", "scenes/Hostile.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"points": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}",
         "nested deeper than 256 levels"},
        {"number beyond a double in a prefab", "prefabs/Hostile.json",
         R"({"name": "P", "components": [{"type": "Probe", "fields": {"speed": -)" + huge + "}}]}",
         "number overflow"},
        {"number beyond a double in a data asset", "data/Hostile.json",
         R"({"type": "Catalog", "fields": {"cars": [{"label": "X", "price": )" + huge + "}]}}",
         "number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file, c.text);
        // The scene refers to the prefab and the data asset, so each file is reached through a load.
        write("scenes/Host.json", R"({"objects": [{"name": "Holder", "prefab": "Hostile"},
            {"name": "L", "components": [{"type": "Linker", "fields": {"catalog": "data:Hostile"}}]}]})");
        // The cases reuse the same names with different files on disk, and a library keeps what it
        // has loaded, so a shared one could answer from an earlier case.
        AssetLibrary fresh(context, registry, dir.path());
        // A scene file is loaded directly; a prefab or data file is reached through Host. The
        // conversion to std::string makes == compare text, not pointers.
        const std::string scene = std::string(c.file) == "scenes/Hostile.json" ? "Hostile" : "Host";
        SceneLoadResult r = fresh.loadScene(scene);
        const LoadError* found = nullptr;
        // Host also reports whichever of its two files is not there, so the wanted error is
        // searched for rather than counted.
        for (const LoadError& e : r.errors.list()) {
            if (e.file == c.file && e.message.find(c.fragment) != std::string::npos)
                found = &e;
        }
        EXPECT_NE(found, nullptr) << (r.errors.empty() ? "no error" : r.errors.list().front().text());
        // Without this the file would still be on disk for the next case.
        std::filesystem::remove(dir.path() / c.file);
    }
}

TEST_F(HostileFileTest, BuildOrderWithAnOutOfRangeNumberIsALoadError) {
    write("build.json", R"({"scenes": ["Title", 1e999]})");
    const LoadErrors errors = library.loadBuildOrder();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.list()[0].file, "build.json");
    // The file is refused as a whole, so even the valid Title entry is lost, whereas a wrong entry
    // in readable JSON only empties its own slot.
    EXPECT_TRUE(library.buildOrder().empty());
}

TEST_F(HostileFileTest, NestingUpToTheLimitStillLoads) {
    // Two levels per generation, one for the file's object and one for its list of objects.
    write("scenes/Deep.json", R"({"objects": [)" + nestedObjects(126) + "]}");
    // 126 generations give 252 levels, the file's object and list 2 and the leaf 1, so 255 of the
    // 256 allowed; one more generation would make 257.
    SceneLoadResult r = library.loadScene("Deep");
    ASSERT_NE(r.scene, nullptr);
    EXPECT_TRUE(r.errors.empty()) << r.errors.list().front().text();
    EXPECT_NE(r.scene->find("Leaf"), nullptr);
}

TEST_F(HostileFileTest, NumbersAFloatCannotHoldAreFieldErrors) {
    // These numbers fit a double, so the file parses. A float ends near 3.4e38 and an int far
    // below 1e300, so the refusal comes field by field.
    write("scenes/Wide.json", R"({"objects": [{"name": "A", "position": [1e300, 0, 0],
        "components": [{"type": "Probe", "fields": {"speed": 1e39, "offset": [0, -1e40, 0], "count": 1e300}}]}]})");
    SceneLoadResult r = library.loadScene("Wide");
    ASSERT_NE(r.scene, nullptr);
    for (const char* field : {"position", "Probe.speed", "Probe.offset", "Probe.count"}) {
        SCOPED_TRACE(field);
        bool named = false;
        for (const LoadError& e : r.errors.list())
            named = named || (e.file == "scenes/Wide.json" && e.object == "/A" && e.field == field);
        EXPECT_TRUE(named);
    }
    const Probe* probe = r.scene->root(0).getComponent<Probe>();
    EXPECT_EQ(probe->speed, 0) << "the default stays";
    // The refused position leaves 0, and the object and its component are still built.
    EXPECT_EQ(r.scene->root(0).transform().position().x, 0);
}

}  // namespace
}  // namespace skid::test
