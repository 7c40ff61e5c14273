// The theoretical profile: its blocks and anomaly against closed forms and the
// plain block-by-block sum, the step commands, independence from the
// project's time scale, the plot layout, the table and the parameter checks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/Records.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/TheoParams.h"
#include "ondri/model/TheoProfileEngine.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "platform/io/Numbers.h"
#include "tests/support/TempDir.h"

using namespace modeltest;

namespace {

constexpr double kDeg = geo::kDegree;

// A time scale of its own, as the engine gets it: (name, young, old).
struct ChronRow {
  const char* name;
  double young, old;
};

class TimeScale {
 public:
  TimeScale(std::initializer_list<ChronRow> rows) : TimeScale(std::vector<ChronRow>(rows)) {}
  explicit TimeScale(const std::vector<ChronRow>& rows) {
    for (const ChronRow& r : rows) {
      auto* c = new TimeScaleChron{};
      CopyChronName(c->name, r.name);
      c->youngAge = r.young;
      c->oldAge = r.old;
      const char last = r.name[std::strlen(r.name) - 1];
      c->polarity = (last == 'r' || last == 'R') ? 1 : 0;
      list.Append(c);
    }
  }
  ~TimeScale() { list.Clear(); }
  TimeScale(const TimeScale&) = delete;
  TimeScale& operator=(const TimeScale&) = delete;
  List<TimeScaleChron> list;
};

// Four chrons: 10, 15, 5 and 12 km wide at 20 mm/yr.
const std::vector<ChronRow> kFourChrons = {{"C0n", 0, 1}, {"C1r", 1, 2.5}, {"C2n", 2.5, 3}, {"C3r", 3, 4.2}};

TheoParams Params(const char* last, const char* oldest) {
  TheoParams p;
  CopyChronName(p.lastChron, last);
  CopyChronName(p.oldestChron, oldest);
  return p;
}

using RecordingTheoEngine = RecordingEngine<TheoProfileEngine>;

std::vector<double> Values(const List<ProfilePoint>& curve) {
  std::vector<double> v;
  for (auto* n = curve.head; n; n = n->next) v.push_back(n->data->value);
  return v;
}

// Every block at every sample through the block-by-block evaluation.
std::vector<double> PlainSum(TheoProfileEngine& e) {
  const double D = e.params.fieldDeclination * kDeg, I = e.params.fieldInclination * kDeg;
  std::vector<double> v;
  for (auto* p = e.modelCurve.head; p; p = p->next) {
    FieldSum f;
    for (auto* b = e.blocks.head; b; b = b->next)
      AddBlockField(*b->data, p->data->x, e.params.altitude, std::numeric_limits<double>::infinity(), f);
    v.push_back(std::cos(I) * (std::cos(D) * f.X + std::sin(D) * f.Y) + std::sin(I) * f.Z);
  }
  return v;
}

TEST(TheoProfile, VerticalFieldAtThePoleIsTheAlternatingRectangleSum) {
  TimeScale scale(kFourChrons);
  TheoParams p = Params("C0n", "C3r");
  p.depth = 3000;
  p.altitude = 0.2;
  p.resolution = 0.5;
  p.magnetization = 4;
  RecordingTheoEngine e(p, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  EXPECT_DOUBLE_EQ(e.xMax, 20 * 4.2 * 0.5);

  // Normal blocks magnetized straight down, reversed ones straight up; with
  // a vertical regional field the anomaly is Z: 200 M times the angle the top
  // subtends less the one the bottom subtends, alternating in sign.
  const double edges[] = {0, 10, 25, 30, 42};
  const double top = 3.2, bottom = 3.7;  // below the observation level
  int n = 0;
  for (auto* pt = e.modelCurve.head; pt; pt = pt->next, ++n) {
    const double x = pt->data->x;
    EXPECT_NEAR(x, n * 0.5, 1e-9);
    double want = 0;
    for (int k = 0; k < 4; ++k) {
      auto subtended = [&](double h) { return std::atan((edges[k + 1] - x) / h) - std::atan((edges[k] - x) / h); };
      want += (k % 2 ? -1 : 1) * 200 * 4 * (subtended(top) - subtended(bottom));
    }
    EXPECT_NEAR(pt->data->value, want, 1e-9) << "x " << x;
  }
  EXPECT_EQ(n, 85);  // 0 to 42 km every 0.5 km

  ASSERT_EQ(e.logs.size(), 2u);
  EXPECT_EQ(e.logs[0]->caption, "Generating Magnetization Model");
  EXPECT_FALSE(e.logs[0]->parented);
  EXPECT_EQ(e.logs[0]->steps.back(), (std::pair<int64_t, int64_t>{42, 42}));
  EXPECT_EQ(e.logs[1]->caption, "Calculating Model Anomalies");
  EXPECT_TRUE(e.logs[1]->parented);
  EXPECT_TRUE(e.logs[0]->deleted && e.logs[1]->deleted);
}

TEST(TheoProfile, EquatorialFieldAlongTheStrikeGivesNothing) {
  TimeScale scale(kFourChrons);
  TheoParams p = Params("C0n", "C3r");
  p.paleoLatitude = 0;
  p.paleoStrike = 0;
  p.presentStrike = 35;
  p.fieldInclination = 20;
  p.fieldDeclination = 50;
  TheoProfileEngine e(p, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  ASSERT_GT(e.modelCurve.Count(), 40);
  for (double v : Values(e.modelCurve)) EXPECT_NEAR(v, 0, 1e-9);
}

TEST(TheoProfile, FourCornersGiveThePlainSum) {
  TimeScale scale(kFourChrons);
  struct Case {
    double altitude, obliquity, paleoLatitude, resolution;
  };
  // The engine sums each block's four corners. Inside the layer and below it
  // it summed every vertex, the work growing with the square of the profile
  // (a profile observed 0.2 km below the layer's top at 0.03 km took 10 s);
  // on a top or a bottom it keeps the vertices beside the sample, where edges
  // through the observation point are skipped (0.5 km puts samples on them).
  const Case cases[] = {{0, 90, 90, 0.3},      {0.4, 65, 32, 0.3},    {1.5, 120, -48, 0.3},
                        {-3, 75, 20, 0.3},     {-3, 75, 20, 0.5},     {-3.2, 90, 60, 0.3},
                        {-3.35, 130, -5, 0.5}, {-3.5, 60, 45, 0.5},   {-3.5, 90, 10, 0.3},
                        {-4.1, 105, 70, 0.3}};
  for (const Case& c : cases) {
    TheoParams p = Params("C0n", "C3r");
    p.depth = 3000;  // the layer from -3 to -3.5 km
    p.resolution = c.resolution;
    p.altitude = c.altitude;
    p.obliquity = c.obliquity;
    p.paleoLatitude = c.paleoLatitude;
    p.paleoStrike = 40;
    p.presentStrike = 300;
    p.fieldInclination = 55;
    p.fieldDeclination = -12;
    TheoProfileEngine e(p, scale.list);
    ASSERT_EQ(e.ComputeModel(), 0);
    const std::vector<double> fast = Values(e.modelCurve), plain = PlainSum(e);
    ASSERT_EQ(fast.size(), plain.size());
    double peak = 0;
    for (size_t k = 0; k < fast.size(); ++k) {
      EXPECT_NEAR(fast[k], plain[k], 1e-9 * std::max(1.0, std::fabs(plain[k])))
          << "altitude " << c.altitude << " resolution " << c.resolution << " sample " << k;
      peak = std::max(peak, std::fabs(fast[k]));
    }
    EXPECT_GT(peak, 20) << c.altitude;
  }
}

TEST(TheoProfile, BlocksOfBothPolaritiesAndTheirExtent) {
  TimeScale scale(kFourChrons);
  TheoParams p = Params("C1r", "C2n");
  p.obliquity = 60;
  p.paleoLatitude = 30;
  p.paleoStrike = 250;
  p.presentStrike = 170;
  TheoProfileEngine e(p, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  ASSERT_EQ(e.blocks.Count(), 2);
  const Block& reversed = *e.blocks.First();
  const Block& normal = *e.blocks.Last();
  EXPECT_STREQ(reversed.chronName, "C1r");
  EXPECT_EQ(reversed.polarity, 1);
  EXPECT_EQ(reversed.side, 1);
  // A reversed block: declination present + paleo strike (mod 360); normal
  // blocks 180 degrees less, with the opposite inclination.
  EXPECT_NEAR(reversed.declination, 60 * kDeg, 1e-12);
  EXPECT_NEAR(normal.declination, 240 * kDeg, 1e-12);
  EXPECT_NEAR(normal.inclination, std::atan(2 * std::tan(30 * kDeg)), 1e-12);
  EXPECT_NEAR(reversed.inclination, -normal.inclination, 1e-12);
  EXPECT_NEAR(normal.strikeAngle, 250 * kDeg, 1e-12);
  EXPECT_NEAR(reversed.strikeAngle, 70 * kDeg, 1e-12);

  // Blocks across the isochrons stretched by 1 / sin 60 from the axis, while
  // xMax, from age 0, is not: the curve stops there.
  const double s = std::sin(60 * kDeg);
  EXPECT_DOUBLE_EQ(e.xMax, 20 * 3 * 0.5);
  EXPECT_NEAR(reversed.start, 0, 1e-12);
  EXPECT_NEAR(normal.start, 15 / s, 1e-9);
  const std::vector<BlockVertex> v = Vertices(normal);
  EXPECT_NEAR(v[v.size() / 2 - 1].x, 20 / s, 1e-9);
  EXPECT_NEAR(v.front().z, -4, 1e-12);
  EXPECT_NEAR(v.back().z, -4.5, 1e-12);
  EXPECT_LE(e.modelCurve.Last()->x, e.xMax);
  EXPECT_GT(e.modelCurve.Last()->x + 1, e.xMax);
  EXPECT_EQ(e.BlockAt(10, -4.2), 0);
  EXPECT_EQ(e.BlockAt(20, -4.2), 1);
  EXPECT_EQ(e.BlockAt(10, -3.9), -1);
  EXPECT_NEAR(e.AgeAtDistance(15), 1.5, 1e-12);
}

TEST(TheoProfile, ChronsThatCannotBeModelled) {
  TimeScale scale{{"C0n", 0, 1}, {"C1r", 1, 2}, {"C2n", 2, 2}, {"C3r", 2, 3}};
  struct Case {
    const char *last, *oldest;
    int32_t state;
    int blocks;
  };
  const Case cases[] = {
      {"C9n", "C1r", 1, 0},  // last chron not in the time scale
      {"C0n", "C9r", 1, 0},  // oldest chron not in it
      {"C0n", "C3r", 1, 2},  // a chron of no duration gives no block
  };
  for (const Case& c : cases) {
    TheoProfileEngine e(Params(c.last, c.oldest), scale.list);
    EXPECT_EQ(e.ComputeModel(), c.state) << c.last << " " << c.oldest;
    EXPECT_EQ(e.blocks.Count(), c.blocks) << c.last << " " << c.oldest;
  }
  // The oldest chron before the last: blocks to the end of the scale, xMax
  // from the oldest chron's age.
  TimeScale clean{{"C0n", 0, 1}, {"C1r", 1, 2}, {"C2n", 2, 3}};
  TheoProfileEngine e(Params("C1r", "C0n"), clean.list);
  EXPECT_EQ(e.ComputeModel(), 0);
  EXPECT_EQ(e.blocks.Count(), 2);
  EXPECT_DOUBLE_EQ(e.xMax, 10);
}

TEST(TheoProfile, StepCommandsRefuseOrRebuild) {
  TimeScale scale(kFourChrons);
  TheoParams p = Params("C0n", "C3r");
  p.resolution = 0.1;  // finer than the profile of every rate stepped to
  p.rate = 0.5;
  p.obliquity = 145;
  p.magnetization = 1;
  TheoProfileEngine e(p, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);

  EXPECT_FALSE(e.ChangeVelocity(-0.5));  // the rate must exceed the step
  EXPECT_EQ(e.params.rate, 0.5);
  EXPECT_TRUE(e.ChangeVelocity(-0.1));
  EXPECT_DOUBLE_EQ(e.params.rate, 0.4);
  EXPECT_DOUBLE_EQ(e.xMax, 0.4 * 4.2 * 0.5);

  EXPECT_TRUE(e.ChangeObliquity(10));  // may pass 150
  EXPECT_EQ(e.params.obliquity, 155);
  EXPECT_FALSE(e.ChangeObliquity(1));
  EXPECT_FALSE(e.ChangeObliquity(10));
  EXPECT_TRUE(e.ChangeObliquity(-10));

  EXPECT_FALSE(e.ChangeMagnetization(-1));  // exactly 1 A/m
  const std::vector<double> single = Values(e.modelCurve);
  EXPECT_TRUE(e.ChangeMagnetization(1));
  const std::vector<double> doubled = Values(e.modelCurve);
  ASSERT_EQ(doubled.size(), single.size());
  for (size_t k = 0; k < single.size(); ++k) EXPECT_NEAR(doubled[k], 2 * single[k], 1e-9) << k;
  EXPECT_TRUE(e.ChangeMagnetization(-0.5));
  for (auto* b = e.blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 1.5);
  EXPECT_TRUE(e.ChangeMagnetization(-1));
  for (auto* b = e.blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 0.5);
  EXPECT_EQ(e.params.magnetization, 1);
  // A rate step rebuilds the blocks with the typed magnetization.
  EXPECT_TRUE(e.ChangeVelocity(5));
  for (auto* b = e.blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 1);
  EXPECT_EQ(e.state, 0);

  // No step passes the bounds of the Global parameters, which the window can draw.
  e.params.rate = 999.5;
  EXPECT_FALSE(e.ChangeVelocity(1));
  EXPECT_EQ(e.params.rate, 999.5);
  for (auto* b = e.blocks.head; b; b = b->next) b->data->magnetization = 999.5;
  EXPECT_FALSE(e.ChangeMagnetization(1));
  for (auto* b = e.blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 999.5);
}

TEST(TheoProfile, KeepsItsOwnTimeScale) {
  // The window outlives the project: the project's time scale may be emptied
  // or replaced, and every later step still builds the same model.
  auto scale = std::make_unique<TimeScale>(kFourChrons);
  TheoProfileEngine e(Params("C0n", "C3r"), scale->list);
  ASSERT_EQ(e.ComputeModel(), 0);
  const std::vector<double> before = Values(e.modelCurve);
  scale.reset();
  EXPECT_TRUE(e.ChangeVelocity(1));
  EXPECT_TRUE(e.ChangeVelocity(-1));
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.blocks.Count(), 4);
  EXPECT_EQ(Values(e.modelCurve), before);
}

TEST(TheoProfile, PlotLayout) {
  // The dialog's defaults: 20 mm/yr, C1n to C1n, 1 km.
  TimeScale scale{{"C1n", 0, 0.781}, {"C1r.1r", 0.781, 0.988}};
  TheoProfileEngine e(TheoParams{}, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  EXPECT_DOUBLE_EQ(e.xMax, 7.81);
  EXPECT_EQ(e.modelCurve.Count(), 8);
  const SectionPlotLayout& l = e.plotLayout;
  EXPECT_EQ(l.plotWidth, 9);  // nearest(xMax + 1)
  EXPECT_DOUBLE_EQ(e.zMin, -4.5);
  EXPECT_DOUBLE_EQ(e.zMax, -3.5);
  double low = 1e9, high = -1e9;
  for (double v : Values(e.modelCurve)) low = std::min(low, v), high = std::max(high, v);
  EXPECT_EQ(l.anomalyMin, RoundToMultiple(low, 10) - 10);
  EXPECT_EQ(l.anomalyMax, RoundToMultiple(high, 10) + 10);
  EXPECT_EQ(l.plotHeight, static_cast<int>(RoundToMultiple((l.anomalyMax - l.anomalyMin) * 0.5, 1)) + 203);
  EXPECT_EQ(l.zeroLineY, static_cast<int>(RoundToMultiple(l.anomalyMax * 0.5, 1)));
  EXPECT_EQ(l.originX, -1);
  EXPECT_EQ(l.sectionTop, l.plotHeight - 200);
  EXPECT_DOUBLE_EQ(l.pxPerKmDepth, 200 / 1.5);
  EXPECT_EQ(l.pxPerKm, 1);
  EXPECT_EQ(l.pxPerNt, 0.5);
  EXPECT_EQ(l.zTop, e.zMax);
  EXPECT_EQ(l.zBottom, e.zMin);
}

TEST(TheoProfile, ResolutionThatCannotSampleTheProfileFailsInsteadOfHanging) {
  TimeScale scale(kFourChrons);
  for (double resolution : {1e-300, 1e-5}) {  // 42 km: 4.2 million samples
    TheoParams p = Params("C0n", "C3r");
    p.resolution = resolution;
    TheoProfileEngine e(p, scale.list);
    EXPECT_EQ(e.ComputeModel(), 1) << resolution;
    EXPECT_EQ(e.blocks.Count(), 0) << resolution;
    EXPECT_EQ(e.modelCurve.Count(), 0) << resolution;
  }
  // A rate step that would make the profile too long for its resolution is
  // refused and the model stays as it was, instead of emptying the window.
  TheoParams p = Params("C0n", "C3r");
  p.rate = 1;
  p.resolution = 1e-4;  // 2.1 km: 21,000 samples; 51 times the rate passes the limit
  TheoProfileEngine e(p, scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  const std::vector<double> before = Values(e.modelCurve);
  EXPECT_FALSE(e.ChangeVelocity(50));
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.params.rate, 1);
  EXPECT_EQ(e.blocks.Count(), 4);
  EXPECT_EQ(Values(e.modelCurve), before);
  EXPECT_TRUE(e.ChangeVelocity(1));
}

TEST(TheoProfile, TableOfTheCurve) {
  TimeScale scale(kFourChrons);
  TheoProfileEngine e(Params("C0n", "C1r"), scale.list);
  ASSERT_EQ(e.ComputeModel(), 0);
  const auto dir = TestTempDir("theo");
  const std::string path = (dir / "profile.txt").string();
  ASSERT_TRUE(e.WriteProfileTable(path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string want = "--- Observed Data - Model Profile ---\r\n";
  for (auto* p = e.modelCurve.head; p; p = p->next) want += io::Format(" %9.3f %6.1f\r\n", p->data->x, p->data->value);
  EXPECT_EQ(text.str(), want);
  EXPECT_EQ(std::count(want.begin(), want.end(), '\n'), 1 + e.modelCurve.Count());
  // A folder that does not exist: reported, nothing written.
  EXPECT_FALSE(e.WriteProfileTable((dir / "missing" / "profile.txt").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::remove_all(dir);
}

TEST(TheoParamsCheck, FirstFailingFieldGivesItsMessage) {
  TimeScale scale{{"C1n", 0, 0.781}, {"C1r.1r", 0.781, 0.988}, {"C2Abcdefghn", 0.988, 1.1}, {"C3r", 1.1, 2}};
  const TheoParamTexts defaults{"4000", "20.0", "5.0", "0.5", "0.0", "0.0", "90.0", "0.0", "0.0", "90.0",
                                "C1n", "C1n", "1.0", "90.0"};
  struct Case {
    const char* what;
    std::function<void(TheoParamTexts&)> edit;
    int32_t message;
  };
  const Case cases[] = {
      {"defaults", [](TheoParamTexts&) {}, 0},
      {"depth text", [](TheoParamTexts& t) { t.depth = "deep"; }, kIdsBadDepth},
      {"rate 0", [](TheoParamTexts& t) { t.rate = "0"; }, kIdsBadRate},
      {"magnetization", [](TheoParamTexts& t) { t.magnetization = "-1"; }, kIdsBadMagnetization},
      {"thickness", [](TheoParamTexts& t) { t.thickness = ""; }, kIdsBadThickness},
      // Text that is no number was read as 0 and passed.
      {"altitude text", [](TheoParamTexts& t) { t.altitude = "high"; }, kIdsBadAltitude},
      {"altitude with text after", [](TheoParamTexts& t) { t.altitude = "1.5 km"; }, kIdsBadAltitude},
      // Read by strtod as numbers that are not finite: they passed.
      {"altitude nan", [](TheoParamTexts& t) { t.altitude = "nan"; }, kIdsBadAltitude},
      {"rate inf", [](TheoParamTexts& t) { t.rate = "inf"; }, kIdsBadRate},
      {"depth beyond the range", [](TheoParamTexts& t) { t.depth = "1e400"; }, kIdsBadDepth},
      // The bounds of the Global parameters: beyond them the window cannot draw the model.
      {"rate 1000", [](TheoParamTexts& t) { t.rate = "1000"; }, 0},
      {"rate 1e300", [](TheoParamTexts& t) { t.rate = "1e300"; }, kIdsRateTooHigh},
      {"magnetization 1e300", [](TheoParamTexts& t) { t.magnetization = "1e300"; }, kIdsMagnetizationTooHigh},
      {"thickness 101", [](TheoParamTexts& t) { t.thickness = "101"; }, kIdsThicknessTooLarge},
      {"altitude -1000", [](TheoParamTexts& t) { t.altitude = "-1000"; }, 0},
      {"altitude 1e300", [](TheoParamTexts& t) { t.altitude = "1e300"; }, kIdsAltitudeOutOfRange},
      {"strike nan", [](TheoParamTexts& t) { t.paleoStrike = "nan"; }, kIdsBadStrike},
      {"paleostrike 360", [](TheoParamTexts& t) { t.paleoStrike = "360"; }, kIdsBadStrike},
      {"paleostrike 359.9", [](TheoParamTexts& t) { t.paleoStrike = "359.9"; }, 0},
      {"latitude -90", [](TheoParamTexts& t) { t.paleoLatitude = "-90"; }, 0},
      {"latitude 90.1", [](TheoParamTexts& t) { t.paleoLatitude = "90.1"; }, kIdsBadLatitude},
      {"present strike -1", [](TheoParamTexts& t) { t.presentStrike = "-1"; }, kIdsBadStrike},
      // The rule is the message's [0,360): -180 was accepted.
      {"declination -180", [](TheoParamTexts& t) { t.fieldDeclination = "-180"; }, kIdsBadFieldDeclination},
      {"declination -10", [](TheoParamTexts& t) { t.fieldDeclination = "-10"; }, kIdsBadFieldDeclination},
      {"declination 0", [](TheoParamTexts& t) { t.fieldDeclination = "0"; }, 0},
      {"declination 360", [](TheoParamTexts& t) { t.fieldDeclination = "360"; }, kIdsBadFieldDeclination},
      {"inclination -90", [](TheoParamTexts& t) { t.fieldInclination = "-90"; }, 0},
      {"inclination 91", [](TheoParamTexts& t) { t.fieldInclination = "91"; }, kIdsBadFieldInclination},
      {"unknown last chron", [](TheoParamTexts& t) { t.lastChron = "C9n"; }, kIdsBadChronName},
      {"oldest younger than last", [](TheoParamTexts& t) { t.lastChron = "C3r"; }, kIdsBadChronName},
      {"oldest after last", [](TheoParamTexts& t) { t.oldestChron = "C3r"; }, 0},
      // A name uses all 11 characters of its field; a 12th is not read.
      {"11-character name", [](TheoParamTexts& t) { t.oldestChron = "C2Abcdefghn"; }, 0},
      {"12-character name", [](TheoParamTexts& t) { t.oldestChron = "C2Abcdefghnx"; }, 0},
      {"name cut to 10", [](TheoParamTexts& t) { t.oldestChron = "C2Abcdefgh"; }, kIdsBadChronName},
      {"resolution 0", [](TheoParamTexts& t) { t.resolution = "0"; }, kIdsBadResolution},
      // 7.81 km of profile: a step that would take more than a million
      // samples would hang the window or exhaust its memory; one longer than
      // the profile samples it once. Both were told "must be a positive
      // number", or not at all.
      {"resolution 1e-300", [](TheoParamTexts& t) { t.resolution = "1e-300"; }, kIdsResolutionTooFine},
      {"resolution 1e-6", [](TheoParamTexts& t) { t.resolution = "1e-6"; }, kIdsResolutionTooFine},
      {"resolution 1e-5", [](TheoParamTexts& t) { t.resolution = "1e-5"; }, 0},
      {"resolution 7.81", [](TheoParamTexts& t) { t.resolution = "7.81"; }, 0},
      {"resolution 7.82", [](TheoParamTexts& t) { t.resolution = "7.82"; }, kIdsResolutionTooCoarse},
      {"resolution 51e6", [](TheoParamTexts& t) { t.resolution = "51e6"; }, kIdsResolutionTooCoarse},
      {"obliquity 30", [](TheoParamTexts& t) { t.obliquity = "30"; }, 0},
      {"obliquity 150", [](TheoParamTexts& t) { t.obliquity = "150"; }, 0},
      {"obliquity 29.9", [](TheoParamTexts& t) { t.obliquity = "29.9"; }, kIdsBadObliquity},
      {"obliquity text", [](TheoParamTexts& t) { t.obliquity = "x"; }, kIdsBadObliquity},
  };
  for (const Case& c : cases) {
    TheoParamTexts texts = defaults;
    c.edit(texts);
    TheoParams p;
    EXPECT_EQ(ReadTheoParams(texts, scale.list, &p), c.message) << c.what;
  }
  // Values read before the failing field stay stored.
  TheoParamTexts texts = defaults;
  texts.depth = "3500";
  texts.altitude = "1.25";
  texts.paleoStrike = "400";
  TheoParams p;
  EXPECT_EQ(ReadTheoParams(texts, scale.list, &p), kIdsBadStrike);
  EXPECT_EQ(p.depth, 3500);
  EXPECT_EQ(p.altitude, 1.25);
  EXPECT_EQ(p.paleoStrike, 400);
  // The one full pass stores every field.
  texts = defaults;
  texts.oldestChron = "C2Abcdefghn";
  ASSERT_EQ(ReadTheoParams(texts, scale.list, &p), 0);
  EXPECT_STREQ(p.oldestChron, "C2Abcdefghn");
  EXPECT_EQ(p.rate, 20);
  EXPECT_EQ(p.obliquity, 90);
}

}  // namespace
