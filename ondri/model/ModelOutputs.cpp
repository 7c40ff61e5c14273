// Text outputs of the modelling window.
#include "ondri/model/ModelOutputs.h"

#include "ondri/data/StringTable.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

// Builds each text whole in memory, from the two curves or from the boundary lists, before any
// file is touched. Both writers then go through WriteModelText, which replaces the file atomically
// and hands back its result and error. The row layouts come from the string table, so the
// arguments here must match those formats in order and type.
std::string ProfileTableText(List<ProfilePoint>& observed, List<ProfilePoint>& model) {
  std::string text = std::string(LoadStringText(kIdsAnomalyTableHeader)) + "\r\n";
  const Node<ProfilePoint>* o = observed.head;
  const Node<ProfilePoint>* m = model.head;
  // Runs until both curves end: 3 observed and 5 model points give three full rows, then two of
  // the model alone.
  while (o || m) {
    if (o && m)
      text += io::Format(LoadStringText(kIdsAnomalyTableBoth), o->data->x, o->data->value, m->data->x, m->data->value);
    else if (m)
      text += io::Format(LoadStringText(kIdsAnomalyTableModel), m->data->x, m->data->value);
    else
      text += io::Format(LoadStringText(kIdsAnomalyTableOne), o->data->x, o->data->value);
    text += "\r\n";
    if (o) o = o->next;
    if (m) m = m->next;
  }
  return text;
}

bool WriteModelText(const std::string& path, const std::string& text, std::string* error) {
  return io::WriteFileAtomically(path, text, error);
}

bool WriteProfileTable(const std::string& path, List<ProfilePoint>& observed, List<ProfilePoint>& model,
                       std::string* error) {
  return WriteModelText(path, ProfileTableText(observed, model), error);
}

std::string ModelEngine::CrossingPointsText() {
  std::string text;
  auto side = [&](List<Boundary>& boundaries, List<FlowLineHalfNode>* half) {
    for (const Node<Boundary>* n = boundaries.head; n; n = n->next) {
      const Boundary& b = *n->data;
      LonLatPoint p{0, 0};
      // The distance is counted along the boundary's own side, so the left half needs no sign
      // change. Without a half the point stays at 0, 0 and the line is still written.
      if (half) PointAtDistance(b.distance, half, &p);
      text += io::Format(LoadStringText(kIdsCrossingPointLine), b.chronName, b.age, b.distance, p.x, p.y);
      text += "\r\n";
    }
  };
  side(rightBoundaries, rightHalf);
  side(leftBoundaries, leftHalf);
  return text;
}

bool ModelEngine::WriteCrossingPoints(const std::string& path, std::string* error) {
  return WriteModelText(path, CrossingPointsText(), error);
}
