/*
 * Fixes the rules for when component hooks run and what lookups, references and parents report as
 * objects are activated, destroyed or moved. Most tests build a few objects, attach HookRecorders,
 * start the world and run frames. They then compare the journal entry by entry, so an extra,
 * missing or misplaced hook fails the test. take() empties the journal between steps, so each
 * comparison covers only the hooks since the last call.
 */
#include <gtest/gtest.h>

#include "platform/engine/HookRecorder.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

class SceneLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { HookRecorder::journal = &journal; }
    // The journal is destroyed before the world, so the pointer is cleared first: ending a scene
    // still runs onDisabled on live components.
    void TearDown() override { HookRecorder::journal = nullptr; }

    // Hands over the entries and leaves the same vector empty, so the recorders' pointer to it
    // stays valid.
    Journal take() { return std::exchange(journal, {}); }

    TestWorld world;
    Journal journal;
};

TEST_F(SceneLifecycleTest, LoadRunsCreateAndEnableInSceneOrderThenStartsBeforeFirstStepAndFrame) {
    Scene& s = world.scene();
    SceneObject& a = s.createObject("A");
    SceneObject& child = s.createObject("A1", &a);
    SceneObject& b = s.createObject("B");
    addRecorder(a, "a");
    addRecorder(child, "a1");
    addRecorder(b, "b");
    world.start();
    // Each component gets create and enabled as a pair before the next component's turn, and a
    // child comes before its parent's next sibling.
    EXPECT_EQ(take(), (Journal{"a:create", "a:enabled", "a1:create", "a1:enabled", "b:create", "b:enabled"}));

    world.runFrames(2);  // 2/60 s: one fixed step falls in the second frame
    // From here on the hooks go in rounds: one hook runs on all three components before the next
    // hook begins. In the second frame the step round precedes the frame round.
    EXPECT_EQ(take(), (Journal{"a:start", "a1:start", "b:start", "a:frame", "a1:frame", "b:frame", "a:late",
                               "a1:late", "b:late", "a:step", "a1:step", "b:step", "a:frame", "a1:frame",
                               "b:frame", "a:late", "a1:late", "b:late"}));
}

TEST_F(SceneLifecycleTest, DisabledComponentsAndInactiveObjectsGetNoHookUntilTheyGoLive) {
    Scene& s = world.scene();
    SceneObject& hidden = s.createObject("Hidden");
    addRecorder(hidden, "h");
    hidden.setActive(false);
    SceneObject& shown = s.createObject("Shown");
    HookRecorder& off = addRecorder(shown, "off");
    // Disabled before the world starts, so even create is held back.
    off.setEnabled(false);
    world.start();
    world.runFrames(3);
    EXPECT_TRUE(take().empty());

    hidden.setActive(true);
    // create and enabled run inside the call that makes the component live; start waits for the
    // next frame.
    EXPECT_EQ(take(), (Journal{"h:create", "h:enabled"}));
    off.setEnabled(true);
    EXPECT_EQ(take(), (Journal{"off:create", "off:enabled"}));
    world.runFrame();
    Journal j = take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "h:start");
    EXPECT_EQ(j[1], "off:start");

    hidden.setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(take(), (Journal{"h:disabled", "h:enabled"}));  // created and started once only
}

TEST_F(SceneLifecycleTest, DeactivatingAParentDisablesItsWholeSubtree) {
    Scene& s = world.scene();
    SceneObject& car = s.createObject("Car");
    SceneObject& wheel = s.createObject("Wheel", &car);
    addRecorder(car, "car");
    addRecorder(wheel, "wheel");
    world.start();
    take();
    car.setActive(false);
    EXPECT_EQ(take(), (Journal{"car:disabled", "wheel:disabled"}));
    // The wheel's own flag is untouched; it is inactive only through its parent, and so comes back
    // when the car does.
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_FALSE(wheel.activeInHierarchy());
    car.setActive(true);
    EXPECT_EQ(take(), (Journal{"car:enabled", "wheel:enabled"}));
}

class SelfDisabler : public Component {
    SKID_COMPONENT(SelfDisabler)
    int enabledCalls = 0;
    // Switches itself off while it is still being enabled. The counter shows whether that leads to
    // a second call of this hook.
    void onEnabled() override {
        ++enabledCalls;
        setEnabled(false);
    }
    void onFrame() override { ADD_FAILURE() << "a component that disabled itself ran onFrame"; }
};

TEST_F(SceneLifecycleTest, AComponentMayDisableItselfInsideOnEnabled) {
    auto& c = world.scene().createObject("X").addComponent<SelfDisabler>();
    world.start();
    world.runFrames(2);
    EXPECT_EQ(c.enabledCalls, 1);
    EXPECT_FALSE(c.enabled());
}

