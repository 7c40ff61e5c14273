#include "rudova/core/NodeClipboard.h"

#include <algorithm>
#include <functional>
#include <vector>

bool CopySelectedPoints(XList<GeoPoint>& points, const XList<int32_t>& selection, XList<GeoPoint>* clipboard) {
  for (const Node<int32_t>* s = selection.head; s; s = s->next) {
    const GeoPoint* point = points.GetAt(s->tag);
    if (!point) continue;
    if (!AppendCopy(*clipboard, *point)) return false;
  }
  return true;
}

int32_t TakeSelectedPoints(XList<GeoPoint>& points, const XList<int32_t>& selection, XList<GeoPoint>* taken) {
  std::vector<int32_t> indices;
  for (const Node<int32_t>* s = selection.tail; s; s = s->prev)
    if (s->tag >= 0 && s->tag < points.Count()) indices.push_back(s->tag);
  // The box selects in point order, so this is the selection read backwards;
  // sorting keeps any other order from taking a wrong point.
  std::sort(indices.begin(), indices.end(), std::greater<>());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

  std::vector<GeoPoint*> out;  // highest index first
  for (int32_t i : indices) out.push_back(points.RemoveAt(i));
  for (auto p = out.rbegin(); p != out.rend(); ++p) {
    if (taken) taken->Append(*p);
    // A point that cannot be linked into `taken` is gone with the cut.
    if (!taken || taken->status != ContainerStatus::Ok) delete *p;
  }
  return indices.empty() ? -1 : indices.back();
}

bool PastePoints(XList<GeoPoint>& points, const XList<GeoPoint>& clipboard, int32_t* current) {
  *current = std::clamp(*current, -1, points.Count() - 1);
  for (const Node<GeoPoint>* n = clipboard.head; n; n = n->next) {
    if (!InsertCopy(points, *current + 1, *n->data)) return false;
    ++*current;
  }
  return true;
}
