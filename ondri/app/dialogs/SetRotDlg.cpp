#include "ondri/app/dialogs/SetRotDlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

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
  label("Plate Identifier at Negative Offsets:", 8, 57, 116);
  negativePlateEdit = edit(126, 55, 30, kPlateChars);
  label("Plate Identifier at Positive Offsets:", 8, 78, 116);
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
  request.filter = LoadStringUtf8(678);
  request.defaultExtension = "rot";
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  if (choice.accepted && !choice.path.empty()) fileEdit->setText(QString::fromStdString(choice.path));
}

void SetRotDlg::CmSet() {
  const std::string caption = LoadStringUtf8(kIdsProductName);
  auto refuse = [&](int id, ui::Icon icon, const std::string& arg = "") {
    Valid = 0;
    ui::Ui().Message(arg.empty() ? LoadStringUtf8(id) : FormatStringText(id, arg), caption, icon);
  };
  const std::string path = Text(fileEdit);
  if (path.empty() || !io::FileExists(path)) return refuse(673, ui::Icon::Stop);
  const int32_t negativePlate = io::AtoI(Text(negativePlateEdit, kPlateChars).c_str());
  if (negativePlate <= 0) return refuse(674, ui::Icon::Stop);
  const int32_t positivePlate = io::AtoI(Text(positivePlateEdit, kPlateChars).c_str());
  if (positivePlate <= 0) return refuse(674, ui::Icon::Stop);
  const double start = io::StrToFiniteD(Text(startTimeEdit, kAgeChars).c_str());
  // Written so that a field that is not a number (NaN) fails too.
  if (!(start >= 0.0)) return refuse(675, ui::Icon::Stop);
  const double end = io::StrToFiniteD(Text(endTimeEdit, kAgeChars).c_str());
  if (!(end >= 0.0)) return refuse(675, ui::Icon::Stop);
  if (!(start - 1.0 >= end)) return refuse(676, ui::Icon::Stop);
  StartTime = start;
  EndTime = end;

  io::File file;
  if (!file.OpenRead(path)) return refuse(32551, ui::Icon::None, path);
  // Read once; the stages sample the model's sequences at every 0.1 Myr.
  RotationFileModel model;
  std::string why;  // which line and field, plate or age, when known
  {
    const ui::WaitCursor wait;
    Valid = model.Read(file, &why) && Build(model, negativePlate, positivePlate, &why) ? 1 : 0;
  }
  if (Valid)
    ui::Ui().Beep();  // the only acknowledgement
  else
    ui::Ui().Message(LoadStringUtf8(kIdsBadRotationFile) + (why.empty() ? "" : "\n\n" + why), caption,
                     ui::Icon::None);
}

void SetRotDlg::done(int result) {
  Window* owner = owner_;
  owner_ = nullptr;
  if (owner) owner->SendMessage(kWmDialogClosed, 0, reinterpret_cast<intptr_t>(static_cast<RotationModelSource*>(this)));
  Dialog::done(result);
  deleteLater();
}
