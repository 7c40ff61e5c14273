#include "ondri/app/dialogs/SetRotDlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "kinematics/NumberFields.h"
#include "ondri/data/RotationFile.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"
#include "platform/windows/Window.h"

namespace {

// Characters read from the plate and age fields (what their width shows).
constexpr int kPlateChars = 9;
constexpr int kAgeChars = 19;
// The plate fields, negative offsets first, as their labels and faults name them.
constexpr const char* kPlateLabels[2] = {"Plate Identifier at Negative Offsets",
                                         "Plate Identifier at Positive Offsets"};

std::string Text(const QLineEdit* e, int chars = -1) {
  return (chars < 0 ? e->text() : e->text().left(chars)).toStdString();
}

}  // namespace

SetRotDlg::SetRotDlg(Window* parent) : Dialog(parent, "Generate Flow Line from Rotation Model"), owner_(parent) {
  const QFontMetrics fm(font());
  // The layout's proportions, widened as a whole when this font's longest
  // label would not fit its place.
  const double scale = std::max(1.0, DialogTextFit(fm, "Plate Identifier at Negative Offsets:", 116, 0));
  auto x = [&](int du) { return static_cast<int>(DialogUnitsX(fm, du) * scale); };
  auto place = [&](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(x(left), DialogUnitsY(fm, top), x(width), DialogUnitsY(fm, height));
  };
  auto label = [&](const char* text, int x, int y, int width) { place(new QLabel(text, this), x, y, width, 9); };
  auto edit = [&](int x, int y, int width, int chars) {
    auto* e = new QLineEdit(this);
    if (chars > 0) e->setMaxLength(chars);
    place(e, x, y, width, 12);
    return e;
  };
  auto line = [&](int y) {
    auto* l = new QFrame(this);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    place(l, 4, y, 284, 1);
  };
  label("Source path to rotation file:", 8, 8, 120);
  fileEdit = edit(8, 20, 220, 0);
  browseButton = new QPushButton("&Browse...", this);
  place(browseButton, 234, 19, 50, 14);
  line(46);
  label((std::string(kPlateLabels[0]) + ":").c_str(), 8, 57, 116);
  negativePlateEdit = edit(126, 55, 30, kPlateChars);
  label((std::string(kPlateLabels[1]) + ":").c_str(), 8, 78, 116);
  positivePlateEdit = edit(126, 76, 30, kPlateChars);
  label("Start Time:", 204, 57, 48);
  startTimeEdit = edit(254, 55, 30, kAgeChars);
  label("End Time:", 206, 78, 46);
  endTimeEdit = edit(254, 76, 30, kAgeChars);
  line(96);
  setButton = new QPushButton("&Set", this);
  setButton->setDefault(true);
  place(setButton, 30, 111, 100, 20);
  closeButton = new QPushButton("&Close", this);
  place(closeButton, 158, 111, 100, 20);
  setFixedSize(x(293), DialogUnitsY(fm, 146));

  OnCommand(kIdBrowse, &SetRotDlg::CmBrowse);
  OnCommand(kIdSet, &SetRotDlg::CmSet);
  connect(browseButton, &QPushButton::clicked, this, [this] { CmBrowse(); });
  connect(setButton, &QPushButton::clicked, this, [this] { CmSet(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { CmCancel(); });
}

SetRotDlg::~SetRotDlg() = default;

void SetRotDlg::CmBrowse() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsRotationFilter);
  request.defaultExtension = "rot";
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  if (choice.accepted && !choice.path.empty()) fileEdit->setText(QString::fromStdString(choice.path));
}

