/*
 * Copies point lists node by node, stopping at the first failed append.
 */
#include "rudova/core/ElementRecord.h"

bool AppendPointCopies(const XList<GeoPoint>& from, XList<GeoPoint>* to) {
  for (const Node<GeoPoint>* n = from.head; n; n = n->next)
    if (!AppendCopy(*to, *n->data)) return false;
  return true;
}
