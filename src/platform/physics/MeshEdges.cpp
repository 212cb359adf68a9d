#include "platform/physics/MeshEdges.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <LinearMath/btQuaternion.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace skid {
namespace {

// The mesh as Bullet reads it: scaled positions and three corners per triangle.
struct IndexedMesh {
    std::vector<btVector3> points;
    std::vector<int> corners;

    int triangles() const { return int(corners.size() / 3); }
    const btVector3& at(int triangle, int k) const { return points[corners[3 * triangle + k]]; }
};

bool readMesh(const btStridingMeshInterface& mesh, IndexedMesh& out) {
    if (mesh.getNumSubParts() != 1)
        return false;
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                          indexStride, faceCount, indexType, 0);
    bool usable = vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
    if (usable) {
        const btVector3& s = mesh.getScaling();
        out.points.reserve(vertexCount);
        for (int v = 0; v < vertexCount; ++v) {
            const float* p = reinterpret_cast<const float*>(vertexBase + v * vertexStride);
            out.points.emplace_back(p[0] * s.getX(), p[1] * s.getY(), p[2] * s.getZ());
        }
        out.corners.resize(std::size_t(faceCount) * 3);
        for (int t = 0; t < faceCount && usable; ++t) {
            const int* c = reinterpret_cast<const int*>(indexBase + t * indexStride);
            for (int k = 0; k < 3; ++k) {
                usable = usable && c[k] >= 0 && c[k] < vertexCount;
                out.corners[3 * t + k] = c[k];
            }
        }
    }
    mesh.unLockReadOnlyVertexBase(0);
    return usable;
}

// Equal positions share one id. Bullet calls two vertices one when they are closer than its
// threshold, which is no equivalence, so welding by equality gives Bullet's pairs only when no two
// distinct positions come that close: then there is no id at all.
class Welder {
  public:
    explicit Welder(btScalar reach) : reach_(reach), size_(reach * 1024), shift_(size_ * 0.3173f) {}

    std::optional<std::vector<int>> weld(const std::vector<btVector3>& points) {
        sorted_.clear();
        sorted_.reserve(points.size());
        for (int v = 0; v < int(points.size()); ++v) {
            std::int64_t c[3];
            for (int a = 0; a < 3; ++a) {
                const double q = std::floor((double(points[v][a]) + shift_) / size_);
                if (!(std::fabs(q) < kHalfRange))
                    return std::nullopt;
                c[a] = std::int64_t(q);
            }
            sorted_.push_back({keyOf(c), points[v], v});
        }
        std::sort(sorted_.begin(), sorted_.end(), [](const Entry& l, const Entry& r) {
            if (l.cell != r.cell)
                return l.cell < r.cell;
            for (int a = 0; a < 3; ++a) {
                if (l.p[a] != r.p[a])
                    return l.p[a] < r.p[a];
            }
            return false;
        });
        std::vector<int> ids(points.size());
        int next = -1;
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            const bool first = i == 0 || !samePlace(sorted_[i], sorted_[i - 1]);
            if (first) {
                ++next;
                if (crowded(i))
                    return std::nullopt;
            }
            ids[sorted_[i].vertex] = next;
        }
        return ids;
    }

  private:
    struct Entry {
        std::uint64_t cell;
        btVector3 p;
        int vertex;
    };
    static constexpr double kHalfRange = double(1 << 20);

    static std::uint64_t keyOf(const std::int64_t c[3]) {
        const auto field = [](std::int64_t v) { return std::uint64_t(v + (1 << 20)); };
        return field(c[0]) << 42 | field(c[1]) << 21 | field(c[2]);
    }
    static bool samePlace(const Entry& a, const Entry& b) { return a.cell == b.cell && a.p == b.p; }
    bool near(const btVector3& a, const btVector3& b) const {
        return std::fabs(a.x() - b.x()) < reach_ && std::fabs(a.y() - b.y()) < reach_ &&
               std::fabs(a.z() - b.z()) < reach_;
    }
    // True when a different position within reach of sorted_[i] lies in its cell or, where it sits
    // near a face, in the cells across.
    bool crowded(std::size_t i) const {
        const btVector3& p = sorted_[i].p;
        int low[3], high[3];
        std::int64_t c[3];
        for (int a = 0; a < 3; ++a) {
            const double q = (double(p[a]) + shift_) / size_;
            c[a] = std::int64_t(std::floor(q));
            low[a] = (q - double(c[a])) * size_ < reach_ ? -1 : 0;
            high[a] = (double(c[a] + 1) - q) * size_ < reach_ ? 1 : 0;
        }
        for (int dx = low[0]; dx <= high[0]; ++dx) {
            for (int dy = low[1]; dy <= high[1]; ++dy) {
                for (int dz = low[2]; dz <= high[2]; ++dz) {
                    const std::int64_t n[3] = {c[0] + dx, c[1] + dy, c[2] + dz};
                    if (crowds(keyOf(n), p))
                        return true;
                }
            }
        }
        return false;
    }
    bool crowds(std::uint64_t cell, const btVector3& p) const {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), cell,
                                   [](const Entry& e, std::uint64_t k) { return e.cell < k; });
        for (; it != sorted_.end() && it->cell == cell; ++it) {
            if (!(it->p == p) && near(it->p, p))
                return true;
        }
        return false;
    }

    btScalar reach_;
    double size_;
    double shift_;
    std::vector<Entry> sorted_;
};

