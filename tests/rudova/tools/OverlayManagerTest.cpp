// The overlay manager as the user meets it: buttons pressed, lines selected
// and checked with the mouse and keys, the line texts, numbers and check
// marks, the elements on the map, and the messages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "kinematics/RotationModel.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ColorComboBox.h"
#include "platform/forms/Picture.h"
#include "rudova/core/OverlayNumbers.h"
#include "rudova/tools/EulerGridForm.h"
#include "rudova/tools/OverlayManager.h"
#include "rudova/tools/VelocityFieldForm.h"
#include "tests/support/FailingAllocations.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/tools/ModalForm.h"

namespace {

class Overlays : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    MainWin->resize(1200, 800);
    MainWin->show();
    OverlayManager->show();
    box_ = OverlayManager->OverlayBox;
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The velocity form builds its stage tree from the model as it opens.
  void LoadModel() {
    ASSERT_TRUE(
        MainWin->ModelView().LoadRotationModel(Write("m.rot", "701 0 90 0 0 000 !\r\n701 10 0 90 30 000 !\r\n")));
  }

  // Add Euler Grid with a pole, every 10 degrees over the globe, in a colour.
  static void AddGrid(double lat, double lon, uint32_t color = 0xFF000000) {
    WhileModal(EulerGridForm, [&] {
      Type(EulerGridForm->LatEdit, std::to_string(lat));
      Type(EulerGridForm->LonEdit, std::to_string(lon));
      QTest::keyClick(EulerGridForm->SpacingBox, Qt::Key_End);
      EulerGridForm->PenColorBox->SetColor(color);
      QTest::mouseClick(EulerGridForm->OKButton, Qt::LeftButton);
    }, [] { Click(OverlayManager->AddEulerButton); });
  }

  // A click on the text of a line selects it (the check box lies at its left).
  void SelectLine(int line) {
    const QRect r = box_->visualItemRect(box_->item(line));
    QTest::mouseClick(box_->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
  }
  // The space key turns the selected line's check mark over.
  void ToggleCheck(int line) {
    SelectLine(line);
    QTest::keyClick(box_->viewport(), Qt::Key_Space);
  }

  // Numbers of the lines in line order.
  static std::vector<int> Numbers() {
    std::vector<int> out;
    for (Node<OverlayData>* n = OverlayManager->overlays.head; n; n = n->next) out.push_back(n->tag);
    return out;
  }
  // The overlay number of every element, in list order, run-length coded:
  // "0x18 2x18" is 18 elements of overlay 0, then 18 of overlay 2.
  static std::string ElementRuns() {
    std::string out;
    int tag = -1, run = 0;
    auto flush = [&] {
      if (run) out += (out.empty() ? "" : " ") + std::to_string(tag) + "x" + std::to_string(run);
    };
    for (Node<Element>* n = MainWin->Workspace().OverlayElements.head; n; n = n->next) {
      if (n->tag != tag) {
        flush();
        tag = n->tag;
        run = 0;
      }
      ++run;
    }
    flush();
    return out;
  }
  static bool AllVisible(int32_t number, bool visible) {
    for (Node<Element>* n = MainWin->Workspace().OverlayElements.head; n; n = n->next)
      if (n->tag == number && (n->data->visible != 0) != visible) return false;
    return true;
  }
  // Pixels of the drawing layer in a colour.
  static int PixelsOf(uint32_t argb) {
    const QImage& layer = MainWin->Painter().DrawLayer->Bitmap();
    int count = 0;
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x) count += layer.pixel(x, y) == argb;
    return count;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < box_->count(); ++i) out.push_back(box_->LineText(i));
    return out;
  }

  // A picture of w x h pixels with its header; returns the picture's path.
  std::string Picture(const std::string& name, const std::string& header, int w = 20, int h = 10) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xFF3366CCu);
    const std::string path = PathOf(name + ".png");
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    Write(name + ".hdr", header);
    return path;
  }

  forms::CheckListBox* box_ = nullptr;
};

constexpr const char* kGlobe = "Euler pole grid for region 90.0\u00B0N,-180.0\u00B0E,-90.0\u00B0N,180.0\u00B0E - Pole at ";

