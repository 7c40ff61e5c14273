#include <QTreeWidget>
#include <cerrno>
#include <string>
#include <vector>

#include "kinematics/RotationModel.h"
#include "platform/forms/Grid.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"
#include "rudova/model/RotationModelFile.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"

namespace {

using Lines = std::vector<std::string>;

// The model as one text per rotation, with the node's plate id in front.
Lines ModelRows() {
  Lines out;
  for (Node<ModelNode>* n = MainWin->Workspace().RotationModel.head; n; n = n->next)
    for (Node<ModelItem>* m = n->data->items.head; m; m = m->next)
      out.push_back(io::Format("%d|%.17g|%.17g|%.17g|%.17g|%d|", n->data->plateId, m->data->age, m->data->lat,
                               m->data->lon, m->data->angle, m->data->fixedPlateId) +
                    m->data->comment);
  return out;
}

Lines GridRows(const forms::Grid& grid) {
  Lines out;
  for (int r = 1; r < grid.RowCount(); ++r) {
    std::string row;
    for (int c = 0; c < grid.ColCount(); ++c) row += grid.Cell(c, r) + "|";
    out.push_back(row);
  }
  return out;
}

std::string Join(const Lines& lines, const char* end = "\r\n") {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

std::string Utf16File(const std::string& utf8) { return io::EncodeText(utf8, io::TextEncoding::Utf16LE, true); }

using RotationModelFile = FormsFixture;

TEST(PlateIdText, ZeroFilledAndReadableBack) {
  EXPECT_EQ(PlateIdText(1), "0001");
  EXPECT_EQ(PlateIdText(701), "0701");
  EXPECT_EQ(PlateIdText(0), "0000");
  EXPECT_EQ(PlateIdText(12345), "12345");
  // Zero-filling "  -1" would give "00-1", which reads back as no number.
  EXPECT_EQ(PlateIdText(-1), "-001");
  EXPECT_EQ(io::StrToInt(PlateIdText(-1)), -1);
  char text[] = " 7 0 ";
  ZeroFillSpaces(text);
  EXPECT_STREQ(text, "07000");
}

// A comment holding "!" itself used to lose its start ("!MUL ! see notes"
// read back as "! see notes"): it is read from its first "!".
TEST(LineComment, FromTheFirstBangWithoutThePadding) {
  EXPECT_EQ(LineComment("101 0 90 0 0 000"), "!");
  EXPECT_EQ(LineComment("101 0 90 0 0 000 !Muller et al. ! see below"), "!Muller et al. ! see below");
  EXPECT_EQ(LineComment("101 0 90 0 0 000 !a ! b !"), "!a ! b !");
  EXPECT_EQ(LineComment("101 0 90 0 0 000 ! a b  "), "! a b");
  EXPECT_EQ(LineComment("101 0 90 0 0 000 !   \t "), "!");
}

TEST_F(RotationModelFile, ExportsTheTwoRowExampleByteForByte) {
  forms::Grid& grid = *MainWin->RotationGrid;
  grid.SetRowCount(3);
  const char* rows[2][7] = {{"0101", "0", "90", "0", "0", "0000", "!"},
                            {"0101", "10.9", "80.7", "22.9", "-2.74", "0701", "!"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 7; ++c) grid.SetCell(c, r + 1, rows[r][c]);
  const std::string project = PathOf("Atlantic.txt");
  ASSERT_TRUE(MainWin->ModelView().SaveRotationModel(project));

  const std::string blanks21(21, ' ');
  const std::string expected = "0101 0    90   0    0     0000 !" + blanks21 + "\r\n" +
                               "0101 10.9 80.7 22.9 -2.74 0701 !" + blanks21 + "\r\n";
  std::string bytes = "\xFF\xFE";
  for (char ch : expected) bytes += std::string{ch, '\0'};
  EXPECT_EQ(Read(PathOf("Atlantic.rot")), bytes);
}

TEST_F(RotationModelFile, LoadFillsModelGridTreeAndTreeView) {
  const std::string path = Write("m.rot", Join({"101 0 90 0 0 000 !start", "101 10.9 80.7 22.9 -2.74 000",
                                                "101 20 70 20 -5 000 ! A ! B", "201 0 90 0 0 101 !",
                                                "201 10 60 -30 1e-6 101 !"}));
  ASSERT_TRUE(LoadsRotationModel(path));
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 2);
  EXPECT_EQ(ModelRows()[1], "101|10.9|80.700000000000003|22.899999999999999|-2.7400000000000002|0|!");
  EXPECT_EQ(ModelRows()[2], "101|20|70|20|-5|0|! A ! B");
  EXPECT_EQ(GridRows(*MainWin->RotationGrid),
            (Lines{"0101|0|90|0|0|0000|!start|", "0101|10.9|80.7|22.9|-2.74|0000|!|", "0101|20|70|20|-5|0000|! A ! B|",
                   "0201|0|90|0|0|0101|!|", "0201|10|60|-30|1E-6|0101|!|"}));

  ASSERT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* root = MainWin->RotationTreeView->topLevelItem(0);
  EXPECT_EQ(root, MainWin->ModelView().TreeRoot);
  EXPECT_EQ(root->text(0).toStdString(), "000 - Finite Rotations");
  ASSERT_EQ(root->childCount(), 1);
  // Each plate's rotation at map age 0, nested under its fixed plate.
  // A zero angle reads 0.00, not -0.00.
  EXPECT_EQ(root->child(0)->text(0).toStdString(), "101 (80.70,22.90,0.00)");
  ASSERT_EQ(root->child(0)->childCount(), 1);
  EXPECT_EQ(root->child(0)->child(0)->text(0).toStdString(), "201 (60.00,-30.00,0.00)");
  EXPECT_EQ(MainWin->Project().modified, 0);
}

TEST_F(RotationModelFile, ReadsEightBitUtf8AndUtf16WithAnyLineEnd) {
  // "°" is B0 in the 8-bit code page.
  const Lines utf8 = {"0701 0 90 0 0 000 !Pole at 80\xC2\xB0N", "701\t10  80.7 \t22.9 -2.74 000 !",
                      "  0801 5 10 20 3 0701"};
  const Lines cp1252 = {"0701 0 90 0 0 000 !Pole at 80\xB0N", utf8[1], utf8[2]};
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"cp1252_crlf.rot", Join(cp1252)},
      {"cp1252_cr.rot", Join(cp1252, "\r")},
      {"utf8_lf.rot", Join(utf8, "\n")},
      {"utf8_bom_crlf.rot", "\xEF\xBB\xBF" + Join(utf8)},
      {"utf16_crlf.rot", Utf16File(Join(utf8))},
      {"utf16_lf_no_last_end.rot", Utf16File(utf8[0] + "\n" + utf8[1] + "\n" + utf8[2])},
  };
  const Lines expected = {"701|0|90|0|0|0|!Pole at 80\xC2\xB0N", "701|10|80.700000000000003|22.899999999999999|"
                                                                 "-2.7400000000000002|0|!",
                          "801|5|10|20|3|701|!"};
  for (const auto& f : files) {
    ASSERT_TRUE(LoadsRotationModel(Write(f.name, f.bytes))) << f.name;
    EXPECT_EQ(ModelRows(), expected) << f.name;
    EXPECT_EQ(MainWin->RotationGrid->Cell(6, 1), "!Pole at 80\xC2\xB0N") << f.name;
  }
}

