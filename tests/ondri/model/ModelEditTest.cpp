// Editing the spreading model in the modelling window: rate, magnetization
// and obliquity steps with their limits, the balance of one-sided chrons, the
// resets, the rollback of a model that cannot be built, chron groups, the
// keyboard's selection moves and ridge jumps.
#include <gtest/gtest.h>

#include "ondri/model/ModelEngine.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;
using Edit = ModelEngine::EditResult;

namespace {

class ModelEditTest : public ModelTest {
 protected:
  // Six chrons of 1 Myr at 40 mm/yr (20 km per side each) on 200 km halves:
  // blocks right then left for each chron, C0n = blocks 0 (right) and 1 (left).
  std::unique_ptr<TestEngine> Built(double length = 200) {
    auto engine = FlatEngine(length);
    EXPECT_EQ(engine->ComputeModel(), 0);
    return engine;
  }
  static void Select(ModelEngine& e, std::initializer_list<int32_t> blocks) {
    e.selection.Clear();
    for (int32_t b : blocks) e.selection.Append(new int32_t(b));
  }
  static std::vector<int32_t> Selection(ModelEngine& e) {
    std::vector<int32_t> v;
    for (auto* n = e.selection.head; n; n = n->next) v.push_back(*n->data);
    return v;
  }
  static double Left(const ChronParams& p) { return (1 - p.asymmetry / 100) * p.velocity; }
  static double Right(const ChronParams& p) { return (1 + p.asymmetry / 100) * p.velocity; }
};

TEST_F(ModelEditTest, VelocityStepMovesOneSideAndKeepsTheOther) {
  Chrons(12, 1);
  auto e = Built();
  ChronParams* c1 = e->ParamsOf("C1r");
  ASSERT_TRUE(c1);
  const double firstEdge = e->rightBoundaries.GetAt(2)->distance;

  Select(*e, {2});  // C1r on the right
  EXPECT_EQ(e->ChangeVelocity(10), Edit::Done);
  EXPECT_NEAR(+c1->velocity, 45, 1e-12);
  EXPECT_NEAR(+c1->asymmetry, 100.0 / 9, 1e-12);
  EXPECT_NEAR(Left(*c1), 40, 1e-12);
  EXPECT_NEAR(Right(*c1), 50, 1e-12);
  EXPECT_EQ(+c1->followsDefaults, 0);
  EXPECT_EQ(e->changed, 1);
  // The model was rebuilt: C1r is wider on the right (25 km instead of 20).
  EXPECT_NEAR(e->rightBoundaries.GetAt(2)->distance - firstEdge, 5, 1e-9);

  EXPECT_EQ(e->ChangeVelocity(-10), Edit::Done);
  EXPECT_NEAR(+c1->velocity, 40, 1e-12);
  EXPECT_NEAR(+c1->asymmetry, 0, 1e-12);

  // Blocks of one chron on both sides: both side values move.
  Select(*e, {2, 3});
  EXPECT_EQ(e->ChangeVelocity(5), Edit::Done);
  EXPECT_NEAR(+c1->velocity, 45, 1e-12);
  EXPECT_NEAR(+c1->asymmetry, 0, 1e-12);
}

TEST_F(ModelEditTest, VelocityStepBelowTheFloorLeavesTheChronButStillRebuilds) {
  Chrons(12, 1);
  auto e = Built();
  ChronParams* c1 = e->ParamsOf("C1r");
  Select(*e, {3});  // C1r on the left: L would be -10
  EXPECT_EQ(e->ChangeVelocity(-50), Edit::Done);
  EXPECT_EQ(+c1->velocity, 40);
  EXPECT_EQ(+c1->asymmetry, 0);
  EXPECT_EQ(+c1->followsDefaults, 1);
  EXPECT_EQ(e->changed, 1);
  EXPECT_GT(e->blocks.Count(), 0);
  EXPECT_EQ(Selection(*e), std::vector<int32_t>{3});  // a rebuild keeps the selection
}

// The steps stop where the Global parameters dialog does: a model beyond these
// rates and magnetizations is one the window cannot draw.
TEST_F(ModelEditTest, StepsStopAtTheBoundsOfTheGlobalParameters) {
  Chrons(12, 1);
  auto e = Built();
  ChronParams* c1 = e->ParamsOf("C1r");
  Select(*e, {3});  // C1r on the left: L 40 + 2000, R 40, a mean of 1040 mm/yr
  EXPECT_EQ(e->ChangeVelocity(2000), Edit::Done);
  EXPECT_EQ(+c1->velocity, 40);
  EXPECT_EQ(+c1->followsDefaults, 1);

  c1->magnetization = 999.5;
  e->changed = 0;
  EXPECT_EQ(e->ChangeMagnetization(1), Edit::Refused);
  EXPECT_EQ(+c1->magnetization, 999.5);
  EXPECT_EQ(e->changed, 0);
  EXPECT_EQ(+c1->followsDefaults, 1);  // a refused step sets nothing by hand
  EXPECT_EQ(e->ChangeMagnetization(0.5), Edit::Done);  // up to the bound itself
  EXPECT_EQ(+c1->magnetization, 1000);
  EXPECT_EQ(+c1->followsDefaults, 0);
}

TEST_F(ModelEditTest, BalanceGivesOneSidedChronsTheirSideRate) {
  // Left 50 km, right 200 km: C0n..C2n have blocks on both sides, C3r..C9r
  // on the right only, C10n and C11r on neither.
  Chrons(12, 1);
  auto e = std::make_unique<TestEngine>(50, 200, EquatorHalf(0, -1, 30, 10), EquatorHalf(0, +1, 30, 10),
                                        FlatGrid(-4000));
  ASSERT_EQ(e->ComputeModel(), 0);
  ChronParams* both = e->ParamsOf("C1r");
  ChronParams* rightOnly = e->ParamsOf("C5r");
  ChronParams* beyond = e->ParamsOf("C10n");
  ChronParams* beyondDefault = e->ParamsOf("C11r");
  both->asymmetry = 20;
  rightOnly->asymmetry = 20;
  beyond->followsDefaults = 0;
  beyond->velocity = 70;
  beyond->asymmetry = 5;
  beyondDefault->velocity = 33;
  e->ParamsOf("C9r")->velocity = 55;  // the last modelled chron

  e->BalanceChronRates();
  EXPECT_EQ(+both->velocity, 40);  // modelled on both sides: unchanged
  EXPECT_EQ(+both->asymmetry, 20);
  EXPECT_NEAR(+rightOnly->velocity, 48, 1e-12);  // R = 1.2 x 40
  EXPECT_EQ(+rightOnly->asymmetry, 0);
  EXPECT_EQ(+beyond->velocity, 55);  // the last modelled chron's rate
  EXPECT_EQ(+beyond->asymmetry, 0);
  EXPECT_EQ(+beyondDefault->velocity, 33);  // follows the defaults: keeps its rate
}

TEST_F(ModelEditTest, MagnetizationAndObliquityLimitsRefuseTheWholeStep) {
  Chrons(12, 1);
  auto e = Built();
  ChronParams* c0 = e->ParamsOf("C0n");
  ChronParams* c1 = e->ParamsOf("C1r");

  // Magnetization 0.5 takes -1 (and goes negative); the blocks follow.
  c1->magnetization = 0.5;
  Select(*e, {2});
  EXPECT_EQ(e->ChangeMagnetization(-1), Edit::Done);
  EXPECT_DOUBLE_EQ(+c1->magnetization, -0.5);
  EXPECT_DOUBLE_EQ(+e->BlockAt(2)->magnetization, 4);  // a block built at 5 A/m
  EXPECT_DOUBLE_EQ(+e->BlockAt(3)->magnetization, 4);

  // A later block at the floor refuses the step for the earlier one too.
  e->changed = 0;
  c0->magnetization = 5;
  c1->magnetization = 0.05;
  Select(*e, {0, 2});
  const double sample = e->modelCurve.GetAt(100)->value;
  EXPECT_EQ(e->ChangeMagnetization(-1), Edit::Refused);
  EXPECT_EQ(+c0->magnetization, 5);
  EXPECT_EQ(+c1->magnetization, 0.05);
  EXPECT_EQ(+e->BlockAt(0)->magnetization, 5);
  EXPECT_EQ(+e->modelCurve.GetAt(100)->value, sample);
  EXPECT_EQ(e->changed, 0);

  // Obliquity: the limits are tested before the step.
  struct Case {
    double before, step;
    Edit result;
    double after;
  } cases[] = {
      {150, 1, Edit::Refused, 150},  {149.5, 1, Edit::Done, 150.5}, {145, 10, Edit::Done, 155},
      {30, -1, Edit::Refused, 30},   {35, -10, Edit::Done, 25},
  };
  for (const Case& c : cases) {
    c1->obliquity = c.before;
    Select(*e, {2});
    EXPECT_EQ(e->ChangeObliquity(c.step), c.result) << c.before << " " << c.step;
    EXPECT_DOUBLE_EQ(+c1->obliquity, c.after) << c.before << " " << c.step;
  }
  // Both sides of one chron selected: the second application meets the limit.
  c1->obliquity = 145;
  c0->obliquity = 90;
  Select(*e, {0, 2, 3});
  EXPECT_EQ(e->ChangeObliquity(10), Edit::Refused);
  EXPECT_EQ(+c0->obliquity, 90);
  EXPECT_EQ(+c1->obliquity, 145);
}

TEST_F(ModelEditTest, ResetsReturnOneSideOrTheWholeModelToTheDefaults) {
  Chrons(12, 1);
  GlobalParameters.Velocity = 40;
  GlobalParameters.Obliquity = 80;
  auto e = Built();
  ChronParams* c1 = e->ParamsOf("C1r");
  auto skew = [&] {
    c1->velocity = 20;
    c1->asymmetry = 50;  // L = 10, R = 30
    c1->magnetization = 2;
    c1->ridgeJump = 1;
    c1->followsDefaults = 0;
  };

  skew();
  EXPECT_EQ(e->ResetLeft(), Edit::Done);
  EXPECT_NEAR(+c1->velocity, 35, 1e-12);
  EXPECT_NEAR(+c1->asymmetry, -100.0 / 7, 1e-12);
  EXPECT_NEAR(Left(*c1), 40, 1e-12);
  EXPECT_NEAR(Right(*c1), 30, 1e-12);
  EXPECT_EQ(+c1->ridgeJump, 0);
  EXPECT_EQ(+c1->obliquity, 80);
  EXPECT_EQ(+c1->magnetization, 5);
  EXPECT_EQ(+c1->followsDefaults, 0);  // kept
  EXPECT_EQ(+e->ParamsOf("C0n")->magnetization, 5);  // the first chron too

  skew();
  EXPECT_EQ(e->ResetRight(), Edit::Done);
  EXPECT_NEAR(Left(*c1), 10, 1e-12);
  EXPECT_NEAR(Right(*c1), 40, 1e-12);

  skew();
  e->changed = 0;
  EXPECT_EQ(e->ResetModel(), Edit::Done);
  EXPECT_EQ(e->chronParams.Count(), 12);
  c1 = e->ParamsOf("C1r");
  EXPECT_EQ(+c1->velocity, 40);
  EXPECT_EQ(+c1->asymmetry, 0);
  EXPECT_EQ(+c1->ridgeJump, 0);
  EXPECT_EQ(+c1->followsDefaults, 1);
  EXPECT_EQ(+e->ParamsOf("C0n")->magnetization, GlobalParameters.Axial_Magnetization);
  EXPECT_EQ(e->changed, 1);
}

TEST_F(ModelEditTest, AStepOffTheGridRestoresTheModelItWasBuiltFrom) {
  // The grid reaches 556 km either side; 5 chrons of 5 Myr fill 500 km.
  Chrons(5, 5);
  auto e = Built(500);
  const int32_t blocks = e->blocks.Count();
  const double edge = e->rightBoundaries.tail->data->distance;
  const double sample = e->modelCurve.GetAt(700)->value;
  ChronParams* c4 = e->ParamsOf("C4n");

  // +50 on C4n's right block makes it 225 km wide: beyond the grid.
  Select(*e, {8});
  EXPECT_EQ(e->ChangeVelocity(50), Edit::Restored);
  EXPECT_EQ(e->state, 0);
  EXPECT_EQ(e->changed, 0);
  EXPECT_EQ(+c4->velocity, 40);
  EXPECT_EQ(+c4->asymmetry, 0);
  EXPECT_EQ(e->blocks.Count(), blocks);
  EXPECT_EQ(e->rightBoundaries.tail->data->distance, edge);
  EXPECT_EQ(+e->modelCurve.GetAt(700)->value, sample);
  EXPECT_EQ(Selection(*e), std::vector<int32_t>{8});

  // Rebuild under global parameters that no model can meet: nothing to go
  // back to, the window's model fails, for its resolution.
  GlobalParameters.Mod_Res = 0;
  EXPECT_EQ(e->Rebuild(), Edit::Failed);
  EXPECT_EQ(e->state, ModelEngine::kResolutionTooFine);
  // Steps are then ignored.
  EXPECT_EQ(e->ChangeVelocity(1), Edit::Ignored);
}

TEST_F(ModelEditTest, ChronGroupKeys) {
  struct Case {
    const char* anchor;
    const char* name;
    uint8_t side;
    bool in;
  } cases[] = {
      {"C5n", "C5n", 1, true},         {"C5n", "C5r", 1, true},          {"C5n", "C5n.2n", 1, true},
      {"C5n", "C5r.1r", 1, true},      {"C5n", "C5An", 1, false},        {"C5n", "C5r", 0, false},
      {"C5n", "C50n", 1, false},       {"C3An.1n", "C3An.2n", 1, true},  {"C3An.1n", "C3Ar", 1, true},
      {"C3An.1n", "C3n", 1, false},    {"C3An.1n", "C3", 1, false},      {"C5n", "", 1, false},
  };
  for (const Case& c : cases) {
    Block anchor, b;
    CopyChronName(anchor.chronName, c.anchor);
    CopyChronName(b.chronName, c.name);
    anchor.side = 1;
    b.side = c.side;
    EXPECT_EQ(ModelEngine::InChronGroup(anchor, b), c.in) << c.anchor << " / " << c.name;
  }
}

TEST_F(ModelEditTest, KeyboardMovesWrapAndSpaceKeepsToOneSide) {
  Chrons(3, 1);
  auto e = Built(50);  // blocks: C0n R L, C1r R L, C2n R L
  ASSERT_EQ(e->blocks.Count(), 6);

  EXPECT_EQ(e->SelectNextBlock(), 0);  // Tab with nothing selected
  EXPECT_EQ(e->SelectNextBlock(), 1);
  Select(*e, {5});
  EXPECT_EQ(e->SelectNextBlock(), 0);  // Tab on the last block wraps
  EXPECT_EQ(Selection(*e), std::vector<int32_t>{0});

  EXPECT_EQ(e->AddNextBlock(), 1);  // Shift+Tab adds
  EXPECT_EQ(Selection(*e), (std::vector<int32_t>{0, 1}));
  Select(*e, {1, 2, 3, 4, 5, 0});
  EXPECT_EQ(e->AddNextBlock(), -1);  // every block selected: nothing changes
  EXPECT_EQ(e->selection.Count(), 6);

  e->selection.Clear();
  EXPECT_EQ(e->AddNextBlockOfSide(), 0);  // Space with nothing selected: block 0
  EXPECT_EQ(e->AddNextBlockOfSide(), 2);  // block 1 is on the left: skipped
  EXPECT_EQ(e->AddNextBlockOfSide(), 4);
  EXPECT_EQ(e->AddNextBlockOfSide(), -1);  // wraps past 5 to 0, selected already
  EXPECT_EQ(Selection(*e), (std::vector<int32_t>{0, 2, 4}));

  EXPECT_EQ(e->ClickBlock(3, true), 3);
  EXPECT_EQ(e->ClickBlock(3, true), -1);
  EXPECT_EQ(e->ClickBlock(1, false), 1);
  EXPECT_EQ(Selection(*e), std::vector<int32_t>{1});
  EXPECT_EQ(e->HitBlock(25, -4.2), 2);  // inside C1r on the right
  EXPECT_EQ(e->HitBlock(25, -3), -1);   // above the basement

  e->ToggleChronGrouping();
  EXPECT_EQ(e->groupingMode, 1);
  EXPECT_EQ(e->selection.Count(), 0);
}

TEST_F(ModelEditTest, GroupingModeSelectsTheChronGroupOnOneSide) {
  const char* names[] = {"C1n", "C1r", "C2n", "C2r", "C2An.1n", "C2An.1r", "C2An.2n", "C2Ar", "C3n"};
  double age = 0;
  for (const char* n : names) {
    AddChron(n, age, age + 0.5);
    age += 0.5;
  }
  GlobalParameters.Last_Chron = "C1n";
  auto e = Built(100);
  e->ToggleChronGrouping();
  Select(*e, {7});  // C2r on the left: Tab goes to 8, C2An.1n on the right
  EXPECT_EQ(e->SelectNextBlock(), 8);
  std::vector<std::string> chosen;
  for (int32_t i : Selection(*e)) {
    chosen.push_back(e->BlockAt(i)->chronName);
    EXPECT_EQ(e->BlockAt(i)->side, 1);
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"C2An.1n", "C2An.1r", "C2An.2n", "C2Ar"}));

  // The mouse keeps the clicked block for the read-outs; the group is added.
  EXPECT_EQ(e->ClickBlock(3, false), 3);  // C1r on the left
  EXPECT_EQ(Selection(*e), (std::vector<int32_t>{1, 3}));
}

