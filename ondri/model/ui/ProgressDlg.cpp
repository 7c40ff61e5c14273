#include "ondri/model/ui/ProgressDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProgressBar>
#include <QWindow>

namespace {
// Dialog units of the window's layout to pixels, from the dialog font: a
// horizontal unit is a quarter of the average character width, a vertical
// one an eighth of the character height.
int DuX(const QFontMetrics& fm, int du) { return du * fm.averageCharWidth() / 4; }
int DuY(const QFontMetrics& fm, int du) { return du * fm.height() / 8; }
}  // namespace

ProgressDlg::ProgressDlg(QWidget* parent, const char* caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint) {
  setModal(false);
  setWindowTitle(QString::fromUtf8(caption));
  const QFontMetrics fm(font());
  setFixedSize(DuX(fm, 275), DuY(fm, 25));
  move(DuX(fm, 0), DuY(fm, 50));
  gauge = new QProgressBar(this);
  gauge->setRange(0, 100);
  gauge->setValue(0);
  gauge->setTextVisible(false);
  gauge->setGeometry(DuX(fm, 8), DuY(fm, 5), DuX(fm, 258), DuY(fm, 16));
}

ProgressDlg::~ProgressDlg() = default;

void ProgressDlg::Show() {
  show();
  raise();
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
  if (value == gauge->value()) return;
  gauge->setValue(value);
  gauge->repaint();
}

void ProgressDlg::EvDone() { reject(); }
