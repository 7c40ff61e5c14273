// LayerWin: building the flow line from a flow-line dialog's parameters, and
// the measures along it that the views and the model use: the two halves
// from the origin, the distance of a node from the origin, and the reach of
// the projected data on either side.
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "ondri/app/dialogs/FlowLineSource.h"
#include "ondri/app/dialogs/SetEulerDlg.h"
#include "ondri/app/dialogs/SetRotDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/StringTable.h"

// The generate commands open their dialog and arm the map: the flow line is
// replaced only when the user clicks. The dialog deletes itself when it
// closes, after telling this window (EvFlowLineDlgClosed).
void LayerWin::CmFlowLineFromEulerPole() {
  auto* dialog = new SetEulerDlg(this);
  EulerDlg = dialog;
  dialog->Create();
  Mode = kModeEulerClick;
  SetModeCursor();
}

void LayerWin::CmFlowLineFromRotationModel() {
  auto* dialog = new SetRotDlg(this);
  RotDlg = dialog;
  dialog->Create();
  Mode = kModeRotationClick;
  SetModeCursor();
}

bool LayerWin::AdoptFlowLine(const FlowLineNodes& generated, int refusal) {
  // Built aside first: a line that cannot take its origin leaves the
  // project's flow line and projected data as they were.
  List<LonLatPoint> line;
  for (const LonLatPoint& p : generated.nodes)
    if (!AppendCopy(line, p)) break;
  GeoToScreenList(line);
  LonLatPoint node{}, pole{};
  const int32_t origin = generated.origin;
  if (origin < 0 || origin >= line.Count() || !FlowDirectionAt(line, origin, &node, &pole)) {
    line.Clear();
    ShowStringMessage(kIdsCannotSetOrigin, "", LoadStringUtf8(refusal));
    return false;
  }
  EmptyFlowLine();
  FlowLineList.Swap(line);
  SelectedIndex = origin;
  CmSetOrigin();
  return true;
}

bool LayerWin::FlowLineFromEulerPole(LonLatPoint& p) {
  ScreenToGeo(&p);
  return EulerDlg && AdoptFlowLine(::FlowLineFromEulerPole(p, EulerDlg->Parameters()), kIdsEulerClickRefused);
}

bool LayerWin::FlowLineFromRotationModel(LonLatPoint& p) {
  ScreenToGeo(&p);
  return RotDlg && AdoptFlowLine(::FlowLineFromRotationModel(p, RotDlg->Stages()), kIdsRotationClickRefused);
}

namespace {

// Walks the flow line from the origin node, toward the last node when
// `forward`, else toward the first, handing `visit` each node's index, its
// position in degrees and the great-circle length (km) from the origin to it,
// the origin first with 0, until `visit` answers false or the line ends.
// Returns the length reached; without an origin, 0 and no visit.
template <class Visit>
double WalkFromOrigin(const LayerWin& window, bool forward, Visit visit) {
  const int32_t origin = window.OriginIndex;
  if (origin < 0 || origin >= FlowLineList.Count()) return 0.0;
  const Node<LonLatPoint>* n = FlowLineList.head;
  for (int32_t k = 0; k < origin; ++k) n = n->next;
  int32_t k = origin;
  LonLatPoint previous = *n->data;
  window.ScreenToGeo(&previous);
  double total = 0.0;
  while (visit(k, previous, total)) {
    n = forward ? n->next : n->prev;
    if (!n) break;
    k += forward ? 1 : -1;
    LonLatPoint q = *n->data;
    window.ScreenToGeo(&q);
    total += LayerData::GreatCircleKm(&previous, &q);
    previous = q;
  }
  return total;
}

}  // namespace

double LayerWin::BuildFlowLineHalf(List<FlowLineHalfNode>* out, bool forward) {
  if (!out) return 0.0;
  return WalkFromOrigin(*this, forward, [out](int32_t, const LonLatPoint& p, double along) {
    return AppendCopy(*out, FlowLineHalfNode{p.x, p.y, along});
  });
}