TEST_F(ModelEditTest, RidgeJumpCountIsParsedAsTheDialogReadsIt) {
  struct Case {
    const char* text;
    bool ok;
    int32_t count;
  } cases[] = {
      {"3", true, 3}, {"-2", true, -2}, {" +4 ", true, 4},
      {"abc", false, 0}, {"0", false, 0}, {"", false, 0}, {"-", false, 0},
      // Beyond the i32 range: "-1e999" was read as -1.
      {"-1e999", false, 0}, {"1e10", false, 0},
      // No count of chrons: "2.7" was taken as 2, "4x" as 4, "2e1" as 20.
      {"2.7", false, 0}, {"  +4x", false, 0}, {"2e1", false, 0},
  };
  for (const Case& c : cases) {
    int32_t n = 99;
    EXPECT_EQ(ModelEngine::ParseRidgeJumpCount(c.text, &n), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(n, c.ok ? c.count : 99) << '"' << c.text << '"';
  }
}

TEST_F(ModelEditTest, RidgeJumpIsAddedReplacedRefusedAndRemoved) {
  Chrons(12, 1);
  auto e = Built();
  // Block 6 is C3r on the right; 9 chrons remain from it.
  ASSERT_STREQ(e->BlockAt(6)->chronName, "C3r");
  Select(*e, {6});
  EXPECT_EQ(e->AddRidgeJump(10), Edit::Refused);
  EXPECT_EQ(+e->ParamsOf("C3r")->ridgeJump, 0);
  EXPECT_EQ(e->AddRidgeJump(-10), Edit::Refused);
  EXPECT_EQ(e->selection.Count(), 1);
  EXPECT_EQ(e->changed, 0);

  EXPECT_EQ(e->AddRidgeJump(3), Edit::Done);
  EXPECT_EQ(+e->ParamsOf("C3r")->ridgeJump, 3);
  EXPECT_EQ(e->selection.Count(), 0);
  EXPECT_EQ(e->changed, 1);
  // The three chrons from C3r are laid twice on the left and not on the right.
  const std::vector<std::string> left = ChronNames(e->blocks, 0);
  const std::vector<std::string> right = ChronNames(e->blocks, 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), "C4n"), 2);
  EXPECT_EQ(std::count(right.begin(), right.end(), "C4n"), 0);

  Select(*e, {0});  // C0n
  EXPECT_EQ(e->AddRidgeJump(-2), Edit::Done);
  ASSERT_STREQ(e->BlockAt(0)->chronName, "C1r");  // laid first on the right now
  Select(*e, {1});
  ASSERT_STREQ(e->BlockAt(1)->chronName, "C0n");
  EXPECT_EQ(e->AddRidgeJump(-1), Edit::Done);  // replaces
  EXPECT_EQ(+e->ParamsOf("C0n")->ridgeJump, -1);
  EXPECT_EQ(e->RidgeJumpChrons(), (std::vector<std::string>{"C0n", "C3r"}));

  EXPECT_EQ(e->RemoveRidgeJump("C0n"), Edit::Done);
  EXPECT_EQ(e->RemoveRidgeJump("C3r"), Edit::Done);
  EXPECT_TRUE(e->RidgeJumpChrons().empty());
}

}  // namespace

namespace {

// The regional field's reference points are remembered between rebuilds; a
// change of the points must still reach the next rebuild.
TEST_F(ModelEditTest, RebuildTakesAChangedReferenceField) {
  Chrons(12, 1);
  auto field = [](double inclinationEast) {
    RefFieldList.Clear();
    RefFieldList.Append(new ReferenceFieldPoint{-1, 0, 10, 40});
    RefFieldList.Append(new ReferenceFieldPoint{1, 0, -5, inclinationEast});
  };
  auto curve = [](ModelEngine& e) {
    std::vector<double> v;
    for (auto* n = e.modelCurve.head; n; n = n->next) v.push_back(n->data->value);
    return v;
  };
  field(60);
  auto e = Built();
  const std::vector<double> before = curve(*e);
  EXPECT_EQ(e->Rebuild(), Edit::Done);
  EXPECT_EQ(curve(*e), before);

  field(-30);
  EXPECT_EQ(e->Rebuild(), Edit::Done);
  auto fresh = Built();
  EXPECT_EQ(curve(*e), curve(*fresh));
  EXPECT_NE(curve(*e), before);
}

}  // namespace
