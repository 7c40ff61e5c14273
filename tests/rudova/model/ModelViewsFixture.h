#pragma once
// The rotation model's views as the user meets them: the grid, the tree view,
// the FRP edits and the map, in the main window of a started program.
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "kinematics/RotationModel.h"
#include "platform/forms/Grid.h"
#include "platform/io/Numbers.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"

using Lines = std::vector<std::string>;

class ModelViews : public FormsFixture {
 protected:
  static forms::Grid& Grid() { return *MainWin->RotationGrid; }

  // Loads a model file of these lines into the model, grid and tree.
  void Load(const std::string& lines) { ASSERT_TRUE(LoadsRotationModel(Write("m.rot", lines))); }

  // The grid's data rows become these rows of cells, as if typed.
  static void SetRows(const std::vector<Lines>& rows) {
    Grid().SetRowCount(1);  // no cell of the rows before stays
    Grid().SetRowCount(1 + static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) Grid().SetCell(int(c), int(r) + 1, rows[r][c]);
  }

  static Lines GridRows() {
    Lines out;
    for (int r = 1; r < Grid().RowCount(); ++r) {
      std::string row;
      for (int c = 0; c < Grid().ColCount(); ++c) row += Grid().Cell(c, r) + "|";
      out.push_back(row);
    }
    return out;
  }

  // One text per rotation of RotationModel: plate|age|lat|lon|angle|fixed|comment.
  static Lines ModelRows() {
    Lines out;
    for (Node<ModelNode>* n = MainWin->Workspace().RotationModel.head; n; n = n->next)
      for (Node<ModelItem>* m = n->data->items.head; m; m = m->next)
        out.push_back(io::Format("%d|%g|%g|%g|%g|%d|", n->data->plateId, m->data->age, m->data->lat,
                                 m->data->lon, m->data->angle, m->data->fixedPlateId) +
                      m->data->comment);
    return out;
  }

  // The tree view's items depth first, each indented two blanks a level.
  static Lines TreeLines() {
    Lines out;
    struct Walk {
      static void Visit(const QTreeWidgetItem* item, int depth, Lines& out) {
        out.push_back(std::string(2 * depth, ' ') + item->text(0).toStdString());
        for (int i = 0; i < item->childCount(); ++i) Visit(item->child(i), depth + 1, out);
      }
    };
    for (int i = 0; i < MainWin->RotationTreeView->topLevelItemCount(); ++i)
      Walk::Visit(MainWin->RotationTreeView->topLevelItem(i), 0, out);
    return out;
  }

  // Appends a spot at the point on the plate and its present-day twin, as
  // the importers do; returns the displayed spot.
  static Element* AddSpot(int32_t plate, GeoPoint at) {
    auto* e = new Element;
    e->kind = kSpot;
    e->plateId = plate;
    e->anchorLat = at.lat;
    e->anchorLon = at.lon;
    MainWin->Workspace().DisplayedElements.Append(e);
    EXPECT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    return e;
  }

  // The main window on screen with the "Rotation Model" tab in front and
  // the keyboard focus, so that keys reach the grid's cell editors.
  static void ShowRotationTab() {
    MainWin->show();
    MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
    QApplication::setActiveWindow(MainWin);
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWin));
  }

  // Clicks the grid's cell (col, row), row 0 being the header.
  static void ClickCell(int col, int row) {
    forms::Grid& grid = Grid();
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  }

  // Types the keys one by one into whatever has the focus: the grid, then
  // the cell editors it opens. "\t" moves to the next cell, "\r" ends the
  // edit.
  static void Type(const std::string& keys) {
    for (char ch : keys) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_TRUE(target) << "no focus for '" << ch << "'";
      if (ch == '\t')
        QTest::keyClick(target, Qt::Key_Tab);
      else if (ch == '\r')
        QTest::keyClick(target, Qt::Key_Return);
      else
        QTest::keyClick(target, ch);
      // A cell editor hands its text over in a queued call.
      QCoreApplication::processEvents();
    }
  }
};
