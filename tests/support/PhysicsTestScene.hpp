#pragma once
// A running scene with a physics world for physics tests: verbs that build floors, bodies and
// volumes, a probe component that records the events it receives, and single fixed steps.
#include <string>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {

// Records every volume and contact event delivered to its object, as "kind:other object name".
class EventProbe final : public Component {
    SKID_COMPONENT(EventProbe)
  public:
    std::vector<std::string> log;
    std::vector<Contact> contacts;

    void onVolumeEntered(Collider& other) override { log.push_back("enter:" + other.object().name()); }
    void onVolumeExited(Collider& other) override { log.push_back("exit:" + other.object().name()); }
    void onContact(const Contact& c) override {
        log.push_back("contact:" + (c.other ? c.other->name() : std::string("?")));
        contacts.push_back(c);
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log)
            n += e == entry;
        return n;
    }
};

class PhysicsTestScene {
  public:
    PhysicsTestScene() { world_.start(); }

    Scene& scene() { return world_.scene(); }
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }

    SceneObject& object(std::string name, Vec3 position = {}, SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(std::move(name), parent);
        if (parent)
            o.transform().setLocalPosition(position);
        else
            o.transform().setPosition(position);
        return o;
    }

    BoxCollider& box(SceneObject& o, Vec3 size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }

    // A free body with one box collider on its own object.
    RigidBody& boxBody(std::string name, Vec3 position, Vec3 size, float mass = 1) {
        SceneObject& o = object(std::move(name), position);
        box(o, size);
        auto& rb = o.addComponent<RigidBody>();
        rb.mass = mass;
        return rb;
    }

    // A flat square grid of `cells` × `cells` quads (two triangles each) at height y.
    MeshCollider& floorMesh(std::string name, float halfSize, int cells, float y = 0) {
        SceneObject& o = object(std::move(name), {0, y, 0});
        std::vector<Vec3> v;
        std::vector<int> idx;
        const float step = 2 * halfSize / float(cells);
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x)
                v.push_back({-halfSize + x * step, 0, -halfSize + z * step});
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        }
        auto& mesh = o.addComponent<MeshCollider>();
        mesh.setMesh(std::move(v), std::move(idx));
        return mesh;
    }

    // Fixed steps exactly as the frame loop runs them: onPhysicsStep hooks, then integration.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world_.context().time.time += world_.context().time.fixedStep;
            scene().physicsStep();
        }
    }
    void seconds(float s) { step(int(s / world_.context().time.fixedStep + 0.5f)); }
    // One rendered frame, which also carries out deferred destroys.
    void frame() { scene().frame(); }

  private:
    TestWorld world_;
};

}  // namespace skid::test