TEST_F(Overlays, NumbersFollowAddMoveUpAndRemove) {
  EXPECT_EQ(OverlayManager->windowTitle(), "Overlay Manager");
  AddGrid(10, 20);  // A
  AddGrid(-30, 40);  // B
  AddGrid(45, -60);  // C
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kGlobe) + "10.0\u00B0N,20.0\u00B0E",
                                               std::string(kGlobe) + "-30.0\u00B0N,40.0\u00B0E",
                                               std::string(kGlobe) + "45.0\u00B0N,-60.0\u00B0E"}));
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ElementRuns(), "0x18 1x18 2x18");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(box_->Checked(i));

  SelectLine(2);
  Click(OverlayManager->MoveUpButton);
  EXPECT_EQ(box_->Selected(), 1);
  EXPECT_EQ(box_->LineText(1), std::string(kGlobe) + "45.0\u00B0N,-60.0\u00B0E");
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(ElementRuns(), "0x18 2x18 1x18");  // C is drawn before B now

  Click(OverlayManager->RemoveButton);  // C
  EXPECT_EQ(box_->count(), 2);
  EXPECT_EQ(box_->LineText(1), std::string(kGlobe) + "-30.0\u00B0N,40.0\u00B0E");
  EXPECT_EQ(box_->Selected(), 1);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(ElementRuns(), "0x18 1x18");
  EXPECT_EQ(OverlayManager->overlayCount, 2);

  AddGrid(0, 0);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ElementRuns(), "0x18 1x18 2x18");
  EXPECT_EQ(ui_.script.beeps, 0);
}

TEST_F(Overlays, RemoveAndMoveAtTheEnds) {
  // On an empty list Remove, Move Up and Move Down only beep.
  for (QPushButton* b : {OverlayManager->RemoveButton, OverlayManager->MoveUpButton, OverlayManager->MoveDownButton})
    Click(b);
  EXPECT_EQ(ui_.script.beeps, 3);
  EXPECT_TRUE(ui_.script.Messages().empty());

  AddGrid(10, 0);  // A
  AddGrid(20, 0);  // B
  AddGrid(30, 0);  // C
  ui_.script.Reset();
  // Move Up on the first line and Move Down on the last change nothing, silently.
  SelectLine(0);
  Click(OverlayManager->MoveUpButton);
  SelectLine(2);
  Click(OverlayManager->MoveDownButton);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ui_.script.beeps, 0);

  // Move Down mirrors Move Up.
  SelectLine(0);
  Click(OverlayManager->MoveDownButton);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(ElementRuns(), "1x18 0x18 2x18");
  EXPECT_EQ(box_->Selected(), 1);

  // Removing B (line 0) selects the line now in its place; removing the
  // last line selects the one before it.
  SelectLine(0);
  Click(OverlayManager->RemoveButton);
  EXPECT_EQ(box_->Selected(), 0);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
  SelectLine(1);
  Click(OverlayManager->RemoveButton);
  EXPECT_EQ(box_->Selected(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kGlobe) + "10.0\u00B0N,0.0\u00B0E"});
  Click(OverlayManager->RemoveButton);
  EXPECT_EQ(box_->Selected(), -1);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);
  EXPECT_EQ(OverlayManager->overlayCount, 0);
}

TEST_F(Overlays, CheckMarksHideAndShowAndSurviveMoves) {
  AddGrid(0, 0, 0xFFFF0000);   // red
  AddGrid(60, 0, 0xFF0000FF);  // blue
  EXPECT_GT(PixelsOf(0xFFFF0000), 0);
  EXPECT_GT(PixelsOf(0xFF0000FF), 0);

  ToggleCheck(0);
  EXPECT_FALSE(box_->Checked(0));
  EXPECT_TRUE(AllVisible(0, false));
  EXPECT_EQ(PixelsOf(0xFFFF0000), 0);
  MainWin->Painter().RedrawMap();  // hidden stays hidden
  EXPECT_EQ(PixelsOf(0xFFFF0000), 0);
  EXPECT_GT(PixelsOf(0xFF0000FF), 0);

  // The unchecked line moves down past the checked one: both keep their marks.
  Click(OverlayManager->MoveDownButton);
  EXPECT_FALSE(box_->Checked(1));
  EXPECT_TRUE(box_->Checked(0));
  EXPECT_TRUE(AllVisible(0, false));
  EXPECT_TRUE(AllVisible(1, true));
  EXPECT_EQ(PixelsOf(0xFFFF0000), 0);

  ToggleCheck(1);
  EXPECT_TRUE(AllVisible(0, true));
  EXPECT_GT(PixelsOf(0xFFFF0000), 0);
}