double LayerWin::FlowLineDistanceToNode(int32_t i) {
  if (i == OriginIndex) return 0.0;
  // The walk ends at node i, or at the end of the list.
  return WalkFromOrigin(*this, i > OriginIndex, [i](int32_t k, const LonLatPoint&, double) { return k != i; });
}

FlowLineHalves::FlowLineHalves(LayerWin& window)
    : preceding_(std::make_unique<List<FlowLineHalfNode>>()),
      following_(std::make_unique<List<FlowLineHalfNode>>()) {
  followingLength = window.BuildFlowLineHalf(following_.get(), true);
  precedingLength = window.BuildFlowLineHalf(preceding_.get(), false);
  // Each half holds the origin and every node to its end of the line.
  const int32_t origin = window.OriginIndex, count = FlowLineList.Count();
  complete = origin < 0 || origin >= count ||
             (following_->Count() == count - origin && preceding_->Count() == origin + 1);
}

FlowLineHalves::~FlowLineHalves() {
  if (preceding_) preceding_->Clear();
  if (following_) following_->Clear();
}

void LayerWin::PostViewOnHalves(uint32_t message, const std::function<Window*(FlowLineHalves&)>& make) {
  FlowLineHalves halves(*this);
  if (!halves.complete) {
    ShowStringMessage(kIdsInsufficientMemory, "");
    return;
  }
  if (Window* view = make(halves)) PostView(message, view);
}

void LayerWin::OffsetFromOrigin(double& followingExtent, double& precedingExtent) {
  followingExtent = 0.0;
  precedingExtent = 0.0;
  const int32_t count = FlowLineList.Count();
  if (ProjDataList.Count() == 0 || OriginIndex < 0 || OriginIndex >= count) return;

  std::vector<LonLatPoint> nodes;
  nodes.reserve(static_cast<size_t>(count));
  for (const Node<LonLatPoint>* n = FlowLineList.head; n; n = n->next) {
    LonLatPoint q = *n->data;
    ScreenToGeo(&q);
    nodes.push_back(q);
  }
  const int32_t origin = OriginIndex;
  const int32_t last = count - 1;
  auto km = [](const LonLatPoint& a, const LonLatPoint& b) { return GreatCircleKm(&a, &b); };

  // The nearest node of a datum (the first of equals) and the datum's side.
  struct Place {
    int32_t node;
    double distance;
    bool following;
  };
  auto place = [&](const ShipTrackDatum& datum) {
    const LonLatPoint d{datum.longitude, datum.latitude};
    Place at{0, km(nodes[0], d), false};
    for (int32_t k = 1; k < count; ++k) {
      const double dk = km(nodes[k], d);
      if (dk < at.distance) at = {k, dk, false};
    }
    if (at.node != origin) {
      at.following = at.node > origin;
    } else if (origin == last) {
      at.following = false;
    } else if (origin == 0) {
      at.following = true;
    } else {
      at.following = km(nodes[origin + 1], d) <= at.distance;
    }
    return std::make_pair(at, d);
  };

  const auto [first, firstPoint] = place(*ProjDataList.head->data);
  if (!first.following) {
    const int32_t n = first.node;
    const double along = FlowLineDistanceToNode(n);
    if (n == origin)
      precedingExtent = first.distance;
    else if (n == 0)
      precedingExtent = along - first.distance;
    else
      precedingExtent = km(nodes[n - 1], firstPoint) >= km(nodes[n - 1], nodes[n]) ? along - first.distance
                                                                                    : along + first.distance;
  }

  const auto [lastDatum, lastPoint] = place(*ProjDataList.tail->data);
  if (lastDatum.following) {
    const int32_t n = lastDatum.node;
    const double along = FlowLineDistanceToNode(n);
    if (n == origin)
      followingExtent = lastDatum.distance;
    else if (n == last)
      followingExtent = along - lastDatum.distance;
    else
      followingExtent = km(nodes[n + 1], lastPoint) < km(nodes[n], nodes[n + 1]) ? along + lastDatum.distance
                                                                                 : along - lastDatum.distance;
  }
}
