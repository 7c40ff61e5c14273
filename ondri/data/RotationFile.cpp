#include "ondri/data/RotationFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_set>

#include "containers/List.h"
#include "kinematics/NumberFields.h"
#include "kinematics/RotationLine.h"
#include "kinematics/RotationTree.h"
#include "kinematics/TextLines.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

// The fields as Ondri names them in its messages: "field 2 (age)". The
// rotation file format bounds the pole's coordinates; a longitude may be
// written either way round (-360 to 360). A line of plate 999 is skipped
// whatever else it holds.
const RotationLineForm kOndriRotationLine = {
    {{1, "moving plate"}, {2, "age"}, {3, "pole latitude"}, {4, "pole longitude"}, {5, "angle"}, {6, "fixed plate"}},
    {NumberRange::Any, NumberRange::Any, NumberRange::Latitude, NumberRange::Longitude, NumberRange::Any,
     NumberRange::Any},
    true};

// The data end at the first line shorter than this (an empty line, say).
constexpr size_t kShortestRotationLine = 3;

const RotationRecord kIdentity{0.0, 90.0, 0.0, 0.0};

// The fixed plate of a sequence at age t: that of its first line older than
// t, or of its last line when none is.
int32_t FixedPlateAt(const ModelNode& s, double t) {
  for (const Node<ModelItem>* n = s.items.head; n; n = n->next)
    if (n->data->age > t) return n->data->fixedPlateId;
  return s.items.tail ? s.items.tail->data->fixedPlateId : 0;
}

// The rotation of a sequence at age t, new and owned by the caller: the
// interpolation between the line before the first one older than t (the
// identity at age 0 when there is none before it) and that line; the last
// line itself, as it stands, when no line is older. Null when the
// interpolation cannot be made (moving plate below 1) or no memory is left.
FiniteRotation* SequenceRotationAt(const ModelNode& s, double t) {
  const ModelItem* prev = nullptr;
  for (const Node<ModelItem>* n = s.items.head; n; n = n->next) {
    const ModelItem& item = *n->data;
    if (item.age > t)
      return InterpolateRotation(s.plateId, item.fixedPlateId, t, prev ? RotationRecord(*prev) : kIdentity, item);
    prev = &item;
  }
  if (!prev) return nullptr;
  return new (std::nothrow) FiniteRotation{s.plateId, prev->fixedPlateId, prev->lat, prev->lon, prev->angle, 0};
}

}  // namespace

RotationFileModel::~RotationFileModel() { Clear(); }

void RotationFileModel::Clear() {
  ClearRotationModel(&sequences_);
  ClearRotationModel(&laterRuns_);
  laterRunLines_.clear();
  unread_ = UnreadLines();
  endedAtEmptyLine_ = true;
}

bool RotationFileModel::Read(io::File& file, std::string* error) {
  Clear();
  if (error) error->clear();
  auto fail = [&] {
    Clear();
    return false;
  };
  if (!file.Seek(0)) return fail();
  TextLineReader lines(file);
  ModelNode* sequence = nullptr;
  try {
    std::unordered_set<int32_t> plates;  // those with a sequence
    for (;;) {
      // A read error is no end of the data: a model cut short is refused.
      if (!lines.Next(error)) return fail();
      std::string_view line = lines.Line();
      if (line.size() < kShortestRotationLine) break;
      // A line keeps its first characters; a field that runs past them is refused.
      const bool cut = line.size() >= size_t{kRotationLineSize};
      if (cut) line = line.substr(0, kRotationLineSize - 1);
      const int64_t number = lines.Number();
      RotationLine r;
      if (!ParseRotationLine(line, number, kOndriRotationLine, &r, error, cut)) {
        // The file is 8-bit text: the field that the fault quotes is shown as such.
        if (error) *error = io::Utf8FromWindows1252(*error);
        return fail();
      }
      if (r.movingPlateId == 999) continue;
      if (!sequence || sequence->plateId != r.movingPlateId) {
        const bool first = plates.insert(r.movingPlateId).second;
        sequence = new (std::nothrow) ModelNode(r.movingPlateId);
        if (!AppendOwned(first ? sequences_ : laterRuns_, sequence)) return fail();
        if (!first) laterRunLines_.push_back(number);
      }
      ModelItem item;
      item.age = r.rotation.age;
      item.lat = r.rotation.poleLat;
      item.lon = r.rotation.poleLon;
      item.angle = r.rotation.angle;
      item.fixedPlateId = r.fixedPlateId;
      if (!AppendCopy(sequence->items, item)) return fail();
    }
    endedAtEmptyLine_ = lines.Line().find_first_not_of(" \t") == std::string_view::npos;
    if (!lines.CountUnread(unread_)) return fail();
  } catch (const std::bad_alloc&) {
    return fail();
  }
  return true;
}