TEST_F(Overlays, EditingAGridReplacesItsLinesAndKeepsItsCheckMark) {
  AddGrid(0, 0, 0xFFFF0000);
  AddGrid(60, 0);
  ToggleCheck(0);
  SelectLine(0);
  WhileModal(EulerGridForm, [] {
    EXPECT_EQ(EulerGridForm->LatEdit->text(), "0.0000");
    Type(EulerGridForm->LatEdit, "-45");
    QTest::mouseClick(EulerGridForm->OKButton, Qt::LeftButton);
  }, [] { Click(OverlayManager->EditButton); });
  EXPECT_EQ(box_->LineText(0), std::string(kGlobe) + "-45.0\u00B0N,0.0\u00B0E");
  EXPECT_EQ(ElementRuns(), "1x18 0x18");
  EXPECT_FALSE(box_->Checked(0));
  // The new lines of a hidden grid are hidden too.
  EXPECT_TRUE(AllVisible(0, false));
  EXPECT_EQ(PixelsOf(0xFFFF0000), 0);
  EXPECT_EQ(OverlayManager->overlays.head->data->EulerGrid()->poleLat, -45);

  // Edit without a selection beeps, and so does Edit on a picture.
  box_->Select(-1);
  Click(OverlayManager->EditButton);
  EXPECT_EQ(ui_.script.beeps, 1);
}

TEST_F(Overlays, PictureFromItsHeader) {
  const std::string path = Picture("chart", "xllcorner -10\r\nyllcorner 20\r\nncols 200\r\nnrows 100\r\ncellsize 0.1\r\n");
  ui_.script.files.push_back({true, path, 1});
  Click(OverlayManager->AddImageButton);
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "open");
  EXPECT_NE(ui_.script.shown[0].filter.find("*.png"), std::string::npos);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Image for region 30.0\u00B0N,-10.0\u00B0E,20.0\u00B0N,10.0\u00B0E - " + path});
  EXPECT_TRUE(box_->Checked(0));
  ASSERT_EQ(MainWin->Workspace().OverlayElements.Count(), 1);
  const Element* e = MainWin->Workspace().OverlayElements.head->data;
  EXPECT_EQ(e->kind, kScalarField);
  EXPECT_DOUBLE_EQ(e->anchorLat, 30);
  EXPECT_DOUBLE_EQ(e->anchorLon, -10);
  EXPECT_FLOAT_EQ(e->width, 20);
  EXPECT_FLOAT_EQ(e->height, 10);
  ASSERT_NE(e->image, nullptr);
  EXPECT_TRUE(e->image->isVisible());  // placed on the map
  EXPECT_EQ(e->image->Frame().width(), 200);

  // Edit on a picture only beeps.
  SelectLine(0);
  Click(OverlayManager->EditButton);
  EXPECT_EQ(ui_.script.beeps, 1);
}

