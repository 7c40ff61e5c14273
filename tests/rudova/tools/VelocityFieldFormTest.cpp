// The velocity field form as the user meets it: parameters typed, locations
// placed by clicks on the map, rows edited and deleted in the grid, the
// arrows on the map and the overlay manager's lines.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/CheckListBox.h"
#include "platform/forms/Grid.h"
#include "platform/ui/Interaction.h"
#include "rudova/tools/OverlayManager.h"
#include "rudova/tools/VelocityFieldForm.h"
#include "tests/support/FailingAllocations.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/rudova/tools/ModalForm.h"
#include "tests/support/TempDir.h"

namespace {

class VelocityField : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    folder_ = TestTempDir("velocity");
    std::filesystem::create_directories(folder_);
    // Plate 101 turns about (0, -90) at 1 degree per Myr, plate 201 about the
    // north pole; both relative to plate 0.
    const std::string path = (folder_ / "m.rot").string();
    std::ofstream(path, std::ios::binary) << "101 0 0 90 0 000 !\r\n101 20 0 90 20 000 !\r\n"
                                             "201 0 90 0 0 000 !\r\n201 20 90 0 10 000 !\r\n";
    ASSERT_TRUE(w->ModelView().LoadRotationModel(path));
    f = VelocityFieldForm;
  }
  void TearDown() override {
    EditorFixture::TearDown();
    std::filesystem::remove_all(folder_);
  }

  using EditorFixture::Click;
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Typed and left with Enter, as the user finishes an edit.
  static void Enter(QLineEdit* edit, const std::string& text) {
    Type(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  void NewField() {
    OverlayManager->show();
    Click(OverlayManager->AddVelButton);
    ASSERT_TRUE(f->isVisible());
  }
  void Parameters(const std::string& plate, const std::string& ref, const std::string& age) {
    Enter(f->PlateIdEdit, plate);
    Enter(f->RefPlateIdEdit, ref);
    Enter(f->AgeEdit, age);
  }
  // A cell's edit as the grid commits it.
  void TypeCell(int col, int row, const std::string& text) {
    f->VelLocationsGrid->item(row - 1, col)->setText(QString::fromStdString(text));
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    forms::Grid* g = f->VelLocationsGrid;
    for (int r = 1; r < g->RowCount(); ++r)
      out.push_back(g->Cell(0, r) + "|" + g->Cell(1, r) + "|" + g->Cell(2, r) + "|" + g->Cell(3, r));
    return out;
  }
  std::vector<Element*> Arrows(int32_t number = 0) const {
    std::vector<Element*> out;
    for (Node<Element>* n = MainWin->Workspace().OverlayElements.head; n; n = n->next)
      if (n->tag == number) out.push_back(n->data);
    return out;
  }

  ui::ScopedScript ui_;
  std::filesystem::path folder_;
  TVelocityFieldForm* f = nullptr;
};

TEST_F(VelocityField, ParametersInAnyOrderThenClicksPlaceArrows) {
  NewField();
  EXPECT_EQ(f->VelLocationsGrid->RowCount(), 1);
  EXPECT_EQ(f->MagnSpinBox->value(), 1);
  // Clicks before the parameters are complete only beep.
  Click(Pixel(10, 0));
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_TRUE(Arrows().empty());

  // Age first, then the reference plate that is no plate of the tree, then the plate.
  Enter(f->AgeEdit, "10");
  Enter(f->RefPlateIdEdit, "999");
  EXPECT_EQ(f->RefPlateIdEdit->text(), "0");
  EXPECT_TRUE(f->EulerLatEdit->text().isEmpty());
  Enter(f->PlateIdEdit, "101");
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_EQ(f->EulerLatEdit->text(), "0.00");
  EXPECT_EQ(f->EulerLonEdit->text(), "-90.00");
  EXPECT_EQ(f->AngVelEdit->text(), "1.00");

  // 1 degree per Myr about (0, -90): 111.2 mm/yr northward at (0, 0), half of
  // it 30 degrees from the pole.
  Click(Pixel(0, 0));
  Click(Pixel(0, 60));
  Click(Pixel(-30, 0));
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(rows[0].find('|', rows[0].find('|') + 1)), "|111.20|N0W") << rows[0];
  const std::vector<Element*> arrows = Arrows();
  ASSERT_EQ(arrows.size(), 3u);
  EXPECT_NEAR(arrows[0]->height, 111.2, 0.05);
  EXPECT_NEAR(arrows[1]->height, 55.6, 0.05);
  EXPECT_TRUE(arrows[0]->image->isVisible());
  // Drawn at once, at its length, before any later redraw of the map.
  EXPECT_GT(arrows[0]->image->Frame().width(), 0);
  EXPECT_NEAR(arrows[0]->image->Frame().height(), 111.2, 1);

  // Magnification 2 doubles every arrow; the speeds shown stay.
  f->MagnSpinBox->setFocus();
  for (int i = 0; i < 10; ++i) QTest::keyClick(f->MagnSpinBox, Qt::Key_Up);
  EXPECT_EQ(f->MagnSpinBox->value(), 2);
  EXPECT_NEAR(arrows[0]->height, 222.4, 0.1);
  EXPECT_NEAR(arrows[1]->height, 111.2, 0.1);
  EXPECT_EQ(Rows(), rows);

  // Deleting row 2 of 3 takes the second arrow: the third becomes the second.
  f->VelLocationsGrid->setFocus();
  f->VelLocationsGrid->setCurrentCell(1, 0);
  QTest::keyClick(f->VelLocationsGrid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Rows(), (std::vector<std::string>{rows[0], rows[2]}));
  EXPECT_EQ(Arrows(), (std::vector<Element*>{arrows[0], arrows[2]}));
  // Insert adds no row without an arrow.
  QTest::keyClick(f->VelLocationsGrid, Qt::Key_Insert);
  EXPECT_EQ(f->VelLocationsGrid->RowCount(), 3);

  // Closing by the frame creates the overlay as the Close button does.
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->VelLocationsGrid->RowCount(), 1);
  EXPECT_EQ(w->Editor().EditorMode, EditorState::Idle);
  ASSERT_EQ(OverlayManager->OverlayBox->count(), 1);
  EXPECT_EQ(OverlayManager->OverlayBox->LineText(0), "Velocity field for plate 101 relative to plate 0 - Age = 10.0");
  EXPECT_EQ(OverlayManager->busy, 0);
  EXPECT_EQ(Arrows().size(), 2u);
}

