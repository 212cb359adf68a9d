/*
 * Loads scenes and prefabs with faults in them and checks both halves of the outcome: the errors,
 * told apart by file, object, field and message, and the parts that still load. A fault inside a
 * scene costs only the piece it touches, while a scene file that cannot be read gives no scene.
 * The has helper looks for one error in the returned list; comparing the size of the list as well
 * shows that nothing else was reported.
 */
#include <gtest/gtest.h>

#include "TestTypes.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

struct Expected {
    const char* file;
    const char* object;
    const char* field;
    const char* fragment;
};

// File, object and field must match exactly; the fragment need only occur in the message, so the
// wording around it can change without breaking a test.
bool has(const LoadErrors& errors, const Expected& x) {
    for (const LoadError& e : errors.list()) {
        if (e.file == x.file && e.object == x.object && e.field == x.field &&
            e.message.find(x.fragment) != std::string::npos)
            return true;
    }
    return false;
}

class LoadErrorTest : public ::testing::Test, protected Fixture {};

TEST_F(LoadErrorTest, EachFaultIsOneErrorNamingFileObjectAndFieldAndTheRestLoads) {
    constexpr const char* kScene = "scenes/Broken.json";
    // Rows may share file, object and field, as the two Linker.catalog and the two Linker.target
    // rows of /B do; the fragment then tells them apart. A missing prefab or data file takes two
    // rows, one for the place that refers to it and one for the file itself.
    const Expected expected[] = {
        {kScene, "", "generator.name", "unknown generator 'NoSuchGenerator'"},
        {kScene, "/A", "components[0]", "unknown component type 'NoSuchComponent'"},
        {kScene, "/A", "Probe.speed", "expected a number, got a string"},
        {kScene, "/A", "Probe.count", "expected a whole number"},
        {kScene, "/A", "Probe.nosuch", "unknown field"},
        {kScene, "/A", "Probe.offset", "expected [x, y, z], got a list of 2"},
        {kScene, "/B", "positon", "unknown key"},
        {kScene, "/B", "Linker.target", "no target for '/Nowhere/Deep': the scene has no object 'Nowhere'"},
        {kScene, "/B", "Linker.probe", "'/B' has no component of the type this field refers to"},
        {kScene, "/B", "Linker.catalog", "no usable data asset 'Missing'"},
        {"data/Missing.json", "", "", "cannot open"},
        {kScene, "/B", "Linker.templ", "a reference starts with '/', 'prefab:' or 'data:'"},
        {kScene, "/B", "Linker.chain[1]", "'A' has no child 'Missing'"},
        {kScene, "/B", "Linker.catalog", "expected a data asset reference \"data:Name\", got '/A'"},
        {kScene, "/B", "Linker.target", "'data:Catalog' is a data asset"},
        {kScene, "/Ghost", "prefab", "no usable prefab 'Missing'"},
        {"prefabs/Missing.json", "", "", "cannot open"},
        {kScene, "/Wheel", "Linker", "this object has no 'Linker' component to override"},
        {kScene, "/Wheel", "children.Nope", "the prefab has no child at 'Nope'"},
        {kScene, "/?", "", "expected an object description, got a string"},
        {kScene, "/C", "layer", "layers are numbered 0 to 31"},
    };
    // Capturing starts before the load because loadScene itself logs the errors.
    Log::Capture log;
    SceneLoadResult r = library.loadScene("Broken");
    ASSERT_NE(r.scene, nullptr);
    for (const Expected& x : expected)
        EXPECT_TRUE(has(r.errors, x)) << x.file << ": " << x.object << ": " << x.field << ": " << x.fragment;
    // With the rows above found, an equal count means that no fault was reported twice and none
    // went unlisted.
    EXPECT_EQ(r.errors.size(), std::size(expected));
    for (const LoadError& e : r.errors.list())
        EXPECT_TRUE(log.contains(e.text())) << "not logged: " << e.text();

    Scene& s = *r.scene;
    ASSERT_EQ(s.rootCount(), 4u) << "A, B, the Wheel instance and C; the missing prefab makes nothing";
    SceneObject& a = s.root(0);
    auto* probe = a.getComponent<Probe>();
    ASSERT_NE(probe, nullptr) << "a component with bad fields still attaches";
    // The unknown component type is left out without a placeholder, so Probe is the single entry.
    EXPECT_EQ(a.components().size(), 1u);
    EXPECT_EQ(probe->label, "kept");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->speed, 0) << "a value of the wrong type leaves the default";
    EXPECT_EQ(probe->count, 0);

    SceneObject& b = s.root(1);
    auto* link = b.getComponent<Linker>();
    // A reference that fails leaves an empty entry in the list, so the ones after it keep their
    // index.
    ASSERT_EQ(link->chain.size(), 3u);
    EXPECT_EQ(link->chain[0].get(), &a);
    EXPECT_FALSE(link->chain[1]);
    EXPECT_EQ(link->chain[2].get(), &a);
    EXPECT_FALSE(link->target);
    // getComponent gives the first Linker, so the second is reached by its index. static_cast does
    // not check the type, so this relies on the order of B's components in the file.
    auto* second = b.components()[1].get();
    EXPECT_EQ(static_cast<Linker*>(second)->probe.get(), probe);

    EXPECT_EQ(s.root(2).name(), "Wheel");
    SceneObject& c = s.root(3);
    // A layer outside 0 to 31 leaves the default 0, and the object's children are still built.
    EXPECT_EQ(c.layer(), 0);
    ASSERT_NE(below(c, {"D"}), nullptr);
    EXPECT_EQ(below(c, {"D"})->tag(), "Fine");
}

