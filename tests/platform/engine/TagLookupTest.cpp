#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

// What a tag lookup must see: a walk of the active tree in scene order.
std::vector<SceneObject*> walkedWithTag(const Scene& s, std::string_view tag) {
    std::vector<SceneObject*> out;
    const std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isBeingDestroyed())
            return;
        if (o.tag() == tag)
            out.push_back(&o);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            visit(o.child(i));
    };
    for (std::size_t i = 0; i < s.rootCount(); ++i)
        visit(s.root(i));
    return out;
}

void expectLookupsMatchTheWalk(const Scene& s, const char* when) {
    SCOPED_TRACE(when);
    for (std::string_view tag : {"Car", "Wall", "Untagged", "Nobody"}) {
        SCOPED_TRACE(tag);
        const std::vector<SceneObject*> walked = walkedWithTag(s, tag);
        EXPECT_EQ(s.findAllWithTag(tag), walked);
        EXPECT_EQ(s.findWithTag(tag), walked.empty() ? nullptr : walked.front());
    }
}

// Tag lookups read an index instead of walking the scene; every change of the tree or of a tag must
// keep them what the walk finds, in scene order, which is not the order objects were made in.
TEST(TagLookupTest, LookupsFollowEveryChangeOfTheTreeAndOfTags) {
    TestWorld world;
    Scene& s = world.scene();
    SceneObject& a = s.createObject("A");
    a.setTag("Car");
    SceneObject& b = s.createObject("B");
    SceneObject& c = s.createObject("C");
    c.setTag("Car");
    SceneObject& b1 = s.createObject("B1", &b);  // made last, found second
    b1.setTag("Car");
    world.start();
    EXPECT_EQ(s.findAllWithTag("Car"), (std::vector<SceneObject*>{&a, &b1, &c}));
    expectLookupsMatchTheWalk(s, "built");

    a.setParent(&c);
    EXPECT_EQ(s.findAllWithTag("Car"), (std::vector<SceneObject*>{&b1, &c, &a}));
    expectLookupsMatchTheWalk(s, "reparented");

    b1.setTag("Wall");
    expectLookupsMatchTheWalk(s, "retagged");

    EngineContext templatesContext;
    Scene templates{templatesContext, "Templates"};
    SceneObject& car = templates.createObject("Car_Red");
    car.setTag("Car");
    templates.createObject("Wheel", &car).setTag("Wall");
    SceneObject& copy = s.instantiate(car, &b);
    expectLookupsMatchTheWalk(s, "cloned");
    EXPECT_EQ(templates.findAllWithTag("Car"), (std::vector<SceneObject*>{&car}));
    EXPECT_EQ(s.findAllWithTag("Wall").size(), 2u);

    b.setActive(false);
    expectLookupsMatchTheWalk(s, "parent deactivated");
    b.setActive(true);
    copy.setActive(false);
    expectLookupsMatchTheWalk(s, "clone deactivated");

    s.destroy(c);
    expectLookupsMatchTheWalk(s, "destroy asked");
    world.runFrame();
    EXPECT_EQ(s.findAllWithTag("Car"), std::vector<SceneObject*>{});
    expectLookupsMatchTheWalk(s, "destroyed with its child");

    s.createObject("D").setTag("Car");
    b1.setTag("Car");
    copy.setActive(true);
    expectLookupsMatchTheWalk(s, "new car, tag back");
    EXPECT_EQ(s.findAllWithTag("Car").size(), 3u);
}

}  // namespace
}  // namespace skid::test