std::string RotationFileModel::UnreadText() const {
  return LinesNotReadText(unread_, endedAtEmptyLine_ ? kIdsLinesNotRead : kIdsShortLineEndedData);
}

bool RotationFileModel::Holds(int32_t plate) const {
  for (const XList<ModelNode>* runs : {&sequences_, &laterRuns_}) {
    for (const Node<ModelNode>* s = runs->head; s; s = s->next) {
      if (s->data->plateId == plate) return true;
      for (const Node<ModelItem>* n = s->data->items.head; n; n = n->next)
        if (n->data->fixedPlateId == plate) return true;
    }
  }
  return false;
}

namespace {

// The oldest age of a run's lines.
double OldestOf(const ModelNode& run) {
  double oldest = -INFINITY;
  for (const Node<ModelItem>* n = run.items.head; n; n = n->next) oldest = std::fmax(oldest, n->data->age);
  return oldest;
}

}  // namespace

bool RotationFileModel::OldestAge(int32_t plate, double* age) const {
  for (const Node<ModelNode>* s = sequences_.head; s; s = s->next) {
    if (s->data->plateId != plate) continue;
    if (!s->data->items.head) return false;
    *age = OldestOf(*s->data);
    return true;
  }
  return false;
}

bool RotationFileModel::OlderLaterRun(int32_t plate, double age, int64_t* line) const {
  size_t k = 0;
  for (const Node<ModelNode>* s = laterRuns_.head; s; s = s->next, ++k) {
    if (s->data->plateId == plate && OldestOf(*s->data) > age) {
      *line = laterRunLines_[k];
      return true;
    }
  }
  return false;
}

