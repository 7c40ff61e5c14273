#pragma once
// A synthetic rotation model for the benchmarks: plates 1-10 on the anchor 0,
// 11-100 on 1-9, 101-1000 on 10-99 (three levels), each with records every
// 10 Myr from 0 to 60 Ma about a drifting pole, so interpolation is general.
#include <cstdint>
#include <random>

#include "containers/List.h"
#include "kinematics/RotationModel.h"

inline void AppendSyntheticModel(XList<ModelNode>& nodes, int32_t plates) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), rate(0.05, 0.6);
  for (int32_t plate = 1; plate <= plates; ++plate) {
    ModelNode* node = new ModelNode(plate);
    const double poleLat = lat(gen), poleLon = lon(gen), perMyr = rate(gen);
    for (int k = 0; k <= 6; ++k) {
      ModelItem* item = new ModelItem;
      item->age = 10.0 * k;
      item->lat = poleLat + k;
      item->lon = poleLon;
      item->angle = perMyr * item->age;
      item->fixedPlateId = plate <= 10 ? 0 : (plate - 1) / 10;
      node->items.Append(item);
    }
    nodes.Append(node);
  }
}
