// The project codec without a window: element records through the archive,
// the key file's settings, and the names of the files beside a key file.
#include "rudova/core/ProjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/Numbers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// Owns its records and their points.
struct Records {
  XList<ElementRecord> list;
  // The points are cleared first, while the records can still be reached through the list; after
  // list.Clear() no node is left to walk.
  ~Records() {
    for (Node<ElementRecord>* n = list.head; n; n = n->next) n->data->points.Clear();
    list.Clear();
  }
  // The list keeps the record, so the returned pointer may be used to fill in further fields but
  // must not be deleted. It is good as long as the Records object lives.
  ElementRecord* Add(ElementKind kind, std::initializer_list<GeoPoint> points = {}) {
    auto* e = new ElementRecord;
    e->kind = kind;
    for (const GeoPoint& p : points) EXPECT_TRUE(AppendCopy(e->points, p));
    list.Append(e);
    return e;
  }
};

TEST(ElementArchive, RecordsReadBackAsWritten) {
  const fs::path dir = TestTempDir("rudova_archive");
  Records written;
  ElementRecord* spot = written.Add(kSpot);
  spot->symbolShape = 4;
  spot->plateId = 701;
  spot->offsetX = 5;  // not archived
  // Nine bytes of UTF-8 but six characters; the size check below counts two bytes for each
  // character, 12 in all.
  spot->name = "Caf\xC3\xA9 \xE2\x82\xAC";
  spot->anchorLat = -12.5;
  // With its 13-character reference this record takes 84 + 26 + 4 + 3 * 16 = 162 bytes, and the
  // whole archive 10 + 96 + 162 + 84 = 352.
  ElementRecord* line = written.Add(kBlock, {{1, 2}, {3, 4}, {-5, 179.5}});
  line->penType = 2;
  line->appearanceTime = 83.5;
  line->disappearanceTime = 10;
  line->reference = "Somebody 2001";
  // The four bytes all differ and the top bit is set, so a lost or swapped byte fails the
  // comparison.
  line->fillColor = 0x80445566;
  ElementRecord* field = written.Add(kScalarField);
  field->width = 20.5f;
  field->height = 10;
  const std::string path = (dir / "Atlas.rdvbin").string();
  ASSERT_TRUE(WriteElementArchive(path, written.list));
  // Signature, count, then a spot record of 84 bytes plus its two texts.
  EXPECT_EQ(fs::file_size(path), 6 + 4 + (84 + 2 * 6) + (84 + 2 * 13 + 4 + 3 * 16) + 84);

  Records read;
  ASSERT_TRUE(ReadElementArchive(path, &read.list));
  ASSERT_EQ(read.list.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const ElementFields& expected = *written.list.GetAt(i);
    const ElementRecord& got = *read.list.GetAt(i);
    EXPECT_EQ(got.kind, expected.kind) << i;
    EXPECT_EQ(got.symbolShape, expected.symbolShape) << i;
    EXPECT_EQ(got.plateId, expected.plateId) << i;
    // The first record held 5 when it was written, so 0 here shows that the value did not travel
    // through the archive.
    EXPECT_EQ(got.offsetX, 0) << i;
    EXPECT_EQ(got.penType, expected.penType) << i;
    EXPECT_EQ(got.width, expected.width) << i;
    EXPECT_EQ(got.height, expected.height) << i;
    EXPECT_EQ(got.anchorLat, expected.anchorLat) << i;
    EXPECT_EQ(got.appearanceTime, expected.appearanceTime) << i;
    EXPECT_EQ(got.disappearanceTime, expected.disappearanceTime) << i;
    EXPECT_EQ(got.name, expected.name) << i;
    EXPECT_EQ(got.reference, expected.reference) << i;
    EXPECT_EQ(got.fillColor, expected.fillColor) << i;
  }
  ASSERT_EQ(read.list.GetAt(1)->points.Count(), 3);
  EXPECT_EQ(*read.list.GetAt(1)->points.tail->data, GeoPoint(-5, 179.5));
}

