#pragma once
// Where a body's solid shapes, carried along one step's motion without turning, first meet a static
// solid they collide with. Most fast steps pass well clear of everything, so a cheap test of the
// whole motion against the nearby triangles and boxes comes first; only when it cannot rule a touch
// out is each shape swept.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace skid {

struct SweptBody {
    const btCompoundShape& shape;
    btTransform before;  // the compound's pose at the start; `after` has the same rotation
    btTransform after;
    std::uint32_t collidesWith = 0;  // layers of the static solids it can meet
};

class StaticSweep {
  public:
    explicit StaticSweep(btCollisionWorld& world) : world_(world) {}

    // Fraction of the motion at which the first shape touches; 1 when none does. Only the shapes
    // that pass within touching distance of a static solid are swept.
    float firstTouch(const SweptBody& body);
    // The same answer from sweeping every shape.
    float firstTouchOfEachShape(const SweptBody& body) const;
    // How many shapes pass within touching distance of a static solid: the ones firstTouch sweeps.
    int shapesNearStatics(const SweptBody& body);

    // One child of the compound in the world, over the whole motion.
    struct MovingShape {
        const btConvexShape* shape = nullptr;
        btMatrix3x3 basis;
        btVector3 start;      // the child's origin before the motion
        btVector3 low, high;  // bounds of everything it passes through
        bool near = false;    // may come within touching distance of a static solid
    };

  private:
    float sweep(const SweptBody& body, int child) const;
    void markShapesNearStatics(const SweptBody& body);

    btCollisionWorld& world_;
    std::vector<MovingShape> moving_;  // kept between calls so a query allocates nothing
};

}  // namespace skid
