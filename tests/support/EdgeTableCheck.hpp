#pragma once
// Builds a mesh's table of shared edges twice, once through MeshEdges and once by Bullet's own
// search of the mesh's tree, and compares them entry by entry, bit for bit.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/physics/MeshEdges.hpp"

namespace skid::test {

// A Bullet mesh shape over its own copy of the lists, laid out as the game's mesh colliders are.
class MeshShapeUnderTest {
  public:
    MeshShapeUnderTest(std::vector<float> xyz, std::vector<int> indices)
        : xyz_(std::move(xyz)),
          indices_(std::move(indices)),
          array_(int(indices_.size() / 3), indices_.data(), int(3 * sizeof(int)), int(xyz_.size() / 3),
                 xyz_.data(), int(3 * sizeof(float))),
          shape_(&array_, true, true) {}
    btBvhTriangleMeshShape& shape() { return shape_; }

  private:
    std::vector<float> xyz_;
    std::vector<int> indices_;
    btTriangleIndexVertexArray array_;
    btBvhTriangleMeshShape shape_;
};

inline std::uint32_t bitsOf(btScalar v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Equal in size, in the order of their entries (so in their hash tables too), keys, flags, each
// angle's bits and every threshold.
inline ::testing::AssertionResult sameTable(const btTriangleInfoMap& mine, const btTriangleInfoMap& bullet) {
    const btScalar btTriangleInfoMap::*settings[] = {
        &btTriangleInfoMap::m_convexEpsilon,         &btTriangleInfoMap::m_planarEpsilon,
        &btTriangleInfoMap::m_equalVertexThreshold,  &btTriangleInfoMap::m_edgeDistanceThreshold,
        &btTriangleInfoMap::m_maxEdgeAngleThreshold, &btTriangleInfoMap::m_zeroAreaThreshold};
    for (auto s : settings) {
        if (bitsOf(mine.*s) != bitsOf(bullet.*s))
            return ::testing::AssertionFailure() << "a threshold differs";
    }
    if (mine.size() != bullet.size())
        return ::testing::AssertionFailure() << mine.size() << " entries, Bullet has " << bullet.size();
    for (int i = 0; i < mine.size(); ++i) {
        const btTriangleInfo& m = *mine.getAtIndex(i);
        const btTriangleInfo& b = *bullet.getAtIndex(i);
        const int key = mine.getKeyAtIndex(i).getUid1();
        if (key != bullet.getKeyAtIndex(i).getUid1() || m.m_flags != b.m_flags ||
            bitsOf(m.m_edgeV0V1Angle) != bitsOf(b.m_edgeV0V1Angle) ||
            bitsOf(m.m_edgeV1V2Angle) != bitsOf(b.m_edgeV1V2Angle) ||
            bitsOf(m.m_edgeV2V0Angle) != bitsOf(b.m_edgeV2V0Angle)) {
            std::ostringstream o;
            o.precision(9);
            o << "entry " << i << ": key " << key << " flags " << m.m_flags << " angles " << m.m_edgeV0V1Angle
              << ' ' << m.m_edgeV1V2Angle << ' ' << m.m_edgeV2V0Angle << "; Bullet: key "
              << bullet.getKeyAtIndex(i).getUid1() << " flags " << b.m_flags << " angles "
              << b.m_edgeV0V1Angle << ' ' << b.m_edgeV1V2Angle << ' ' << b.m_edgeV2V0Angle;
            return ::testing::AssertionFailure() << o.str();
        }
    }
    return ::testing::AssertionSuccess();
}

struct EdgeTableComparison {
    bool fromIndices = false;  // whether the index lists built MeshEdges' table
    int entries = 0;
    ::testing::AssertionResult same = ::testing::AssertionSuccess();
};

// `xyz` holds x, y, z per vertex; `indices` three per triangle.
inline EdgeTableComparison compareEdgeTables(const std::vector<float>& xyz, const std::vector<int>& indices) {
    MeshShapeUnderTest mine(xyz, indices), theirs(xyz, indices);
    btTriangleInfoMap mineMap, bulletMap;
    EdgeTableComparison out;
    out.fromIndices = MeshEdges::fromIndices(mine.shape(), mineMap);
    if (!out.fromIndices)
        MeshEdges::generate(mine.shape(), mineMap);
    btGenerateInternalEdgeInfo(&theirs.shape(), &bulletMap);
    out.entries = bulletMap.size();
    out.same = sameTable(mineMap, bulletMap);
    if (mine.shape().getTriangleInfoMap() != &mineMap)
        out.same = ::testing::AssertionFailure() << "the shape was not handed its table";
    return out;
}

}  // namespace skid::test
