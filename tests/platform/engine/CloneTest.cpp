/*
 * Checks what instantiate() makes of a template object: names, tags, placement, references, and
 * the moment each hook of the copy runs. Templates live in a scene of their own that is never
 * started, and copies are made into the running scene of a TestWorld. HookRecorder components
 * write their hooks into the fixture's journal, and the order of its entries is what the timing
 * tests compare.
 */
#include <gtest/gtest.h>

#include "platform/engine/HookRecorder.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

class CloneTest : public ::testing::Test {
  protected:
    void SetUp() override { HookRecorder::journal = &journal; }
    // The journal is the last member and so is destroyed first. Clearing the shared pointer here
    // keeps hooks that run while the world is torn down from writing into a dead vector.
    void TearDown() override { HookRecorder::journal = nullptr; }

    // Must stay above templates, which is constructed with it.
    EngineContext templatesContext;
    Scene templates{templatesContext, "Templates"};  // never started: its objects run no hooks
    TestWorld world;
    Journal journal;
};

TEST_F(CloneTest, CopyIsNamedWithTheCloneSuffixAndRemapsInnerReferences) {
    SceneObject& scenery = world.scene().createObject("Scenery");
    SceneObject& car = templates.createObject("Car_Red");
    car.setTag("Car");
    car.setLayer(8);
    SceneObject& camTarget = templates.createObject("camTarget", &car);
    camTarget.transform().setLocalPosition({0, 1, -2});
    HookRecorder& body = addRecorder(car, "body");
    HookRecorder& cam = addRecorder(camTarget, "cam");
    body.target = &camTarget;
    body.peer = &cam;
    cam.target = &scenery;  // outside the template: stays as it is
    world.start();

    SceneObject& copy = world.scene().instantiate(car, Vec3{5, 0, 0}, Quat::identity());
    EXPECT_EQ(copy.name(), "Car_Red(Clone)");
    EXPECT_EQ(copy.tag(), "Car");
    EXPECT_EQ(copy.layer(), 8);
    ASSERT_EQ(copy.childCount(), 1u);
    SceneObject& copyTarget = copy.child(0);
    EXPECT_EQ(copyTarget.name(), "camTarget");
    // The child keeps its local offset (0, 1, -2) below a copy placed at (5, 0, 0), which puts it
    // at x = 5 and z = -2.
    EXPECT_NEAR(copyTarget.transform().position().x, 5, 1e-6);
    EXPECT_NEAR(copyTarget.transform().position().z, -2, 1e-6);

    auto* copyBody = copy.getComponent<HookRecorder>();
    auto* copyCam = copyTarget.getComponent<HookRecorder>();
    ASSERT_TRUE(copyBody && copyCam);
    EXPECT_EQ(copyBody->target.get(), &copyTarget);
    EXPECT_EQ(copyBody->peer.get(), copyCam);
    EXPECT_EQ(copyCam->target.get(), &scenery);
    EXPECT_EQ(copyBody->label, "body");
    EXPECT_EQ(body.target.get(), &camTarget) << "the template is untouched";
}

TEST_F(CloneTest, CreateAndEnableRunInsideTheCallAndStartBeforeTheFirstStep) {
    SceneObject& tmpl = templates.createObject("Rocket");
    addRecorder(tmpl, "rocket");
    world.start();
    // Uses up a frame without a fixed step, so that the next one, after the copy is made, has both
    // a start and a step to compare.
    world.runFrame();
    journal.clear();

    world.scene().instantiate(tmpl);
    EXPECT_EQ(journal, (Journal{"rocket:create", "rocket:enabled"}));
    journal.clear();
    world.runFrame();  // this frame has a fixed step: start comes before it
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "rocket:start");
    EXPECT_EQ(journal[1], "rocket:step");
}

class Spawner : public Component {
    SKID_COMPONENT(Spawner)
    SceneObject* templ = nullptr;
    SceneObject* spawned = nullptr;
    // The guard makes one copy however many steps run. templ must be set before the first step
    // because it is dereferenced here.
    void onPhysicsStep() override {
        if (!spawned)
            spawned = &scene().instantiate(*templ);
    }
};

TEST_F(CloneTest, ACopyMadeInAPhysicsStepStartsBeforeItsOwnFirstStep) {
    SceneObject& tmpl = templates.createObject("Bullet");
    addRecorder(tmpl, "bullet");
    auto& spawner = world.scene().createObject("Gun").addComponent<Spawner>();
    spawner.templ = &tmpl;
    world.start();
    world.runFrames(4);
    ASSERT_TRUE(spawner.spawned);
    // Index of an entry's first appearance. A missing entry gives the journal's size, so a create
    // or start that never ran fails its comparison.
    auto first = [&](const std::string& e) {
        return std::find(journal.begin(), journal.end(), e) - journal.begin();
    };
    EXPECT_LT(first("bullet:create"), first("bullet:start"));
    EXPECT_LT(first("bullet:start"), first("bullet:step"));
    EXPECT_LT(first("bullet:start"), first("bullet:frame"));
}

}  // namespace
}  // namespace skid::test
