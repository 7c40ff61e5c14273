#pragma once
// Rotation models read from a rotation-model file (".rot"), for the modelling
// windows and the flow-line dialog that need the rotations of plates at
// many ages: the file is read once into its sequences, and the rotation
// trees are built from them at each age.
//
// The file is 8-bit text, one finite rotation a line (kinematics/
// RotationLine.h): moving plate id, age (Ma), pole latitude, pole longitude,
// angle (degrees), fixed plate id, separated by blanks or TABs; anything
// after the sixth field is a comment. Each of the six fields is one decimal
// number (the plate ids whole ones), the latitude within +-90 and the
// longitude within +-360; a line of plate 999 is skipped whatever its other
// fields hold. Lines are read by the shared line reader (kinematics/
// TextLines.h): a UTF-8 byte-order mark before the first line is skipped,
// lines end at CR LF, CR or LF. A sequence is a run of consecutive lines
// (plate 999 lines not counted) with one moving plate; a plate's rotations
// are those of its first run, and a later run of its lines is kept apart,
// unused. The data end at the first line of fewer than 3 characters (an
// empty line, say) or at the end of the file; the lines of text after that
// line are counted, for the callers to tell.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"
#include "kinematics/TextLines.h"

namespace io {
class File;
}

// Line buffer of the reader: a line keeps its first kRotationLineSize - 1
// bytes, and a longer one is read whole and cut there.
inline constexpr int kRotationLineSize = 200;

// The sequences of a rotation file: one ModelNode per plate, its first run
// of lines, in file order, its items in line order (their comments empty).
// Plate 999 is in none of them. A plate's later runs are kept apart and
// used by no rotation tree, so that every reader of the model takes the
// same lines for a plate.
class RotationFileModel {
 public:
  RotationFileModel() = default;
  ~RotationFileModel();
  RotationFileModel(const RotationFileModel&) = delete;
  RotationFileModel& operator=(const RotationFileModel&) = delete;

  // Reads the file from its start in place of what the model held. False,
  // with the model empty, on a field that is no number or out of range, a
  // line that lacks one of the six fields or holds one past the characters
  // a line may hold, a line longer than kLongestTextLine, a read error or no
  // memory; for a bad field or a line too long `error` (when given) says
  // which line and field, e.g. "line 3, field 2 (age): 'nan' is not a valid
  // floating point value" (empty otherwise).
  bool Read(io::File& file, std::string* error = nullptr);
  void Clear();

  // After Read: the line that ended the data and the lines of text after it
  // that were not read (count 0 when there were none).
  const UnreadLines& Unread() const { return unread_; }
  // The notice of those lines for the user, naming that line ("the empty
  // line 500", or a line of fewer than 3 characters); empty when there were
  // none. A caller tells it after a result built from the model, and below
  // a refusal that a rotation missing from the model may have caused.
  std::string UnreadText() const;

  const XList<ModelNode>& Sequences() const { return sequences_; }
  // Whether the plate moves in a run or is the fixed plate of a line.
  bool Holds(int32_t plate) const;
  // The oldest age of the plate's rotations (its sequence's lines); false
  // when it has none (a plate that is only ever fixed).
  bool OldestAge(int32_t plate, double* age) const;
  // The first line (1-based) of a later, unused run of the plate that holds
  // a rotation older than `age`; false when there is none.
  bool OlderLaterRun(int32_t plate, double age, int64_t* line) const;

 private:
  XList<ModelNode> sequences_;
  XList<ModelNode> laterRuns_;          // a plate's runs after its first
  std::vector<int64_t> laterRunLines_;  // the first line of each
  UnreadLines unread_;
  bool endedAtEmptyLine_ = true;        // the line that ended the data holds only blanks and TABs
};

// Builds in the empty `tree` the rotation of every sequence at age t: within
// its sequence, the interpolation between the last line at or before t and
// the first older one (fixed plate: the older line's), even across a change
// of fixed plate; before the first line, the interpolation from the identity
// at age 0; past the last line, the last line itself. The rotations are
// linked under the anchor plate. False when a rotation cannot be made (a
// moving plate id below 1 that needs an interpolation, no memory) or
// linking fails (no rotation, no anchor plate); the tree may then hold a
// part, and the caller clears it. Shows no message.
bool LoadRotationsAt(const RotationFileModel& model, double t, XTree<FiniteRotation>* tree);

// The rotation of `plate` relative to the anchor plate of the tree. The
// anchor plate (the tree's root, which holds no rotation) has the identity,
// so a two-plate model serves as well as one with a separate anchor. False
// only for a plate the tree does not hold.
bool PlateRotation(XTree<FiniteRotation>* tree, int32_t plate, FiniteRotation* out);

// The rotation of plate a relative to plate b at age t: the tree at t, a's
// rotation followed by b's undone. Writes pole and angle of `out`. False
// when the tree cannot be built or either plate is not in it.
bool RelativeRotationAt(const RotationFileModel& model, double t, int32_t a, int32_t b, FiniteRotation* out);

// RelativeRotationAt of one model and plate pair for callers that ask at
// many ages, with the same numbers for a fraction of the work: only the
// sequences on the two plates' paths to the anchor plate are interpolated,
// the tree's shape is linked again only at an age where some sequence has
// another fixed plate than at the age before, and the two plates' rotations
// are kept for every age asked, for the reverse pair and for an age asked
// again. The model must outlive it.
class RelativeMotion {
 public:
  RelativeMotion(const RotationFileModel& model, int32_t a, int32_t b) : model_(model), a_(a), b_(b) {}

  // As RelativeRotationAt(model, t, a, b, out).
  bool At(double t, FiniteRotation* out) { return Relative(t, false, out); }
  // As RelativeRotationAt(model, t, b, a, out).
  bool ReverseAt(double t, FiniteRotation* out) { return Relative(t, true, out); }
  // After a call failed: the plate (a or b) that the tree at that age does
  // not hold, or 0 when no tree could be built there (or memory ran out).
  int32_t MissingPlate() const { return missing_; }

 private:
  // How a plate's rotation is made: from its path, the identity of the
  // anchor plate, or not at all.
  enum class Reach : uint8_t { Path, Anchor, Missing };
  struct PlatePath {
    Reach reach = Reach::Missing;
    std::vector<const ModelNode*> path;  // the plate's sequence, then those above it
  };
  struct Totals {
    PoleRotation a, b;  // each plate's rotation relative to the anchor plate
  };
  bool Relative(double t, bool reverse, FiniteRotation* out);
  bool TotalsAt(double t, Totals* out);
  void Prepare();
  bool ShapeChanged(double t);
  bool Relink(double t);
  static void FindPath(XTree<FiniteRotation>& shape, int32_t plate, const std::vector<const ModelNode*>& sequences,
                       PlatePath* out);
  static bool PathRotation(const PlatePath& p, double t, PoleRotation* out);

  const RotationFileModel& model_;
  int32_t a_, b_;
  int32_t missing_ = 0;
  bool prepared_ = false;
  bool linked_ = false;   // the shape below is that of the ages since it was linked
  double failBelow_ = 0;  // younger ages need an interpolation that cannot be made
  std::vector<const ModelNode*> sequences_;
  std::vector<const ModelNode*> switching_;  // sequences with more than one fixed plate
  std::vector<double> switchAges_;           // their lines' ages, sorted
  std::vector<int32_t> fixedAt_;             // their fixed plates at the linked ages
  size_t linkedAges_ = 0;                    // how many of switchAges_ are at or before those ages
  PlatePath pathA_, pathB_;
  std::unordered_map<uint64_t, Totals> totals_;  // by the bits of the age
};
