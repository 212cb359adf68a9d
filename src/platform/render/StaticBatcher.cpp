/*
 * Bakes placed meshes into larger ones whose vertices are already in world space. Each piece is
 * assigned to a group by layer, grid cell and material, and its transformed vertices and re-based
 * indices are appended to that group's mesh. Once the pieces are in, each group becomes a batch
 * with a bounding sphere for culling.
 */
#include "platform/render/StaticBatcher.hpp"

#include <cmath>
#include <map>
#include <tuple>

namespace skid {
namespace {

struct Group {
    MaterialParams material;
    int layer = 0;
    Mesh mesh;
};

}  // namespace

std::vector<StaticBatch> StaticBatcher::build(const std::vector<StaticPiece>& pieces) {
    // Groups keep the order their first piece appeared in, so a rebuild draws the same way.
    std::vector<Group> groups;
    // Maps a layer and cell to indices into groups, one per material found there. Indices stay
    // valid when the vector grows, which pointers would not.
    std::map<std::tuple<int, int, int>, std::vector<std::size_t>> byCell;
    for (const StaticPiece& piece : pieces) {
        if (!piece.mesh || piece.mesh->empty())
            continue;
        const Vec3 c = piece.world.transformPoint(piece.mesh->bounds().center());
        // floor keeps cells equal in size across zero: x = -10 gives cell -1 and x = 10 gives cell
        // 0, where plain truncation would put both in 0. Height is ignored.
        const auto cell = std::make_tuple(piece.layer, static_cast<int>(std::floor(c.x / kCellSize)),
                                          static_cast<int>(std::floor(c.z / kCellSize)));
        std::vector<std::size_t>& candidates = byCell[cell];
        Group* group = nullptr;
        for (std::size_t g : candidates) {
            if (groups[g].material == piece.material) {
                group = &groups[g];
                break;
            }
        }
        if (!group) {
            candidates.push_back(groups.size());
            groups.push_back({piece.material, piece.layer, {}});
            group = &groups.back();
        }
        const std::array<float, 9> nm = piece.world.normalMatrix();
        const Mesh& src = *piece.mesh;
        // Vertices already in the group shift this piece's indices: with 24 present, source index
        // 3 becomes 27. Take it before appending.
        const int base = static_cast<int>(group->mesh.positions.size());
        // Reads one normal per position, so a source mesh must carry as many normals as positions.
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
            const Vec3 n = src.normals[i];
            group->mesh.positions.push_back(piece.world.transformPoint(src.positions[i]));
            group->mesh.normals.push_back(Vec3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z,
                                               nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                                               nm[2] * n.x + nm[5] * n.y + nm[8] * n.z}
                                              .normalized());
        }
        group->mesh.uvs.insert(group->mesh.uvs.end(), src.uvs.begin(), src.uvs.end());
        // A mirrored placement turns the winding inside out; swap two corners to keep fronts front.
        const bool mirrored = nm[0] * (nm[4] * nm[8] - nm[7] * nm[5]) -
                                  nm[3] * (nm[1] * nm[8] - nm[7] * nm[2]) +
                                  nm[6] * (nm[1] * nm[5] - nm[4] * nm[2]) <
                              0;
        // Leftover indices that do not fill a triangle are dropped: 8 indices give two triangles.
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            const int a = base + src.indices[i], b = base + src.indices[i + 1],
                      c2 = base + src.indices[i + 2];
            if (mirrored)
                group->mesh.indices.insert(group->mesh.indices.end(), {a, c2, b});
            else
                group->mesh.indices.insert(group->mesh.indices.end(), {a, b, c2});
        }
    }
    std::vector<StaticBatch> out;
    out.reserve(groups.size());
    for (Group& g : groups) {
        // Bounds are taken before the mesh is moved into the batch below.
        const Bounds b = g.mesh.bounds();
        StaticBatch batch;
        batch.center = b.center();
        // Half the box's diagonal, so the sphere encloses the box: extents of 6 x 0 x 8 have a
        // diagonal of 10 and give radius 5.
        batch.radius = (b.max - b.min).magnitude() * 0.5f;
        batch.material = g.material;
        batch.layer = g.layer;
        batch.mesh = std::make_shared<Mesh>(std::move(g.mesh));
        out.push_back(std::move(batch));
    }
    return out;
}

}  // namespace skid