TEST_F(SceneLifecycleTest, LookupsSeeActiveObjectsOnlyInSceneOrder) {
    Scene& s = world.scene();
    SceneObject& first = s.createObject("Car");
    first.setTag("Car");
    SceneObject& parent = s.createObject("Group");
    SceneObject& nested = s.createObject("Car", &parent);
    nested.setTag("Car");
    SceneObject& last = s.createObject("Last");
    last.setTag("Car");
    world.start();

    EXPECT_EQ(s.find("Car"), &first);
    // Scene order goes into Group before moving on to Last, so the nested car comes second.
    EXPECT_EQ(s.findAllWithTag("Car"), (std::vector<SceneObject*>{&first, &nested, &last}));
    first.setActive(false);
    parent.setActive(false);
    // Neither Car can be found: the first is inactive itself, the other through its parent.
    EXPECT_EQ(s.find("Car"), nullptr);
    EXPECT_EQ(s.findWithTag("Car"), &last);
    EXPECT_EQ(s.find("Nothing"), nullptr);
    EXPECT_EQ(SceneObject(nullptr, "x").tag(), "Untagged");
}

TEST_F(SceneLifecycleTest, DestroyIsDeferredAndLeavesEveryReferenceEmpty) {
    Scene& s = world.scene();
    SceneObject& car = s.createObject("Car");
    SceneObject& wheel = s.createObject("Wheel", &car);
    HookRecorder& rec = addRecorder(wheel, "wheel");
    world.start();
    world.runFrame();
    take();

    static Ref<HookRecorder> staticRef;  // outlives the scene, as a static instance field does
    staticRef = &rec;
    Ref<SceneObject> carRef = &car;
    // The object is only marked here. It leaves the lookups at once, but its memory and the
    // references to it last until the next frame has run, which is why rec may still be read
    // below.
    s.destroy(car);
    EXPECT_TRUE(carRef) << "still readable inside the frame that asked for the destroy";
    EXPECT_EQ(rec.label, "wheel");
    EXPECT_EQ(s.find("Car"), nullptr) << "a dying object no longer shows in lookups";

    world.runFrame();
    // Only the car was destroyed, yet the recorder on its child hears of it: the subtree goes
    // along.
    EXPECT_EQ(take(), (Journal{"wheel:disabled"}));
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(staticRef);
    // The car was the only root.
    EXPECT_EQ(s.rootCount(), 0u);
}

TEST_F(SceneLifecycleTest, AnObjectDestroyedBeforeItStartsNeverStarts) {
    SceneObject& extra = world.scene().createObject("SecondManager");
    addRecorder(extra, "extra");
    world.start();
    // Falls between create and enabled, which start() has run, and start, which would come in the
    // first frame.
    world.scene().destroy(extra);  // as a second manager does from its own onCreate
    world.runFrame();
    // The enabled is still paired with a disabled although start never ran.
    EXPECT_EQ(take(), (Journal{"extra:create", "extra:enabled", "extra:disabled"}));
}

TEST_F(SceneLifecycleTest, DestroyAfterADelayCountsGameTime) {
    Scene& s = world.scene();
    SceneObject& fx = s.createObject("Fx");
    Ref<SceneObject> ref = &fx;
    world.start();
    s.destroy(fx, 0.5f);
    // 0.45 s is short of the 0.5 s delay and the further 0.1 s makes 0.55 s. Both margins are
    // about three frames wide, so rounding to whole frames cannot change the result.
    world.runSeconds(0.45);
    EXPECT_TRUE(ref);
    // With a delay the object stays in the lookups until its time is up, unlike one destroyed
    // without a delay.
    EXPECT_EQ(s.find("Fx"), &fx);
    world.runSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycleTest, EndingTheSceneDisablesEveryLiveComponent) {
    addRecorder(world.scene().createObject("A"), "a");
    world.start();
    world.runFrame();
    take();
    world.destroyScene();
    EXPECT_EQ(take(), (Journal{"a:disabled"}));
}

TEST_F(SceneLifecycleTest, ReparentingKeepsWorldPlacementAndRefusesCycles) {
    Scene& s = world.scene();
    SceneObject& pivot = s.createObject("Pivot");
    // The pivot is moved and turned so that a car keeping its old local position under it would
    // land elsewhere. The world position holds only if the local one is worked out anew.
    pivot.transform().setPosition({10, 0, 0});
    pivot.transform().setEulerAngles({0, 90, 0});
    SceneObject& car = s.createObject("Car");
    SceneObject& inner = s.createObject("Inner", &car);
    car.transform().setPosition({1, 2, 3});
    world.start();

    ASSERT_TRUE(car.setParent(&pivot));
    EXPECT_NEAR(car.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(car.transform().position().z, 3, 1e-5);
    // Inner is the car's own child, so this would close a loop; the call returns false.
    EXPECT_FALSE(car.setParent(&inner));
    // Detach the inner object, then hang its old ancestor below it: allowed, it is no cycle any more.
    ASSERT_TRUE(inner.setParent(&pivot));
    EXPECT_TRUE(car.setParent(&inner));
    EXPECT_EQ(car.parent(), &inner);
}

}  // namespace
}  // namespace skid::test