TEST(ElementArchive, AFailedReadAddsNothingAndAFailedWriteKeepsTheOldArchive) {
  const fs::path dir = TestTempDir("rudova_archive");
  const std::string path = (dir / "Atlas.rdvbin").string();
  Records written;
  // This record has points, so the failed read below has to drop a record that already carries a
  // list of its own.
  written.Add(kLineament, {{1, 2}, {3, 4}});
  written.Add(kSpot);
  ASSERT_TRUE(WriteElementArchive(path, written.list));
  const uintmax_t size = fs::file_size(path);

  // The second record cut short: the first, read whole, is not kept either.
  fs::resize_file(path, size - 1);
  Records read;
  // A record already in the list tells "nothing added" apart from "list emptied".
  read.Add(kSpot)->name = "there before";
  EXPECT_FALSE(ReadElementArchive(path, &read.list));
  ASSERT_EQ(read.list.Count(), 1);
  EXPECT_EQ(read.list.head->data->name, "there before");
  EXPECT_FALSE(ReadElementArchive((dir / "absent.rdvbin").string(), &read.list));

  // A write that cannot finish leaves the earlier file as it was.
  ASSERT_TRUE(WriteElementArchive(path, written.list));
  {
    // The fault is tied to the archive's file name and to this block, so it is gone before the
    // size is checked.
    WriteFaults full({fs::path(path).filename().string()}, ENOSPC);
    EXPECT_FALSE(WriteElementArchive(path, read.list));
  }
  // The one named spot in read.list would take 10 + 84 + 2 * 12 = 118 bytes, while the two records
  // written before take at least 178, so a replaced file would show in its size.
  EXPECT_EQ(fs::file_size(path), size);
}

TEST(ProjectKeyFile, SettingsAreTakenWholeOrNotAtAll) {
  XList<rudova::ConfigKey> keys;
  auto add = [&keys](const char* key, const char* value) { keys.Append(new rudova::ConfigKey{key, value}); };
  add("Version", "1");
  add("Time_Step", "0.5");
  add("AutoFill", "false");
  add("Max_Gap", "2.5");
  add("Color_Table", "Topography.col");
  ProjectKeys settings;
  // Color_Table is among the keys already, so this value survives only if nothing is stored before
  // Folder is found missing.
  settings.colorTable = "kept";
  EXPECT_FALSE(TakeProjectKeys(keys, &settings));  // no Folder
  EXPECT_EQ(settings.colorTable, "kept");

  add("Folder", "/home/u/My Maps");
  ASSERT_TRUE(TakeProjectKeys(keys, &settings));
  EXPECT_EQ(settings.timeStep, 0.5);
  EXPECT_EQ(settings.autoFill, 0);
  EXPECT_EQ(settings.maxGap, 2.5);
  EXPECT_EQ(settings.colorTable, "Topography.col");
  EXPECT_EQ(settings.folder, "/home/u/My Maps");

  // The head is Version, the first key added. Text that is no number throws instead of returning
  // false, and the version taken earlier stays 1.
  keys.head->data->value = "one";
  EXPECT_THROW(TakeProjectKeys(keys, &settings), io::ConvertError);
  EXPECT_EQ(settings.version, 1);
  keys.Clear();
}

TEST(ProjectFileNames, ArchiveAndPictureNames) {
  // The dot in the folder name must not be taken for the start of the extension.
  EXPECT_EQ(ProjectArchivePath("/maps.v2/Atlas.txt"), "/maps.v2/Atlas.rdvbin");
  EXPECT_EQ(ProjectArchivePath("/maps/Atlas.old"), "/maps/Atlas.rdvbin");
  EXPECT_EQ(ProjectImageName(0), "Img0000.png");
  EXPECT_EQ(ProjectImageName(12), "Img0012.png");
  EXPECT_EQ(ProjectImageName(9999), "Img9999.png");
  // Four digits are a minimum width: 12 is padded to 0012, while 10000 keeps all five digits.
  EXPECT_EQ(ProjectImageName(10000), "Img10000.png");
  // Pictures share the project's name like its other files; the old names
  // lie in the same folder.
  EXPECT_EQ(ProjectPicturePath("/maps.v2/Atlas.txt", 3), "/maps.v2/Atlas.Img0003.png");
  EXPECT_EQ(ProjectPicturePath("/maps/Atlas.old", 10000), "/maps/Atlas.Img10000.png");
  EXPECT_EQ(LegacyPicturePath("/maps.v2/Atlas.txt", 3), "/maps.v2/Img0003.png");
  // In the root folder the separator must be neither lost nor doubled.
  EXPECT_EQ(LegacyPicturePath("/Atlas.txt", 0), "/Img0000.png");
}

}  // namespace
