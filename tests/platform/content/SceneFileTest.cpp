/*
 * Loads one well-formed scene, Full, and follows it from file to running objects. The object tree
 * and plain fields are read, references are bound by path to objects, components, prefab templates
 * and data assets, and at start the component hooks see the bound fields. Prefabs are loaded once
 * as templates in a scene of the library's own. Instances and clones are copies whose inner
 * references point at their own parts, while data assets are shared.
 */
#include "platform/content/SceneFile.hpp"

#include <gtest/gtest.h>

#include "TestTypes.hpp"

namespace skid::test {
namespace {

class SceneFileTest : public ::testing::Test, protected Fixture {
  protected:
    // A fatal failure here skips the test body, so the tests can use the pointers without checking
    // them. Load errors are added as failures one by one, so that a broken asset file shows its
    // whole list.
    void SetUp() override {
        result = library.loadScene("Full");
        ASSERT_NE(result.scene, nullptr);
        for (const LoadError& e : result.errors.list())
            ADD_FAILURE() << e.text();
        scene = result.scene.get();
        manager = &scene->root(0);
        world = &scene->root(1);
    }

    // Owns the scene; the three pointers below borrow from it and are valid only as long as it is
    // kept.
    SceneLoadResult result;
    Scene* scene = nullptr;
    SceneObject* manager = nullptr;
    SceneObject* world = nullptr;
};

TEST_F(SceneFileTest, BuildsTheObjectTreeWithItsTransformsTagsLayersAndActiveFlags) {
    // Loading only builds the scene; tests that need the hooks call start themselves.
    EXPECT_FALSE(scene->isRunning());
    ASSERT_EQ(scene->rootCount(), 4u);
    EXPECT_EQ(manager->name(), "Manager");
    EXPECT_EQ(manager->tag(), "GameController");
    EXPECT_EQ(manager->layer(), 3);
    EXPECT_EQ(manager->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(manager->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(manager->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(world->tag(), SceneObject::kDefaultTag);

    SceneObject* checkpoints = below(*world, {"Checkpoints"});
    ASSERT_NE(checkpoints, nullptr);
    EXPECT_FALSE(checkpoints->activeSelf());
    ASSERT_NE(below(*checkpoints, {"CP2"}), nullptr);
    EXPECT_TRUE(below(*checkpoints, {"CP2"})->activeSelf());
    // CP2 is active itself but its parent Checkpoints is not, so only the hierarchy flag is false.
    EXPECT_FALSE(below(*checkpoints, {"CP2"})->activeInHierarchy());
    EXPECT_EQ(below(*checkpoints, {"CP1"})->tag(), "Checkpoint");

    auto* back = below(*world, {"Back"})->getComponent<Linker>();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->enabled());
}

TEST_F(SceneFileTest, ReadsEveryKindOfPlainField) {
    auto* p = below(*world, {"Tuning"})->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "tuned");
    EXPECT_EQ(p->size, (Vec2{1280, 720}));
    EXPECT_EQ(p->offset, (Vec3{0.2f, 0.08f, -0.35f}));
    // The angle is computed back from the stored rotation, so it is compared with a tolerance.
    EXPECT_NEAR(p->turn.eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(p->tint.r, 1.0, 1e-6);
    // The expected channels are bytes over 255: 128 gives about 0.502 and 64 about 0.251.
    EXPECT_NEAR(p->tint.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(p->tint.b, 0.0, 1e-6);
    EXPECT_NEAR(p->tint.a, 64 / 255.0, 1e-6);
    EXPECT_EQ(p->rgb, (Color{0.5f, 0.25f, 1, 1}));
    ASSERT_EQ(p->grip.keys.size(), 2u);
    EXPECT_FLOAT_EQ(p->grip.keys[0].value, 0.3f);
    // A tangent that is not set stays empty rather than becoming 0, so it can be told from a flat
    // one.
    EXPECT_FALSE(p->grip.keys[0].inTangent.has_value());
    EXPECT_EQ(p->grip.keys[1].outTangent, 0.5f);
    EXPECT_FLOAT_EQ(p->grip.evaluate(1), 1.0f);
    EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->floats, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p->bools, (std::vector<bool>{true, false}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"Easy", "Expert"}));
    EXPECT_EQ(p->points, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
}

TEST_F(SceneFileTest, BindsForwardAndBackwardReferencesToObjectsComponentsTemplatesAndData) {
    SceneObject* cp1 = below(*world, {"Checkpoints", "CP1"});
    SceneObject* cp2 = below(*world, {"Checkpoints", "CP2"});
    auto* tuning = below(*world, {"Tuning"})->getComponent<Probe>();
    // Manager comes before the world object, so forward refers to objects that follow it and
    // backward to one that precedes it. Binding after the whole tree is built makes both work.
    auto* forward = manager->getComponent<Linker>();
    auto* backward = below(*world, {"Back"})->getComponent<Linker>();

    EXPECT_EQ(forward->target.get(), cp2) << "an inactive object is still a reference target";
    EXPECT_EQ(forward->probe.get(), tuning) << "a component reference names the component's object";
    ASSERT_EQ(forward->chain.size(), 3u);
    EXPECT_EQ(forward->chain[0].get(), cp1);
    EXPECT_EQ(forward->chain[1].get(), cp2);
    EXPECT_FALSE(forward->chain[2]) << "null is an empty reference";
    EXPECT_EQ(forward->templ.get(), library.prefab("Car"));
    // The field points at the template itself, in the library's template scene, not at a copy in
    // this scene.
    EXPECT_EQ(forward->templ->scene(), &library.templates());
    // Equal pointers show that the field and the library share one asset.
    EXPECT_EQ(forward->catalog.get(), library.dataAs<Catalog>("Catalog").get());
    EXPECT_EQ(backward->target.get(), manager);
    EXPECT_EQ(backward->probe.get(), tuning);
}

TEST_F(SceneFileTest, HooksSeeBoundFieldsAfterStart) {
    // start runs the create hooks. The AtCreate fields hold what the Linker saw at that moment,
    // which must be the bound values, not empty ones.
    scene->start();
    auto* forward = manager->getComponent<Linker>();
    EXPECT_EQ(forward->targetAtCreate, below(*world, {"Checkpoints", "CP2"}));
    EXPECT_EQ(forward->probeAtCreate, below(*world, {"Tuning"})->getComponent<Probe>());
    ASSERT_NE(forward->catalogAtCreate, nullptr);
    EXPECT_EQ(forward->catalogAtCreate->cars.items.size(), 2u);
}

TEST_F(SceneFileTest, PrefabInstanceTakesOverridesAndPointsAtItsOwnParts) {
    // Root 2 is the instance with overrides; root 3 is a second instance of the same prefab,
    // without a name of its own.
    SceneObject& car = scene->root(2);
    SceneObject* templ = library.prefab("Car");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(car.name(), "Car_P1");
    EXPECT_EQ(car.tag(), "Car");
    EXPECT_EQ(car.layer(), 8);
    EXPECT_EQ(car.transform().localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(scene->root(3).name(), "Car") << "an instance without a name takes the prefab's";

    SceneObject* body = below(car, {"Body"});
    SceneObject* camera = below(car, {"Body", "Camera"});
    SceneObject* wheel = below(car, {"Wheel"});
    // Stops here if a part is missing, as the lines below dereference all three.
    ASSERT_TRUE(body && camera && wheel);
    EXPECT_EQ(body->tag(), "Player");
    EXPECT_FALSE(camera->activeSelf());
    // This is a world position, so the offsets of the parents count as well as the camera's own.
    EXPECT_NEAR(camera->transform().position().y, 1.16, 1e-5);
    auto* bodyProbe = body->getComponent<Probe>();
    EXPECT_FALSE(bodyProbe->enabled());
    EXPECT_FLOAT_EQ(bodyProbe->speed, 9.5f);
    EXPECT_EQ(bodyProbe->label, "body") << "fields not overridden keep the prefab's values";
    EXPECT_EQ(wheel->getComponent<Probe>()->label, "wheel") << "a prefab may hold another prefab";

    auto* link = car.getComponent<Linker>();
    // The prefab's inner paths are resolved within the instance, so the link must reach this car's
    // camera, not the template's.
    EXPECT_EQ(link->target.get(), camera);
    EXPECT_EQ(link->probe.get(), bodyProbe);
    ASSERT_EQ(link->chain.size(), 2u);
    EXPECT_EQ(link->chain[0].get(), &car) << "'/' in a prefab is its root";
    EXPECT_EQ(link->chain[1].get(), wheel);
    EXPECT_EQ(link->templ.get(), library.prefab("Wheel")) << "template references stay templates";
    EXPECT_TRUE(link->catalog) << "an override may bind a reference";

    auto* templLink = templ->getComponent<Linker>();
    EXPECT_EQ(templLink->target.get(), below(*templ, {"Body", "Camera"}));
    EXPECT_FALSE(templLink->catalog) << "overrides leave the template alone";
    // The template still has its speed of 3 although the instance was set to 9.5, so overrides are
    // written to the copy.
    EXPECT_EQ(templ->getComponent<Linker>()->probe->speed, 3.0f);
}

TEST_F(SceneFileTest, ACloneOfAnInstanceKeepsItsInnerReferencesRemapped) {
    scene->start();
    // Cloning moves references that point inside the source to the matching part of the copy.
    // Without that, the copy would still point at the camera and wheel of the original.
    SceneObject& copy = scene->instantiate(scene->root(2));
    auto* link = copy.getComponent<Linker>();
    SceneObject* camera = below(copy, {"Body", "Camera"});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(link->target.get(), camera);
    EXPECT_EQ(link->probe.get(), below(copy, {"Body"})->getComponent<Probe>());
    EXPECT_EQ(link->chain[0].get(), &copy);
    EXPECT_EQ(link->chain[1].get(), below(copy, {"Wheel"}));
    // The Wheel template lies outside the copied tree, so this reference is not remapped.
    EXPECT_EQ(link->templ.get(), library.prefab("Wheel"));
}

TEST_F(SceneFileTest, TemplatesLoadOnceAndEveryInstanceIsACopy) {
    const std::size_t templates = library.templates().rootCount();
    EXPECT_EQ(templates, 2u) << "Car and the Wheel it holds";
    // The second load finds Car and Wheel already in the library and must reuse them; the count
    // would rise if they were built again.
    SceneLoadResult again = library.loadScene("Full");
    ASSERT_NE(again.scene, nullptr);
    EXPECT_EQ(library.templates().rootCount(), templates);
    // Scene objects, unlike templates, are built anew by each load.
    EXPECT_NE(&again.scene->root(2), &scene->root(2));
    EXPECT_EQ(again.scene->root(0).getComponent<Linker>()->catalog.get(),
              manager->getComponent<Linker>()->catalog.get())
        << "data assets are shared";
}

TEST_F(SceneFileTest, DataAssetHoldsARecordListOfTemplates) {
    auto catalog = library.dataAs<Catalog>("Catalog");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->assetName, "Catalog");
    ASSERT_EQ(catalog->cars.items.size(), 2u);
    EXPECT_EQ(catalog->cars[0].label, "Red");
    EXPECT_EQ(catalog->cars[0].prefab.get(), library.prefab("Car"));
    // A component field can point into a template: this is the Probe on the prefab's Body, not a
    // copy of it.
    EXPECT_EQ(catalog->cars[0].body.get(), below(*library.prefab("Car"), {"Body"})->getComponent<Probe>());
    EXPECT_EQ(catalog->cars[1].prefab.get(), library.prefab("Wheel"));
    EXPECT_EQ(catalog->cars[1].price, 250);

    // What the race manager does with it: a car from the catalogue, placed in a running scene.
    scene->start();
    SceneObject& car = scene->instantiate(*catalog->cars[0].prefab, Vec3{0, 0, 10}, Quat::identity());
    EXPECT_EQ(car.name(), "Car(Clone)");
    // The scene is running, so the hook has run by the time instantiate returns, and it already
    // saw the reference remapped to this clone.
    EXPECT_EQ(car.getComponent<Linker>()->targetAtCreate, below(car, {"Body", "Camera"}));
}

}  // namespace
}  // namespace skid::test
