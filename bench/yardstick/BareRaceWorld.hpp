#pragma once
// A race's physics on bare Bullet, built from a snapshot: the same static world and volumes, the
// same car bodies, the world settings the game's physics uses (gravity, solver, smoothed mesh
// edges), stepped at the same fixed step with a simple driver per car that casts the rays a race
// step casts. What it costs is what Bullet alone costs for a race step: the yardstick.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <memory>
#include <vector>

#include "yardstick/BareCar.hpp"
#include "yardstick/RaceSnapshot.hpp"

class BareRaceWorld {
  public:
    explicit BareRaceWorld(const RaceSnapshot& snapshot);
    ~BareRaceWorld();
    BareRaceWorld(const BareRaceWorld&) = delete;
    BareRaceWorld& operator=(const BareRaceWorld&) = delete;

    // One fixed step: every car's rays and forces, the Bullet step, the riding volumes moved along,
    // the touching volume pairs read; and the per-frame rays of the frames that fall in it.
    void step();

    int collisionObjects() const { return world_.getNumCollisionObjects(); }
    int volumeCount() const;
    const std::vector<std::unique_ptr<BareCar>>& cars() const { return cars_; }
    int volumeContacts() const { return volumeContacts_; }
    std::uint64_t rays() const { return rays_.count(); }

  private:
    struct Mesh {
        std::vector<float> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> triangles;
        btTriangleInfoMap edges;
    };
    // A volume riding on a car, placed from the car after each step.
    struct Volume {
        std::unique_ptr<btCollisionObject> object;
        BareCar* car = nullptr;
        btTransform local;
    };
    btCollisionShape& shapeFor(const ShapeSnapshot& s);
    void addStatic(const ShapeSnapshot& s, const std::vector<int>& partners);
    void addCar(const CarSnapshot& c, const std::vector<int>& partners);
    void countVolumeContacts();

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    ContactAddedCallback previousContactHook_;
    btShapePairCallback previousChildHook_ = nullptr;
    btShapePairCallback previousCompoundHook_ = nullptr;

    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<BareCar>> cars_;
    std::vector<Volume> volumes_;
    BareRays rays_;
    float frameDebt_ = 0;
    float framesPerStep_ = 1;
    int volumeContacts_ = 0;
};
