#pragma once
// A small driving world built in code for the car's tests and benchmark: flat ground, optional
// walls, cars with the balanced tuning, a settings store in memory and devices fed directly.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TestWorld.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/math/Curve.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "vehicle/CarController.hpp"

namespace skid::test {

inline constexpr int kCarLayer = 8;

// The balanced car: mass 10, spring 250 / damper 20, top speed 3.
struct CarTuning {
    float mass = 10;
    float springConstant = 250;
    float damperConstant = 20;
    float MaxSpeed = 3;
    float Force = 120;
    float BrakeForce = 35;
    float CarRotationSpeed = 1.5f;
    float yawRate = 90;
};

class CarRig {
  public:
    explicit CarRig(std::string sceneName = "Track") : world_(std::move(sceneName)) {
        EngineContext& c = world_.context();
        store_ = SettingsStore::openInMemory();
        c.store = store_.get();
        c.input = &input_;
        c.random = &random_;
        c.audio = &audio_;
    }

    TestWorld& world() { return world_; }
    Scene& scene() { return world_.scene(); }
    SettingsStore& store() { return *store_; }
    InputDevices& input() { return input_; }
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }

    // A flat square of road at height 0.
    SceneObject& addGround(float halfSize = 200, std::string tag = "Untagged") {
        SceneObject& ground = scene().createObject("Ground");
        ground.setTag(std::move(tag));
        auto& mesh = ground.addComponent<MeshCollider>();
        mesh.friction = 0.8f;
        const float h = halfSize;
        mesh.setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
        return ground;
    }

    SceneObject& addBox(std::string name, Vec3 centre, Vec3 size, std::string tag = "Untagged") {
        SceneObject& box = scene().createObject(std::move(name));
        box.setTag(std::move(tag));
        box.transform().setPosition(centre);
        auto& collider = box.addComponent<BoxCollider>();
        collider.size = size;
        collider.friction = 0.2f;
        return box;
    }