TEST_F(RotationModelFile, SaveThenLoadGivesTheSameModelEverySaveAlike) {
  const std::string path = Write("m.rot", Join({"0101 0 90 0 0 -1 !Muller 2008", "101 10.9 80.7 22.9 -2.74 -1",
                                                "999 0 0 0 0 000 ! unused", "0201 0 90 0 0 101 !"}));
  ASSERT_TRUE(LoadsRotationModel(path));
  const Lines model = ModelRows();
  const Lines grid = GridRows(*MainWin->RotationGrid);
  EXPECT_EQ(grid[1], "0101|10.9|80.7|22.9|-2.74|-001|!|");

  ASSERT_TRUE(MainWin->ModelView().SaveRotationModel(PathOf("first.txt")));
  ASSERT_TRUE(LoadsRotationModel(PathOf("first.rot")));
  // The padding after a comment is not read back into it, so comments do not
  // grow by a blank at each save and reload.
  EXPECT_EQ(ModelRows(), model);
  EXPECT_EQ(GridRows(*MainWin->RotationGrid), grid);
  ASSERT_TRUE(MainWin->ModelView().SaveRotationModel(PathOf("second.txt")));
  EXPECT_EQ(Read(PathOf("second.rot")), Read(PathOf("first.rot")));
}

// Each refusal names, below the rule's message, the line where the rule was
// found broken; it used to give the rule alone, and the user searched a
// file of hundreds of lines for it.
TEST_F(RotationModelFile, ValidationMessages) {
  const struct {
    Lines lines;
    const char* message;  // empty: valid
    int line;             // of the rotation at fault
  } cases[] = {
      {{"101 0 90 0 0 0", "101 10 80 20 5 0", "101 20 80 20 8 0", "201 0 90 0 0 0", "201 10 70 0 3 0"}, "", 0},
      // The second run is named where it begins.
      {{"101 0 90 0 0 0", "201 0 90 0 0 0", "101 10 80 20 5 0"},
       "Corrupted rotation model - pid 101 sequence appears twice", 3},
      // 999 runs are read and kept, exempt from the per-rotation rules but
      // not from the rule that a plate's rotations form one run.
      {{"999 0 95 0 0 999", "101 0 90 0 0 0", "999 10 0 0 0 0"},
       "Corrupted rotation model - pid 999 sequence appears twice", 3},
      {{"999 -5 95 400 200 999", "101 0 90 0 0 0"}, "", 0},
      {{"801 10 80 20 5 701", "801 20 80 20 8 701", "801 20 60 10 4 702", "701 0 90 0 0 0", "702 0 90 0 0 0"},
       "", 0},
      {{"801 10 80 20 5 701", "801 20 80 20 8 701", "801 25 60 10 4 702", "701 0 90 0 0 0", "702 0 90 0 0 0"},
       "Corrupted rotation model - Change of reference plate 701 for pid 801 must be done at the same age 20.0", 3},
      {{"101 -1 90 0 0 0"}, "Corrupted rotation model - younger age -1.0 for pid 101", 1},
      {{"101 10 90 0 0 0", "101 5 90 0 0 0"}, "Corrupted rotation model - younger age 5.0 for pid 101", 2},
      {{"101 0 90 0 0 101"}, "Corrupted rotation model - pid 101 coincides with its own reference plate pid", 1},
      {{"101 0 90 359.9 0 0", "101 10 -90 -180 179.99 0"}, "", 0},
      {{"101 0 90 360 1 0"}, "Corrupted rotation model - Bad Euler pole (90.00,360.00,1.00) for pid 101", 1},
      {{"101 0 90.01 0 1 0"}, "Corrupted rotation model - Bad Euler pole (90.01,0.00,1.00) for pid 101", 1},
      {{"101 0 10 -180.5 1 0"}, "Corrupted rotation model - Bad Euler pole (10.00,-180.50,1.00) for pid 101", 1},
      {{"101 0 10 20 180 0"}, "Corrupted rotation model - Bad Euler pole (10.00,20.00,180.00) for pid 101", 1},
      {{"101 0 10 20 -180 0"}, "Corrupted rotation model - Bad Euler pole (10.00,20.00,-180.00) for pid 101", 1},
      // Lines are counted as the file numbers them, blank lines and the
      // plate 999 lines among them included.
      {{"999 0 0 0 0 999", "", "201 0 90 0 0 0", "  ", "201 10 80 20 5 0", "201 20 91 20 8 0"},
       "Corrupted rotation model - Bad Euler pole (91.00,20.00,8.00) for pid 201", 6},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string path = Write("case" + std::to_string(k++) + ".rot", Join(c.lines));
    std::string error;
    const Lines before = ModelRows();
    const XNode<FiniteRotation>* tree = MainWin->Workspace().RotationTree.root;
    const bool loaded = MainWin->ModelView().LoadRotationModel(path, &error);
    EXPECT_EQ(loaded, c.message[0] == '\0') << c.lines[0];
    EXPECT_EQ(error, c.line ? c.message + io::Format("\nline %d of ", c.line) + path : c.message) << c.lines[0];
    // The grid holds the file even when a rule is broken (blank lines left
    // out); the model refused replaces nothing: the one before stays, with
    // its tree.
    int rotations = 0;
    for (const std::string& line : c.lines) rotations += line.find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(MainWin->RotationGrid->RowCount(), rotations + 1);
    if (!loaded) {
      EXPECT_EQ(ModelRows(), before) << c.lines[0];
      EXPECT_EQ(MainWin->Workspace().RotationTree.root, tree) << c.lines[0];
      EXPECT_TRUE(MainWin->ModelView().HasUnappliedRotationEdits());
    }
  }
  EXPECT_TRUE(ui_.script.shown.empty());  // the caller shows the message
}

