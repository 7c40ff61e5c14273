/*
 * Prompts for an input file name and returns it only if something on disk answers to it. Ask runs
 * the whole exchange: it builds the dialog, waits for Execute and copies the name out. Browse
 * merely fills the edit field, so typed and picked names both go through the same test in
 * CanClose.
 */
#include "ondri/app/dialogs/SetFilenameDlg.h"

#include <glob.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

namespace {
constexpr int kIdBrowse = 102;
constexpr size_t kKindRoom = 255;
constexpr size_t kExtensionRoom = 11;
constexpr size_t kCaptionWithSuffix = 200;  // shorter kinds get " Selection"
}  // namespace

bool InputNameFound(const std::string& name) {
  if (name.empty()) return false;
  std::error_code ec;
  // The literal name is tried first, so an existing "data[1].xyz" is found as it stands; as a
  // pattern it would match "data1.xyz" instead. The error_code overload reports a failed lookup as
  // false instead of throwing.
  if (std::filesystem::exists(io::NativePath(name), ec)) return true;
  // A pattern passes when it matches some entry, as a directory search finds it.
  glob_t found{};
  // One match is enough, so sorting is skipped. The structure starts zeroed and is released
  // whether or not anything matched.
  const bool matched = ::glob(io::NativePath(name).c_str(), GLOB_NOSORT, nullptr, &found) == 0 &&
                       found.gl_pathc > 0;
  ::globfree(&found);
  return matched;
}

SetFilenameDlg::SetFilenameDlg(QWidget* parent, const std::string& kind, const std::string& extension)
    : Dialog(parent, ""), FileKind(kind.substr(0, kKindRoom)), Extension(extension.substr(0, kExtensionRoom)) {
  std::string caption = FileKind;
  // "XYZ ASCII File" becomes "XYZ ASCII File Selection"; a kind of 199 characters still gets the
  // suffix, one of 200 does not.
  if (caption.size() < kCaptionWithSuffix) caption += " Selection";
  setWindowTitle(QString::fromStdString(caption));
  const QFontMetrics fm(font());
  auto place = [&fm](QWidget* w, int x, int y, int width, int height) {
    SetGeometryInDialogUnits(w, fm, x, y, width, height);
  };
  auto* label = new QLabel("Filename:", this);
  place(label, 8, 8, 63, 8);
  FileEdit = new QLineEdit(this);
  place(FileEdit, 8, 19, 248, 12);
  label->setBuddy(FileEdit);
  browseButton = new QPushButton("Browse...", this);
  place(browseButton, 263, 19, 90, 13);
  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  place(okButton, 72, 68, 90, 14);
  cancelButton = new QPushButton("&Cancel", this);
  place(cancelButton, 200, 68, 90, 14);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(0, DialogUnitsY(fm, 49), DialogUnitsX(fm, 361), 2);
  setFixedSize(DialogUnitsX(fm, 362), DialogUnitsY(fm, 100));

  OnCommand(kIdBrowse, &SetFilenameDlg::CmBrowse);
  connect(browseButton, &QPushButton::clicked, this, [this] { CmBrowse(); });
  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
}

SetFilenameDlg::~SetFilenameDlg() = default;

void SetFilenameDlg::CmBrowse() {
  ui::FileDialogRequest request;
  // Description and pattern are separated by bars: "XYZ ASCII File" with "xyz" gives "XYZ ASCII
  // File (*.xyz)|*.xyz|".
  request.filter = FileKind + " (*." + Extension + ")|*." + Extension + "|";
  request.defaultExtension = Extension;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  // Cancelling the open dialog keeps what was typed.
  if (choice.accepted) FileEdit->setText(QString::fromStdString(choice.path));
}

bool SetFilenameDlg::CanClose() {
  // Overwritten on each attempt, so it can hold a refused name while the dialog stays open.
  FileName = FileEdit->text().toStdString();
  if (InputNameFound(FileName)) return true;
  ui::Ui().Message(LoadStringUtf8(kIdsFileNotFound), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  return false;
}

bool SetFilenameDlg::Ask(QWidget* parent, const std::string& kind, const std::string& extension,
                         std::string& fileName) {
  SetFilenameDlg dialog(parent, kind, extension);
  // On any other result the caller's fileName is left untouched.
  if (dialog.Execute() != ui::kIdOk) return false;
  fileName = dialog.FileName;
  return true;
}
