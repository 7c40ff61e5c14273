#include "platform/ui/qt/QtInteraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>

namespace ui {

std::vector<FilterEntry> ParseFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  std::vector<FilterEntry> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry e;
    e.description = parts[i];
    std::string p;
    for (char c : parts[i + 1] + ";") {
      if (c == ';') {
        if (!p.empty()) e.patterns.push_back(p);
        p.clear();
      } else if (c != ' ') {
        p += c;
      }
    }
    out.push_back(e);
  }
  return out;
}

std::string ToQtFilter(const std::string& filter) {
  std::string out;
  for (const FilterEntry& e : ParseFilter(filter)) {
    std::string pats;
    for (const std::string& p : e.patterns) pats += (pats.empty() ? "" : " ") + p;
    std::string entry = e.description;
    const std::string tail = "(" + pats + ")";
    const bool hasTail =
        entry.size() >= tail.size() && entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0;
    if (!hasTail) entry += (entry.empty() ? "" : " ") + tail;
    out += (out.empty() ? "" : ";;") + entry;
  }
  return out;
}

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString CaptionOrAppName(const std::string& caption) {
  return caption.empty() ? QApplication::applicationName() : Q(caption);
}

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

int RunBox(QWidget* owner, const std::string& text, const std::string& caption, Icon icon,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
  QMessageBox box(ToQt(icon), CaptionOrAppName(caption), WrappableText(Q(text)), buttons, owner);
  box.setEscapeButton(escape);
  return box.exec();
}

// Yes and No, as the question names them, while Escape and the close button
// answer neither: the box is rejected with no button clicked. QMessageBox
// itself would take No for its escape button and drop the user's work.
class EscapeCancelsBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  // QMessageBox's own would click its escape button, No.
  void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

}  // namespace

QString WrappableText(const QString& text) {
  // A box wraps its text at blanks only: a run of more characters than fit a
  // line (a path, a long file name) would widen the box past the window and
  // the screen. Such a run gets a break opportunity after each separator and
  // at least every kLongRun characters.
  constexpr int kLongRun = 40;
  const QChar kBreak(0x200B);  // zero-width space
  QString out;
  out.reserve(text.size() + text.size() / kLongRun + 1);
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text[i].isSpace()) continue;
    const QStringView run = QStringView(text).mid(start, i - start);
    if (run.size() <= kLongRun) {
      out += run;
    } else {
      int since = 0;
      for (qsizetype k = 0; k < run.size(); ++k) {
        out += run[k];
        ++since;
        const bool separator = run[k] == u'/' || run[k] == u'\\';
        if (k + 1 < run.size() && (separator || since >= kLongRun) && !run[k].isHighSurrogate()) {
          out += kBreak;
          since = 0;
        }
      }
    }
    if (i < text.size()) out += text[i];
    start = i + 1;
  }
  return out;
}

QWidget* QtInteraction::Owner() const { return parent_ ? parent_ : QApplication::activeWindow(); }

void QtInteraction::Beep() { QApplication::beep(); }

void QtInteraction::Message(const std::string& text, const std::string& caption, Icon icon) {
  RunBox(Owner(), text, caption, icon, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtInteraction::AskYesNo(const std::string& text, const std::string& caption, Icon icon) {
  int r = RunBox(Owner(), text, caption, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtInteraction::AskYesNoEscapeCancels(const std::string& text, const std::string& caption, Icon icon) {
  EscapeCancelsBox box(ToQt(icon), CaptionOrAppName(caption), WrappableText(Q(text)),
                       QMessageBox::Yes | QMessageBox::No, Owner());
  box.exec();
  if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
  if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
  return Answer::Cancel;
}

Answer QtInteraction::AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) {
  int r = RunBox(Owner(), text, caption, icon,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
  if (r == QMessageBox::Yes) return Answer::Yes;
  if (r == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

FileChoice QtInteraction::RunFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dlg(Owner(), Q(request.title), Q(request.initialFolder));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The dialog returns the name as typed and leaves the checks to the
  // commands: they append their extension before looking for the file, say
  // themselves what a missing file means, and ask their own overwrite question
  // where they want one (a second question from the dialog would ask twice).
  // Only a request that must name an existing file lets the dialog refuse.
  dlg.setFileMode(request.mustExist && !save ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = Q(ToQtFilter(request.filter)).split(";;", Qt::SkipEmptyParts);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    int i = request.filterIndex - 1;
    if (i >= 0 && i < filters.size()) dlg.selectNameFilter(filters[i]);
  }
  if (!request.defaultExtension.empty()) dlg.setDefaultSuffix(Q(request.defaultExtension));
  if (!request.fileName.empty()) dlg.selectFile(Q(request.fileName));
  FileChoice choice;
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return choice;
  choice.accepted = true;
  choice.path = dlg.selectedFiles().front().toStdString();
  int idx = filters.indexOf(dlg.selectedNameFilter());
  choice.filterIndex = idx >= 0 ? idx + 1 : 1;
  return choice;
}

FileChoice QtInteraction::OpenFile(const FileDialogRequest& request) { return RunFileDialog(request, false); }

FileChoice QtInteraction::SaveFile(const FileDialogRequest& request) { return RunFileDialog(request, true); }

void QtInteraction::ErrorBox(const std::string& text) {
  RunBox(Owner(), text, "", Icon::Stop, QMessageBox::Ok, QMessageBox::Ok);
}

int QtInteraction::RunDialog(ModalDialog& dialog) { return dialog.RunModal(); }

void QtInteraction::SetWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
