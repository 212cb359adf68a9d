#pragma once
// Which cells of a coarse grid over a triangle mesh have a triangle in or near them, so a short
// query can tell cheaply that it passes nowhere near the mesh. The track's road and walls each span
// the whole world; a wheel's ray meets the walls' bounds everywhere, but their triangles only at
// the road's edges.
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

namespace skid {

class TriangleGrid {
  public:
    // Triangles from `vertices` (x, y, z each) and `indices` (three per triangle), in the mesh's own
    // frame; a cell counts as near a triangle that comes within `reach` of it.
    TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices, float reach);

    // True only when no triangle comes within `reach` of the box [low, high] (mesh frame). A box
    // over more than a few cells is not looked at and answers false.
    bool clearOf(const btVector3& low, const btVector3& high) const;

  private:
    void cellRange(const btVector3& low, const btVector3& high, int from[3], int to[3]) const;
    std::size_t index(int x, int y, int z) const {
        return (std::size_t(z) * std::size_t(cells_[1]) + std::size_t(y)) * std::size_t(cells_[0]) +
               std::size_t(x);
    }

    btVector3 origin_;
    float cellSize_ = 1;
    int cells_[3] = {0, 0, 0};
    std::vector<std::uint8_t> near_;
};

}  // namespace skid
