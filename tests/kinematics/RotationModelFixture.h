#pragma once
// Builds small rotation models for the tree tests from rows of a rotation
// file: moving plate, age, pole latitude, pole longitude, angle, fixed plate.
// Consecutive rows of one moving plate make one sequence.
#include <cstdint>
#include <initializer_list>

#include "kinematics/RotationModel.h"

struct ModelRow {
  int32_t plate;
  double age, lat, lon, angle;
  int32_t fixed;
};

class TestModel {
 public:
  XList<ModelNode> nodes;

  TestModel(std::initializer_list<ModelRow> rows) {
    for (const ModelRow& row : rows) Add(row);
  }
  ~TestModel() { ClearRotationModel(&nodes); }

  void Add(const ModelRow& row) {
    ModelNode* last = nodes.tail ? nodes.tail->data : nullptr;
    if (!last || last->plateId != row.plate) {
      last = new ModelNode(row.plate);
      nodes.Append(last);
    }
    ModelItem* item = new ModelItem;
    item->age = row.age;
    item->lat = row.lat;
    item->lon = row.lon;
    item->angle = row.angle;
    item->fixedPlateId = row.fixed;
    item->comment = "!";
    last->items.Append(item);
  }

  // A sequence with no rotations, as a half-filled grid could leave it.
  void AddEmptySequence(int32_t plate) { nodes.Append(new ModelNode(plate)); }
};
