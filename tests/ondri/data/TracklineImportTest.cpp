#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ondri/data/TracklineRecords.h"
#include "tests/ondri/data/TrackImportSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OneProcessor.h"

namespace {

enum class Format { Mgd77, Mgd77t, Mag88t };

// An MGD77 record of 120 columns with the given hour, position (1e-5 degrees),
// corrected depth (tenths of metres) and residual field (tenths of nT).
std::string Mgd77Line(const char* hour, long lat, long lon, long depth, long residual) {
  std::string line(120, ' ');
  auto put = [&line](int a, int b, const std::string& text) {
    ASSERT_EQ(text.size(), static_cast<size_t>(b - a + 1)) << text;
    line.replace(static_cast<size_t>(a - 1), text.size(), text);
  };
  char buf[32];
  put(1, 22, std::string("5RC2308  +0019820813") + hour);
  put(23, 27, "00000");
  std::snprintf(buf, sizeof buf, "%+08ld", lat);
  put(28, 35, buf);
  std::snprintf(buf, sizeof buf, "%+09ld", lon);
  put(36, 44, buf);
  put(45, 51, "1999999");
  std::snprintf(buf, sizeof buf, "%06ld", depth);
  put(52, 57, buf);
  put(58, 72, "591999999999999");
  std::snprintf(buf, sizeof buf, "%+06ld", residual);
  put(73, 78, buf);
  put(79, 90, std::string("1") + "+9999" + "000000");
  put(91, 108, std::string("9999999") + "+99999" + "+9999");
  put(109, 120, std::string("     ") + "      " + "1");
  return line;
}

}  // namespace

class TracklineImportTest : public TrackImportTest {
 protected:
  // Imports `source` in the given format into a copy; returns the result.
  bool Import(Format format, const std::string& source, std::string* copy = nullptr) {
    io::File in, out;
    EXPECT_TRUE(in.OpenRead(source));
    std::string copyPath = PathOf("copy.txt");
    EXPECT_TRUE(out.Create(copyPath));
    bool ok = format == Format::Mgd77    ? layer_.ImportMgd77(in, out)
              : format == Format::Mgd77t ? layer_.ImportMgd77t(in, out)
                                         : layer_.ImportMag88t(in, out);
    EXPECT_TRUE(out.Close());
    if (copy) *copy = ReadAll(copyPath);
    return ok;
  }
  bool ImportText(Format format, const std::string& text, std::string* copy = nullptr) {
    return Import(format, WriteTemp("source", text), copy);
  }
};

TEST_F(TracklineImportTest, Mgd77CopyIsByteExactAndOnlyResidualsGiveData) {
  layer_.Aeromag = 1;
  std::string copy;
  ASSERT_TRUE(Import(Format::Mgd77, Fixture("mgd77_sample.a77"), &copy));
  // Hour 24 is neither copied nor imported; a residual of +99999 is copied as
  // 99999.0 but gives no datum.
  EXPECT_EQ(copy, ReadAll(Fixture("mgd77_sample_copy.txt")));
  EXPECT_EQ(layer_.Aeromag, 0);
  ASSERT_EQ(TrackDataList.Count(), 2);
  ASSERT_EQ(TrackPointList.Count(), 2);

  const ShipTrackDatum& a = Datum(0);
  EXPECT_EQ(a.distance, 0);
  EXPECT_DOUBLE_EQ(a.longitude, -157.9875);
  EXPECT_DOUBLE_EQ(a.latitude, 21.2003);
  EXPECT_DOUBLE_EQ(a.depth, 3375.0);
  EXPECT_DOUBLE_EQ(a.totalField, 38421.5);
  EXPECT_DOUBLE_EQ(a.anomaly, -123.4);
  EXPECT_EQ(a.kp, 90);
  EXPECT_EQ(a.year, 1982);
  EXPECT_EQ(a.month, 8);
  EXPECT_EQ(a.day, 13);
  EXPECT_EQ(a.hour, 1);

  const ShipTrackDatum& b = Datum(1);
  // The record without residual between them adds nothing to the distance.
  LonLatPoint pa{a.longitude, a.latitude}, pb{b.longitude, b.latitude};
  EXPECT_DOUBLE_EQ(b.distance, LayerData::GreatCircleKm(&pa, &pb));
  EXPECT_EQ(b.depth, kMissingValue);  // no known depth after it
  EXPECT_EQ(b.totalField, kMissingValue);
  EXPECT_DOUBLE_EQ(b.anomaly, 50.0);
  EXPECT_EQ(b.hour, 2);
  EXPECT_DOUBLE_EQ(TrackPointList.GetAt(1)->x, b.longitude);
  EXPECT_DOUBLE_EQ(TrackPointList.GetAt(1)->y, b.latitude);
  EXPECT_TRUE(ui_.script.Messages().empty());
}

TEST_F(TracklineImportTest, Mgd77HourColumnsMustSortBefore24) {
  const struct {
    const char* hour;
    bool kept;
    bool imported = true;
  } cases[] = {{"00", true}, {"23", true}, {"24", false}, {"99", false},
               // Letters were passed over as an hour beyond 23: no number, they refuse the file.
               {"ab", false, false}};
  for (const auto& c : cases) {
    ClearProjectLists();
    std::string copy;
    ASSERT_EQ(ImportText(Format::Mgd77, Mgd77Line(c.hour, 0, 0, 40000, 100) + "\r\n", &copy), c.imported) << c.hour;
    EXPECT_EQ(!copy.empty(), c.kept) << c.hour;
    EXPECT_EQ(TrackDataList.Count(), c.kept ? 1 : 0) << c.hour;
  }
}

