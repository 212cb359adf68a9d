/*
 * Lists the mesh's fields and replaces its triangles as a whole.
 */
#include "platform/physics/MeshCollider.hpp"

namespace skid {

void MeshCollider::describe(Fields& f) {
    Collider::describe(f);
    f("vertices", vertices)("indices", indices)("margin", margin);
}

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // Lets a holder of an older revision() notice the new lists.
    ++revision_;
}

}  // namespace skid
