// Legacy map files and their attribute files, built byte by byte in the test.
#include "rudova/core/LegacyMapFile.h"

#include <gtest/gtest.h>
#include <system_error>

#include "tests/rudova/core/LegacyBytes.h"
#include "tests/rudova/core/ScratchFolder.h"

namespace {

using Elements = std::vector<std::vector<GeoPoint>>;

// Two elements: a lineament of two points (one taken round from 185) and a
// single point.
LegacyBytes TwoElements() {
  // Sizes in bytes, which the cut-off cases below count on: 6 for the signature and 4 for the
  // element count, then 4 + 2 * 16 for the first record and 4 + 16 for the second, 66 in all.
  LegacyBytes b;
  b.Signature().I32(2);
  b.I32(2).Point(10, 170).Point(11, 185);
  // Latitude -90 is accepted here, while a case below has latitude 90 refused: the range is open
  // at the north end only.
  b.I32(1).Point(-90, -180);
  return b;
}

class LegacyMap : public ScratchFolder {};

// One bad record costs the whole map: the cases with a good first record and a faulty second one
// expect no elements at all, not the one already read.
TEST_F(LegacyMap, ReadsEveryRecordOrNothing) {
  const std::string good = TwoElements().bytes;
  const Elements two = {{{10, 170}, {11, -175}}, {{-90, -180}}};
  // Runs the given steps on a fresh builder and hands back its bytes, so that a malformed file
  // fits in one row of the table.
  auto with = [](auto build) {
    LegacyBytes b;
    build(b);
    return b.bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    Elements want;
  } cases[] = {
      {"two elements", good, true, two},
      {"count 0", with([](LegacyBytes& b) { b.Signature().I32(0); }), true, {}},
      {"negative count", with([](LegacyBytes& b) { b.Signature().I32(-3); }), true, {}},
      {"bytes after the last record are ignored", good + "xyz", true, two},
      {"other signature", with([](LegacyBytes& b) { b.Signature("NOLT20").I32(0); }), false, {}},
      {"signature cut short", "NOLT3", false, {}},
      {"count cut short", good.substr(0, 8), false, {}},
      // A field read only partly at the end of the file must not let
      // garbage in: the last longitude lacks its final byte.
      {"last value cut inside", good.substr(0, good.size() - 1), false, {}},
      {"second record missing", TwoElements().Cut(10 + 4 + 32), false, {}},
      {"point count cut short", TwoElements().Cut(10 + 4 + 32 + 2), false, {}},
      {"record without points", with([](LegacyBytes& b) { b.Signature().I32(2).I32(1).Point(1, 2).I32(0); }), false,
       {}},
      {"point at latitude 90 fails the whole map",
       with([](LegacyBytes& b) { b.Signature().I32(2).I32(1).Point(1, 2).I32(1).Point(90, 0); }), false, {}},
      {"longitude 540 is out of range", with([](LegacyBytes& b) { b.Signature().I32(1).I32(1).Point(0, 540); }),
       false, {}},
      {"point count beyond the file", with([](LegacyBytes& b) { b.Signature().I32(1).I32(0x7FFFFFFF).Point(1, 2); }),
       false, {}},
  };
  for (const Case& c : cases) {
    Elements got = {{{5, 5}}};  // replaced, or emptied on failure
    std::string error;
    EXPECT_EQ(ReadLegacyMap(Write("map.mpf", c.bytes), got, &error), c.ok) << c.what;
    EXPECT_EQ(error.empty(), c.ok) << c.what;  // a refusal says why
    // The sizes must agree before the loop indexes c.want by k; a mismatch ends the whole test,
    // not just this row.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], c.want[k]) << c.what << " element " << k;
  }
  Elements got;
  std::string error;
  EXPECT_FALSE(ReadLegacyMap(PathOf("missing.mpf"), got, &error));
  // The message is the path, a colon and the system's own text for a missing file, taken from the
  // error code because its wording differs between platforms.
  EXPECT_EQ(error, PathOf("missing.mpf") + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
}

// Only the last extension of the file name goes, so pacific.map.TXT keeps its .map. A dot in a
// folder name does not count: data.v2/pacific gets .rvx appended.
TEST(LegacyAttributePath, ReplacesTheFileNamesExtension) {
  EXPECT_EQ(LegacyAttributePath("data/pacific.mpf"), "data/pacific.rvx");
  EXPECT_EQ(LegacyAttributePath("data/pacific.map.TXT"), "data/pacific.map.rvx");
  EXPECT_EQ(LegacyAttributePath("data.v2/pacific"), "data.v2/pacific.rvx");
}

class LegacyAttributesFile : public ScratchFolder {};

TEST_F(LegacyAttributesFile, RecordsInOrder) {
  // Exactly 40 characters leave Text() no NUL to add. One more would wrap its unsigned 40 - size
  // and make the append throw.
  const std::string fortyChars(40, 'N');
  LegacyBytes b;
  b.Signature().I32(2);
  // Disappearance first, appearance second in the file.
  b.Attributes(701, 801, 0, 120, "Nubia", "Smith 1999");
  // A name of all 40 characters has no NUL and is taken whole; the
  // reference is 8-bit text.
  b.Attributes(-1, 0, 5.5, 83, fortyChars, "M\xfcller \xb0");
  Write("map.rvx", b.bytes);

  std::vector<LegacyAttributes> got;
  // The reader is given the map's path and derives map.rvx from it; no map.mpf is written in this
  // test, so the map itself need not exist.
  ASSERT_TRUE(ReadLegacyAttributes(PathOf("map.mpf"), 2, got));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].plateId, 701);
  EXPECT_EQ(got[0].secondaryPlateId, 801);
  EXPECT_EQ(got[0].disappearanceTime, 0);
  EXPECT_EQ(got[0].appearanceTime, 120);
  EXPECT_EQ(got[0].name, "Nubia");
  EXPECT_EQ(got[0].reference, "Smith 1999");
  EXPECT_EQ(got[1].plateId, -1);
  EXPECT_EQ(got[1].disappearanceTime, 5.5);
  EXPECT_EQ(got[1].appearanceTime, 83);
  EXPECT_EQ(got[1].name, fortyChars);
  // The single bytes 0xFC and 0xB0 come back as the characters U+00FC and U+00B0.
  EXPECT_EQ(got[1].reference, "M\u00fcller \u00b0");
}