TEST_F(RotationModelFile, AFailedReadLeavesEverythingAsItWas) {
  ASSERT_TRUE(
      MainWin->ModelView().LoadRotationModel(Write("good.rot", Join({"101 0 90 0 0 0 !a", "101 10 80 20 5 0 !b"}))));
  const Lines model = ModelRows();
  const Lines grid = GridRows(*MainWin->RotationGrid);
  QTreeWidgetItem* root = MainWin->ModelView().TreeRoot;
  const FiniteRotation* rotation = MainWin->Workspace().RotationTree.root->firstChild->data;

  const struct {
    std::string name;
    std::string bytes;
    std::string message;  // after the path
  } cases[] = {
      {"text.rot", Join({"101 0 90 0 0 0", "101 10 80 abc 5 0"}),
       " - line 2, pole longitude: 'abc' is not a valid floating point value"},
      {"short.rot", Join({"101 0 90 0 0 0", "201 0 90 0 0 0", "201 10 80 20 5"}),
       " - line 3, fixed plate identifier: no number"},
      // Numbered as in the file, the blank lines before it counted.
      {"blank.rot", Join({"101 0 90 0 0 0", "", " \t", "201 0 90 0 0"}),
       " - line 4, fixed plate identifier: no number"},
      // A zero-filled negative id, as earlier versions wrote it, is no number.
      {"oldneg.rot", Join({"101 0 90 0 0 00-1"}),
       " - line 1, fixed plate identifier: '00-1' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    std::string error;
    EXPECT_FALSE(MainWin->ModelView().LoadRotationModel(path, &error));
    EXPECT_EQ(error, "Unable to read " + path + c.message);
    EXPECT_EQ(ModelRows(), model) << c.name;
    EXPECT_EQ(GridRows(*MainWin->RotationGrid), grid) << c.name;
    EXPECT_EQ(MainWin->ModelView().TreeRoot, root) << c.name;
    ASSERT_NE(MainWin->Workspace().RotationTree.root, nullptr);
    EXPECT_EQ(MainWin->Workspace().RotationTree.root->firstChild->data, rotation) << c.name;
    EXPECT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);
  }

  const std::string missing = PathOf("missing.rot");
  std::string error;
  EXPECT_FALSE(MainWin->ModelView().LoadRotationModel(missing, &error));
  EXPECT_EQ(error, "Unable to open " + missing + ": " + io::SystemReason(ENOENT));
  EXPECT_EQ(ModelRows(), model);
  EXPECT_EQ(MainWin->ModelView().TreeRoot, root);
}

