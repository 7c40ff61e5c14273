#pragma once
// A project window on its own over the default background (world map,
// 1440 x 720 pixels of 0.25 degree, so 4 map units a degree), with a
// client area of a known size, and the means to click and drag in it as the
// user would.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "ondri/app/dialogs/FlowLineSource.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProcessData.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"

// A scratch folder removed with its contents when the test ends.
struct TempFolder {
  TempFolder() : path(TestTempDir("ondri_project")) {}
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

// A flow-line dialog as the map click sees it.
struct FakeEulerDialog : EulerPoleSource {
  bool IsValid() const override { return valid; }
  EulerPoleParams Parameters() const override { return params; }
  bool valid = true;
  EulerPoleParams params;
};

// Map units of a point in degrees on the default background.
inline LonLatPoint Units(double lon, double lat) { return {(lon + 180.0) * 4.0, (lat + 90.0) * 4.0}; }

// The flow line of nodes given in degrees, in map units in the list.
inline void SetFlowLine(std::initializer_list<LonLatPoint> degrees) {
  FlowLineList.Clear();
  for (const LonLatPoint& d : degrees) FlowLineList.Append(new LonLatPoint(Units(d.x, d.y)));
}

class MapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupFolder = SUITE_DATA "/";
    ClearProjectLists();
    ResetGlobalParameters();
    win = std::make_unique<LayerWin>("Map", true);
    win->show();
    SetClientSize(600, 400);
  }
  void TearDown() override {
    win.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearProjectLists();
  }

  void SetClientSize(int w, int h) {
    for (int k = 0; k < 3; ++k) {
      const QSize extra = win->size() - win->viewport()->size();
      win->resize(w + extra.width(), h + extra.height());
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(win->viewport()->size(), QSize(w, h));
  }

  QWidget* View() const { return win->viewport(); }
  // The client pixel at which a point in map units is drawn.
  QPoint At(const LonLatPoint& units) const {
    const DrawPoint p = win->MapToScrolled(units);
    const DrawPoint s = win->ScrollPosition();
    return {p.x - s.x, p.y - s.y};
  }
  void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(View(), b, Qt::NoModifier, p);
    QTest::mouseRelease(View(), b, Qt::NoModifier, p);
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(View(), to);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
  }
  // The picture as the user sees it now.
  QImage Shown() {
    win->UpdateWindow();
    return win->Surface();
  }

  ui::ScopedScript seam;
  std::unique_ptr<LayerWin> win;
};
