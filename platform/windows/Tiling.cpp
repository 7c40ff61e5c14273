#include "platform/windows/Tiling.h"

#include <cmath>

std::vector<DrawRect> TileRects(int count, int width, int height, bool columns) {
  std::vector<DrawRect> out;
  if (count <= 0 || width <= 0 || height <= 0) return out;
  int groups = count <= 3 ? count : static_cast<int>(std::ceil(std::sqrt(double(count))));
  // Laid out as columns; rows are the same layout with x and y exchanged.
  const int along = columns ? width : height;
  const int across = columns ? height : width;
  int placed = 0;
  for (int g = 0; g < groups; ++g) {
    // count / groups in each group, the remainder in the last groups.
    const int inGroup = count / groups + (g >= groups - count % groups ? 1 : 0);
    const int a0 = along * g / groups, a1 = along * (g + 1) / groups;
    for (int k = 0; k < inGroup; ++k, ++placed) {
      const int b0 = across * k / inGroup, b1 = across * (k + 1) / inGroup;
      out.push_back(columns ? DrawRect{a0, b0, a1, b1} : DrawRect{b0, a0, b1, a1});
    }
  }
  return out;
}
