// ModelEngine: editing of the spreading model, the selection and ridge jumps.
//
// Notation: v the full spreading rate (mm/yr) and a the asymmetry (%) of a
// chron; its side values L = (1 - a/100) v and R = (1 + a/100) v are full-rate
// equivalents, so v = (L + R) / 2 and a = 100 (R - L) / (R + L).
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "kinematics/NumberFields.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"

namespace {
// A side value must stay above this (mm/yr): a side that does not spread has no blocks.
constexpr double kSideValueFloor = 0.1;
// Below this (A/m) a chron takes no further minus step.
constexpr double kMagnetizationFloor = 0.1;
// Obliquity limits (degrees) tested before a step, so one step may pass them.
constexpr double kObliquityMax = 150;
constexpr double kObliquityMin = 30;
// The dialogs read this many characters of an edit field.
constexpr size_t kFieldChars = 32;

bool SameName(const char* a, const char* b) { return std::strncmp(a, b, 12) == 0; }

// The group key of a chron name: after its first character, the longest run
// of digits and capital letters.
size_t GroupKeyLength(const char* name) {
  if (!name[0]) return 0;
  size_t k = 0;
  while (k < 11 && ((name[1 + k] >= '0' && name[1 + k] <= '9') || (name[1 + k] >= 'A' && name[1 + k] <= 'Z'))) ++k;
  return k;
}
}  // namespace

ChronParams* ModelEngine::ParamsOf(const char* chronName) {
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next)
    if (SameName(n->data->name, chronName)) return n->data;
  return nullptr;
}

Block* ModelEngine::BlockAt(int32_t index) {
  if (index < 0) return nullptr;
  Node<Block>* n = blocks.head;
  for (int32_t i = 0; n && i < index; ++i) n = n->next;
  return n ? n->data : nullptr;
}

// ---- rebuild with rollback ----

ModelEngine::Snapshot ModelEngine::Keep() {
  Snapshot s;
  s.params.reserve(static_cast<size_t>(chronParams.Count()));
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next) s.params.push_back(*n->data);
  s.depthMin = depthMin;
  s.depthMax = depthMax;
  s.state = state;
  return s;
}

bool ModelEngine::RunRebuild() {
  DiscardModel();
  // A rebuild after a failed one has a model again.
  state = BuildModel();
  return state == kComplete;
}

void ModelEngine::PutBack(const std::vector<ChronParams>& params) {
  // In place when the list kept its length, so records stay where they were.
  if (static_cast<size_t>(chronParams.Count()) == params.size()) {
    size_t k = 0;
    for (Node<ChronParams>* n = chronParams.head; n; n = n->next) *n->data = params[k++];
    return;
  }
  chronParams.Clear();
  for (const ChronParams& p : params) {
    if (AppendCopy(chronParams, p)) continue;
    // Out of memory: no spreading model rather than a part of one, so that
    // the rebuild that follows fails (kModelNotBuilt) instead of building another.
    chronParams.Clear();
    return;
  }
}

ModelEngine::EditResult ModelEngine::Restore(const Snapshot& kept) {
  PutBack(kept.params);
  // The failed attempt may have read basement cells the model does not reach.
  depthMin = kept.depthMin;
  depthMax = kept.depthMax;
  // What the failed attempt found stays to be told.
  const Failure found = failure;
  const double foundX = failureX, finest = finestResolution, coarsest = coarsestResolution;
  if (!RunRebuild()) return EditResult::Failed;
  failure = found;
  failureX = foundX;
  finestResolution = finest;
  coarsestResolution = coarsest;
  state = kept.state;
  return EditResult::Restored;
}

ModelEngine::EditResult ModelEngine::RebuildOrRestore(const Snapshot& kept, bool markChanged) {
  if (!RunRebuild()) return Restore(kept);
  if (markChanged) changed = 1;
  return EditResult::Done;
}

// ---- what the project has from this window ----

