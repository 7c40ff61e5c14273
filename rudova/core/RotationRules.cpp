/*
 * Checks a rotation model from the single pole up to the whole model, stopping at the first broken
 * rule. The model check walks each sequence, handing every rotation and its predecessor to the
 * per-rotation check, which tests the pole last; a second pass then looks for repeated plates.
 * Messages are written where a rule fails, and the model check adds the place afterwards. Both
 * passes count rotations in model order, the order of the place numbers.
 */
#include "rudova/core/RotationRules.h"

#include "kinematics/NumberFields.h"
#include "platform/io/Numbers.h"

namespace {

bool Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

bool ValidateRotationPole(int32_t plateId, double lat, double lon, double angle, std::string* error) {
  // Written as what must hold, so a NaN fails every comparison and is refused. Longitudes 200 and
  // -160 both pass; an angle of exactly 180 does not.
  const bool poleOk = lat >= -90 && lat <= 90 && lon >= -180 && lon < 360;
  const bool angleOk = angle > -180 && angle < 180;
  if (poleOk && angleOk) return true;
  return Refuse(error, io::Format("Corrupted rotation model - Bad Euler pole (%s,%s,%s) for pid %d",
                                  io::ShownNumber(lat, 2).c_str(), io::ShownNumber(lon, 2).c_str(),
                                  io::ShownNumber(angle, 2).c_str(), plateId));
}

bool CheckRotation(int32_t plateId, const ModelItem* previous, const ModelItem& item, std::string* error) {
  // Without a predecessor, age 0 makes a negative first age fail below, and -1 switches off the
  // fixed-plate rule.
  const double prevAge = previous ? previous->age : 0.0;
  const int32_t prevFixed = previous ? previous->fixedPlateId : -1;
  if (item.fixedPlateId == plateId)
    return Refuse(error,
                  io::Format("Corrupted rotation model - pid %d coincides with its own reference plate pid", plateId));
  // Ages must not decrease along a sequence, and the first is not negative.
  if (prevAge > item.age)
    return Refuse(error, io::Format("Corrupted rotation model - younger age %s for pid %d",
                                    io::ShownNumber(item.age, 1).c_str(), plateId));
  // A change of fixed plate repeats the previous rotation's age.
  if (item.fixedPlateId != prevFixed && prevFixed != -1 && item.age != prevAge) {
    return Refuse(error,
                  io::Format("Corrupted rotation model - Change of reference plate %d for pid %d must be done at the "
                             "same age %s",
                             prevFixed, plateId, io::ShownNumber(prevAge, 1).c_str()));
  }
  if (!ValidateRotationPole(plateId, item.lat, item.lon, item.angle, error)) return false;
  return true;
}

bool CheckRotationModel(const XList<ModelNode>& model, const RotationPlaces* places, std::string* error) {
  // The rotation at `index` in model order broke a rule.
  auto refuse = [&](size_t index) {
    // Extends the text already in *error, so the rule's message must be written before this runs.
    if (error && places && index < places->numbers.size())
      *error = WithDetail(*error, places->unit + " " + std::to_string(places->numbers[index]) + places->of);
    return false;
  };
  size_t index = 0;
  for (const Node<ModelNode>* n = model.head; n; n = n->next) {
    const ModelNode* node = n->data;
    const ModelItem* previous = nullptr;
    for (const Node<ModelItem>* m = node->items.head; m; m = m->next, ++index) {
      // The loop header still advances index here, keeping later rotations aligned with their
      // place numbers.
      if (node->plateId == 999) continue;
      if (!CheckRotation(node->plateId, previous, *m->data, error)) return refuse(index);
      previous = m->data;
    }
  }
  // Every plate's rotations form one run; 999 runs included.
  index = 0;
  for (const Node<ModelNode>* n = model.head; n; n = n->next) {
    // Index of the next sequence's first rotation: with sequences of 3, 2 and 4 rotations, a third
    // repeating the first is reported at 3 + 2 = 5.
    size_t later = index + static_cast<size_t>(n->data->items.Count());
    for (const Node<ModelNode>* other = n->next; other; other = other->next) {
      if (other->data->plateId == n->data->plateId) {
        Refuse(error, io::Format("Corrupted rotation model - pid %d sequence appears twice", n->data->plateId));
        return refuse(later);
      }
      later += static_cast<size_t>(other->data->items.Count());
    }
    index += static_cast<size_t>(n->data->items.Count());
  }
  return true;
}
