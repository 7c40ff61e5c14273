/*
 * Shows how far a long computation has come while that computation keeps the user-interface thread
 * busy. ShowNew creates and displays the dialog, EvProgress then moves the gauge, and EvDone
 * closes it. Painting is forced with repaint(), because a queued update would wait for an event
 * loop that is not running.
 */
#include "ondri/model/ui/ProgressDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProgressBar>
#include <QWindow>

#include "platform/windows/DialogUnits.h"

// The flags leave out Qt::WindowCloseButtonHint, so no close button is asked for in the title bar.
ProgressDlg::ProgressDlg(QWidget* parent, const char* caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint) {
  setModal(false);
  setWindowTitle(QString::fromUtf8(caption));
  const QFontMetrics fm(font());
  setFixedSize(DialogUnitsX(fm, 275), DialogUnitsY(fm, 25));
  move(DialogUnitsX(fm, 0), DialogUnitsY(fm, 50));
  gauge = new QProgressBar(this);
  gauge->setRange(0, 100);
  gauge->setValue(0);
  gauge->setTextVisible(false);
  gauge->setGeometry(DialogUnitsX(fm, 8), DialogUnitsY(fm, 5), DialogUnitsX(fm, 258), DialogUnitsY(fm, 16));
}

ProgressDlg::~ProgressDlg() = default;

// With a parent, Qt deletes the dialog together with that parent.
Progress* ProgressDlg::ShowNew(QWidget* parent, const char* caption) {
  auto* dialog = new ProgressDlg(parent, caption);
  dialog->Show();
  return dialog;
}

void ProgressDlg::Show() {
  show();
  raise();
  // The wait is limited to about 200 ms, so a window that is never exposed cannot hold up the
  // computation.
  QElapsedTimer waited;
  waited.start();
  // Only the window system's own events: no input reaches the program while
  // the computation that owns this dialog is running.
  while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  repaint();
}

void ProgressDlg::EvProgress(int64_t done, int64_t total) {
  const int value = ProgressPercent(done, total);
  // Many calls can fall within the same percent; returning here spares a synchronous repaint for
  // each of them.
  if (value == gauge->value()) return;
  gauge->setValue(value);
  gauge->repaint();
}

void ProgressDlg::EvDone() { reject(); }