// A file without rotations builds no tree, and the load fails as the tree
// builder fails on an empty model; it used to load quietly as an empty model.
// The model in use stays. A project's own file shows in the grid, the
// header row alone (an opened project used to keep the rows of the project
// before, and a save wrote them as its model); a file imported in place of
// the model in use leaves the grid as it was (it used to empty the grid,
// which the next save wrote as the project's model).
TEST_F(RotationModelFile, FilesWithoutRotationsFailAtTheTreeBuild) {
  using Refused = TRotationModelView::RefusedFile;
  const struct {
    std::string name;
    std::string bytes;
  } files[] = {
      {"empty.rot", ""},
      {"blanks.rot", Utf16File("  \t  \r\n\r\n")},  // as earlier saves of a new project wrote it
  };
  for (const Refused refused : {Refused::InGrid, Refused::GridKept}) {
    for (const auto& f : files) {
      SCOPED_TRACE(f.name + (refused == Refused::InGrid ? " in the grid" : " grid kept"));
      ASSERT_TRUE(MainWin->ModelView().LoadRotationModel(Write("good.rot", Join({"101 0 90 0 0 0"}))));
      std::string error;
      bool read = false;
      EXPECT_FALSE(MainWin->ModelView().LoadRotationModel(Write(f.name, f.bytes), &error, &read, refused));
      EXPECT_TRUE(read);
      EXPECT_EQ(error, "Unable to create rotation tree\n" + PathOf(f.name) + " holds no rotation");
      EXPECT_EQ(ModelRows(), (Lines{"101|0|90|0|0|0|!"}));  // the model before, still in use
      ASSERT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);
      EXPECT_EQ(MainWin->ModelView().TreeRoot->text(0).toStdString(), "000 - Finite Rotations");
      EXPECT_EQ(MainWin->ModelView().TreeRoot->childCount(), 1);
      if (refused == Refused::InGrid) {
        EXPECT_EQ(MainWin->RotationGrid->RowCount(), 1);
        EXPECT_TRUE(MainWin->ModelView().HasUnappliedRotationEdits());
      } else {
        EXPECT_EQ(GridRows(*MainWin->RotationGrid), (Lines{"0101|0|90|0|0|0000|!|"}));
        EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());
      }
    }
  }

  // Blank lines after the rotations (and between them) are passed over.
  EXPECT_TRUE(LoadsRotationModel(Write(
      "trailing.rot", Join({"101 0 90 0 0 0 !a", "", "101 10 80 20 5 0 !b", "201 0 90 0 0 101", "", "\t ", ""}))));
  EXPECT_EQ(ModelRows(), (Lines{"101|0|90|0|0|0|!a", "101|10|80|20|5|0|!b", "201|0|90|0|0|101|!"}));
  EXPECT_EQ(MainWin->RotationGrid->RowCount(), 4);
  EXPECT_EQ(MainWin->ModelView().TreeRoot->childCount(), 1);

  // A model with rotations still has to pass validation.
  std::string error;
  const std::string bad = Write("bad.rot", Join({"", "101 0 90 0 0 101", ""}));
  EXPECT_FALSE(MainWin->ModelView().LoadRotationModel(bad, &error));
  EXPECT_EQ(error, "Corrupted rotation model - pid 101 coincides with its own reference plate pid\nline 2 of " + bad);
}

}  // namespace