// The table is optional: a missing or unsuitable one still returns true with no records, and a cut
// one gives the whole records before the cut.
TEST_F(LegacyAttributesFile, IgnoredOrCutTable) {
  // Plates are numbered from 1 in file order, so the loop at the end can tell that the records
  // kept are the first ones.
  auto records = [](int n) {
    LegacyBytes b;
    for (int k = 0; k < n; ++k) b.Attributes(k + 1, 0, 0, 10, "n", "r");
    return b.bytes;
  };
  auto head = [](const std::string& sig, int32_t count) {
    LegacyBytes b;
    b.Signature(sig).I32(count);
    return b.bytes;
  };
  // A record takes 2 * 4 + 2 * 8 + 2 * 40 = 104 bytes after the 10 byte head. A cut at 10 + 3 *
  // 104 + 30 falls 6 bytes into the fourth name, leaving 3 records; one byte short of the end
  // leaves 5.
  struct Case {
    const char* what;
    std::string bytes;  // empty: no attribute file at all
    size_t want;
  } cases[] = {
      {"no attribute file", "", 0},
      {"5 records for a map of 6 elements", head("NOLT30", 5) + records(5), 0},
      {"other signature", head("NOLT31", 6) + records(6), 0},
      {"count cut short", head("NOLT30", 6).substr(0, 8), 0},
      {"all 6", head("NOLT30", 6) + records(6), 6},
      {"cut inside the fourth record's name", (head("NOLT30", 6) + records(6)).substr(0, 10 + 3 * 104 + 30), 3},
      {"cut one byte short of the end", (head("NOLT30", 6) + records(6)).substr(0, 10 + 6 * 104 - 1), 5},
  };
  for (const Case& c : cases) {
    // The rows share one folder, so a file from an earlier row must not be found by a row that
    // wants none. Removing a file that is not there is no error.
    std::filesystem::remove(PathOf("map.rvx"));
    if (!c.bytes.empty()) Write("map.rvx", c.bytes);
    std::vector<LegacyAttributes> got;
    EXPECT_TRUE(ReadLegacyAttributes(PathOf("map.mpf"), 6, got)) << c.what;
    ASSERT_EQ(got.size(), c.want) << c.what;
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].plateId, int32_t(k + 1)) << c.what;
  }
}

}  // namespace
