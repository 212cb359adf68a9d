#pragma once
// The table of shared edges that keeps a body sliding over a triangle mesh from tripping on the
// seams between its triangles. Bullet builds it by asking the mesh's own tree for each triangle's
// neighbours; the index lists name the neighbours directly, which is several times cheaper and gives
// the same table, bit for bit.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace skid {

class MeshEdges {
  public:
    // Fills `map` (with its thresholds as set) and hands it to `shape`, as btGenerateInternalEdgeInfo
    // does, leaving a shape that already has a table alone.
    static void generate(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map);

    // The table from the index lists alone; false, and nothing done, when the mesh is not one whose
    // table that gives exactly: vertices closer than the map's threshold that are not equal, an edge
    // shared by more than two triangles, or a layout other than one part of floats and ints.
    static bool fromIndices(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map);
};

}  // namespace skid