void SetRotDlg::CmSet() {
  const std::string caption = LoadStringUtf8(kIdsProductName);
  // The field's message first, what to change below it when it is not plain.
  auto refuse = [&](const std::string& text, ui::Icon icon) {
    Valid = 0;
    ui::Ui().Message(text, caption, icon);
  };
  const std::string path = Text(fileEdit);
  if (path.empty() || !io::FileExists(path))
    return refuse(WithDetail(LoadStringUtf8(kIdsRotationFileNotFound), !path.empty() && io::FolderExists(path)
                                                      ? FormatStringText(kIdsRotationFileIsFolder, path)
                                                      : std::string()),
                  ui::Icon::Stop);
  int32_t plates[2] = {};
  const QLineEdit* plateEdits[2] = {negativePlateEdit, positivePlateEdit};
  for (int k = 0; k < 2; ++k) {
    // An empty field reads 0; a number with something after it ("701x") is
    // no plate identifier.
    const std::string text = Text(plateEdits[k], kPlateChars);
    std::string problem;
    const bool empty = text.find_first_not_of(" \t") == std::string::npos;
    if (!empty && !ReadIntegerField(text, plates[k], &problem))
      return refuse(WithDetail(LoadStringUtf8(kIdsBadPlateNumber), FieldProblem(kPlateLabels[k], problem)),
                    ui::Icon::Stop);
    if (plates[k] <= 0) return refuse(LoadStringUtf8(kIdsBadPlateNumber), ui::Icon::Stop);
  }
  const int32_t negativePlate = plates[0], positivePlate = plates[1];
  // One plate on both sides moves nowhere: the flow line would be one node.
  if (negativePlate == positivePlate) return refuse(LoadStringUtf8(kIdsSamePlates), ui::Icon::Stop);
  const double start = io::StrToFiniteD(Text(startTimeEdit, kAgeChars).c_str());
  // Written so that a field that is not a number (NaN) fails too.
  if (!(start >= 0.0)) return refuse(LoadStringUtf8(kIdsBadAge), ui::Icon::Stop);
  const double end = io::StrToFiniteD(Text(endTimeEdit, kAgeChars).c_str());
  if (!(end >= 0.0)) return refuse(LoadStringUtf8(kIdsBadAge), ui::Icon::Stop);
  if (!(start - 1.0 >= end))
    return refuse(WithDetail(LoadStringUtf8(kIdsLowAgeNotLess), io::Format(LoadStringText(kIdsStartNotOlder),
                                                             io::FormatGeneral(start).c_str(),
                                                             io::FormatGeneral(end).c_str())),
                  ui::Icon::Stop);
  StartTime = start;
  EndTime = end;

  io::File file;
  if (!file.OpenRead(path)) return refuse(FormatStringText(kIdsCannotReadFile, path), ui::Icon::None);
  // Read once; the stages sample the model's sequences at every 0.1 Myr.
  RotationFileModel model;
  std::string why;  // which line and field, plate or age, when known
  bool read = false;
  {
    const ui::WaitCursor wait;
    read = model.Read(file, &why);
    Valid = read && Build(model, negativePlate, positivePlate, &why) ? 1 : 0;
  }
  // Rotations after the line that ended the file's data were not read: said
  // below what Set answers, since the plate or age missing may stand there.
  const std::string unread = read ? model.UnreadText() : std::string();
  if (!Valid) {
    // A sound file that lacks the motion asked for is no bad file: the
    // plates or the ages are to change.
    const int heading = read && !why.empty() ? kIdsNoMotionForFlowLine : kIdsBadRotationFile;
    why = why.empty() ? unread : WithDetail(why, unread);
    return refuse(LoadStringUtf8(heading) + (why.empty() ? "" : "\n\n" + why), ui::Icon::None);
  }
  ui::Ui().Beep();
  ui::Ui().Message(WithDetail(LoadStringUtf8(kIdsClickRidgeAxis), unread), caption, ui::Icon::Information);
}

void SetRotDlg::done(int result) {
  Window* owner = owner_;
  owner_ = nullptr;
  if (owner) owner->SendMessage(kWmDialogClosed, 0, reinterpret_cast<intptr_t>(static_cast<RotationModelSource*>(this)));
  Dialog::done(result);
  deleteLater();
}