TEST_F(LoadErrorTest, AFileThatCannotBeReadGivesNoSceneAndOneError) {
    struct Case {
        const char* scene;
        const char* fragment;
    };
    const Case cases[] = {
        {"NotJson", "not valid JSON"},
        {"NoSuchScene", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneLoadResult r = library.loadScene(c.scene);
        EXPECT_EQ(r.scene, nullptr);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors.list()[0].file, std::string("scenes/") + c.scene + ".json");
        EXPECT_NE(r.errors.list()[0].message.find(c.fragment), std::string::npos)
            << r.errors.list()[0].text();
    }
    // A parse error also says where in the file it lies.
    EXPECT_TRUE(library.loadScene("NotJson").errors.contains("line 1"));
}

// Every name below would reach tests/fixtures/Outside.json, a file that loads as a scene, a prefab
// and a data asset: only the refusal keeps it out.
TEST_F(LoadErrorTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    SceneLoadResult r = library.loadScene("Escape");
    ASSERT_NE(r.scene, nullptr);
    EXPECT_TRUE(has(r.errors, {"scenes/Escape.json", "/Up", "prefab", "leave the assets folder"}));
    EXPECT_TRUE(
        has(r.errors, {"scenes/Escape.json", "/Absolute", "prefab", "absolute paths are not allowed"}));
    EXPECT_TRUE(has(r.errors, {"scenes/Escape.json", "/Refs", "Linker.templ", "leave the assets folder"}));
    EXPECT_TRUE(has(r.errors, {"scenes/Escape.json", "/Refs", "Linker.catalog", "leave the assets folder"}));
    // Two prefab instances and two references are refused. Only the instances cost an object,
    // which leaves two roots.
    EXPECT_EQ(r.errors.size(), 4u);
    ASSERT_EQ(r.scene->rootCount(), 2u);
    EXPECT_EQ(r.scene->root(1).name(), "Kept");
    // The outside file is a valid prefab, so a template here would mean that it had been read.
    EXPECT_EQ(library.templates().rootCount(), 0u);

    // The names climb out directly, start at the root, climb out after entering a folder, and use
    // backslashes. Scene, prefab and data lookups must refuse them alike.
    for (const char* name : {"../../Outside", "/etc/passwd", "x/../../../Outside", "..\\..\\Outside"}) {
        SCOPED_TRACE(name);
        SceneLoadResult s = library.loadScene(name);
        EXPECT_EQ(s.scene, nullptr);
        EXPECT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(library.prefab(name), nullptr);
        EXPECT_EQ(library.data(name), nullptr);
    }
    EXPECT_EQ(library.templates().rootCount(), 0u);
}

TEST_F(LoadErrorTest, APrefabThatContainsItselfStopsAtTheCycle) {
    LoadErrors errors;
    // Loop holds Inner, which holds Loop again. The error belongs to the inner use, so the outer
    // prefab is still returned, with Inner left empty.
    SceneObject* loop = library.prefab("Loop", errors);
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(has(errors, {"prefabs/Loop.json", "/Inner/Loop", "prefab", "would contain itself"}));
    EXPECT_EQ(below(*loop, {"Inner"})->childCount(), 0u);
    EXPECT_EQ(library.prefab("Loop"), loop) << "kept, not read again";
}

}  // namespace
}  // namespace skid::test