TEST_F(Overlays, PicturesThatCannotBePlacedAreRefused) {
  // xllcorner 0 is a value like any other.
  const std::string atZero = Picture("zero", "xllcorner 0\r\nyllcorner 0\r\nncols 20\r\nnrows 10\r\ncellsize 1\r\n");
  EXPECT_TRUE(OverlayManager->AddImageOverlay(atZero));
  // Below the message: which key is missing, or where a value is no number.
  // A missing key or header used to leave the message alone.
  struct Case {
    const char* header;
    const char* detail;
  } refused[] = {
      {"xllcorner 0\r\nyllcorner 0\r\nncols 20\r\nnrows 10\r\n", "\nbad.hdr has no cellsize key"},
      {"xllcorner west\r\nyllcorner 0\r\nncols 20\r\nnrows 10\r\ncellsize 1\r\n",
       "\nbad.hdr, line 1, xllcorner: 'west' is not a valid floating point value"},
      {"", "\nbad.hdr has no xllcorner key"},  // no keys at all
      // A corner that is no place on the Earth used to place the picture off it.
      {"xllcorner 0\r\nyllcorner -91\r\nncols 20\r\nnrows 10\r\ncellsize 1\r\n",
       "\nbad.hdr, line 2, yllcorner: '-91' is out of range (-90 to 90)"},
      {"xllcorner 361\r\nyllcorner 0\r\nncols 20\r\nnrows 10\r\ncellsize nan\r\n",
       "\nbad.hdr, line 1, xllcorner: '361' is out of range (-360 to 360)"},
  };
  for (const Case& c : refused) {
    ui_.script.Reset();
    ui_.script.files.push_back({true, Picture("bad", c.header), 1});
    Click(OverlayManager->AddImageButton);
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{std::string("Unable to load selected image file") + c.detail})
        << c.header;
    EXPECT_EQ(ui_.script.beeps, 1);
  }
  // No header beside the picture.
  ui_.script.Reset();
  ui_.script.files.push_back({true, PathOf("nowhere.png"), 1});
  Click(OverlayManager->AddImageButton);
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to load selected image file\nnowhere.hdr is missing"});
  // A header beside something that is no picture: the codecs' error.
  const std::string text = Write("text.png", "not a picture");
  Write("text.hdr", "xllcorner 0\r\nyllcorner 0\r\nncols 2\r\nnrows 1\r\ncellsize 1\r\n");
  EXPECT_THROW(OverlayManager->AddImageOverlay(text), std::runtime_error);
  EXPECT_EQ(box_->count(), 1);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 1);
  EXPECT_EQ(Numbers(), std::vector<int>{0});
  // A cancelled dialog adds nothing and says nothing.
  ui_.script.Reset();
  Click(OverlayManager->AddImageButton);
  EXPECT_EQ(ui_.script.beeps, 0);
  EXPECT_EQ(box_->count(), 1);
}

// An arrow of the velocity field numbered `number`, as the velocity-field
// form places one per location.
void AddArrow(int32_t number, double lat, double lon) {
  auto* arrow = new Element;
  arrow->anchorLat = lat;
  arrow->anchorLon = lon;
  MainWin->Workspace().OverlayElements.Append(arrow);
  MainWin->Workspace().OverlayElements.SetTag(number);
}

TEST_F(Overlays, VelocityFieldsComeFromTheVelocityForm) {
  LoadModel();
  AddGrid(0, 0);
  // A new field with two locations.
  Click(OverlayManager->AddVelButton);
  EXPECT_EQ(OverlayManager->busy, 1);
  EXPECT_TRUE(VelocityFieldForm->isVisible());
  EXPECT_EQ(VelocityFieldForm->overlayNumber, 1);
  EXPECT_EQ(VelocityFieldForm->editMode, 0);
  VelocityFieldForm->fieldParams = {10, 701, 0, 1};
  AddArrow(1, 10, 20);
  AddArrow(1, 12, 22);

  // While it is open the other buttons only beep; check marks still work.
  for (QPushButton* b : {OverlayManager->AddImageButton, OverlayManager->AddEulerButton, OverlayManager->AddVelButton,
                         OverlayManager->EditButton, OverlayManager->RemoveButton, OverlayManager->MoveUpButton,
                         OverlayManager->MoveDownButton})
    Click(b);
  EXPECT_EQ(ui_.script.beeps, 7);
  EXPECT_TRUE(ui_.script.shown.empty());
  ToggleCheck(0);
  EXPECT_TRUE(AllVisible(0, false));

  // Close hands the field over.
  Click(OverlayManager->CloseButton);
  EXPECT_FALSE(OverlayManager->isVisible());
  EXPECT_FALSE(VelocityFieldForm->isVisible());
  EXPECT_EQ(OverlayManager->busy, 0);
  OverlayManager->show();
  ASSERT_EQ(box_->count(), 2);
  EXPECT_EQ(box_->LineText(1), "Velocity field for plate 701 relative to plate 0 - Age = 10.0");
  EXPECT_TRUE(box_->Checked(1));
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));

  // Editing it: the form gets the field, and its closing updates the line.
  SelectLine(1);
  Click(OverlayManager->EditButton);
  EXPECT_EQ(VelocityFieldForm->editMode, 1);
  EXPECT_EQ(VelocityFieldForm->fieldParams.plateId, 701);
  VelocityFieldForm->fieldParams.refPlateId = 801;
  VelocityFieldForm->close();
  EXPECT_EQ(box_->LineText(1), "Velocity field for plate 701 relative to plate 801 - Age = 10.0");
  EXPECT_EQ(OverlayManager->overlays.GetAt(1)->VelocityField()->refPlateId, 801);

  // Editing it again and deleting every location removes the field.
  SelectLine(1);
  Click(OverlayManager->EditButton);
  DisposeTagged(MainWin->Workspace().OverlayElements, 1, [](Element* e) { DisposeElement(e); });
  VelocityFieldForm->close();
  EXPECT_EQ(box_->count(), 1);
  EXPECT_EQ(OverlayManager->overlayCount, 1);

  // A new field closed without locations adds nothing.
  Click(OverlayManager->AddVelButton);
  VelocityFieldForm->close();
  EXPECT_EQ(box_->count(), 1);
  EXPECT_EQ(OverlayManager->busy, 0);
}