TEST_F(VelocityField, BadInputIsRefusedWithItsMessage) {
  NewField();
  Parameters("101", "0", "10");
  struct Case {
    QLineEdit* edit;
    const char* text;
    const char* message;
  } cases[] = {
      {f->AgeEdit, "-5", "Bad velocity field age - Unable to proceed"},
      {f->AgeEdit, "ten", "Bad velocity field age - Unable to proceed"},
      {f->PlateIdEdit, "555", "Bad plate identifier - Unable to proceed"},
      {f->PlateIdEdit, "1x", "Bad plate identifier - Unable to proceed"},
      {f->RefPlateIdEdit, "abc", "Bad reference plate identifier - Unable to proceed"},
  };
  for (const Case& c : cases) {
    ui_.script.shown.clear();
    Enter(c.edit, c.text);
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{c.message}) << c.text;
    EXPECT_TRUE(c.edit->text().isEmpty()) << c.text;
  }
  EXPECT_EQ(f->fieldParams.plateId, 101);
  EXPECT_EQ(f->fieldParams.age, 10);

  // Cells: longitude 200 is -160; 540 and latitude 90 are refused, -90 taken.
  Parameters("101", "0", "10");
  Click(Pixel(0, 0));
  ui_.script.shown.clear();
  TypeCell(1, 1, "200");
  EXPECT_EQ(f->VelLocationsGrid->Cell(1, 1), "-160");
  EXPECT_NEAR(Arrows()[0]->anchorLon, -160, 1e-9);
  TypeCell(1, 1, "540");
  TypeCell(0, 1, "90");
  EXPECT_EQ(ui_.script.Messages(), (std::vector<std::string>{"Bad longitude value - Unable to proceed",
                                                            "Bad latitude value - Unable to proceed"}));
  EXPECT_EQ(f->VelLocationsGrid->Cell(1, 1), "");
  EXPECT_EQ(f->VelLocationsGrid->Cell(0, 1), "");
  TypeCell(0, 1, "-90");
  TypeCell(1, 1, "10");
  EXPECT_EQ(f->VelLocationsGrid->Cell(0, 1), "-90");
  EXPECT_NEAR(Arrows()[0]->anchorLat, -90, 1e-9);
}