TEST_F(TracklineImportTest, Mgd77HeaderRecordsAreNoData) {
  // A file as it is written with its header: 24 records of 80 characters,
  // the first of type 4, the others opening with their text, every one with
  // hour columns that sort before "24" and no residual marker. They were
  // imported as 24 data, the copy starting with a header line.
  std::string header;
  for (int k = 1; k <= 24; ++k) {
    std::string record(80, ' ');
    const std::string text = k == 1 ? "4RC2308  MGD77 LAMONT-DOHERTY GEOLOGICAL OBSERVATORY" : "SOURCE TEXT OF RECORD";
    record.replace(0, text.size(), text);
    char sequence[3];
    std::snprintf(sequence, sizeof sequence, "%02d", k);
    record.replace(78, 2, sequence);
    header += record + "\r\n";
  }
  std::string records, alone;
  for (int k = 0; k < 3; ++k) records += Mgd77Line("01", 2120030 + 1000 * k, -15798750, 33750, 100 * k) + "\r\n";
  ASSERT_TRUE(ImportText(Format::Mgd77, records, &alone));
  ClearProjectLists();
  std::string copy;
  ASSERT_TRUE(ImportText(Format::Mgd77, header + records, &copy));
  EXPECT_EQ(TrackDataList.Count(), 3);
  EXPECT_EQ(TrackPointList.Count(), 3);
  EXPECT_EQ(copy, alone);
  EXPECT_EQ(copy.substr(0, 2), "5\t");
  // A record of the oldest type is data; one of another type is not.
  for (const char type : {'3', '6'}) {
    ClearProjectLists();
    std::string line = Mgd77Line("01", 0, 0, 40000, 100);
    line[0] = type;
    ASSERT_TRUE(ImportText(Format::Mgd77, line + "\r\n"));
    EXPECT_EQ(TrackDataList.Count(), type == '3' ? 1 : 0) << type;
  }
}

TEST_F(TracklineImportTest, Mgd77DepthFill) {
  const long kMissingDepth = 999999, kNoResidual = 99999;
  struct Rec {
    long lon, depth, residual;
  };
  const struct {
    const char* what;
    std::vector<Rec> records;
    double depth;  // of the one datum
  } cases[] = {
      // 0.01 and 0.03 degrees along the equator: inverse-distance weights 3:1.
      {"between two depths", {{0, 40000, kNoResidual}, {1000, kMissingDepth, 100}, {4000, 50000, kNoResidual}}, 4250},
      {"ship standing on a later depth", {{0, 40000, kNoResidual}, {1000, kMissingDepth, 100}, {1000, 50000, kNoResidual}}, 5000},
      {"no depth before", {{1000, kMissingDepth, 100}, {4000, 50000, kNoResidual}}, kMissingValue},
      {"no depth after", {{0, 40000, kNoResidual}, {1000, kMissingDepth, 100}}, kMissingValue},
      // The search starts at the first record at the datum's position.
      {"first record at the position", {{1000, kMissingDepth, kNoResidual}, {0, 40000, kNoResidual}, {1000, kMissingDepth, 100}, {4000, 50000, kNoResidual}}, kMissingValue},
      {"position met again, depths around its first record", {{0, 40000, kNoResidual}, {1000, kMissingDepth, kNoResidual}, {4000, 50000, kNoResidual}, {8000, 60000, kNoResidual}, {1000, kMissingDepth, 100}}, 4250},
  };
  // The records that become data are read back from the data list: the same
  // fill when every record gives a datum, and when the list already held a
  // datum before the import.
  enum Variant { kAsWritten, kAllData, kDatumBefore };
  for (Variant variant : {kAsWritten, kAllData, kDatumBefore}) {
    for (const auto& c : cases) {
      ClearProjectLists();
      if (variant == kDatumBefore) {
        ShipTrackDatum earlier{};
        earlier.longitude = 50;
        earlier.depth = 1000;
        ASSERT_TRUE(AppendCopy(TrackDataList, earlier));
        ASSERT_TRUE(AppendCopy(TrackPointList, LonLatPoint{50, 0}));
      }
      std::string text;
      int datum = variant == kDatumBefore ? 1 : 0;
      for (size_t k = 0; k < c.records.size(); ++k) {
        const Rec& r = c.records[k];
        if (r.residual != kNoResidual && variant == kAllData) datum = static_cast<int>(k);
        text += Mgd77Line("01", 0, r.lon, r.depth, variant == kAllData ? 100 : r.residual) + "\r\n";
      }
      ASSERT_TRUE(ImportText(Format::Mgd77, text)) << c.what;
      ASSERT_EQ(TrackDataList.Count(), variant == kAllData ? static_cast<int>(c.records.size()) : datum + 1) << c.what;
      EXPECT_NEAR(Datum(datum).depth, c.depth, 1e-6) << c.what << " " << variant;
      if (variant == kDatumBefore) {
        EXPECT_EQ(Datum(0).depth, 1000) << c.what;
      }
    }
  }
}

