#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "kinematics/RotationTree.h"
#include "ondri/data/RotationFile.h"
#include "platform/io/File.h"
#include "tests/support/ScratchFile.h"

namespace {

class RotationFileTest : public ::testing::Test {
 protected:
  io::File& Open(const std::string& bytes) { return scratch.Open(bytes); }
  ScratchFile scratch{"model.rot"};
  io::File& file = scratch.file;
  // Loads the tree at t; the rotation of `plate` in it, or null.
  const FiniteRotation* At(double t, int32_t plate) {
    tree.Clear();
    loaded = LoadRotationsAt(file, t, &tree);
    return loaded ? FindPlateInTree(&tree, plate) : nullptr;
  }
  XTree<FiniteRotation> tree;
  bool loaded = false;
};

TEST_F(RotationFileTest, FieldsByPosition) {
  const char* line = "  101\t10.9  80.7 22.9 -2.74 701 ! comment 5";
  EXPECT_EQ(ScanIntField(line, 0), 101);
  EXPECT_EQ(ScanFloatField(line, 1), 10.9);
  EXPECT_EQ(ScanFloatField(line, 4), -2.74);
  EXPECT_EQ(ScanIntField(line, 5), 701);
  EXPECT_EQ(ScanIntField(line, 12), 0);  // no such field
  EXPECT_EQ(ScanIntField("abc 1", 0), 0);
}

TEST_F(RotationFileTest, RotationsAtTheAgesOfOneSequence) {
  Open("1 10 50 -30 5 0 !\r\n"
       "1 20 50 -30 9 0 !\r\n");
  struct Case {
    double t, angle;
  };
  // Before the first record the rotation grows from the identity at age 0;
  // past the last record it stays the last.
  const Case cases[] = {{4, 2}, {10, 5}, {15, 7}, {20, 9}, {30, 9}, {0, 0}};
  for (const Case& c : cases) {
    const FiniteRotation* r = At(c.t, 1);
    ASSERT_NE(r, nullptr) << c.t;
    EXPECT_NEAR(r->angle, c.angle, 1e-9) << c.t;
    if (c.angle != 0) {
      EXPECT_NEAR(r->poleLat, 50, 1e-9) << c.t;
      EXPECT_NEAR(r->poleLon, -30, 1e-9) << c.t;
    }
    EXPECT_EQ(r->fixedPlateId, 0);
  }
}

TEST_F(RotationFileTest, InterpolatesAcrossAChangeOfFixedPlate) {
  Open("2 20 10 10 4 0\r\n"
       "3 10 40 20 6 1\r\n"
       "3 20 30 40 12 2\r\n"
       "1 30 0 0 3 0\r\n");
  const FiniteRotation* r = At(15, 3);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->fixedPlateId, 2);
  std::unique_ptr<FiniteRotation> expected(
      InterpolateRotation(3, 2, 15, RotationRecord{10, 40, 20, 6}, RotationRecord{20, 30, 40, 12}));
  EXPECT_NEAR(r->poleLat, expected->poleLat, 1e-12);
  EXPECT_NEAR(r->poleLon, expected->poleLon, 1e-12);
  EXPECT_NEAR(r->angle, expected->angle, 1e-12);
  // At an older age the sequence's last record stands; the file is re-read
  // from its start at every call.
  r = At(25, 3);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->angle, 12);
  EXPECT_EQ(r->fixedPlateId, 2);
  ASSERT_NE(At(15, 1), nullptr);
}

TEST_F(RotationFileTest, TrailingPlate999LineIsSkipped) {
  Open("1 10 50 -30 5 0\r\n"
       "2 10 0 0 10 1\r\n"
       "999 0 0 0 0 999 ! end\r\n");
  const FiniteRotation* r = At(40, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->movingPlateId, 2);
  EXPECT_EQ(r->angle, 10);
  EXPECT_EQ(FindPlateInTree(&tree, 999), nullptr);
  FiniteRotation total;
  EXPECT_TRUE(TotalRotation(&total, &tree, 2));
}

