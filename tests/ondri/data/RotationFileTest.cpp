#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "kinematics/RotationTree.h"
#include "ondri/data/RotationFile.h"
#include "platform/io/File.h"
#include "tests/support/ScratchFile.h"

namespace {

class RotationFileTest : public ::testing::Test {
 protected:
  // Writes the bytes and reads them into the model.
  io::File& Open(const std::string& bytes) {
    scratch.Open(bytes);
    EXPECT_TRUE(model.Read(file, &error)) << error;
    return file;
  }
  ScratchFile scratch{"model.rot"};
  io::File& file = scratch.file;
  // Loads the tree at t; the rotation of `plate` in it, or null.
  const FiniteRotation* At(double t, int32_t plate) {
    tree.Clear();
    loaded = LoadRotationsAt(model, t, &tree);
    return loaded ? FindPlateInTree(&tree, plate) : nullptr;
  }
  RotationFileModel model;
  std::string error;
  XTree<FiniteRotation> tree;
  bool loaded = false;
};

TEST_F(RotationFileTest, FieldsByPosition) {
  Open("  101\t10.9  80.7 22.9 -2.74 701 ! comment 5\r\n");
  ASSERT_EQ(model.Sequences().Count(), 1);
  const ModelNode& s = *model.Sequences().head->data;
  EXPECT_EQ(s.plateId, 101);
  ASSERT_EQ(s.items.Count(), 1);
  const ModelItem& item = *s.items.head->data;
  EXPECT_EQ(item.age, 10.9);
  EXPECT_EQ(item.lat, 80.7);
  EXPECT_EQ(item.lon, 22.9);
  EXPECT_EQ(item.angle, -2.74);
  EXPECT_EQ(item.fixedPlateId, 701);
}

// Text where a number should stand used to read as 0 (a header line gave a
// rotation of plate 0), and "nan", "inf" or "1e999" went into every rotation
// built from the file. Each refuses the whole file with its line and field.
TEST_F(RotationFileTest, AFieldThatIsNoNumberInRangeRefusesTheFile) {
  const std::string good = "101 0 90 0 0 201\r\n101 10 30 -40 8 201\r\n";
  struct Case {
    std::string line;  // the file's second line, after "102 5 10 20 1 201"
    std::string error;
  };
  std::string longLine = "102 5 10 20 1 " + std::string(kRotationLineSize, '2');
  const Case cases[] = {
      {"moving age lat lon angle fixed", "line 2, field 1 (moving plate): 'moving' is not a valid integer value"},
      {"102 nan 10 20 1 201", "line 2, field 2 (age): 'nan' is not a valid floating point value"},
      {"102 10 inf 20 1 201", "line 2, field 3 (pole latitude): 'inf' is not a valid floating point value"},
      {"102 10 10 1e999 1 201", "line 2, field 4 (pole longitude): '1e999' is not a valid floating point value"},
      {"102 10 10 20 1.5x 201", "line 2, field 5 (angle): '1.5x' is not a valid floating point value"},
      {"102 10 10 20 1 2O1", "line 2, field 6 (fixed plate): '2O1' is not a valid integer value"},
      {"102 10 10 20 1 201.5", "line 2, field 6 (fixed plate): '201.5' is not a valid integer value"},
      {"102 10 91 20 1 201", "line 2, field 3 (pole latitude): '91' is out of range (-90 to 90)"},
      {"102 10 -90.5 20 1 201", "line 2, field 3 (pole latitude): '-90.5' is out of range (-90 to 90)"},
      {"102 10 10 400 1 201", "line 2, field 4 (pole longitude): '400' is out of range (-360 to 360)"},
      {"102 10 10 20 1", "line 2, field 6 (fixed plate): no number"},
      {"102 10 10 20 1 !201", "line 2, field 6 (fixed plate): '!201' is not a valid integer value"},
      // Its last field runs past what a line keeps: the digits read would not be the plate.
      {longLine, "line 2, field 6 (fixed plate): runs past the 199 characters a line may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Open(good);
    ASSERT_EQ(model.Sequences().Count(), 1);
    scratch.Open("102 5 10 20 1 201\r\n" + c.line + "\r\n" + good);
    EXPECT_FALSE(model.Read(file, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(model.Sequences().Count(), 0);  // nothing of the file is kept
  }

  // What the format allows: the bounds themselves, an exponent, TABs and
  // leading blanks, words after the sixth field, and a line of plate 999
  // whatever it holds.
  Open("101 0 -90 -360 0 201\r\n"
       "\t101 1e1 90 360 -8 +201 ! comment 1e999 nan\r\n"
       "999 nan header text\r\n"
       "102 10 .5 20. -1 0201\r\n");
  ASSERT_EQ(model.Sequences().Count(), 2);
  EXPECT_EQ(model.Sequences().head->data->items.Count(), 2);
  EXPECT_EQ(model.Sequences().head->data->items.tail->data->age, 10);
  EXPECT_EQ(model.Sequences().tail->data->items.head->data->fixedPlateId, 201);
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
  // At an older age the sequence's last record stands.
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

TEST_F(RotationFileTest, LinesEndingAtCarriageReturnsAlone) {
  // Each line end took the byte after the CR as its LF: from the second line
  // on, "102" read as plate 02 and "201" as plate 01.
  Open("101 10 50 -30 5 201\r102 10 0 0 10 201\r201 10 5 5 1 0\r");
  ASSERT_EQ(model.Sequences().Count(), 3);
  EXPECT_EQ(model.Sequences().head->next->data->plateId, 102);
  EXPECT_EQ(model.Sequences().tail->data->plateId, 201);
  EXPECT_NE(At(10, 102), nullptr);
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
      {"plate 0, interpolated", "0 10 0 0 5 1\r\n", 5},
  };
  for (const Case& c : cases) {
    Open(c.text);
    tree.Clear();
    EXPECT_FALSE(LoadRotationsAt(model, c.t, &tree)) << c.what;
  }
  // The same line stored as its last record enters with plate 0.
  Open("0 10 0 0 5 1\r\n");
  tree.Clear();
  EXPECT_TRUE(LoadRotationsAt(model, 20, &tree));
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
    ASSERT_TRUE(RelativeRotationAt(model, 5, c.a, c.b, &r)) << c.a << " " << c.b;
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
  EXPECT_FALSE(RelativeRotationAt(model, 5, 101, 103, &r));  // a plate the model lacks
}

// The relative motion of a plate pair, taken at many ages from the two
// plates' paths alone, gives what the whole tree at each age gives, to the
// last bit, failures included: on a model with plate circuits (see the
// fixture's README), and on one with a plate below 1 whose interpolation
// cannot be made before its oldest line.
TEST_F(RotationFileTest, RelativeMotionEqualsTheWholeTreeAtEveryAge) {
  std::string circuits;
  ASSERT_TRUE(io::ReadWholeFile(SUITE_FIXTURES "/model/circuits.rot", circuits));
  const char* belowOne = "-5 30.0 10 10 5 0\r\n101 10.0 10 10 5 -5\r\n201 20.0 -20 30 7 0\r\n";
  struct Pair {
    int32_t a, b;
  };
  const Pair pairs[] = {{101, 201}, {201, 101}, {102, 201}, {101, 0}, {0, 102}, {701, 714},
                        {101, 101}, {101, 801}, {802, 101}, {201, 714}};
  int compared = 0, failed = 0;
  auto compare = [&](RelativeMotion& motion, bool reverse, int32_t a, int32_t b, double t) {
    FiniteRotation fast, whole;
    const bool ok = reverse ? motion.ReverseAt(t, &fast) : motion.At(t, &fast);
    const std::string what = std::to_string(a) + "/" + std::to_string(b) + " at " + std::to_string(t);
    ASSERT_EQ(ok, RelativeRotationAt(model, t, a, b, &whole)) << what;
    ++compared;
    if (!ok) {
      ++failed;
      return;
    }
    EXPECT_EQ(fast.poleLat, whole.poleLat) << what;
    EXPECT_EQ(fast.poleLon, whole.poleLon) << what;
    EXPECT_EQ(fast.angle, whole.angle) << what;
  };
  for (const std::string& text : {circuits, std::string(belowOne)}) {
    Open(text);
    for (const Pair& p : pairs) {
      // Forward, each age for the pair and then for the reverse pair (kept).
      RelativeMotion forward(model, p.a, p.b);
      for (int k = 0; k <= 800; ++k) {
        compare(forward, false, p.a, p.b, k * 0.1);
        compare(forward, true, p.b, p.a, k * 0.1);
      }
      // Backward through the shapes, and at the lines' own ages.
      RelativeMotion backward(model, p.a, p.b);
      for (int k = 800; k >= 0; k -= 7) compare(backward, false, p.a, p.b, k * 0.1 + 0.05);
      for (double t : {5.0, 10.0, 20.0, 35.0, 45.0, 70.0, 30.0, 0.0}) compare(backward, true, p.b, p.a, t);
    }
  }
  // Both kinds of answer were met.
  EXPECT_GT(failed, 0);
  EXPECT_GT(compared - failed, compared / 2);

  // A failure names the plate that the tree does not hold.
  Open(circuits);
  RelativeMotion outside(model, 101, 801);
  FiniteRotation r;
  EXPECT_FALSE(outside.At(12, &r));
  EXPECT_EQ(outside.MissingPlate(), 801);
  Open(belowOne);
  RelativeMotion early(model, 101, 201);
  EXPECT_FALSE(early.At(12, &r));
  EXPECT_EQ(early.MissingPlate(), 0);  // no tree at all
  EXPECT_TRUE(early.At(30, &r));
}

TEST_F(RotationFileTest, PlatesHeldAndTheirOldestRotations) {
  Open("101 5.0 60 100 3 714\r\n101 45.0 50 120 20 701\r\n201 35.0 40 -170 15 714\r\n"
       "101 30.0 55 110 14 714\r\n999 500 0 0 0 999\r\n");
  double age = 0;
  ASSERT_TRUE(model.OldestAge(101, &age));
  EXPECT_EQ(age, 45);  // the oldest of its first run, in whatever order
  int64_t line = 0;
  EXPECT_FALSE(model.OlderLaterRun(101, 45, &line));  // its second run holds 30 Ma
  ASSERT_TRUE(model.OlderLaterRun(101, 20, &line));
  EXPECT_EQ(line, 4);
  ASSERT_TRUE(model.OldestAge(201, &age));
  EXPECT_EQ(age, 35);
  EXPECT_FALSE(model.OldestAge(714, &age));  // only ever fixed
  EXPECT_TRUE(model.Holds(714));
  EXPECT_TRUE(model.Holds(701));
  EXPECT_FALSE(model.Holds(999));
  EXPECT_FALSE(model.Holds(102));
}

// A plate listed in two runs of lines: every tree takes its first run, and
// the second is used nowhere. The tree used to hold both, and which one a
// plate's rotation came from depended on where each hung in the tree: here
// the second (fixed to the anchor, linked first), while the flow line's
// Start Time was checked against both.
TEST_F(RotationFileTest, APlatesSecondRunOfLinesIsNotUsed) {
  Open("101 10 50 -30 5 301\r\n201 10 0 0 10 0\r\n101 20 40 40 30 0\r\n999 0 0 0 0 999\r\n"
       "301 10 10 10 2 0\r\n301 20 10 10 4 0\r\n");
  EXPECT_EQ(model.Sequences().Count(), 3);
  for (const double t : {10.0, 30.0}) {
    const FiniteRotation* r = At(t, 101);
    ASSERT_NE(r, nullptr) << t;
    EXPECT_EQ(r->fixedPlateId, 301) << t;
    EXPECT_EQ(r->angle, 5) << t;
    EXPECT_EQ(tree.root->firstChild->data->movingPlateId, 201) << t;  // no second node of 101
    EXPECT_EQ(tree.root->firstChild->nextSibling->data->movingPlateId, 301) << t;
    EXPECT_EQ(tree.root->firstChild->nextSibling->nextSibling, nullptr) << t;
  }
  FiniteRotation fast, whole;
  RelativeMotion motion(model, 101, 201);
  ASSERT_TRUE(motion.At(15, &fast));
  ASSERT_TRUE(RelativeRotationAt(model, 15, 101, 201, &whole));
  EXPECT_EQ(fast.angle, whole.angle);
  double age = 0;
  ASSERT_TRUE(model.OldestAge(101, &age));
  EXPECT_EQ(age, 10);
  int64_t line = 0;
  ASSERT_TRUE(model.OlderLaterRun(101, 10, &line));
  EXPECT_EQ(line, 3);
  EXPECT_TRUE(model.Holds(101));

  // Lines of plate 999 inside a run do not split it.
  Open("101 10 50 -30 5 0\r\n999 0 0 0 0 999\r\n101 20 50 -30 9 0\r\n");
  EXPECT_EQ(model.Sequences().Count(), 1);
  EXPECT_FALSE(model.OlderLaterRun(101, 0, &line));
  ASSERT_TRUE(model.OldestAge(101, &age));
  EXPECT_EQ(age, 20);
}

}  // namespace