TEST_F(VelocityField, EditingKeepsTheArrowsAndRemovingEveryRowRemovesTheField) {
  NewField();
  Parameters("101", "0", "10");
  Click(Pixel(0, 0));
  Click(Pixel(20, 0));
  Click(Pixel(-20, 0));
  Click(f->CloseButton);
  ASSERT_EQ(OverlayManager->OverlayBox->count(), 1);

  // The plate has left the model since: the rows still stand for the arrows
  // (speeds blank), and closing keeps the field.
  ASSERT_TRUE(w->ModelView().LoadRotationModel([this] {
    const std::string path = (folder_ / "other.rot").string();
    std::ofstream(path, std::ios::binary) << "201 0 90 0 0 000 !\r\n201 20 90 0 10 000 !\r\n";
    return path;
  }()));
  OverlayManager->OverlayBox->setCurrentRow(0);
  Click(OverlayManager->EditButton);
  ASSERT_TRUE(f->isVisible());
  EXPECT_EQ(f->PlateIdEdit->text(), "101");
  EXPECT_EQ(f->AgeEdit->text(), "10.0");
  std::vector<std::string> blank;
  for (Element* a : Arrows()) blank.push_back(io::FormatGeneral(a->anchorLat) + "|" + io::FormatGeneral(a->anchorLon) + "||");
  EXPECT_EQ(Rows(), blank);
  Click(f->CloseButton);
  EXPECT_EQ(OverlayManager->OverlayBox->count(), 1);
  EXPECT_EQ(Arrows().size(), 3u);

  // Deleting every row and closing removes the field with its line.
  Click(OverlayManager->EditButton);
  for (int i = 0; i < 3; ++i) {
    f->VelLocationsGrid->setFocus();
    f->VelLocationsGrid->setCurrentCell(0, 0);
    QTest::keyClick(f->VelLocationsGrid, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(f->VelLocationsGrid->RowCount(), 1);
  // With no data row left the grid refuses to delete.
  EXPECT_FALSE(f->VelLocationsGrid->DeleteRow(1));
  Click(f->CloseButton);
  EXPECT_EQ(OverlayManager->OverlayBox->count(), 0);
  EXPECT_TRUE(Arrows().empty());
}

TEST_F(VelocityField, AFieldKeepsOneMagnificationForAllItsArrows) {
  // Edited again, a field drawn at 2 showed 1.0: its old arrows stayed twice
  // as long as the new clicks beside them.
  auto expectScale = [this](double magnification) {
    const std::vector<Element*> arrows = Arrows();
    ASSERT_EQ(arrows.size() + 1, size_t(f->VelLocationsGrid->RowCount()));
    for (size_t k = 0; k < arrows.size(); ++k)
      EXPECT_NEAR(arrows[k]->height, magnification * f->VelLocationsGrid->CellFloat(2, int(k) + 1), 0.1) << k;
  };
  NewField();
  Parameters("101", "0", "10");
  Click(Pixel(0, 0));
  f->MagnSpinBox->setValue(2);
  Click(Pixel(0, 60));
  expectScale(2);
  Click(f->CloseButton);

  OverlayManager->OverlayBox->setCurrentRow(0);
  Click(OverlayManager->EditButton);
  ASSERT_TRUE(f->isVisible());
  EXPECT_EQ(f->MagnSpinBox->value(), 2);
  Click(Pixel(-30, 0));
  ASSERT_EQ(Arrows().size(), 3u);
  expectScale(2);
  f->MagnSpinBox->setValue(1.5);
  Click(f->CloseButton);
  Click(OverlayManager->EditButton);
  EXPECT_EQ(f->MagnSpinBox->value(), 1.5);
  expectScale(1.5);
  Click(f->CloseButton);
}

TEST_F(VelocityField, ALocationWhoseArrowCannotBeListedAddsNoRow) {
  // Out of memory for the list's node, the row used to be added all the same
  // and AddLocation answered true: a row without an arrow.
  NewField();
  Parameters("101", "0", "10");
  auto* arrow = new Element;
  arrow->anchorLat = 0;
  arrow->anchorLon = 0;
  bool taken = true;
  {
    MemoryRunsOutAfter none(0);
    taken = f->AddLocation(arrow);
  }
  EXPECT_FALSE(taken);
  EXPECT_EQ(f->VelLocationsGrid->RowCount(), 1);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Memory allocation error - Unable to proceed"});
  DisposeElement(arrow);  // refused, it stays the caller's
  Click(f->CloseButton);
}

TEST_F(VelocityField, TheGridsHeaderTextsFitWhenARowIsSelected) {
  // The header turned bold on selection and cut "Vel [mm/yr]".
  NewField();
  Parameters("101", "0", "10");
  Click(Pixel(0, 0));
  forms::Grid* g = f->VelLocationsGrid;
  g->setCurrentCell(0, 2);
  ASSERT_FALSE(g->selectedItems().isEmpty());
  QHeaderView* header = g->horizontalHeader();
  QFont painted = header->font();
  painted.setBold(header->highlightSections());
  for (int c = 0; c < g->ColCount(); ++c) {
    const QString text = QString::fromStdString(g->Cell(c, 0));
    EXPECT_GE(g->ColumnWidth(c), QFontMetrics(painted).horizontalAdvance(text) + 8) << text.toStdString();
  }
  Click(f->CloseButton);
}

}  // namespace