bool degenerate(const IndexedMesh& mesh, int t, btScalar threshold) {
    const btVector3& v0 = mesh.at(t, 0);
    return ((mesh.at(t, 1) - v0).cross(mesh.at(t, 2) - v0)).length2() < threshold;
}

// For each triangle corner k, the triangle across the edge from corner k to corner k + 1, or -1.
// Empty when some edge joins more than two triangles: Bullet keeps whichever its tree reports last.
std::optional<std::vector<int>> neighbours(const IndexedMesh& mesh, const std::vector<int>& ids,
                                           const std::vector<bool>& solid) {
    struct Side {
        std::uint64_t edge;
        int corner;
    };
    std::vector<Side> sides;
    sides.reserve(mesh.corners.size());
    for (int t = 0; t < mesh.triangles(); ++t) {
        if (!solid[t])
            continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = ids[mesh.corners[3 * t + k]];
            const std::uint32_t b = ids[mesh.corners[3 * t + (k + 1) % 3]];
            sides.push_back({std::uint64_t(std::min(a, b)) << 32 | std::max(a, b), 3 * t + k});
        }
    }
    std::sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) {
        return l.edge != r.edge ? l.edge < r.edge : l.corner < r.corner;
    });
    std::vector<int> across(mesh.corners.size(), -1);
    const auto apex = [&](int corner) { return ids[mesh.corners[corner / 3 * 3 + (corner % 3 + 2) % 3]]; };
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t end = i + 1;
        while (end < sides.size() && sides[end].edge == sides[i].edge)
            ++end;
        if (end - i > 2)
            return std::nullopt;
        // Two copies of one triangle share all three corners, and Bullet pairs them on no edge.
        if (end - i == 2 && apex(sides[i].corner) != apex(sides[i + 1].corner)) {
            across[sides[i].corner] = sides[i + 1].corner / 3;
            across[sides[i + 1].corner] = sides[i].corner / 3;
        }
        i = end;
    }
    return across;
}

btScalar angleBetween(const btVector3& edgeA, const btVector3& normalA, const btVector3& normalB) {
    return btAtan2(normalB.dot(edgeA), normalB.dot(normalA));
}

