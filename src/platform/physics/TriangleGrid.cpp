#include "platform/physics/TriangleGrid.hpp"

#include <algorithm>
#include <cmath>

namespace skid {
namespace {

// About a car's length: a wheel's or a probe's ray spans one or two cells.
constexpr float kCellSize = 1.0f;
constexpr int kMaxCellsPerAxis = 128;
// A box longer than this many cells on some axis, or over more cells in all, is not looked at.
constexpr float kMaxCellSpan = 8.0f;
constexpr int kMaxCells = 32;

// Whether the triangle meets the box of half extents `half` centred at the origin (the triangle
// given relative to the centre): no separating axis among the box's, the triangle's normal and
// the nine products of their edges.
bool triangleMeetsBox(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& half) {
    auto apart = [&](const btVector3& axis) {
        const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
        const btScalar r =
            half.x() * std::fabs(axis.x()) + half.y() * std::fabs(axis.y()) + half.z() * std::fabs(axis.z());
        return std::min({pa, pb, pc}) > r || std::max({pa, pb, pc}) < -r;
    };
    const btVector3 edges[3] = {b - a, c - b, a - c};
    if (apart({1, 0, 0}) || apart({0, 1, 0}) || apart({0, 0, 1}) || apart(edges[0].cross(edges[1])))
        return false;
    for (const btVector3& e : edges) {
        if (apart({0, -e.z(), e.y()}) || apart({e.z(), 0, -e.x()}) || apart({-e.y(), e.x(), 0}))
            return false;
    }
    return true;
}

}  // namespace

TriangleGrid::TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices, float reach) {
    auto vertex = [&](int i) { return btVector3(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]); };
    if (indices.empty())
        return;
    btVector3 low = vertex(indices[0]), high = low;
    for (int i : indices) {
        low.setMin(vertex(i));
        high.setMax(vertex(i));
    }
    // One cell more all round, so that a box just outside the mesh's bounds lands in empty cells.
    const btVector3 extent = high - low;
    cellSize_ = std::max(kCellSize, float(extent[extent.maxAxis()]) / float(kMaxCellsPerAxis - 2));
    const btScalar pad = cellSize_ + reach;
    origin_ = low - btVector3(pad, pad, pad);
    for (int k = 0; k < 3; ++k)
        cells_[k] = int(std::ceil((extent[k] + 2 * pad) / cellSize_)) + 1;
    near_.assign(std::size_t(cells_[0]) * std::size_t(cells_[1]) * std::size_t(cells_[2]), 0);

    const btScalar halfCell = 0.5f * cellSize_;
    const btVector3 half(halfCell + reach, halfCell + reach, halfCell + reach);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const btVector3 a = vertex(indices[t]), b = vertex(indices[t + 1]), c = vertex(indices[t + 2]);
        btVector3 lo = a, hi = a;
        lo.setMin(b);
        lo.setMin(c);
        hi.setMax(b);
        hi.setMax(c);
        int from[3], to[3];
        const btVector3 r(reach, reach, reach);
        cellRange(lo - r, hi + r, from, to);
        for (int z = from[2]; z <= to[2]; ++z) {
            for (int y = from[1]; y <= to[1]; ++y) {
                for (int x = from[0]; x <= to[0]; ++x) {
                    std::uint8_t& cell = near_[index(x, y, z)];
                    const btVector3 centre = origin_ + btVector3(x + 0.5f, y + 0.5f, z + 0.5f) * cellSize_;
                    if (!cell && triangleMeetsBox(a - centre, b - centre, c - centre, half))
                        cell = 1;
                }
            }
        }
    }
}

void TriangleGrid::cellRange(const btVector3& low, const btVector3& high, int from[3], int to[3]) const {
    for (int k = 0; k < 3; ++k) {
        from[k] = std::clamp(int(std::floor((low[k] - origin_[k]) / cellSize_)), 0, cells_[k] - 1);
        to[k] = std::clamp(int(std::floor((high[k] - origin_[k]) / cellSize_)), 0, cells_[k] - 1);
    }
}

bool TriangleGrid::clearOf(const btVector3& low, const btVector3& high) const {
    if (near_.empty())
        return true;
    const btVector3 lo = (low - origin_) / cellSize_, hi = (high - origin_) / cellSize_;
    // Also false for a box that is not a number.
    if (!(hi.x() - lo.x() < kMaxCellSpan && hi.y() - lo.y() < kMaxCellSpan && hi.z() - lo.z() < kMaxCellSpan))
        return false;
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        // The grid reaches past every triangle, so a box beside it is clear.
        if (hi[k] < 0 || lo[k] >= float(cells_[k]))
            return true;
        from[k] = std::max(0, int(lo[k]));
        to[k] = std::min(cells_[k] - 1, int(hi[k]));
    }
    if ((to[0] - from[0] + 1) * (to[1] - from[1] + 1) * (to[2] - from[2] + 1) > kMaxCells)
        return false;
    for (int z = from[2]; z <= to[2]; ++z) {
        for (int y = from[1]; y <= to[1]; ++y) {
            for (int x = from[0]; x <= to[0]; ++x) {
                if (near_[index(x, y, z)])
                    return false;
            }
        }
    }
    return true;
}

}  // namespace skid
