// Reading, writing and checking the rotation model. The grid RotationGrid is
// the editable copy of RotationModel: the loader fills both, the writer
// writes the grid's rows as they stand, empty rows left out.
#include "rudova/model/RotationModelFile.h"

#include <QTreeWidget>
#include <memory>
#include <new>
#include <vector>

#include "kinematics/LineFields.h"
#include "kinematics/NumberFields.h"
#include "kinematics/RotationModel.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/Grid.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/io/TextFile.h"
#include "rudova/model/RotationModelView.h"

namespace {

// Gives the text of a failure to the caller that asked for it: false.
bool Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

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
  const size_t bang = line.rfind('!');
  if (bang == std::string_view::npos) return "!";
  std::string_view comment = line.substr(bang);
  while (comment.size() > 1 && (comment.back() == ' ' || comment.back() == '\t')) comment.remove_suffix(1);
  return std::string(comment);
}

ModelItem* ParseModelItem(std::string_view line) {
  std::unique_ptr<ModelItem> item(new (std::nothrow) ModelItem);
  if (!item) return nullptr;
  item->fixedPlateId = GetIntField(line, 5);
  item->age = GetFloatField(line, 1);
  item->lat = GetFloatField(line, 2);
  item->lon = GetFloatField(line, 3);
  item->angle = GetFloatField(line, 4);
  item->comment = LineComment(line);
  return item.release();
}

bool TRotationModelView::LoadRotationModel(const std::string& path, std::string* error, bool* fileRead) {
  if (fileRead) *fileRead = false;
  std::vector<std::string> lines;
  if (!io::LoadTextLines(path, lines)) return Refuse(error, "Unable to open " + path);

  // Lines of blanks and TABs alone hold no rotation (earlier saves wrote one
  // for an empty grid row); the others keep their numbers for the messages.
  std::vector<size_t> rotationLines;
  for (size_t n = 0; n < lines.size(); ++n)
    if (lines[n].find_first_not_of(" \t") != std::string::npos) rotationLines.push_back(n);

  // The file is read into a model of its own first, so that a line that does
  // not convert fails the load with the model, grid, tree and view untouched.
  XList<ModelNode> model;
  size_t k = 0;
  try {
    while (k < rotationLines.size()) {
      const int32_t pid = GetIntField(lines[rotationLines[k]], 0);
      ModelNode* node = new (std::nothrow) ModelNode(pid);
      if (!AppendOwned(model, node)) {
        ClearRotationModel(&model);
        return Refuse(error, kRotationTreeError);
      }
      do {
        if (!AppendOwned(node->items, ParseModelItem(lines[rotationLines[k]]))) {
          ClearRotationModel(&model);
          return Refuse(error, kRotationTreeError);
        }
        ++k;
      } while (k < rotationLines.size() && GetIntField(lines[rotationLines[k]], 0) == pid);
    }
  } catch (const io::ConvertError& e) {
    ClearRotationModel(&model);
    return Refuse(error, "Unable to read " + path + " - " + FieldErrorText(int64_t(rotationLines[k]) + 1, e.what()));
  }

  // No rotations build no tree (the builder fails on them), and leave
  // nothing in the grid to put right: the grid keeps the rows it has.
  if (model.Count() == 0) {
    if (fileRead) *fileRead = true;
    return Refuse(error, kRotationTreeError);
  }

  // The grid shows the file whatever becomes of its model: a model refused
  // below is put right there.
  grid_->BeginUpdate();
  grid_->SetRowCount(1);
  int row = 1;
  for (Node<ModelNode>* n = model.head; n; n = n->next) {
    const std::string pidText = PlateIdText(n->data->plateId);
    for (Node<ModelItem>* m = n->data->items.head; m; m = m->next, ++row) {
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
  keptGridText_ = grid_->ExportedText(true);
  if (fileRead) *fileRead = true;

  const bool adopted = AdoptModel(&model, error) == ModelRefusal::None;
  ClearRotationModel(&model);  // the model replaced, or the one refused
  if (!adopted) return false;
  MarkRotationGridApplied();
  return true;
}

bool TRotationModelView::SaveRotationModel(const std::string& projectPath, std::string* error) {
  const std::string name = io::ChangeExtension(projectPath, ".rot");
  // A row left empty (a new project's grid holds one) is no rotation and
  // gets no line.
  if (!grid_->ExportText(name, true)) return Refuse(error, "Unable to create " + name);
  return true;
}

bool ValidateRotationPole(int32_t plateId, double lat, double lon, double angle, std::string* error) {
  const bool poleOk = lat >= -90 && lat <= 90 && lon >= -180 && lon < 360;
  const bool angleOk = angle > -180 && angle < 180;
  if (poleOk && angleOk) return true;
  return Refuse(error, io::Format("Corrupted rotation model - Bad Euler pole (%.2f,%.2f,%.2f) for pid %d", lat, lon,
                                  angle, plateId));
}

bool TRotationModelView::ValidateRotationModel(std::string* error) {
  for (Node<ModelNode>* n = workspace_.RotationModel.head; n; n = n->next) {
    const ModelNode* node = n->data;
    const int32_t pid = node->plateId;
    if (pid == 999) continue;
    double prevAge = 0.0;
    int32_t prevFixed = -1;
    for (Node<ModelItem>* m = node->items.head; m; m = m->next) {
      const ModelItem* item = m->data;
      if (item->fixedPlateId == pid) {
        return Refuse(error,
                      io::Format("Corrupted rotation model - pid %d coincides with its own reference plate pid", pid));
      }
      // Ages must not decrease along a sequence, and the first is not negative.
      if (prevAge > item->age) {
        return Refuse(error, io::Format("Corrupted rotation model - younger age %.1f for pid %d", item->age, pid));
      }
      // A change of fixed plate repeats the previous rotation's age.
      if (item->fixedPlateId != prevFixed && prevFixed != -1 && item->age != prevAge) {
        return Refuse(
            error, io::Format("Corrupted rotation model - Change of reference plate %d for pid %d must be done at the "
                              "same age %.1f",
                              prevFixed, pid, prevAge));
      }
      prevFixed = item->fixedPlateId;
      prevAge = item->age;
      if (!ValidateRotationPole(pid, item->lat, item->lon, item->angle, error)) return false;
    }
  }
  // Every plate's rotations form one run; 999 runs included.
  for (Node<ModelNode>* n = workspace_.RotationModel.head; n; n = n->next) {
    for (Node<ModelNode>* later = n->next; later; later = later->next) {
      if (later->data->plateId == n->data->plateId) {
        return Refuse(error, io::Format("Corrupted rotation model - pid %d sequence appears twice", n->data->plateId));
      }
    }
  }
  return true;
}
