#pragma once
// Overlay numbers, kept on two lists at once: the overlay manager's records
// (one node per list line, in line order) and the elements the overlays draw
// (OverlayElements, or any XList in tests), each node tagged with the number
// of the overlay it belongs to.
//
// Invariant: with `count` overlays the record tags are exactly 0 .. count - 1,
// each once, and every element tag is the number of a record. A new overlay
// takes `count` and goes last; removing one lowers every greater number by 1
// on both lists; moving one changes positions, never numbers, so after moves a
// line's position and its overlay's number may differ.
//
// Nothing here allocates except AppendOverlay: moves relink nodes, so they
// cannot stop halfway for lack of memory. `dispose` receives each element
// taken out of a list, and must free it.
#include <cstdint>

#include "containers/List.h"
#include "rudova/core/OverlayRecords.h"

// Disposes of every element tagged n; the others keep their order and tags.
template <class E, class Dispose>
void DisposeTagged(XList<E>& elements, int32_t n, Dispose dispose) {
  int32_t i = 0;
  for (Node<E>* node = elements.head; node;) {
    Node<E>* next = node->next;
    if (node->tag == n)
      dispose(elements.RemoveAt(i));
    else
      ++i;
    node = next;
  }
}

// Removes every node tagged n, disposing of its datum, and lowers every
// greater tag by 1.
template <class E, class Dispose>
void RemoveNumber(XList<E>& list, int32_t n, Dispose dispose) {
  DisposeTagged(list, n, dispose);
  for (Node<E>* node = list.head; node; node = node->next)
    if (node->tag > n) --node->tag;
}

// Each node tagged n, from the head, jumps over the run of consecutive nodes
// just before it that share the tag of its predecessor: the overlay's elements
// pass those of the overlay drawn before them. A node whose predecessor is of
// its own overlay has nothing to pass and stays, so the overlay's own elements
// keep their order.
template <class E>
void MoveTaggedUp(XList<E>& list, int32_t n) {
  for (Node<E>* p = list.head; p;) {
    Node<E>* after = p->next;
    if (p->tag == n && p->prev && p->prev->tag != n) {
      const int32_t m = p->prev->tag;
      Node<E>* q = p->prev;
      while (q->prev && q->prev->tag == m) q = q->prev;
      list.MoveBefore(p, q);
    }
    p = after;
  }
}

// The mirror of MoveTaggedUp: from the tail, each node tagged n jumps over
// the run of consecutive nodes just after it that share its successor's tag.
template <class E>
void MoveTaggedDown(XList<E>& list, int32_t n) {
  for (Node<E>* p = list.tail; p;) {
    Node<E>* before = p->prev;
    if (p->tag == n && p->next && p->next->tag != n) {
      const int32_t m = p->next->tag;
      Node<E>* r = p->next;
      while (r->next && r->next->tag == m) r = r->next;
      list.MoveBefore(p, r->next);
    }
    p = before;
  }
}

// Appends the record as the last line under the number `count`, then counts
// it. False, with nothing changed and the record still the caller's, when the
// node cannot be allocated.
inline bool AppendOverlay(XList<OverlayData>& overlays, int32_t& count, OverlayData* record) {
  overlays.Append(record, 0);
  if (overlays.status != 0) return false;
  overlays.SetTag(count);
  ++count;
  return true;
}

// The overlay of `line` moves one line up (its record to line - 1, its
// elements over the run before them). False, with nothing changed, for the
// first line or a line out of range.
template <class E>
bool MoveOverlayUp(XList<OverlayData>& overlays, XList<E>& elements, int32_t line) {
  if (line <= 0 || line >= overlays.Count()) return false;
  Node<OverlayData>* record = overlays.Seek(line);
  MoveTaggedUp(elements, record->tag);
  overlays.MoveBefore(record, record->prev);
  return true;
}

// The overlay of `line` moves one line down. False, with nothing changed, for
// the last line or a line out of range.
template <class E>
bool MoveOverlayDown(XList<OverlayData>& overlays, XList<E>& elements, int32_t line) {
  if (line < 0 || line >= overlays.Count() - 1) return false;
  Node<OverlayData>* record = overlays.Seek(line);
  MoveTaggedDown(elements, record->tag);
  overlays.MoveBefore(record, record->next->next);
  return true;
}

// Removes the overlay of `line`: its record and every element of it, lowering
// the greater numbers on both lists, and uncounts it. Returns its number, or
// -1 (nothing changed) for a line out of range.
template <class E, class Dispose>
int32_t RemoveOverlay(XList<OverlayData>& overlays, int32_t& count, XList<E>& elements, int32_t line,
                      Dispose dispose) {
  if (line < 0 || line >= overlays.Count()) return -1;
  const int32_t n = overlays.Seek(line)->tag;
  delete overlays.RemoveAt(line);
  for (Node<OverlayData>* node = overlays.head; node; node = node->next)
    if (node->tag > n) --node->tag;
  RemoveNumber(elements, n, dispose);
  --count;
  return n;
}

// Every overlay and element gone; the next overlay is number 0 again.
template <class E, class Dispose>
void RemoveAllOverlays(XList<OverlayData>& overlays, int32_t& count, XList<E>& elements, Dispose dispose) {
  while (elements.Count() > 0) dispose(elements.RemoveAt(0));
  while (overlays.Count() > 0) delete overlays.RemoveAt(0);
  count = 0;
}
