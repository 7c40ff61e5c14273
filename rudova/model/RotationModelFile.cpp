// Reading, writing and checking the rotation model. The grid RotationGrid is
// the editable copy of RotationModel: the loader fills both, the writer
// writes the grid's rows as they stand, empty rows left out.
#include "rudova/model/RotationModelFile.h"

#include <QTreeWidget>
#include <memory>
#include <new>
#include <vector>

#include "kinematics/NumberFields.h"
#include "kinematics/RotationLine.h"
#include "kinematics/RotationModel.h"
#include "kinematics/RotationTree.h"
#include "kinematics/TextLines.h"
#include "platform/forms/Grid.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "platform/io/TextFile.h"
#include "rudova/core/FileFaults.h"
#include "rudova/core/RotationRules.h"
#include "rudova/model/RotationModelView.h"

namespace {

// Gives the text of a failure to the caller that asked for it: false.
bool Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Rudova's messages name a field by its name alone ("line 2, pole
// longitude: ..."); the pole's ranges are the model's rules, checked once the
// model is read, and a line of plate 999 is read like any other.
const RotationLineForm kRudovaRotationLine = {{{0, "moving plate identifier"},
                                               {0, "age"},
                                               {0, "pole latitude"},
                                               {0, "pole longitude"},
                                               {0, "angle"},
                                               {0, "fixed plate identifier"}},
                                              {NumberRange::Any, NumberRange::Any, NumberRange::Any, NumberRange::Any,
                                               NumberRange::Any, NumberRange::Any},
                                              false};

}  // namespace

void ZeroFillSpaces(char* text) {
  for (; *text; ++text)
    if (*text == ' ') *text = '0';
}

std::string PlateIdText(int32_t plateId) {
  if (plateId >= 0) {
    std::string text = io::Format("%4d", plateId);
    ZeroFillSpaces(text.data());
    return text;
  }
  // "%4d" zero-filled would give "00-1", which no number reader takes back.
  return io::Format("%04d", plateId);
}

std::string LineComment(std::string_view line) {
  const size_t bang = line.find('!');
  if (bang == std::string_view::npos) return "!";
  std::string_view comment = line.substr(bang);
  while (comment.size() > 1 && (comment.back() == ' ' || comment.back() == '\t')) comment.remove_suffix(1);
  return std::string(comment);
}

ModelItem* ParseModelItem(const RotationLine& fields, std::string_view line) {
  std::unique_ptr<ModelItem> item(new (std::nothrow) ModelItem);
  if (!item) return nullptr;
  item->fixedPlateId = fields.fixedPlateId;
  item->age = fields.rotation.age;
  item->lat = fields.rotation.poleLat;
  item->lon = fields.rotation.poleLon;
  item->angle = fields.rotation.angle;
  item->comment = LineComment(line);
  return item.release();
}

bool TRotationModelView::LoadRotationModel(const std::string& path, std::string* error, bool* fileRead,
                                           RefusedFile refused) {
  if (fileRead) *fileRead = false;
  std::vector<std::string> lines;
  int64_t nulLine = 0;
  if (!io::LoadTextLines(path, lines, nullptr, &nulLine))
    return Refuse(error, nulLine > 0 ? "Unable to read " + path + " - " + NulByteText(nulLine)
                                     : "Unable to open " + OpenFault(path));

  // The file is read into a model of its own first, so that a line that does
  // not convert fails the load with the model, grid, tree and view untouched.
  XList<ModelNode> model;
  RotationPlaces places{"line", " of " + path, {}};
  ModelNode* node = nullptr;
  for (size_t n = 0; n < lines.size(); ++n) {
    // Lines of blanks and TABs alone hold no rotation (earlier saves wrote one
    // for an empty grid row); the others keep their numbers for the messages.
    if (lines[n].find_first_not_of(" \t") == std::string::npos) continue;
    const int64_t number = static_cast<int64_t>(n) + 1;
    RotationLine fields;
    std::string fault;
    if (!ParseRotationLine(lines[n], number, kRudovaRotationLine, &fields, &fault)) {
      ClearRotationModel(&model);
      return Refuse(error, "Unable to read " + path + " - " + fault);
    }
    if (!node || node->plateId != fields.movingPlateId) {
      node = new (std::nothrow) ModelNode(fields.movingPlateId);
      if (!AppendOwned(model, node)) {
        ClearRotationModel(&model);
        return Refuse(error, kRotationTreeError);
      }
    }
    if (!AppendOwned(node->items, ParseModelItem(fields, lines[n]))) {
      ClearRotationModel(&model);
      return Refuse(error, kRotationTreeError);
    }
    places.numbers.push_back(number);
  }
  if (fileRead) *fileRead = true;

  // No rotations build no tree (the builder fails on them), and the message
  // says which file held none; a model that has them replaces the one in use
  // only when it is valid and builds its tree.
  const bool adopted = model.Count() == 0
                           ? Refuse(error, WithDetail(kRotationTreeError, path + " holds no rotation"))
                           : AdoptModel(&model, &places, error) == ModelRefusal::None;
  if (adopted || refused == RefusedFile::InGrid) {
    // `model` holds the one replaced once the file's is adopted.
    ShowModelInGrid(adopted ? workspace_.RotationModel : model);
    keptGridText_ = grid_->ExportedText(true);
  }
  ClearRotationModel(&model);
  if (!adopted) return false;
  MarkRotationGridApplied();
  return true;
}

void TRotationModelView::ShowModelInGrid(const XList<ModelNode>& model) {
  grid_->BeginUpdate();
  grid_->SetRowCount(1);
  int row = 1;
  for (const Node<ModelNode>* n = model.head; n; n = n->next) {
    const std::string pidText = PlateIdText(n->data->plateId);
    for (const Node<ModelItem>* m = n->data->items.head; m; m = m->next, ++row) {
      const ModelItem* item = m->data;
      grid_->InsertRow(row);
      grid_->SetCell(kPidCol, row, pidText);
      grid_->SetCellFloat(kAgeCol, row, item->age);
      grid_->SetCellFloat(kLatCol, row, item->lat);
      grid_->SetCellFloat(kLonCol, row, item->lon);
      grid_->SetCellFloat(kAngCol, row, item->angle);
      grid_->SetCell(kRefCol, row, PlateIdText(item->fixedPlateId));
      grid_->SetCell(kCommentCol, row, item->comment);
    }
  }
  grid_->WidenColumnsToText();
  grid_->EndUpdate();
}

std::string TRotationModelView::RotationModelFileBytes() const {
  // A row left empty (a new project's grid holds one) is no rotation and
  // gets no line.
  return io::EncodeText(grid_->ExportedText(true), io::TextEncoding::Utf16LE, true);
}

bool TRotationModelView::SaveRotationModel(const std::string& projectPath, std::string* error) {
  const std::string name = io::ChangeExtension(projectPath, ".rot");
  std::string why;
  if (!io::WriteFileAtomically(name, RotationModelFileBytes(), &why))
    return Refuse(error, WithDetail("Unable to create " + name, why));
  return true;
}

bool TRotationModelView::ValidateRotationModel(std::string* error, const RotationPlaces* places) {
  return CheckRotationModel(workspace_.RotationModel, places, error);
}
