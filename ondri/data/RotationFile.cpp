#include "ondri/data/RotationFile.h"

#include "containers/List.h"
#include "kinematics/RotationTree.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

bool ReadRotationLine(io::File& file, char* buf) {
  // The line is read to its end even past the buffer, so that a long comment
  // neither ends the data nor leaves its tail to be read as a rotation.
  int32_t length = 0;  // characters of the line, stored or not
  int32_t stored = 0;
  uint8_t b;
  while (true) {
    if (!file.ReadByte(b)) {
      if (file.Failed()) return false;
      break;
    }
    if (b == 13) {
      uint8_t after;
      if (!file.ReadByte(after) && file.Failed()) return false;
      break;
    }
    if (b == 10) break;
    if (stored < kRotationLineSize - 1) buf[stored++] = static_cast<char>(b);
    ++length;
  }
  buf[stored] = 0;
  return length >= 3;
}

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Start of field n; the end of the line when there is no such field.
const char* FieldStart(const char* line, int32_t n) {
  const char* p = line;
  for (int32_t k = 0; k < n; ++k) {
    while (IsSeparator(*p)) ++p;
    while (*p && !IsSeparator(*p)) ++p;
  }
  while (IsSeparator(*p)) ++p;
  return p;
}

}  // namespace

int32_t ScanIntField(const char* line, int32_t n) { return io::StrToL(FieldStart(line, n)); }

double ScanFloatField(const char* line, int32_t n) { return io::StrToD(FieldStart(line, n)); }

namespace {

// Appends the last record at or before t of a sequence, as it stands.
bool StoreRecord(List<FiniteRotation>& list, int32_t moving, int32_t fixed, const RotationRecord& r) {
  FiniteRotation f;
  f.movingPlateId = moving;
  f.fixedPlateId = fixed;
  f.poleLat = r.poleLat;
  f.poleLon = r.poleLon;
  f.angle = r.angle;
  f.visited = 0;
  return AppendCopy(list, f);
}

// Reads every sequence of the file at age t into `list`; false when a
// rotation cannot be made or the file cannot be read.
bool ReadRotationsAt(io::File& file, double t, List<FiniteRotation>& list) {
  const RotationRecord identity{0.0, 90.0, 0.0, 0.0};
  int32_t plate = -1;     // moving plate of the current sequence
  int32_t fixed = -1;     // its current fixed plate
  bool finished = true;   // nothing to store before the first line
  RotationRecord prev;    // last record of the sequence at or before t
  char line[kRotationLineSize];

  while (ReadRotationLine(file, line)) {
    const int32_t moving = ScanIntField(line, 0);
    if (moving == 999) continue;
    const int32_t lineFixed = ScanIntField(line, 5);
    const RotationRecord rec{ScanFloatField(line, 1), ScanFloatField(line, 2),
                             ScanFloatField(line, 3), ScanFloatField(line, 4)};
    if (moving != plate) {
      if (!finished && !StoreRecord(list, plate, fixed, prev)) return false;
      plate = moving;
      fixed = lineFixed;
      if (rec.age <= t) {
        prev = rec;
        finished = false;
      } else {
        // t precedes the sequence: part of its first rotation, from the identity.
        if (!AppendOwned(list, InterpolateRotation(moving, fixed, t, identity, rec))) return false;
        finished = true;
      }
    } else {
      if (finished) continue;
      fixed = lineFixed;  // prev stays, even across a change of fixed plate
      if (rec.age <= t) {
        prev = rec;
      } else {
        if (!AppendOwned(list, InterpolateRotation(moving, fixed, t, prev, rec))) return false;
        finished = true;
      }
    }
  }
  // A read error is no end of the data: a model cut short is refused.
  if (file.Failed()) return false;
  if (!finished && !StoreRecord(list, plate, fixed, prev)) return false;
  return true;
}

}  // namespace

bool LoadRotationsAt(io::File& file, double t, XTree<FiniteRotation>* tree) {
  if (!tree || !file.Seek(0)) return false;
  List<FiniteRotation> list;
  if (!ReadRotationsAt(file, t, list)) {
    list.Clear();
    return false;
  }
  const bool linked = LinkRotationTree(&list, tree);
  list.Clear();
  return linked;
}

bool PlateRotation(XTree<FiniteRotation>* tree, int32_t plate, FiniteRotation* out) {
  if (TotalRotation(out, tree, plate)) return true;
  // The root's children are the rotations relative to the anchor plate.
  const XNode<FiniteRotation>* first = tree->root ? tree->root->firstChild : nullptr;
  if (!first || !first->data || first->data->fixedPlateId != plate) return false;
  out->poleLat = 90;
  out->poleLon = 0;
  out->angle = 0;
  return true;
}

bool RelativeRotationAt(io::File& file, double t, int32_t a, int32_t b, FiniteRotation* out) {
  XTree<FiniteRotation> tree;
  FiniteRotation ra, rb;
  const bool ok = LoadRotationsAt(file, t, &tree) && PlateRotation(&tree, a, &ra) && PlateRotation(&tree, b, &rb);
  tree.Clear();
  if (!ok) return false;
  rb.angle = -rb.angle;
  ComposeRotations(out, &ra, &rb);
  return true;
}
