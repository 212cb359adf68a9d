#pragma once
// A race's physics on bare Bullet, built from a snapshot: the same static world and volumes, the
// same car bodies, the world settings the game's physics uses (gravity, solver, smoothed mesh
// edges, layer filters). What it costs per step is what Bullet alone costs for a race step.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "yardstick/BareCar.hpp"
#include "yardstick/RaceSnapshot.hpp"
#include "yardstick/YardstickWorld.hpp"

class BareRaceWorld final : public YardstickWorld {
  public:
    explicit BareRaceWorld(const RaceSnapshot& snapshot);
    ~BareRaceWorld() override;

    int collisionObjects() const { return world_.getNumCollisionObjects(); }
    int volumeCount() const;
    const std::vector<std::unique_ptr<BareCar>>& cars() const { return cars_; }
    int volumeContacts() const { return volumeContacts_; }

  protected:
    // The Bullet step, the riding volumes moved along, the touching volume pairs read.
    void integrate() override;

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
    BareRays rays_{world_};
    int volumeContacts_ = 0;
};
