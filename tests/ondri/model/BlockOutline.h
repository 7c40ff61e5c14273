#pragma once
// The outline of the model's blocks against the basement as the model shows
// it: the tops of a side's blocks, one vertex every Mod_Res km. A block's
// walls and bottom must lie on or below that line at every one of its
// vertices they pass, not only at their own ends.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ondri/model/ModelRecords.h"

namespace modeltest {

struct BlockOutlines {
  std::vector<std::string> above;  // each sample a wall or bottom rises above: where and by how much
  int dippingWalls = 0;            // blocks whose walls are not vertical
};

// A block's vertices along its own half (a left block mirrored back), the top
// first: top vertices 0 .. n-1, then the bottom, and one vertex below the
// axis when the count is odd.
inline std::vector<BlockVertex> AlongHalf(const Block& b) {
  std::vector<BlockVertex> v;
  for (const Node<BlockVertex>* n = b.vertices.head; n; n = n->next) v.push_back(*n->data);
  if (b.side == 0) {
    std::reverse(v.begin(), v.end());
    for (BlockVertex& p : v) p.x = -p.x;
  }
  return v;
}

// Every edge of every block but its top (the walls and the bottom), sampled
// at each top vertex of its side within the edge's extent.
inline BlockOutlines CheckBlockOutlines(const List<Block>& blocks) {
  std::vector<BlockVertex> tops[2];
  for (const Node<Block>* n = blocks.head; n; n = n->next) {
    const std::vector<BlockVertex> v = AlongHalf(*n->data);
    tops[n->data->side].insert(tops[n->data->side].end(), v.begin(), v.begin() + long(v.size() / 2));
  }
  for (std::vector<BlockVertex>& t : tops)
    std::sort(t.begin(), t.end(), [](const BlockVertex& a, const BlockVertex& b) { return a.x < b.x; });
  BlockOutlines out;
  for (const Node<Block>* n = blocks.head; n; n = n->next) {
    const std::vector<BlockVertex> v = AlongHalf(*n->data);
    const size_t top = v.size() / 2;
    if (v[top].x != v[top - 1].x) ++out.dippingWalls;
    // The edges from the last top vertex round to the first.
    for (size_t k = top - 1; k < v.size(); ++k) {
      BlockVertex a = v[k], b = v[(k + 1) % v.size()];
      if (a.x > b.x) std::swap(a, b);
      const std::vector<BlockVertex>& line = tops[n->data->side];
      auto s = std::lower_bound(line.begin(), line.end(), a.x,
                                [](const BlockVertex& t, double x) { return t.x < x; });
      for (; s != line.end() && s->x <= b.x; ++s) {
        const double z = b.x > a.x ? a.z + (b.z - a.z) * (s->x - a.x) / (b.x - a.x) : std::max(a.z, b.z);
        if (z > s->z + 1e-9) {
          char where[160];
          std::snprintf(where, sizeof where, "%s %s edge %zu at %.3f km: %.3f km above", n->data->chronName,
                        n->data->side ? "right" : "left", k, n->data->side ? s->x : -s->x, z - s->z);
          out.above.push_back(where);
        }
      }
    }
  }
  return out;
}

}  // namespace modeltest