TEST_F(TracklineImportTest, Mgd77FileEndingMidRecordGivesNoMadeUpValues) {
  std::string full = Mgd77Line("01", 2120030, -15798750, 33750, -1234);
  std::string cut = Mgd77Line("02", 2121030, -15797750, 33750, 500).substr(0, 75);
  std::string copy;
  ASSERT_TRUE(ImportText(Format::Mgd77, full + "\r\n" + cut, &copy));
  // The cut record is copied with its missing columns as missing values, and
  // its residual, cut in half, gives no datum.
  EXPECT_EQ(TrackDataList.Count(), 1);
  size_t second = copy.find("\r\n") + 2;
  std::string line = copy.substr(second);
  EXPECT_NE(line.find("\t 99999.0\t"), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
}

TEST_F(TracklineImportTest, NoMagneticDataIsReportedAndTheImportSucceeds) {
  const struct {
    const char* what;
    std::string source;
    std::string expectedCopy;
  } cases[] = {
      {"empty file", WriteTemp("empty.a77", ""), ""},
      {"real cruise without magnetics", Fixture("rc2308_excerpt.a77"), ReadAll(Fixture("rc2308_excerpt_copy.txt"))},
  };
  for (const auto& c : cases) {
    ClearProjectLists();
    ui_.script.Reset();
    std::string copy;
    ASSERT_TRUE(Import(Format::Mgd77, c.source, &copy)) << c.what;
    EXPECT_EQ(copy, c.expectedCopy) << c.what;
    EXPECT_EQ(TrackDataList.Count(), 0);
    EXPECT_EQ(ui_.script.beeps, 1) << c.what;
    ASSERT_EQ(ui_.script.shown.size(), 1u) << c.what;
    EXPECT_EQ(ui_.script.shown[0].text, "No magnetic data in this track");
    EXPECT_EQ(ui_.script.shown[0].caption, "Ondri");
    EXPECT_EQ(ui_.script.shown[0].icon, ui::Icon::None);
  }
}

TEST_F(TracklineImportTest, FailedCopyWriteFailsTheImport) {
  std::string source = WriteTemp("s.a77", Mgd77Line("01", 0, 0, 40000, 100) + "\r\n");
  io::File in, notOpen;
  ASSERT_TRUE(in.OpenRead(source));
  layer_.Aeromag = 1;
  EXPECT_FALSE(layer_.ImportMgd77(in, notOpen));
  EXPECT_EQ(layer_.Aeromag, 1);  // the import did not finish
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST_F(TracklineImportTest, CopyOnAFullDiskFailsTheImport) {
  // The copy's last lines sat in the file buffer when the import returned, so
  // a full disk was reported as a good import with a cut copy.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (Format format : {Format::Mgd77, Format::Mgd77t, Format::Mag88t}) {
    ClearProjectLists();
    std::string line = format == Format::Mgd77 ? Mgd77Line("01", 0, 0, 40000, 100)
                       : format == Format::Mgd77t
                           ? "S1\t0\t19820813\t0109\t1\t2\t\t\t\t\t\t\t\t\t\t5"
                           : "A\t19910502\t1305\t1\t2\t\t\t\t\t\t\t\t\t\t\t5";
    io::File in, full;
    ASSERT_TRUE(in.OpenRead(WriteTemp("s", line + "\r\n")));
    ASSERT_TRUE(full.Create("/dev/full"));
    layer_.Aeromag = 2;
    const bool ok = format == Format::Mgd77    ? layer_.ImportMgd77(in, full)
                    : format == Format::Mgd77t ? layer_.ImportMgd77t(in, full)
                                               : layer_.ImportMag88t(in, full);
    EXPECT_FALSE(ok) << static_cast<int>(format);
    EXPECT_EQ(layer_.Aeromag, 2);
    full.Close();
  }
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST_F(TracklineImportTest, Mgd77tCopyAndData) {
  std::string copy;
  ASSERT_TRUE(Import(Format::Mgd77t, Fixture("mgd77t_sample.m77t"), &copy));
  // The header of field names and the record at TIME 2400 are skipped; an empty
  // POS_TYPE is copied as "-", so every line keeps its 26 columns.
  EXPECT_EQ(copy, ReadAll(Fixture("mgd77t_sample_copy.txt")));
  EXPECT_EQ(layer_.Aeromag, 0);
  // The record that ends after MAG_TOT2 has no residual and gives no datum.
  ASSERT_EQ(TrackDataList.Count(), 2);
  const ShipTrackDatum& a = Datum(0);
  EXPECT_DOUBLE_EQ(a.latitude, 21.2003);
  EXPECT_DOUBLE_EQ(a.longitude, -157.9875);
  EXPECT_DOUBLE_EQ(a.depth, 3375);
  EXPECT_DOUBLE_EQ(a.totalField, 38421.5);
  EXPECT_DOUBLE_EQ(a.anomaly, -123.4);
  EXPECT_EQ(a.kp, 90);
  EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, 19820813);
  EXPECT_EQ(a.hour, 1);
  const ShipTrackDatum& b = Datum(1);
  EXPECT_DOUBLE_EQ(b.depth, 4000);
  EXPECT_DOUBLE_EQ(b.anomaly, 250.25);
  // A DATE of five characters: the month is its fifth character, the day,
  // lying past its end, reads 0.
  EXPECT_EQ(b.year, 2023);
  EXPECT_EQ(b.month, 0);
  EXPECT_EQ(b.day, 0);
  EXPECT_EQ(b.hour, 2);
}

TEST_F(TracklineImportTest, Mgd77tHugeNumberIsCopiedWhole) {
  // "1e300" as MAG_TOT2 prints 301 digits; the copy line holds them all.
  std::string line = "S1\t0\t19820813\t0109\t1\t2\t\t\t\t\t\t\t\t\t1e300\t5\r\n";
  std::string copy;
  ASSERT_TRUE(ImportText(Format::Mgd77t, line, &copy));
  char expected[400];
  std::snprintf(expected, sizeof expected, "\t%5.0f\t", 1e300);
  EXPECT_NE(copy.find(expected), std::string::npos);
  EXPECT_EQ(TrackDataList.Count(), 1);
}

TEST_F(TracklineImportTest, Mgd77tTimeGivesTheHour) {
  const struct {
    const char* time;
    bool kept;
    int hour;
  } cases[] = {{"0005", true, 0}, {"2359", true, 23}, {"2400", false, 0},
               {"-105", true, -1},  // a negative hour passes
               {"", true, 0}};
  for (const auto& c : cases) {
    ClearProjectLists();
    std::string line = std::string("S1\t0\t19820813\t") + c.time + "\t1\t2\t\t\t\t\t\t\t\t\t\t5\r\n";
    std::string copy;
    ASSERT_TRUE(ImportText(Format::Mgd77t, line, &copy));
    EXPECT_EQ(!copy.empty(), c.kept) << c.time;
    ASSERT_EQ(TrackDataList.Count(), c.kept ? 1 : 0) << c.time;
    if (c.kept) {
      EXPECT_EQ(Datum(0).hour, c.hour) << c.time;
    }
  }
}

TEST_F(TracklineImportTest, Mag88tCopyAndData) {
  layer_.Aeromag = 0;
  std::string copy;
  ASSERT_TRUE(Import(Format::Mag88t, Fixture("mag88t_sample.m88t"), &copy));
  EXPECT_EQ(copy, ReadAll(Fixture("mag88t_sample_copy.txt")));
  EXPECT_EQ(layer_.Aeromag, 1);
  ASSERT_EQ(TrackDataList.Count(), 2);  // the hour 24 record is rejected
  // Field 15 of 0 takes the total field from field 14; an empty field 15 is missing.
  EXPECT_DOUBLE_EQ(Datum(0).totalField, 45000);
  EXPECT_DOUBLE_EQ(Datum(0).anomaly, -87.25);
  EXPECT_EQ(Datum(0).depth, 0);
  EXPECT_EQ(Datum(0).year * 10000 + Datum(0).month * 100 + Datum(0).day, 19910502);
  EXPECT_EQ(Datum(0).hour, 13);
  EXPECT_EQ(Datum(1).totalField, kMissingValue);
  EXPECT_EQ(Datum(1).depth, 0);
  EXPECT_DOUBLE_EQ(Datum(1).anomaly, 12.5);
}

TEST_F(TracklineImportTest, TabFieldsAndLinesThatDoNotFit) {
  char dest[4];
  const char* line = "ab\tcde";
  const char* next = LayerData::NextTabField(line, dest, sizeof dest);
  EXPECT_STREQ(dest, "ab");
  ASSERT_EQ(next, line + 3);
  const char* end = LayerData::NextTabField(next, dest, sizeof dest);
  EXPECT_STREQ(dest, "cde");
  EXPECT_EQ(end, line + 6);  // the terminator itself: every further field is empty
  EXPECT_EQ(LayerData::NextTabField(end, dest, sizeof dest), end);
  EXPECT_STREQ(dest, "");
  EXPECT_EQ(LayerData::NextTabField("abcd", dest, sizeof dest), nullptr);

  // A SURVEY_ID of 9 characters does not fit: the line leaves no trace.
  std::string copy;
  ASSERT_TRUE(ImportText(Format::Mgd77t, "S23456789\t0\t19820813\t0109\t1\t2\t\t\t\t\t\t\t\t\t\t5\r\n", &copy));
  EXPECT_TRUE(copy.empty());
}

TEST_F(TracklineImportTest, GapMarking) {
  auto fill = [](const std::vector<double>& distances) {
    ClearProjectLists();
    for (double d : distances) {
      auto* datum = new ShipTrackDatum{};
      datum->distance = d;
      TrackDataList.Append(datum);
    }
  };
  // 31 data 1 km apart with one step of 20 km: threshold 10 x 49 / 31 = 15.8 km.
  std::vector<double> d;
  for (int i = 0; i < 31; ++i) d.push_back(i < 15 ? i : i + 19);
  fill(d);
  layer_.CheckShipTrack();
  for (int i = 0; i < 31; ++i) EXPECT_EQ(Datum(i).gap, i == 14 ? 1 : 0) << i;

  // With 10 data the threshold is the whole length: no step exceeds it.
  fill({0, 1, 2, 3, 4, 5, 6, 7, 8, 1000});
  layer_.CheckShipTrack();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Datum(i).gap, 0) << i;

  // A flag already set stays set.
  fill({0, 1, 2});
  Datum(0).gap = 1;
  layer_.CheckShipTrack();
  EXPECT_EQ(Datum(0).gap, 1);
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST(NgdcCopyPath, NamesTheCopyBesideTheSource) {
  const struct {
    const char* source;
    int filter;
    const char* copy;
  } cases[] = {
      {"/data/track.a77", 1, "/data/a77_track.txt"},
      {"C:\\cruises\\rc.m77t", 2, "C:\\cruises\\m77t_rc.txt"},
      {"leg.m88t", 3, "m88t_leg.txt"},
      {"/data/a77", 1, "/data/a77_txt"},
      // Names shorter than what is cut keep their whole name.
      {"/data/ab", 1, "/data/a77_ab.txt"},
      {"/data/x.m", 2, "/data/m77t_x.m.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(LayerData::NgdcCopyPath(c.source, c.filter), c.copy) << c.source;
}

namespace {

// One fix of a cruise in the units of its MGD77 columns: hour, minutes x 1000,
// position x 1e5 degrees, corrected depth in tenths of metres (999999
// missing), total field and residual in tenths of nT (residual 99999 missing).
struct Fix {
  long year, month, day, hour, minutes, lat, lon, depth, total, residual;
};

// A cruise of one-minute fixes steaming east, as a survey records them:
// every 10th fix without depth (to be filled), every 7th without magnetics,
// the ship standing still now and then, and a record at hour 24 that is
// rejected. Past the first 3000 fixes: rejected records on either side of
// line 4096 and a stretch of 5000 fixes without magnetics.
std::vector<Fix> CruiseFixes(long n) {
  std::vector<Fix> fixes;
  long lon = -15000000, lat = 2000000;
  for (long i = 0; i < n; ++i) {
    if (i % 500 >= 5) lon += 31;
    lat += (i % 200 < 100) ? 3 : -3;
    const long depth = i % 10 == 3 ? 999999 : 30000 + (i * 37) % 20000;
    const bool noMagnetics = i % 7 == 5 || (i >= 8000 && i < 13000);
    const long hour = i == 1234 || i == 4095 || i == 4097 ? 24 : (i / 60) % 24;
    fixes.push_back({1990 + i / 1440, 1 + (i / 720) % 12, 1 + (i / 1440) % 28, hour, (i % 60) * 1000, lat, lon,
                     depth, 450000 + (i * 7) % 20000, noMagnetics ? 99999 : (i * 53) % 8000 - 4000});
  }
  return fixes;
}

// The fixes as MGD77 records of 120 columns.
std::string CruiseText(const std::vector<Fix>& fixes) {
  std::string text;
  char line[160];
  for (size_t i = 0; i < fixes.size(); ++i) {
    const Fix& f = fixes[i];
    std::snprintf(line, sizeof line,
                  "5CRUISE01+00%04ld%02ld%02ld%02ld%05ld%+08ld%+09ld1%06ld%06ld591%06ld999999%+06ld1"
                  "+9999000010%07ld%+06ld%+05ld     000000%c\r\n",
                  f.year, f.month, f.day, f.hour, f.minutes, f.lat, f.lon,
                  f.depth == 999999 ? 999999L : f.depth * 13 / 10, f.depth, f.total, f.residual,
                  9780000 + long(i) % 5000, long(i) % 900, long(i) % 500 - 250, '1');
    text += line;
  }
  return text;
}

std::string Cruise(long n = 3000) { return CruiseText(CruiseFixes(n)); }

// What an import of the fixes must give, worked out one fix after another
// from the record layout: the copy in its published formats, the data with
// their scaled values, distances summed from great-circle steps, missing
// depths filled from the nearest fixes with a depth on either side
// (inverse-distance weights), gaps marked past ten mean spacings.
struct Expected {
  std::string copy;
  std::vector<ShipTrackDatum> data;
  std::vector<bool> depthFilled;
};

Expected ExpectedImport(const std::vector<Fix>& fixes) {
  Expected e;
  std::vector<const Fix*> kept;  // the fixes whose lines are not rejected
  for (size_t i = 0; i < fixes.size(); ++i) {
    const Fix& f = fixes[i];
    if (f.hour >= 24) continue;
    kept.push_back(&f);
    const double depth = f.depth == 999999 ? 999999 : f.depth * 0.1;
    const double travel = f.depth == 999999 ? 999999 : (f.depth * 13 / 10) * 0.0001;
    const double residual = f.residual == 99999 ? 99999 : f.residual * 0.1;
    char line[400];
    std::snprintf(line, sizeof line,
                  "%c\t%8s\t%3s\t%4ld\t%02ld\t%02ld\t%02ld\t%5.0f\t%9.5f\t%10.5f\t%c\t%11.4f\t%8.1f\t"
                  "%2s\t%c\t%8.1f\t%8.1f\t%8.1f\t%c\t%6.1f\t%7.1f\t%9.1f\t%7.1f\t%6.1f\t%5s\t%6s\t%c\r\n",
                  '5', "CRUISE01", "+00", f.year, f.month, f.day, f.hour, f.minutes * 0.001, f.lat * 0.00001,
                  f.lon * 0.00001, '1', travel, depth, "59", '1', f.total * 0.1, 999999.0, residual, '1', 9999.0,
                  10.0, (9780000 + long(i) % 5000) * 0.1, (long(i) % 900) * 0.1, (long(i) % 500 - 250) * 0.1, "     ", "000000", '1');
    e.copy += line;
    if (f.residual == 99999) continue;
    ShipTrackDatum d{};
    d.longitude = f.lon * 0.00001;
    d.latitude = f.lat * 0.00001;
    d.depth = depth;
    d.totalField = f.total * 0.1;
    d.anomaly = residual;
    d.kp = 90;
    d.year = int32_t(f.year);
    d.month = int32_t(f.month);
    d.day = int32_t(f.day);
    d.hour = int32_t(f.hour);
    if (!e.data.empty()) {
      const LonLatPoint a{e.data.back().longitude, e.data.back().latitude}, b{d.longitude, d.latitude};
      d.distance = e.data.back().distance + LayerData::GreatCircleKm(&a, &b);
    }
    e.data.push_back(d);
    e.depthFilled.push_back(false);
  }
  // Depth fill: each fix lies at a position of its own in these cruises.
  size_t datum = 0;
  for (size_t k = 0; k < kept.size(); ++k) {
    if (kept[k]->residual == 99999) continue;
    ShipTrackDatum& d = e.data[datum++];
    if (kept[k]->depth != 999999) continue;
    size_t before = k, after = k;
    while (before > 0 && kept[--before]->depth == 999999) {}
    while (after + 1 < kept.size() && kept[++after]->depth == 999999) {}
    if (kept[before]->depth == 999999 || kept[after]->depth == 999999 || before == k || after == k) continue;
    const LonLatPoint here{d.longitude, d.latitude};
    const LonLatPoint a{kept[before]->lon * 0.00001, kept[before]->lat * 0.00001};
    const LonLatPoint b{kept[after]->lon * 0.00001, kept[after]->lat * 0.00001};
    const double da = LayerData::GreatCircleKm(&here, &a), db = LayerData::GreatCircleKm(&here, &b);
    const double depthA = kept[before]->depth * 0.1, depthB = kept[after]->depth * 0.1;
    d.depth = da == 0 ? depthA : db == 0 ? depthB : (depthA / da + depthB / db) / (1 / da + 1 / db);
    e.depthFilled[datum - 1] = true;
  }
  if (!e.data.empty()) {
    const double threshold = 10 * e.data.back().distance / double(e.data.size());
    for (size_t k = 0; k + 1 < e.data.size(); ++k) e.data[k].gap = e.data[k + 1].distance - e.data[k].distance > threshold;
  }
  return e;
}

// The first datum of the lists that differs from the expected one, as a text;
// empty when all agree. Distances and filled depths come from sines and
// cosines, whose last bits vary with the C library's variant and the
// processor, summed over thousands of steps: they agree to a millimetre.
std::string FirstDifference(const Expected& want) {
  if (TrackDataList.Count() != static_cast<int>(want.data.size()) || TrackPointList.Count() != TrackDataList.Count())
    return "counts " + std::to_string(TrackDataList.Count()) + " and " + std::to_string(TrackPointList.Count()) +
           ", not " + std::to_string(want.data.size());
  const Node<ShipTrackDatum>* n = TrackDataList.head;
  const Node<LonLatPoint>* p = TrackPointList.head;
  for (size_t k = 0; k < want.data.size(); ++k, n = n->next, p = p->next) {
    const ShipTrackDatum& a = *n->data;
    const ShipTrackDatum& w = want.data[k];
    const bool same = std::fabs(a.distance - w.distance) <= 1e-6 && a.longitude == w.longitude &&
                      a.latitude == w.latitude &&
                      (want.depthFilled[k] ? std::fabs(a.depth - w.depth) <= 1e-3 : a.depth == w.depth) &&
                      a.totalField == w.totalField && a.anomaly == w.anomaly && a.kp == w.kp && a.year == w.year &&
                      a.month == w.month && a.day == w.day && a.hour == w.hour && a.gap == w.gap &&
                      p->data->x == w.longitude && p->data->y == w.latitude;
    if (!same)
      return "datum " + std::to_string(k) + ": distance " + std::to_string(a.distance) + " for " +
             std::to_string(w.distance) + ", depth " + std::to_string(a.depth) + " for " + std::to_string(w.depth) +
             ", gap " + std::to_string(a.gap) + " for " + std::to_string(w.gap);
  }
  return std::string();
}

}  // namespace

// The records, their points and the copy of a whole cruise as the record
// layout gives them one fix after another: storage and reading may be made
// faster, but what an import gives must not change. The long cruises take
// many blocks of lines, worked side by side.
TEST_F(TracklineImportTest, Mgd77CruiseGivesTheSameRecordsPointsAndCopy) {
  for (long fixes : {3000L, 30000L}) {
    const std::vector<Fix> cruise = CruiseFixes(fixes);
    const Expected want = ExpectedImport(cruise);
    ASSERT_GT(want.data.size(), 2000u);
    ClearProjectLists();
    std::string copy;
    ASSERT_TRUE(ImportText(Format::Mgd77, CruiseText(cruise), &copy));
    EXPECT_EQ(FirstDifference(want), "") << fixes << " fixes";
    EXPECT_TRUE(copy == want.copy) << fixes << " fixes: " << copy.size() << " bytes for " << want.copy.size();
  }

  // The MGD77T cruise of the fixture five times over, many blocks, gives
  // the data of its single import (one block) five times, the distances
  // going on from one pass to the next, and its copy five times. A missing
  // depth is filled around the first record at the datum's position, the
  // same in every pass; where the single import has no later depth, the
  // next pass gives it one.
  const std::string once = ReadAll(Fixture("78123006_galapagos86w.m77t"));
  const std::string records = once.substr(once.find('\n') + 1);
  std::string onceCopy, copy;
  ClearProjectLists();
  ASSERT_TRUE(ImportText(Format::Mgd77t, once, &onceCopy));
  std::vector<ShipTrackDatum> single;
  for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) single.push_back(*n->data);
  ASSERT_GT(single.size(), 1000u);
  std::string text = once;
  for (int k = 0; k < 4; ++k) text += records;
  ClearProjectLists();
  ASSERT_TRUE(ImportText(Format::Mgd77t, text, &copy));
  EXPECT_TRUE(copy == onceCopy + onceCopy + onceCopy + onceCopy + onceCopy);
  Expected want;
  for (int pass = 0; pass < 5; ++pass)
    for (const ShipTrackDatum& d : single) {
      ShipTrackDatum next = d;
      if (!want.data.empty()) {
        // Across the passes: from the last datum of one to the first of the next.
        const ShipTrackDatum& last = want.data.back();
        const LonLatPoint a{last.longitude, last.latitude}, b{d.longitude, d.latitude};
        next.distance = &d == &single.front() ? last.distance + LayerData::GreatCircleKm(&a, &b)
                                              : want.data[want.data.size() - 1].distance +
                                                    (d.distance - (&d)[-1].distance);
      }
      if (d.depth == kMissingValue && want.data.size() < single.size()) next.depth = Datum(int(want.data.size())).depth;
      if (d.depth == kMissingValue && want.data.size() >= single.size()) next.depth = want.data[want.data.size() % single.size()].depth;
      want.data.push_back(next);
      want.depthFilled.push_back(true);  // to a millimetre, as the distances
    }
  const double threshold = 10 * want.data.back().distance / double(want.data.size());
  for (size_t k = 0; k + 1 < want.data.size(); ++k)
    want.data[k].gap = want.data[k + 1].distance - want.data[k].distance > threshold;
  EXPECT_EQ(FirstDifference(want), "");
}

// Limited to one processor (taskset -c 0), a long cruise is read without
// helper threads, to the same records, points and copy.
TEST_F(TracklineImportTest, OneProcessorImportsWithoutHelpers) {
  const std::vector<Fix> cruise = CruiseFixes(30000);  // many blocks of lines
  const std::string source = WriteTemp("source", CruiseText(cruise));
  const Expected want = ExpectedImport(cruise);
  OneProcessorScope one;
  ASSERT_TRUE(one.Limited());
  ThreadWatch watch;
  std::string copy;
  ASSERT_TRUE(Import(Format::Mgd77, source, &copy));
  EXPECT_EQ(watch.Started(), 0);
  EXPECT_EQ(FirstDifference(want), "");
  EXPECT_TRUE(copy == want.copy);
}

// A copy that cannot be written whole fails the import, whichever block of
// lines the write fails on, up to the copy's last byte.
TEST_F(TracklineImportTest, Mgd77CopyFailingPartOfTheWayFailsTheImport) {
  const std::string source = WriteTemp("source", Cruise(30000));
  const std::string copyPath = PathOf("copy.txt");
  const rlim_t whole = 5069493;  // the copy's size
  for (rlim_t bytes : {rlim_t(0), rlim_t(1) << 20, rlim_t(3) << 20, whole - 10000, whole - 1}) {
    ClearProjectLists();
    io::File in, out;
    ASSERT_TRUE(in.OpenRead(source));
    ASSERT_TRUE(out.Create(copyPath));
    {
      const FileSizeLimit limit(bytes);
      EXPECT_FALSE(layer_.ImportMgd77(in, out)) << bytes;
      out.Close();
    }
    EXPECT_EQ(std::filesystem::file_size(copyPath), bytes);
  }
}

namespace {

// The MGD77 numeric columns as the format lays them out: columns, marker (0:
// none), scale and the copy's "%<width>.<prec>f".
struct Mgd77NumberColumn {
  int first, last;
  double marker, scale;
  int width, prec;
};
const Mgd77NumberColumn kColumns[] = {
    {23, 27, 0, 0.001, 5, 0},           {28, 35, 0, 0.00001, 9, 5},     {36, 44, 0, 0.00001, 10, 5},
    {46, 51, 999999, 0.0001, 11, 4},    {52, 57, 999999, 0.1, 8, 1},    {61, 66, 999999, 0.1, 8, 1},
    {67, 72, 999999, 0.1, 8, 1},        {73, 78, 99999, 0.1, 8, 1},     {80, 84, 9999, 0.1, 6, 1},
    {85, 90, 0, 1, 7, 1},               {91, 97, 9999999, 0.1, 9, 1},   {98, 103, 99999, 0.1, 7, 1},
    {104, 108, 9999, 0.1, 6, 1},
};

// A column's value read the plain way: missing (its marker, or 0) when the
// line ends before it; blanks, a sign and digits to its end as an exact
// integer; anything else as the C library reads it. Then the marker kept,
// any other value scaled.
double PlainValue(const std::string& line, const Mgd77NumberColumn& c) {
  double v;
  if (line.size() < static_cast<size_t>(c.last)) {
    v = c.marker;
  } else {
    const std::string text = line.substr(c.first - 1, c.last - c.first + 1);
    size_t p = text.find_first_not_of(' ');
    bool exact = p != std::string::npos;
    bool negative = exact && text[p] == '-';
    if (exact && (text[p] == '-' || text[p] == '+')) ++p;
    exact = exact && p < text.size() && text.find_first_not_of("0123456789", p) == std::string::npos;
    v = exact ? std::strtod(text.substr(p).c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
    if (exact && negative) v = -v;
  }
  if (c.marker != 0 && v == c.marker) return c.marker;
  return c.scale == 1 ? v : v * c.scale;
}

// The copy line of a record written the plain way: every field with printf.
std::string PlainCopy(const std::string& record) {
  std::string line = record;
  line.resize(120, ' ');
  std::string out;
  char buf[512];
  auto text = [&](int a, int b) { out += line.substr(a - 1, b - a + 1) + "\t"; };
  auto number = [&](int k) {
    std::snprintf(buf, sizeof buf, "%*.*f\t", kColumns[k].width, kColumns[k].prec, PlainValue(record, kColumns[k]));
    out += buf;
  };
  for (auto [a, b] : {std::pair{1, 1}, {2, 9}, {10, 12}, {13, 16}, {17, 18}, {19, 20}, {21, 22}}) text(a, b);
  number(0), number(1), number(2), text(45, 45), number(3), number(4), text(58, 59), text(60, 60);
  number(5), number(6), number(7), text(79, 79);
  for (int k = 8; k < 13; ++k) number(k);
  text(109, 113), text(114, 119);
  return out + line[119];
}

// A numeric column of `width` characters of one of the kinds a file may hold:
// a whole number, signed or not, padded with zeros or blanks. For a position
// column (`limit`: its largest value in column units) three of four are within
// the limit, as a survey's are.
std::string RandomColumn(std::mt19937& rng, int width, double marker, long limit = 0) {
  auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  auto right = [&](const std::string& s) { return std::string(width - std::min<int>(width, s.size()), ' ') + s.substr(0, width); };
  if (limit > 0 && rng() % 4) {
    const long v = static_cast<long>(rng() % (2 * limit + 1)) - limit;
    const std::string d = std::to_string(std::labs(v));
    return std::string(1, v < 0 ? '-' : '+') + std::string(width - 1 - d.size(), '0') + d;
  }
  switch (rng() % 10) {
    case 0: case 1: case 2: return std::string(1, "+-"[rng() % 2]) + digits(width - 1);
    case 3: case 4: return digits(width);  // nine digits without a sign take the plain path
    case 5: {  // the marker, with a sign, zeros or blanks in front
      const std::string m = std::to_string(static_cast<long>(marker == 0 ? 9999 : marker));
      const char fill = " 0+"[rng() % 3];
      std::string s = right(m);
      for (char& ch : s)
        if (ch == ' ') ch = fill == '+' ? '0' : fill;
      if (fill == '+' && s[0] == '0') s[0] = '+';
      return s;
    }
    case 6: return right(std::string(rng() % 2 ? "-" : "+") + digits(1 + rng() % (width - 2)));
    case 7: return std::string(1, '-') + std::string(width - 1, '0');  // negative zero
    case 8: return digits(width - 3) + "500";  // halves for the rounded minutes
    default: return right(digits(width / 2));
  }
}

// A column that holds no whole number: blanks, or text that is no number or
// not a whole one.
std::string OddColumn(std::mt19937& rng, int width) {
  const char* odd[] = {"", "12.5", "-0.5", "1e3", "abc", "+", "-", "1 2", ".25", "0x1A", "inf", "99.95", "-4.0e1", "nan"};
  const std::string s = odd[rng() % std::size(odd)];
  return std::string(width - std::min<int>(width, s.size()), ' ') + s.substr(0, width);
}

// A year, month, day or hour column of `width` characters as files hold them:
// digits, a digit after blanks, or blanks alone (no value).
std::string DateColumn(std::mt19937& rng, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += static_cast<char>('0' + rng() % 10);
  switch (rng() % 4) {
    case 0: return std::string(width, ' ');
    case 1: return std::string(width - 1, ' ') + s.back();
    default: return s;
  }
}

// Whether a column holds a whole number: a sign and digits, blanks around them.
bool IsWholeColumn(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  size_t p = first;
  if (text[p] == '+' || text[p] == '-') ++p;
  return p <= last && text.find_first_not_of("0123456789", p) > last;
}

}  // namespace

// The copy is written straight from the columns' digits and the values read
// word by word; both must give what printf of the plainly read values gives,
// whatever the columns hold: signs, markers, blanks, negative zero, halves to
// round, and lines cut anywhere. A column within the line that holds no whole
// number (blanks, text, a fraction), a year, month, day or hour column that
// holds something else than a whole number or blanks, or a position out of
// its range once scaled, refuses the file and names its columns.
TEST(Mgd77Record, CopyAndValuesMatchThePlainReading) {
  std::mt19937 rng(77);
  textimport::CopyBuffer out;
  int kept = 0, refused = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    for (int i = 0; i < 120; ++i) line += static_cast<char>(' ' + rng() % 95);
    const char types[] = {'5', '5', '5', '3', '4'};
    if (rng() % 8) line[0] = types[rng() % std::size(types)];  // else a random character
    const std::pair<int, int> dates[] = {{13, 16}, {17, 18}, {19, 20}};
    for (auto [a, b] : dates) line.replace(a - 1, b - a + 1, DateColumn(rng, b - a + 1));
    line.replace(20, 2, std::to_string(10 + rng() % 15));  // hours 10 to 24
    if (rng() % 8 == 0) {  // a letter, a fraction or blanks among them
      const std::pair<int, int> c = rng() % 4 == 0 ? std::pair{21, 22} : dates[rng() % 3];
      line.replace(c.first - 1, c.second - c.first + 1, OddColumn(rng, c.second - c.first + 1));
    }
    for (const Mgd77NumberColumn& c : kColumns) {
      const int width = c.last - c.first + 1;
      const long limit = c.first == 28 ? 9000000 : c.first == 36 ? 18000000 : 0;
      line.replace(c.first - 1, width, RandomColumn(rng, width, c.marker, limit));
    }
    if (rng() % 3 == 0) {
      const Mgd77NumberColumn& c = kColumns[rng() % std::size(kColumns)];
      line.replace(c.first - 1, c.last - c.first + 1, OddColumn(rng, c.last - c.first + 1));
    }
    if (rng() % 6 == 0) line.resize(rng() % 120);
    if (rng() % 10 == 0) line += "EXTRA";
    SCOPED_TRACE(line);
    std::string padded = line;
    padded.resize(120, ' ');

    // What the line must give, and which columns refuse it: the hour first,
    // as it decides whether the record is passed over.
    auto wholeOrBlank = [&](int a, int b) {
      const std::string text = padded.substr(a - 1, b - a + 1);
      return text.find_first_not_of(' ') == std::string::npos || IsWholeColumn(text);
    };
    std::string columns;
    LineRead want = padded[0] != '5' && padded[0] != '3' ? LineRead::kPassedOver
                    : !wholeOrBlank(21, 22)             ? LineRead::kRefused
                    : padded.substr(20, 2) < "24"       ? LineRead::kRecord
                                                        : LineRead::kPassedOver;
    if (want == LineRead::kRefused) columns = "columns 21-22";
    for (auto [a, b] : dates)
      if (want == LineRead::kRecord && !wholeOrBlank(a, b)) {
        want = LineRead::kRefused;
        columns = "columns " + std::to_string(a) + "-" + std::to_string(b);
      }
    for (const Mgd77NumberColumn& c : kColumns)
      if (want == LineRead::kRecord && line.size() >= static_cast<size_t>(c.last) &&
          !IsWholeColumn(line.substr(c.first - 1, c.last - c.first + 1))) {
        want = LineRead::kRefused;
        columns = "columns " + std::to_string(c.first) + "-" + std::to_string(c.last);
      }
    if (want == LineRead::kRecord && std::fabs(PlainValue(line, kColumns[1])) > 90) {
      want = LineRead::kRefused;
      columns = "columns 28-35";
    } else if (want == LineRead::kRecord && std::fabs(PlainValue(line, kColumns[2])) > 180) {
      want = LineRead::kRefused;
      columns = "columns 36-44";
    }

    Mgd77Record rec;
    std::string fault;
    const LineRead got = ParseMgd77Line(line.data(), line.size(), rec, &fault);
    ASSERT_EQ(got, want);
    if (got == LineRead::kRefused) {
      ++refused;
      ASSERT_NE(fault.find(columns), std::string::npos) << fault;
      continue;
    }
    if (got != LineRead::kRecord) continue;
    ++kept;
    out.clear();
    AppendMgd77Copy(rec, out);
    ASSERT_EQ(std::string(out.data(), out.size()), PlainCopy(line));

    const double plain[] = {PlainValue(line, kColumns[1]), PlainValue(line, kColumns[2]), PlainValue(line, kColumns[4]),
                            PlainValue(line, kColumns[5]), PlainValue(line, kColumns[7])};
    const double read[] = {rec.latitude, rec.longitude, rec.depth, rec.totalField1, rec.residual};
    for (int k = 0; k < 5; ++k) ASSERT_EQ(std::memcmp(&plain[k], &read[k], sizeof(double)), 0) << k;
    const int integers[] = {rec.year, rec.month, rec.day, rec.hour};
    const std::pair<int, int> spans[] = {{13, 16}, {17, 18}, {19, 20}, {21, 22}};
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(integers[k], std::atoi(padded.substr(spans[k].first - 1, spans[k].second - spans[k].first + 1).c_str()))
          << k;
  }
  // Enough of both for the draws to mean something.
  EXPECT_GT(kept, 4000);
  EXPECT_GT(refused, 2000);
}
