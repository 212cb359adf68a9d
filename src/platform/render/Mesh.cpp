/*
 * Checks, measures and joins triangle meshes whose vertex arrays run in parallel.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <limits>

namespace skid {

void Mesh::describe(Fields& fields) {
    fields("positions", positions)("normals", normals)("uvs", uvs)("indices", indices);
}

bool Mesh::valid() const {
    // Four vertices need 4 normals and 8 uv floats, and indices must come in threes. An entirely
    // empty mesh passes.
    if (normals.size() != positions.size() || uvs.size() != positions.size() * 2 || indices.size() % 3)
        return false;
    const int n = static_cast<int>(positions.size());
    return std::all_of(indices.begin(), indices.end(), [n](int i) { return i >= 0 && i < n; });
}

Bounds Mesh::bounds() const {
    if (positions.empty())
        return {};
    constexpr float big = std::numeric_limits<float>::max();
    // Starts inside out so that the first point replaces both corners; the early return keeps
    // these extremes from leaking out of an empty mesh.
    Bounds b{{big, big, big}, {-big, -big, -big}};
    for (const Vec3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

void Mesh::append(const Mesh& other) {
    // Must be read before the inserts: after 4 vertices of our own, the other mesh's index 2
    // becomes 6.
    const int base = static_cast<int>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (int i : other.indices)
        indices.push_back(base + i);
}

}  // namespace skid