bool ModelEngine::ChangedChrons(std::vector<uint8_t>* flags) const {
  // The packed records are read by value.
  auto same = [](ChronParams a, ChronParams b) {
    return a.velocity == b.velocity && a.asymmetry == b.asymmetry && a.magnetization == b.magnetization &&
           a.obliquity == b.obliquity && a.followsDefaults == b.followsDefaults && a.ridgeJump == b.ridgeJump;
  };
  try {
    flags->assign(static_cast<size_t>(chronParams.Count()), 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t k = 0;
  for (const Node<ChronParams>* n = chronParams.head; n && k < sentParams.size(); n = n->next, ++k)
    (*flags)[k] = same(*n->data, sentParams[k]) ? 0 : 1;
  return true;
}

void ModelEngine::UpdateSent() {
  changed = 0;
  try {
    sentParams.clear();
    for (const Node<ChronParams>* n = chronParams.head; n; n = n->next) sentParams.push_back(*n->data);
  } catch (const std::bad_alloc&) {
    sentParams.clear();
  }
}

// ---- steps ----

std::vector<ModelEngine::SelectedChron> ModelEngine::SelectedChrons() {
  std::vector<SelectedChron> chrons;
  for (Node<int32_t>* s = selection.head; s; s = s->next) {
    const Block* b = BlockAt(*s->data);
    ChronParams* p = b ? ParamsOf(b->chronName) : nullptr;
    if (p) chrons.push_back(SelectedChron{b, p});
  }
  return chrons;
}

ModelEngine::EditResult ModelEngine::ChangeVelocity(double dv) {
  if (state != kComplete) return EditResult::Ignored;
  const Snapshot kept = Keep();
  for (const auto& [b, p] : SelectedChrons()) {
    double L = (1 - p->asymmetry / 100) * p->velocity;
    double R = (1 + p->asymmetry / 100) * p->velocity;
    if (b->side == 1)
      R += dv;
    else
      L += dv;
    if (R <= kSideValueFloor || L <= kSideValueFloor || (R + L) / 2 > kMaxSpreadingRate) continue;
    const double a = (R - L) / (R + L);
    p->velocity = R / (1 + a);
    p->asymmetry = 100 * a;
    p->followsDefaults = 0;
  }
  BalanceChronRates();
  return RebuildOrRestore(kept, true);
}

ModelEngine::EditResult ModelEngine::ChangeMagnetization(double dm) {
  if (state != kComplete) return EditResult::Ignored;
  const Snapshot kept = Keep();
  // Every selected block is tried on the records before any block changes, so
  // a refusal leaves the whole model as it was.
  for (const auto& [b, p] : SelectedChrons()) {
    if ((dm < 0 && p->magnetization < kMagnetizationFloor) ||
        (dm > 0 && p->magnetization + dm > kMaxMagnetization)) {
      PutBack(kept.params);
      return EditResult::Refused;
    }
    p->magnetization += dm;
    // A value set by hand: Global parameters no longer rewrites the chron.
    p->followsDefaults = 0;
  }
  // The blocks carry their chron's magnetization: each takes its chron's change.
  size_t k = 0;
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next, ++k) {
    const double delta = n->data->magnetization - kept.params[k].magnetization;
    if (delta == 0) continue;
    for (Node<Block>* b = blocks.head; b; b = b->next)
      if (SameName(b->data->chronName, n->data->name)) b->data->magnetization += delta;
  }
  modelCurve.Clear();
  if (!CalcAnomalies()) {
    state = kAnomalyFailed;
    return Restore(kept);
  }
  changed = 1;
  return EditResult::Done;
}

ModelEngine::EditResult ModelEngine::ChangeObliquity(double step) {
  if (state != kComplete) return EditResult::Ignored;
  const Snapshot kept = Keep();
  for (const auto& [b, p] : SelectedChrons()) {
    if ((step > 0 && p->obliquity >= kObliquityMax) || (step < 0 && p->obliquity <= kObliquityMin)) {
      PutBack(kept.params);
      return EditResult::Refused;
    }
    p->obliquity += step;
    p->followsDefaults = 0;
  }
  // Block widths follow the obliquity: the blocks are laid anew.
  return RebuildOrRestore(kept, true);
}

void ModelEngine::BalanceChronRates() {
  const ChronParams* previous = nullptr;  // the last chron with a block
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next) {
    ChronParams* p = n->data;
    const Block* left = nullptr;
    const Block* right = nullptr;
    for (const Node<Block>* n = blocks.head; n; n = n->next) {
      const Block* b = n->data;
      if (!SameName(b->chronName, p->name)) continue;
      if (b->side == 0 && !left) left = b;
      if (b->side == 1 && !right) right = b;
      if (left && right) break;
    }
    const double L = (1 - p->asymmetry / 100) * p->velocity;
    const double R = (1 + p->asymmetry / 100) * p->velocity;
    if (!left && !right) {
      p->asymmetry = 0;
      if (previous && !p->followsDefaults) p->velocity = previous->velocity;
      continue;
    }
    if (left && (!right || (left->visible && !right->visible))) {
      p->velocity = L;
      p->asymmetry = 0;
    } else if (right && (!left || (right->visible && !left->visible))) {
      p->velocity = R;
      p->asymmetry = 0;
    }
    previous = p;
  }
}

