#pragma once
// The point operations behind the editor's node clipboard: copying, taking out
// and pasting the selected points of a lineament or block. A selection is a
// list of nodes without data whose tags are point indices (the node selection
// box appends them in point order). Lists own their points.
#include <cstdint>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"

// Appends to `clipboard` a copy of the point at each tag of `selection`, in
// selection order; a tag that is no valid index is skipped. False when a copy
// cannot be allocated: the copies made so far stay.
bool CopySelectedPoints(XList<GeoPoint>& points, const XList<int32_t>& selection, XList<GeoPoint>* clipboard);

// Takes the selected points out of `points`, from the highest index down so
// that the indices still to come stay valid; a tag that is no valid index, or
// names a point already taken, is skipped. The points themselves go to the end
// of `taken` in the order in which they stood in `points` (null: they are
// freed). Returns the lowest index taken, -1 when nothing was.
int32_t TakeSelectedPoints(XList<GeoPoint>& points, const XList<int32_t>& selection, XList<GeoPoint>* taken);

// Inserts a copy of each clipboard point, in clipboard order, after the point
// at *current, which then moves to the copy: the pasted run follows the
// current point and its last point becomes current. A *current outside the
// points is taken as the nearest end (-1 pastes at the head). False when a
// copy cannot be allocated: the points pasted so far stay.
bool PastePoints(XList<GeoPoint>& points, const XList<GeoPoint>& clipboard, int32_t* current);
