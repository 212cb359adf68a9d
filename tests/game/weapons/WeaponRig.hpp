#pragma once
// A small weapons world built in code: a running scene with physics, a template scene that never
// runs (as the prefab library is), a settings store in memory, silent audio that still counts its
// voices, and verbs for launchers, projectile templates and bare cars.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "support/TestWorld.hpp"
#include "weapons/GrenadeItem.hpp"
#include "weapons/Rocket.hpp"

namespace skid::test {

class WeaponRig {
  public:
    explicit WeaponRig(std::string sceneName = "Track", float frameTime = 1.0f / 60.0f)
        : world_(std::move(sceneName), frameTime) {
        store_ = SettingsStore::openInMemory();
        world_.context().store = store_.get();
        world_.context().audio = &audio_;
        // Short stand-ins for the synthesized clips, which take a while to make.
        const std::vector<float> blip(4410, 0.1f);
        for (const char* clip : {"rocket", "grenade", "gun", "explosion"})
            audio_.clips().add(*AudioClip::fromFloats(clip, 44100, blip));
        boom_ = &templates_.createObject("Boom");
    }

    Scene& scene() { return world_.scene(); }
    Scene& templates() { return templates_; }
    SettingsStore& store() { return *store_; }
    AudioDevice& audio() { return audio_; }
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }
    double now() { return world_.context().time.time; }

    void start() { world_.start(); }
    void runFrames(int n) { world_.runFrames(n); }
    void runSeconds(double s) { world_.runSeconds(s); }

    // A projectile template as the prefabs build one: a trigger sphere on a kinematic body.
    template <class P>
    SceneObject& projectileTemplate(std::string name, float radius = 0.1f) {
        SceneObject& o = templates_.createObject(std::move(name));
        auto& body = o.addComponent<RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
        auto& p = o.addComponent<P>();
        p.explosionEffect = boom_;
        p.explosionClip = "explosion";
        return o;
    }
    SceneObject& plainTemplate(std::string name) { return templates_.createObject(std::move(name)); }

    // A car as the prefabs build one: the body on the root tagged "Car", the collider on a child.
    RigidBody& bareCar(std::string name, Vec3 position, float mass = 10) {
        SceneObject& root = scene().createObject(std::move(name));
        root.setTag("Car");
        root.transform().setPosition(position);
        auto& body = root.addComponent<RigidBody>();
        body.mass = mass;
        body.useGravity = false;
        SceneObject& shell = scene().createObject("BodyCollider", &root);
        shell.addComponent<BoxCollider>().size = {0.5f, 0.16f, 1.0f};
        return body;
    }

    SceneObject& wall(std::string name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject& o = scene().createObject(std::move(name));
        o.transform().setPosition(position);
        auto& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }

    // Explosions so far: copies of the explosion template in the scene.
    int explosions() {
        int n = 0;
        for (SceneObject* o : world_.scene().allObjects())
            n += o->name() == "Boom(Clone)";
        return n;
    }
    SceneObject* lastExplosion() {
        SceneObject* last = nullptr;
        for (SceneObject* o : world_.scene().allObjects()) {
            if (o->name() == "Boom(Clone)")
                last = o;
        }
        return last;
    }
    bool explosionNear(Vec3 at, float tolerance = 1e-3f) {
        for (SceneObject* o : world_.scene().allObjects()) {
            if (o->name() == "Boom(Clone)" && distance(o->transform().position(), at) <= tolerance)
                return true;
        }
        return false;
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* o : world_.scene().allObjects())
            n += o->name() == name && !o->isBeingDestroyed();
        return n;
    }

  private:
    std::unique_ptr<SettingsStore> store_;
    AudioDevice audio_{AudioOptions{.headless = true, .gameSounds = false}};
    TestWorld world_;
    Scene templates_{world_.context(), "Templates"};
    SceneObject* boom_ = nullptr;
};

}  // namespace skid::test