// ---- resets and rebuild ----

ModelEngine::EditResult ModelEngine::ResetModel() {
  const Snapshot kept = Keep();
  chronParams.Clear();
  LayerData::BuildDefaultVelocityModel(chronParams);
  return RebuildOrRestore(kept, true);
}

ModelEngine::EditResult ModelEngine::ResetSide(bool left) {
  const GlobalParams& gp = GlobalParameters;
  const double vDefault = gp.Velocity;
  const Snapshot kept = Keep();
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next) {
    ChronParams* p = n->data;
    p->ridgeJump = 0;
    p->obliquity = gp.Obliquity;
    p->magnetization = gp.Magnetization;
    if (left) {
      // The right side value R stays; the left one becomes the default.
      const double R = (1 + p->asymmetry / 100) * p->velocity;
      const double a = (R - vDefault) / (R + vDefault);
      p->velocity = vDefault / (1 - a);
      p->asymmetry = 100 * a;
    } else {
      const double L = (1 - p->asymmetry / 100) * p->velocity;
      const double a = (vDefault - L) / (L + vDefault);
      p->velocity = vDefault / (1 + a);
      p->asymmetry = 100 * a;
    }
  }
  return RebuildOrRestore(kept, true);
}

ModelEngine::EditResult ModelEngine::ResetLeft() { return ResetSide(true); }
ModelEngine::EditResult ModelEngine::ResetRight() { return ResetSide(false); }

ModelEngine::EditResult ModelEngine::Rebuild() { return RebuildOrRestore(Keep(), false); }

// ---- ridge jumps ----

bool ModelEngine::ParseRidgeJumpCount(const char* text, int32_t* count, std::string* problem) {
  const std::string field(text, strnlen(text, kFieldChars));
  if (problem) problem->clear();
  // An empty field or 0 is said by the message alone.
  if (field.find_first_not_of(" \t") == std::string::npos) return false;
  int32_t n = 0;
  if (!ReadIntegerField(field, n, problem) || n == 0) return false;
  *count = n;
  return true;
}

ChronParams* ModelEngine::FirstSelectedChron() {
  const Block* b = selection.head ? BlockAt(*selection.head->data) : nullptr;
  return b ? ParamsOf(b->chronName) : nullptr;
}

int64_t ModelEngine::RidgeJumpRoom() {
  const ChronParams* p = FirstSelectedChron();
  if (!p) return 0;
  // The jump lays |count| chrons from this one on: they must exist in both
  // lists, which the model walks side by side.
  int64_t index = 0;
  for (Node<ChronParams>* n = chronParams.head; n && n->data != p; n = n->next) ++index;
  const int64_t chrons = std::min(chronParams.Count(), TimeScaleList.Count());
  return std::max<int64_t>(chrons - index, 0);
}

ModelEngine::EditResult ModelEngine::AddRidgeJump(int32_t count) {
  if (state != kComplete || count == 0) return EditResult::Ignored;
  ChronParams* p = FirstSelectedChron();
  if (!p) return EditResult::Ignored;
  const int64_t magnitude = count < 0 ? -int64_t(count) : int64_t(count);
  if (magnitude > RidgeJumpRoom()) return EditResult::Refused;
  const Snapshot kept = Keep();
  p->ridgeJump = count;
  const EditResult result = RebuildOrRestore(kept, true);
  if (result == EditResult::Done) selection.Clear();
  return result;
}

