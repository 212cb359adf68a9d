#pragma once
// Bullet's dispatcher, minus the narrowphase of a body against a static triangle mesh while the
// body is well clear of the mesh's triangles. The track's road and walls each span the world, so a
// car is always paired with both, and each step every one of its shapes walked the walls' tree.
// A pass is skipped only when Bullet's own would find no triangle and change nothing: every shape
// already has its (empty) contact record, the body's shape has not changed since the last pass,
// and the body lies inside the mesh's bounds so no shape's record would be dropped.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_map>

namespace skid {

class QuietPairDispatcher final : public btCollisionDispatcher {
  public:
    explicit QuietPairDispatcher(btCollisionConfiguration* config);

    void freeCollisionAlgorithm(void* algorithm) override;

    // Off, every pair is passed to Bullet each step, as a yardstick.
    void setSkipping(bool skipping) { skipping_ = skipping; }
    std::uint64_t skippedPasses() const { return skipped_; }

  private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool quiet(const btBroadphasePair& pair);
    void passed(const btBroadphasePair& pair);

    // The body's shape revision at each body–mesh pair's last pass, by the pair's algorithm.
    std::unordered_map<const btCollisionAlgorithm*, int> revisions_;
    btManifoldArray manifolds_;
    bool skipping_ = true;
    std::uint64_t skipped_ = 0;
};

}  // namespace skid