TEST_F(RotationFileTest, WhereTheDataEnd) {
  // An empty line ends the data: plate 2 is never read.
  Open("1 10 50 -30 5 0\r\n\r\n2 10 0 0 10 1\r\n");
  EXPECT_NE(At(10, 1), nullptr);
  EXPECT_EQ(FindPlateInTree(&tree, 2), nullptr);
  // So does a line of two characters.
  Open("1 10 50 -30 5 0\r\nxx\r\n2 10 0 0 10 1\r\n");
  EXPECT_NE(At(10, 1), nullptr);
  EXPECT_EQ(FindPlateInTree(&tree, 2), nullptr);
  // A last line without its line end is read.
  Open("1 10 50 -30 5 0\n2 10 0 0 10 1");
  EXPECT_NE(At(10, 2), nullptr);
}

TEST_F(RotationFileTest, LongLineInTheMiddleIsReadWhole) {
  // A 250-character line used to end the data there, and the tree was built
  // from the cut model without a word. Its fields are read and the data go on.
  std::string longLine = "2 10 0 0 10 1 !";
  longLine += std::string(250 - longLine.size(), 'c');
  ASSERT_EQ(longLine.size(), 250u);
  Open("1 10 50 -30 5 0\r\n" + longLine + "\r\n3 10 5 5 1 2\r\n");
  const FiniteRotation* r = At(10, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->angle, 10);
  r = FindPlateInTree(&tree, 3);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->fixedPlateId, 2);

  char buf[kRotationLineSize];
  Open(longLine + "\r\nnext\r\n");
  ASSERT_TRUE(ReadRotationLine(file, buf));
  EXPECT_EQ(std::string(buf), longLine.substr(0, kRotationLineSize - 1));
  ASSERT_TRUE(ReadRotationLine(file, buf));
  EXPECT_EQ(std::string(buf), "next");
}

TEST_F(RotationFileTest, Failures) {
  struct Case {
    const char* what;
    const char* text;
    double t;
  };
  const Case cases[] = {
      {"empty file", "", 10},
      {"only plate 999", "999 0 0 0 0 999\r\n", 10},
      {"closed circuit", "1 10 0 0 5 2\r\n2 10 0 0 5 1\r\n", 10},
      {"no number as plate, interpolated", "abc 10 0 0 5 1\r\n", 5},
  };
  for (const Case& c : cases) {
    Open(c.text);
    tree.Clear();
    EXPECT_FALSE(LoadRotationsAt(file, c.t, &tree)) << c.what;
  }
  // The same line stored as its last record enters with plate 0.
  Open("abc 10 0 0 5 1\r\n");
  tree.Clear();
  EXPECT_TRUE(LoadRotationsAt(file, 20, &tree));
  ASSERT_NE(tree.root, nullptr);
  ASSERT_NE(tree.root->firstChild, nullptr);
  EXPECT_EQ(tree.root->firstChild->data->movingPlateId, 0);
}

TEST_F(RotationFileTest, RelativeRotationOfTwoPlates) {
  // 101 and 102 about one pole relative to the anchor 201 at 1 and 3 degrees
  // per Myr: 101 relative to 102 turns by -2 degrees per Myr.
  Open("101 10 30 -40 10 201\r\n102 10 30 -40 30 201\r\n");
  struct Case {
    int32_t a, b;
    double angle;  // at 5 Ma about (30, -40)
  };
  const Case cases[] = {{101, 102, -10}, {102, 101, 10}, {101, 201, 5}, {201, 102, -15}, {201, 201, 0}};
  for (const Case& c : cases) {
    FiniteRotation r;
    ASSERT_TRUE(RelativeRotationAt(file, 5, c.a, c.b, &r)) << c.a << " " << c.b;
    if (c.angle == 0) {
      EXPECT_EQ(r.angle, 0);
      continue;
    }
    // The same rotation whichever sense the pole is given in.
    const double sense = r.poleLat * 30 < 0 ? -1 : 1;
    EXPECT_NEAR(sense * r.poleLat, 30, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(sense * r.angle, c.angle, 1e-9) << c.a << " " << c.b;
  }
  FiniteRotation r;
  EXPECT_FALSE(RelativeRotationAt(file, 5, 101, 103, &r));  // a plate the model lacks
}

}  // namespace
