#pragma once
// ProgressDlg: the small modeless window of a long computation: the step's
// caption and a gauge of 0..100 %. The computation runs on the user-interface
// thread, so every change of the gauge is painted at once rather than left to
// an event loop that does not run until the work ends.
#include <QDialog>

#include "ondri/model/Progress.h"

class QProgressBar;

class ProgressDlg : public QDialog, public Progress {
  Q_OBJECT
 public:
  // parent: the window the computation belongs to, or null.
  ProgressDlg(QWidget* parent, const char* caption);
  ~ProgressDlg() override;

  // A new dialog, shown: what a window hands to its engine's computations.
  static Progress* ShowNew(QWidget* parent, const char* caption);

  // Shows the dialog and waits briefly until the window system has put it on
  // the screen, so that the first gauge paint is seen.
  void Show();

  // Gauge = ProgressPercent(done, total); repainted when it changes.
  void EvProgress(int64_t done, int64_t total) override;
  // Closes the dialog (cancel result).
  void EvDone() override;

  QProgressBar* gauge = nullptr;
};