ModelEngine::EditResult ModelEngine::RemoveRidgeJump(const char* chronName) {
  if (state != kComplete) return EditResult::Ignored;
  ChronParams* p = ParamsOf(chronName);
  if (!p) return EditResult::Ignored;
  const Snapshot kept = Keep();
  p->ridgeJump = 0;
  const EditResult result = RebuildOrRestore(kept, true);
  if (result == EditResult::Done) selection.Clear();
  return result;
}

std::vector<std::string> ModelEngine::RidgeJumpChrons() {
  std::vector<std::string> names;
  for (Node<ChronParams>* n = chronParams.head; n; n = n->next)
    if (n->data->ridgeJump != 0) names.emplace_back(n->data->name, strnlen(n->data->name, 12));
  return names;
}

// ---- selection ----

bool ModelEngine::InChronGroup(const Block& anchor, const Block& b) {
  if (anchor.side != b.side || !b.chronName[0]) return false;
  const size_t k = GroupKeyLength(anchor.chronName);
  if (std::strncmp(b.chronName + 1, anchor.chronName + 1, k) != 0) return false;
  // Equal over k characters: b's name holds at least 1 + k of them, so the
  // one after them is a character or the terminator.
  const char next = b.chronName[1 + k];
  return next == 'n' || next == 'r';
}

bool ModelEngine::IsSelected(int32_t index) {
  for (Node<int32_t>* s = selection.head; s; s = s->next)
    if (*s->data == index) return true;
  return false;
}

int32_t ModelEngine::AddToSelection(int32_t i) {
  if (!groupingMode) {
    // Without memory for the entry the selection stays as it was.
    return AppendCopy(selection, i) ? i : -1;
  }
  const Block* anchor = BlockAt(i);
  if (!anchor) return -1;
  int32_t first = -1, k = 0;
  for (Node<Block>* n = blocks.head; n; n = n->next, ++k) {
    if (!InChronGroup(*anchor, *n->data)) continue;
    if (first < 0) first = k;
    // A block selected twice would take every step twice.
    if (!IsSelected(k) && !AppendCopy(selection, k)) break;  // out of memory: the group in part
  }
  return first;
}

int32_t ModelEngine::NextBlockIndex() {
  const int32_t next = selection.tail ? *selection.tail->data + 1 : 0;
  return next >= blocks.Count() ? 0 : next;
}

int32_t ModelEngine::SelectNextBlock() {
  if (blocks.Count() == 0) return -1;
  const int32_t n = NextBlockIndex();
  selection.Clear();
  return AddToSelection(n);
}

int32_t ModelEngine::AddNextBlock() {
  if (blocks.Count() == 0) return -1;
  const int32_t n = NextBlockIndex();
  return IsSelected(n) ? -1 : AddToSelection(n);
}

int32_t ModelEngine::AddNextBlockOfSide() {
  if (blocks.Count() == 0) return -1;
  int32_t n = NextBlockIndex();
  if (selection.tail) {
    const Block* last = BlockAt(*selection.tail->data);
    const Block* next = BlockAt(n);
    if (last && next && next->side != last->side) n = n + 1 >= blocks.Count() ? 0 : n + 1;
  }
  return IsSelected(n) ? -1 : AddToSelection(n);
}

int32_t ModelEngine::ClickBlock(int32_t index, bool add) {
  if (!BlockAt(index)) return -1;
  if (add) {
    if (IsSelected(index)) return -1;
  } else {
    selection.Clear();
  }
  AddToSelection(index);
  return index;
}

int32_t ModelEngine::HitBlock(double x, double z) {
  int32_t k = 0;
  for (Node<Block>* n = blocks.head; n; n = n->next, ++k)
    if (PlanarPointInPolygon(BlockVertex{x, z}, &n->data->vertices)) return k;
  return -1;
}

void ModelEngine::ToggleChronGrouping() {
  groupingMode = groupingMode ? 0 : 1;
  selection.Clear();
}
