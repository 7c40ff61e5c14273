#pragma once
// Rudova's forms started as the program starts them, the main window shown
// (offscreen) with the map scrolled so that the area around (0, 0) is in view,
// and the user's mouse and keys driven through QTest on the map canvas.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"
#include "rudova/core/EditorModes.h"
#include "rudova/tools/ObjectProperties.h"
#include "tests/rudova/MapView.h"
#include "tests/rudova/WorkspaceAccess.h"

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(SUITE_DATA);
    ASSERT_TRUE(CreateForms());
    w = MainWin;
    w->resize(1200, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ScrollTo(1300, 500);  // (0, 0) lies at canvas (1800, 899)
  }
  void TearDown() override {
    DestroyForms();
    std::filesystem::current_path(previous_);
  }

  // A displayed element with its twin and its label, as a project read gives
  // them; its anchor is its first point.
  Element* Add(ElementKind kind, std::initializer_list<GeoPoint> points) {
    auto* e = new Element;
    e->kind = kind;
    for (const GeoPoint& p : points) e->points.Append(new GeoPoint(p));
    if (points.size() > 0) {
      e->anchorLat = points.begin()->lat;
      e->anchorLon = points.begin()->lon;
    }
    return Append(e);
  }
  Element* AddSpot(double lat, double lon) {
    auto* e = new Element;
    e->anchorLat = lat;
    e->anchorLon = lon;
    return Append(e);
  }
  Element* Append(Element* e) {
    MainWin->Workspace().DisplayedElements.Append(e);
    EXPECT_TRUE(w->ModelView().AddPresentDayCopy(e));
    w->ItemComboBox->addItem(
        QString::fromStdString(io::Format("#%5d", MainWin->Workspace().DisplayedElements.Count())));
    return e;
  }
  // Makes an element current as a press on it would, for tests of what
  // follows the pick.
  void Select(Element* e) {
    MakeCurrent(e);
    w->Editor().CurrentNode = e->points.Count() - 1;
    w->Editor().EditorMode = EditorState::Selected;
    w->Editor().UpdateCommands();
  }
  // Nothing selected, as after the element's properties were committed.
  void Deselect() {
    MainWin->Workspace().ClearCurrent();
    w->Editor().EditorMode = EditorState::Idle;
    w->Editor().UpdateCommands();
  }
  static Element* PresentDay(int32_t index) { return MainWin->Workspace().PresentDayElements.GetAt(index); }
  static std::vector<GeoPoint> Points(Element* e) {
    std::vector<GeoPoint> out;
    for (const Node<GeoPoint>* n = e->points.head; n; n = n->next) out.push_back(*n->data);
    return out;
  }

  void ScrollTo(int vx, int vy) { ScrollMapTo(w, vx, vy); }
  // The canvas pixel of a point at the present scale and origin.
  QPoint Pixel(double lat, double lon) const {
    const CanvasPosition p = w->Painter().GeoToCanvas({lat, lon});
    return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  }

  // The user's hand on the canvas, in canvas pixels.
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(w->Painter().MapCanvas, button, {}, at);
    held_ = button;
  }
  void Move(QPoint to) { QTest::mouseMove(w->Painter().MapCanvas, to); }
  void Release(QPoint at) { QTest::mouseRelease(w->Painter().MapCanvas, held_, {}, at); }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Press(at, button);
    Release(at);
  }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    Move((from + to) / 2);
    Move(to);
    Release(to);
  }

  // The drawing layer's pixel at a canvas position.
  QRgb LayerAt(QPoint at) const {
    const CanvasPoint v = w->Painter().ViewportOffset();
    return w->Painter().DrawLayer->Bitmap().pixel(at.x() - int(v.x), at.y() - int(v.y));
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (int i = 0; i < w->ItemComboBox->count(); ++i) out.push_back(w->ItemComboBox->itemText(i).toStdString());
    return out;
  }
  std::vector<int32_t> Selected() const {
    std::vector<int32_t> out;
    for (const Node<int32_t>* n = w->Editor().SelectedNodes.head; n; n = n->next) out.push_back(n->tag);
    return out;
  }

  ui::ScopedScript ui_;
  std::filesystem::path previous_;
  TMainWin* w = nullptr;
  Qt::MouseButton held_ = Qt::LeftButton;
};

inline bool Near(const GeoPoint& a, const GeoPoint& b, double tolerance = 1e-9) {
  return std::abs(a.lat - b.lat) < tolerance && std::abs(a.lon - b.lon) < tolerance;
}