TEST_F(Overlays, ArrowsOfAFieldThatCannotBeRecordedAreDeleted) {
  LoadModel();
  AddGrid(0, 0);
  Click(OverlayManager->AddVelButton);
  AddArrow(1, 10, 20);
  AddArrow(1, 12, 22);
  {
    MemoryRunsOutAfter none(0);
    VelocityFieldForm->close();
  }
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Critical memory error - Unable to proceed"});
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_EQ(box_->count(), 1);
  // The arrows would have stayed under number 1 and gone to the next overlay.
  EXPECT_EQ(ElementRuns(), "0x18");
  AddGrid(30, 0);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(ElementRuns(), "0x18 1x18");
}

TEST_F(Overlays, AMoveWithNoMemoryLeftStaysConsistent) {
  AddGrid(0, 0);
  AddGrid(30, 0);
  AddGrid(60, 0);
  SelectLine(2);
  {
    MemoryRunsOutAfter none(0);
    Click(OverlayManager->MoveUpButton);
    SelectLine(0);
    Click(OverlayManager->MoveDownButton);
  }
  EXPECT_TRUE(ui_.script.Messages().empty());
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(ElementRuns(), "2x18 0x18 1x18");
  EXPECT_EQ(box_->LineText(0), std::string(kGlobe) + "60.0\u00B0N,0.0\u00B0E");
  EXPECT_EQ(box_->LineText(1), std::string(kGlobe) + "0.0\u00B0N,0.0\u00B0E");
}

TEST_F(Overlays, ProjectCommandsClearTheLinesWithTheirElements) {
  // A project element, so that the project can be saved.
  auto* spot = new Element;
  spot->anchorLat = 12;
  spot->anchorLon = -40;
  MainWin->Workspace().DisplayedElements.Append(spot);
  ASSERT_TRUE(MainWin->ModelView().AddPresentDayCopy(spot));
  std::ofstream(PathOf("model.rot"), std::ios::binary) << "0701 0 90 0 0 000 !\r\n0701 10 80 20 -3 000 !\r\n";
  ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(PathOf("model.rot")));
  AddGrid(0, 0);
  AddGrid(30, 0);

  // Saving leaves the overlays where they are, and writes none of them.
  ui_.script.files.push_back({true, PathOf("Atlas.txt"), 1});
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  EXPECT_EQ(box_->count(), 2);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 36);
  const std::string archive = Read(PathOf("Atlas.rdvbin"));
  ASSERT_GE(archive.size(), 10u);
  EXPECT_EQ(archive[6], 1);  // one element record: the spot

  // Opening a project starts from a new one: no lines, records or elements
  // are left over, and numbering starts again.
  ui_.script.files.push_back({true, PathOf("Atlas.txt"), 1});
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  EXPECT_EQ(box_->count(), 0);
  EXPECT_EQ(OverlayManager->overlays.Count(), 0);
  EXPECT_EQ(OverlayManager->overlayCount, 0);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);
  AddGrid(0, 0);
  EXPECT_EQ(Numbers(), std::vector<int>{0});

  // New Project, with a velocity field being edited: the field is handed
  // over first, then everything goes.
  Click(OverlayManager->AddVelButton);
  AddArrow(1, 10, 20);
  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  EXPECT_FALSE(VelocityFieldForm->isVisible());
  EXPECT_EQ(OverlayManager->busy, 0);
  EXPECT_EQ(box_->count(), 0);
  EXPECT_EQ(OverlayManager->overlayCount, 0);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);

  // Exit empties them too.
  AddGrid(0, 0);
  MainWin->ExitClick();
  EXPECT_EQ(box_->count(), 0);
  EXPECT_EQ(OverlayManager->overlays.Count(), 0);
  EXPECT_EQ(MainWin->Workspace().OverlayElements.Count(), 0);
}

}  // namespace