    // Wheel order: 0 front right, 1 front left, 2 rear right, 3 rear left.
    // Into this rig's scene, or into `into` (a template library that never runs).
    CarController& addCar(std::string name, Vec3 position, float yaw = 0, int playerNumber = 1,
                          const CarTuning& tuning = {}, Scene* into = nullptr) {
        Scene& target = into ? *into : scene();
        SceneObject& root = target.createObject(std::move(name));
        root.setTag("Car");
        root.setLayer(kCarLayer);
        root.transform().setPositionAndRotation(position, Quat::euler(0, yaw, 0));
        auto& body = root.addComponent<RigidBody>();
        body.mass = tuning.mass;

        auto part = [&](const char* partName, Vec3 local, SceneObject* parent = nullptr) -> SceneObject& {
            SceneObject& o = target.createObject(partName, parent ? parent : &root);
            o.setLayer(kCarLayer);
            o.transform().setLocalPosition(local);
            return o;
        };
        SceneObject& bodyCollider = part("BodyCollider", {0, 0.16f, 0});
        auto& box = bodyCollider.addComponent<BoxCollider>();
        box.size = {0.5f, 0.16f, 1.0f};
        box.friction = 0.3f;
        SceneObject& front = part("Capsule_Front", {0, 0.12f, 0.42f});
        SceneObject& rear = part("Capsule_Rear", {0, 0.12f, -0.42f});
        for (SceneObject* capsuleObject : {&front, &rear}) {
            auto& capsule = capsuleObject->addComponent<CapsuleCollider>();
            capsule.radius = 0.08f;
            capsule.height = 0.5f;
            capsule.direction = 0;
            capsule.friction = 0.3f;
        }
        SceneObject& roof = part("ColliderCarOnBack", {0, 0.3f, 0});
        auto& roofBox = roof.addComponent<BoxCollider>();
        roofBox.size = {0.3f, 0.05f, 0.6f};
        roofBox.isTrigger = true;
        SceneObject& visual = part("Grp_BodyPlusBlobShadow", {0, 0, 0});
        SceneObject& applyForce = part("t_ApplyForce", {0, 0.08f, 0});

        auto& car = root.addComponent<CarController>();
        car.playerNumber = playerNumber;
        car.MaxSpeed = tuning.MaxSpeed;
        car.Force = tuning.Force;
        car.BrakeForce = tuning.BrakeForce;
        car.CarRotationSpeed = tuning.CarRotationSpeed;
        car.springConstant = tuning.springConstant;
        car.damperConstant = tuning.damperConstant;
        car.restLength = 0.2f;
        car.dis = 0.2f;
        car.com = {0, 0.08f, 0};
        car.eulerAngleVelocity = {0, tuning.yawRate, 0};
        car.curveRotation = Curve::linear(0, 0.4f, 1, 1);
        car.curveAcceleration = Curve::linear(0, 0.5f, 1, 1);
        car.curve_01 = Curve::linear(0, 0.3f, 1, 1);
        car.myLayerMask = static_cast<int>(kDefaultRaycastLayers & ~(1u << kCarLayer));
        car.offsetWheelFront = car.offsetWheelRear = 0.08f;
        car.BodyCollider = &bodyCollider;
        car.Capsule_Front = &front;
        car.Capsule_Rear = &rear;
        car.frontCapsuleCollider = &front;
        car.ColliderCarOnBack = &roofBox;
        car.Grp_BodyPlusBlobShadow = &visual;
        car.t_ApplyForce = &applyForce;

        const float xs[] = {0.2f, -0.2f, 0.2f, -0.2f};
        const float zs[] = {0.35f, 0.35f, -0.35f, -0.35f};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            car.RayCastWheels.push_back(&part(("RayCastWheel" + n).c_str(), {xs[i], 0.08f, zs[i]}));
            SceneObject& anchor = part(("WheelAnchor" + n).c_str(), {xs[i], 0.08f, zs[i]});
            SceneObject& pivot = part(("Wheel_X" + n).c_str(), {0, 0, 0}, &anchor);
            car.Wheel_X_Rotate.push_back(&pivot);
            car.Wheel_Z_Rotate.push_back(&part(("Wheel_Z" + n).c_str(), {0, 0, 0}, &pivot));
        }

        const char* clips[] = {"engine", "skid", "impact"};
        Ref<AudioSource>* sources[] = {&car.audio_, &car.objSkid_Sound, &car.obj_CarImpact_Sound};
        for (int i = 0; i < 3; ++i) {
            auto& source = part(clips[i], {0, 0.1f, 0}).addComponent<AudioSource>();
            source.setClip(clips[i]);
            source.setLoop(i < 2);
            source.setMute(true);
            source.setPlayOnStart(i < 2);
            *sources[i] = &source;
        }
        return car;
    }

    void start() { world_.start(); }
    // Rendered frames of 1/60 s; the fixed step is 0.02 s.
    void runSeconds(double seconds) { world_.runSeconds(seconds); }
    void runFrames(int n) { world_.runFrames(n); }
    // Rendered frames until `n` more fixed steps have run.
    void runFixedSteps(int n) {
        const std::uint64_t until = physics().stepCount() + static_cast<std::uint64_t>(n);
        while (physics().stepCount() < until)
            world_.runFrame();
    }
    // Each change comes in a frame of its own, as device events arrive between frames, so a release
    // is not read as a tap of the frame the key went down in.
    void hold(KeyId key, bool down = true) {
        input_.beginFrame(world_.context().time.frameTime);
        input_.setKey(key, down);
    }

  private:
    // The services outlive the scene, whose last hooks still use them.
    std::unique_ptr<SettingsStore> store_;
    InputDevices input_;
    Random random_{7};
    AudioDevice audio_{AudioOptions{.headless = true}};
    TestWorld world_;
};

// Heading in degrees about world up, positive to the right of +z.
inline float yawOf(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

}  // namespace skid::test