bool LoadRotationsAt(const RotationFileModel& model, double t, XTree<FiniteRotation>* tree) {
  if (!tree) return false;
  List<FiniteRotation> list;
  for (const Node<ModelNode>* s = model.Sequences().head; s; s = s->next) {
    if (!AppendOwned(list, SequenceRotationAt(*s->data, t))) {
      list.Clear();
      return false;
    }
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

bool RelativeRotationAt(const RotationFileModel& model, double t, int32_t a, int32_t b, FiniteRotation* out) {
  XTree<FiniteRotation> tree;
  FiniteRotation ra, rb;
  const bool ok = LoadRotationsAt(model, t, &tree) && PlateRotation(&tree, a, &ra) && PlateRotation(&tree, b, &rb);
  tree.Clear();
  if (!ok) return false;
  rb.angle = -rb.angle;
  ComposeRotations(out, &ra, &rb);
  return true;
}

// ---- RelativeMotion ----
//
// The tree at t has one rotation per sequence, in sequence order, each hung
// below its fixed plate at t; so its shape (and the anchor plate) changes
// only where a sequence's fixed plate at t does. That shape is linked from
// records that carry plate ids alone, by LinkRotationTree itself, so that
// the anchor plate, the order of siblings and the first of two nodes of one
// plate are those of the full tree. The two plates' paths to the anchor are
// then rotated as TotalRotation rotates them: a plate's own rotation
// followed by each ancestor's, composed in the same order, so that the
// numbers are the same to the last bit.

void RelativeMotion::Prepare() {
  sequences_.clear();
  switching_.clear();
  switchAges_.clear();
  failBelow_ = -INFINITY;
  for (const Node<ModelNode>* s = model_.Sequences().head; s; s = s->next) {
    const ModelNode& sequence = *s->data;
    sequences_.push_back(&sequence);
    bool switches = false;
    double oldest = -INFINITY;
    for (const Node<ModelItem>* n = sequence.items.head; n; n = n->next) {
      switches = switches || n->data->fixedPlateId != sequence.items.head->data->fixedPlateId;
      oldest = std::fmax(oldest, n->data->age);
    }
    if (switches) {
      switching_.push_back(&sequence);
      for (const Node<ModelItem>* n = sequence.items.head; n; n = n->next) switchAges_.push_back(n->data->age);
    }
    // An interpolation of a plate below 1 cannot be made, and one is needed
    // at every age younger than the sequence's oldest line.
    if (sequence.plateId < 1) failBelow_ = std::fmax(failBelow_, oldest);
  }
  std::sort(switchAges_.begin(), switchAges_.end());
  prepared_ = true;
}

// A sequence's fixed plate at t depends only on which of its lines are older
// than t: while no line age of the switching sequences lies between t and
// the linked ages, the shape stays.
bool RelativeMotion::ShapeChanged(double t) {
  if (!linked_) return true;
  const size_t ages = static_cast<size_t>(std::upper_bound(switchAges_.begin(), switchAges_.end(), t) -
                                          switchAges_.begin());
  if (ages == linkedAges_) return false;
  for (size_t k = 0; k < switching_.size(); ++k)
    if (FixedPlateAt(*switching_[k], t) != fixedAt_[k]) return true;
  linkedAges_ = ages;
  return false;
}

void RelativeMotion::FindPath(XTree<FiniteRotation>& shape, int32_t plate,
                              const std::vector<const ModelNode*>& sequences, PlatePath* out) {
  out->path.clear();
  const FiniteRotation* node = FindPlateInTree(&shape, plate);
  if (!node) {
    // As PlateRotation: the anchor plate has the identity.
    const XNode<FiniteRotation>* first = shape.root ? shape.root->firstChild : nullptr;
    out->reach = first && first->data && first->data->fixedPlateId == plate ? Reach::Anchor : Reach::Missing;
    return;
  }
  out->reach = Reach::Path;
  out->path.push_back(sequences[static_cast<size_t>(node->angle)]);
  for (;;) {
    shape.Ascend();
    if (shape.status != ContainerStatus::Ok || shape.Depth() == 0) break;
    out->path.push_back(sequences[static_cast<size_t>(shape.Current()->angle)]);
  }
}

bool RelativeMotion::Relink(double t) {
  linked_ = false;
  List<FiniteRotation> shape;
  size_t index = 0;
  for (const ModelNode* s : sequences_) {
    FiniteRotation r;
    r.movingPlateId = s->plateId;
    r.fixedPlateId = FixedPlateAt(*s, t);
    r.angle = static_cast<double>(index++);  // the record's sequence, for the paths
    if (!AppendCopy(shape, r)) {
      shape.Clear();
      return false;
    }
  }
  XTree<FiniteRotation> tree;
  const bool rooted = LinkRotationTree(&shape, &tree);
  shape.Clear();
  if (rooted) {
    FindPath(tree, a_, sequences_, &pathA_);
    FindPath(tree, b_, sequences_, &pathB_);
  }
  tree.Clear();
  if (!rooted) return false;
  fixedAt_.clear();
  for (const ModelNode* s : switching_) fixedAt_.push_back(FixedPlateAt(*s, t));
  linkedAges_ = static_cast<size_t>(std::upper_bound(switchAges_.begin(), switchAges_.end(), t) - switchAges_.begin());
  linked_ = true;
  return true;
}

bool RelativeMotion::PathRotation(const PlatePath& p, double t, PoleRotation* out) {
  if (p.reach == Reach::Anchor) {
    *out = PoleRotation{90, 0, 0};
    return true;
  }
  bool first = true;
  for (const ModelNode* s : p.path) {
    const std::unique_ptr<FiniteRotation> r(SequenceRotationAt(*s, t));
    if (!r) return false;
    if (first) {
      *out = PoleRotation{r->poleLat, r->poleLon, r->angle};
      first = false;
    } else {
      ComposeRotations(out, out, r.get());
    }
  }
  return !first;
}

bool RelativeMotion::TotalsAt(double t, Totals* out) {
  missing_ = 0;
  try {
    const auto kept = totals_.find(std::bit_cast<uint64_t>(t));
    if (kept != totals_.end()) {
      *out = kept->second;
      return true;
    }
    if (!prepared_) Prepare();
    if (t < failBelow_) return false;
    if (ShapeChanged(t) && !Relink(t)) return false;
    if (pathA_.reach == Reach::Missing || pathB_.reach == Reach::Missing) {
      missing_ = pathA_.reach == Reach::Missing ? a_ : b_;
      return false;
    }
    if (!PathRotation(pathA_, t, &out->a) || !PathRotation(pathB_, t, &out->b)) return false;
    totals_.emplace(std::bit_cast<uint64_t>(t), *out);
    return true;
  } catch (const std::bad_alloc&) {
    prepared_ = false;
    linked_ = false;
    return false;
  }
}

bool RelativeMotion::Relative(double t, bool reverse, FiniteRotation* out) {
  Totals totals;
  if (!TotalsAt(t, &totals)) return false;
  // The first plate's rotation followed by the second's undone.
  const PoleRotation& first = reverse ? totals.b : totals.a;
  PoleRotation second = reverse ? totals.a : totals.b;
  second.angle = -second.angle;
  ComposeRotations(out, &first, &second);
  return true;
}
