// The progress gauge: its percentage and the dialog that shows it.
#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>

#include "ondri/model/Progress.h"
#include "ondri/model/ui/ProgressDlg.h"
#include "tests/support/QtTestApp.h"

namespace {

TEST(ProgressPercent, Table) {
  struct Case {
    int64_t done, total;
    int percent;
  } cases[] = {
      {1, 3, 33}, {3, 3, 100}, {0, 7, 0}, {5, 10, 50},
      {0, 0, 100},    // a profile shorter than half a kilometre: nothing to do
      {12, 10, 100},  // the walk passes the side's length
      {-4, 10, 0},
      {int64_t(1) << 61, (int64_t(1) << 62), 50},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(ProgressDlg, ShowsCaptionAndGaugePaintedAtEachChange) {
  auto* dlg = new ProgressDlg(nullptr, "Generating Magnetization Model");
  dlg->Show();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->isModal());
  EXPECT_EQ(dlg->windowTitle(), "Generating Magnetization Model");
  EXPECT_EQ(dlg->gauge->value(), 0);
  const QImage empty = dlg->gauge->grab().toImage();

  PaintCounter counter;
  dlg->gauge->installEventFilter(&counter);
  // No event loop runs between the steps, as during a computation.
  dlg->EvProgress(1, 3);
  EXPECT_EQ(dlg->gauge->value(), 33);
  const int afterFirst = counter.paints;
  EXPECT_GE(afterFirst, 1);
  dlg->EvProgress(1, 3);  // unchanged: no repaint
  EXPECT_EQ(counter.paints, afterFirst);
  dlg->EvProgress(0, 0);
  EXPECT_EQ(dlg->gauge->value(), 100);
  EXPECT_GT(counter.paints, afterFirst);
  const QImage full = dlg->gauge->grab().toImage();
  // The filled bar differs from the empty one three quarters along.
  const QPoint at(full.width() * 3 / 4, full.height() / 2);
  EXPECT_NE(full.pixel(at), empty.pixel(at));

  dlg->EvDone();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  delete dlg;
}

}  // namespace