// Records in `info` the edge triangle A (vertices a, ids idA) shares with triangle B, with the
// same arithmetic in the same order as Bullet's own search, so the values agree to the bit.
void recordSharedEdge(btTriangleInfo& info, const btVector3* a, const int* idA, const btVector3* b,
                      const int* idB, const btTriangleInfoMap& map) {
    int sharedA[2] = {0, 0}, sharedB[2] = {0, 0}, shared = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (idA[i] == idB[j] && shared < 2) {
                sharedA[shared] = i;
                sharedB[shared] = j;
                ++shared;
            }
        }
    }
    // The edge runs V2 to V0, not V0 to V2, so that the angle's sign comes out right.
    if (sharedA[0] == 0 && sharedA[1] == 2) {
        std::swap(sharedA[0], sharedA[1]);
        std::swap(sharedB[0], sharedB[1]);
    }
    const int sumA = sharedA[0] + sharedA[1];
    const int otherA = 3 - sumA;
    const int otherB = 3 - (sharedB[0] + sharedB[1]);

    btVector3 edge = a[sharedA[1]] - a[sharedA[0]];
    btVector3 normalA = (a[1] - a[0]).cross(a[2] - a[0]);
    normalA.normalize();
    btVector3 normalB = (b[sharedB[0]] - b[sharedB[1]]).cross(b[otherB] - b[sharedB[1]]);
    normalB.normalize();
    edge.normalize();

    btVector3 edgeCrossA = edge.cross(normalA).normalize();
    if (edgeCrossA.dot(a[otherA] - a[sharedA[0]]) < 0)
        edgeCrossA *= -1;
    btVector3 edgeCrossB = edge.cross(normalB).normalize();
    if (edgeCrossB.dot(b[otherB] - b[sharedB[0]]) < 0)
        edgeCrossB *= -1;

    btVector3 calculatedEdge = edgeCrossA.cross(edgeCrossB);
    btScalar correctedAngle = 0;
    bool convex = false;
    if (!(calculatedEdge.length2() < map.m_planarEpsilon)) {
        calculatedEdge.normalize();
        btVector3 calculatedNormalA = calculatedEdge.cross(edgeCrossA);
        calculatedNormalA.normalize();
        const btScalar angle = angleBetween(calculatedNormalA, edgeCrossA, edgeCrossB);
        const btScalar opposite = SIMD_PI - angle;
        convex = normalA.dot(edgeCrossB) < 0.;
        correctedAngle = convex ? opposite : -opposite;
    }

    // Which of A's edges it is, its angle field and flags, and the edge as the angle turns about it.
    const struct {
        btScalar btTriangleInfo::*angle;
        int convexFlag;
        int swapFlag;
        int from, to;
    } fields[4] = {
        {},
        {&btTriangleInfo::m_edgeV0V1Angle, TRI_INFO_V0V1_CONVEX, TRI_INFO_V0V1_SWAP_NORMALB, 1, 0},
        {&btTriangleInfo::m_edgeV2V0Angle, TRI_INFO_V2V0_CONVEX, TRI_INFO_V2V0_SWAP_NORMALB, 0, 2},
        {&btTriangleInfo::m_edgeV1V2Angle, TRI_INFO_V1V2_CONVEX, TRI_INFO_V1V2_SWAP_NORMALB, 2, 1}};
    const auto& f = fields[sumA];
    const btQuaternion turn(a[f.to] - a[f.from], -correctedAngle);
    if (quatRotate(turn, normalA).dot(normalB) < 0)
        info.m_flags |= f.swapFlag;
    info.*f.angle = -correctedAngle;
    if (convex)
        info.m_flags |= f.convexFlag;
}

}  // namespace

bool MeshEdges::fromIndices(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map) {
    const btScalar threshold = map.m_equalVertexThreshold;
    if (shape.getTriangleInfoMap() || !(threshold > 0) || !std::isfinite(threshold))
        return false;
    IndexedMesh mesh;
    if (!readMesh(*shape.getMeshInterface(), mesh))
        return false;
    // Twice the threshold's distance on each axis holds every pair Bullet would call one vertex.
    const std::optional<std::vector<int>> ids = Welder(2 * btSqrt(threshold)).weld(mesh.points);
    if (!ids)
        return false;
    std::vector<bool> solid(mesh.triangles());
    for (int t = 0; t < mesh.triangles(); ++t)
        solid[t] = !degenerate(mesh, t, threshold);
    const std::optional<std::vector<int>> across = neighbours(mesh, *ids, solid);
    if (!across)
        return false;

    shape.setTriangleInfoMap(&map);
    for (int t = 0; t < mesh.triangles(); ++t) {
        btTriangleInfo info;
        bool shares = false;
        const btVector3 a[3] = {mesh.at(t, 0), mesh.at(t, 1), mesh.at(t, 2)};
        const int idA[3] = {(*ids)[mesh.corners[3 * t]], (*ids)[mesh.corners[3 * t + 1]],
                            (*ids)[mesh.corners[3 * t + 2]]};
        for (int k = 0; k < 3; ++k) {
            const int other = (*across)[3 * t + k];
            if (other < 0)
                continue;
            const btVector3 b[3] = {mesh.at(other, 0), mesh.at(other, 1), mesh.at(other, 2)};
            const int idB[3] = {(*ids)[mesh.corners[3 * other]], (*ids)[mesh.corners[3 * other + 1]],
                                (*ids)[mesh.corners[3 * other + 2]]};
            recordSharedEdge(info, a, idA, b, idB, map);
            shares = true;
        }
        // Bullet's key for part 0 is the triangle's index; keys go in by triangle, as Bullet's do.
        if (shares)
            map.insert(btHashInt(t), info);
    }
    return true;
}

void MeshEdges::generate(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map) {
    if (!fromIndices(shape, map))
        btGenerateInternalEdgeInfo(&shape, &map);
}

}  // namespace skid
