// The project's key file, element archive and element pictures, written and
// read back through the main window's WriteProject and ReadProject.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kinematics/KeyFile.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/ProjectFile.h"
#include "tests/rudova/FormsFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" pairs and zero bytes exactly as they are on disk. A file that cannot be
// opened yields an empty string, so its absence shows up as a failed comparison in the caller.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends and the bytes are on disk before the next ReadProject. A failed write goes
// unreported.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Copies four bytes in the host's byte order. memcpy is needed because the fields are not aligned:
// the element count sits at offset 6. The offset is not checked, so the caller must know that the
// string is long enough.
int32_t I32At(const std::string& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

double F64At(const std::string& bytes, size_t offset) {
  double v;
  std::memcpy(&v, bytes.data() + offset, 8);
  return v;
}

// A picture with a pattern, so that a wrong or shifted picture shows.
QImage Pattern(int width, int height, uint32_t seed) {
  // Neighbouring pixels differ by 977 across and by 31 down, so a shift by one row or column
  // changes the values, and the seed sets pictures of the same size apart. The alpha byte is
  // forced to FF, which keeps every pixel opaque.
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (seed * 2654435761u + x * 977u + y * 31u));
  return image;
}

// Builds elements and projects inside the fixture's folder. Spot, Line and Field return elements
// that belong to no list until Add puts them into the workspace.
class ProjectFiles : public FormsFixture {
 protected:
  // Appends a displayed element and its present-day twin, as an importer does.
  Element* Add(Element* e) {
    // The element goes into the displayed list first, then its copy into the present-day list.
    // Both lists therefore keep the same order, which lets the tests compare them index by index.
    MainWin->Workspace().DisplayedElements.Append(e);
    EXPECT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    return e;
  }
  // Shape 2 is drawn from a built-in symbol, while shape 4 is an icon whose picture comes from a
  // file. A shape 4 spot from here has no picture until WithPicture gives it one.
  Element* Spot(int32_t shape, const char* name, double lat, double lon) {
    auto* e = new Element;
    e->kind = kSpot;
    e->symbolShape = shape;
    e->symbolSize = 12;
    e->plateId = 701;
    e->name = name;
    e->reference = "Ref";
    e->anchorLat = lat;
    e->anchorLon = lon;
    e->fillColor = 0xFF3366CC;
    return e;
  }
  Element* WithPicture(Element* e, const QImage& bitmap) {
    e->image = new forms::Picture(MainWin);
    e->image->SetBitmap(bitmap);
    return e;
  }
  // The values differ from field to field, such as pen width 2 against pen type 1 and plate 201
  // against 701, so two fields swapped in the archive show up in the comparison.
  Element* Line(ElementKind kind, std::initializer_list<GeoPoint> points) {
    auto* e = new Element;
    e->kind = kind;
    e->plateId = 201;
    e->secondaryPlateId = 701;
    e->penWidth = 2;
    e->penType = 1;
    e->appearanceTime = 83.5;
    e->disappearanceTime = 10;
    e->name = "Ridge";
    e->penColor = 0xFF112233;
    e->fillColor = 0x80445566;
    // Each point is copied to the heap, because the list stores pointers and the initializer list
    // is gone after the call.
    for (const GeoPoint& p : points) e->points.Append(new GeoPoint(p));
    return e;
  }
  Element* Field() {
    auto* e = new Element;
    e->kind = kScalarField;
    e->name = "Depth";
    e->anchorLat = 10;
    e->anchorLon = -30;
    e->width = 20;
    e->height = 10;
    return WithPicture(e, Pattern(20, 10, 7));
  }
  // The four elements of a small project: a triangle spot, a lineament of
  // three points, an icon spot and a scalar field.
  void AddFour() {
    Add(Spot(2, "Spot", -12.5, 45.25));
    Add(Line(kLineament, {{1, 2}, {3, 4}, {5, 6}}));
    // The elements with pictures stand at list positions 2 and 3 but get picture numbers 0 and 1.
    // A reader that used the list position as the picture number would fail.
    Add(WithPicture(Spot(4, "Icon", 30, 170), Pattern(8, 8, 3)));
    Add(Field());
  }
  // Back to a new empty project without a question.
  void Renew() {
    // Clearing the flag first is what keeps NewProjectClick from asking about unsaved changes.
    MainWin->Project().modified = 0;
    ASSERT_TRUE(MainWin->Project().NewProjectClick());
  }
  // The archive and the pictures take their names from this path: Atlas.txt gives Atlas.rdvbin and
  // Atlas.Img0000.png beside it.
  std::string Key() const { return PathOf("Atlas.txt"); }
};

// Compares the stored fields and the points, but not the picture, which the tests check
// separately. Doubles are compared exactly, since the archive holds their eight bytes and not a
// rounded text.
void ExpectSameElement(const Element& a, const Element& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.symbolSize, b.symbolSize);
  EXPECT_EQ(a.penWidth, b.penWidth);
  EXPECT_EQ(a.symbolShape, b.symbolShape);
  EXPECT_EQ(a.plateId, b.plateId);
  EXPECT_EQ(a.secondaryPlateId, b.secondaryPlateId);
  EXPECT_EQ(a.penType, b.penType);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.anchorLat, b.anchorLat);
  EXPECT_EQ(a.anchorLon, b.anchorLon);
  EXPECT_EQ(a.appearanceTime, b.appearanceTime);
  EXPECT_EQ(a.disappearanceTime, b.disappearanceTime);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.reference, b.reference);
  EXPECT_EQ(a.penColor, b.penColor);
  EXPECT_EQ(a.fillColor, b.fillColor);
  // The counts must match before the walk below, which tests p alone for the end. With a shorter
  // second list, q would be null while p still had points.
  ASSERT_EQ(a.points.Count(), b.points.Count());
  for (const Node<GeoPoint>*p = a.points.head, *q = b.points.head; p; p = p->next, q = q->next)
    EXPECT_EQ(*p->data, *q->data);
}

TEST_F(ProjectFiles, FourElementsWriteTheirRecordsAndPicturesAndReadBackTheSame) {
  AddFour();
  // Copies are taken before writing, because Renew and ReadProject replace the workspace's own
  // elements. They belong to this test, which disposes of them at its end.
  XList<Element> expected;
  for (Node<Element>* n = MainWin->Workspace().PresentDayElements.head; n; n = n->next)
    expected.Append(Element::Duplicate(n->data));
  ASSERT_TRUE(MainWin->Project().WriteProject(Key()));

  const std::string archive = ReadBytes(folder_ / "Atlas.rdvbin");
  // A record without points takes 84 bytes plus two for each character of its two texts, here 84 +
  // 14 = 98. A lineament adds a four-byte point count and 16 bytes a point, so the next one takes
  // 88 + 10 + 48 = 146.
  const size_t spot = 84 + 2 * (4 + 3);        // "Spot", "Ref"
  const size_t line = 88 + 2 * (5 + 0) + 48;   // "Ridge", no reference, 3 points
  const size_t icon = 84 + 2 * (4 + 3);        // "Icon", "Ref"
  const size_t field = 84 + 2 * (5 + 0);       // "Depth"
  // The ten leading bytes are the six of the signature and the four of the count, so the total is
  // 10 + 98 + 146 + 98 + 94 = 446. This has to be an ASSERT, since the reads below rely on the
  // length.
  ASSERT_EQ(archive.size(), 10 + spot + line + icon + field);
  EXPECT_EQ(archive.substr(0, 6), "RUDOVA");
  EXPECT_EQ(I32At(archive, 6), 4);
  // The triangle spot, field by field.
  EXPECT_EQ(I32At(archive, 10 + 12), 2);                   // symbolShape
  EXPECT_EQ(I32At(archive, 10 + 16), 701);                 // plateId
  EXPECT_EQ(F64At(archive, 10 + 36), -12.5);               // anchorLat
  EXPECT_EQ(F64At(archive, 10 + 44), 45.25);               // anchorLon
  EXPECT_EQ(I32At(archive, 10 + 68), 4);                   // L1
  // Texts are stored with two bytes a character, low byte first. The explicit length of 8 is
  // needed because the literal contains zero bytes.
  EXPECT_EQ(archive.substr(10 + 72, 8), std::string("S\0p\0o\0t\0", 8));
  // The name starts at 72 and the second text has its own four-byte length. The texts' 14 bytes
  // therefore end at 76 + 14 = 90, and the fill colour follows four bytes later, at 94.
  EXPECT_EQ(static_cast<uint32_t>(I32At(archive, 10 + 80 + 2 * 7)), 0xFF3366CCu);  // fillColor after the texts
  // The lineament's points follow its count, latitude first.
  const size_t lineStart = 10 + spot;
  // The count is the four bytes just before the points, at 84 + 10 = 94 in the record.
  EXPECT_EQ(I32At(archive, lineStart + 88 + 10 - 4), 3);
  EXPECT_EQ(F64At(archive, lineStart + 88 + 10), 1.0);
  EXPECT_EQ(F64At(archive, lineStart + 88 + 10 + 8), 2.0);
  // Only the icon and the field have picture files, numbered in archive
  // order and named after the project.
  EXPECT_TRUE(fs::exists(folder_ / "Atlas.Img0000.png"));
  EXPECT_TRUE(fs::exists(folder_ / "Atlas.Img0001.png"));
  EXPECT_FALSE(fs::exists(folder_ / "Atlas.Img0002.png"));

  Renew();
  ASSERT_TRUE(MainWin->Project().ReadProject(Key()));
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 4);
  ASSERT_EQ(MainWin->Workspace().PresentDayElements.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Both lists are held against the same copies, so a twin that was lost, reordered or altered
    // in reading is noticed as well.
    ExpectSameElement(*MainWin->Workspace().DisplayedElements.GetAt(i), *expected.GetAt(i));
    ExpectSameElement(*MainWin->Workspace().PresentDayElements.GetAt(i), *expected.GetAt(i));
  }
  // PNG is lossless, so the pictures must come back pixel for pixel.
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(2)->image->Bitmap(), Pattern(8, 8, 3));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(3)->image->Bitmap(), Pattern(20, 10, 7));
  // The triangle takes the built-in symbol in its fill colour.
  const QImage& symbol = MainWin->Workspace().DisplayedElements.GetAt(0)->image->Bitmap();
  ASSERT_FALSE(symbol.isNull());
  // The middle column at two thirds of the height lies within the triangle's filled area, away
  // from its outline.
  EXPECT_EQ(symbol.pixel(symbol.width() / 2, symbol.height() * 2 / 3), 0xFF3366CCu);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1)->image, nullptr);
  EXPECT_EQ(MainWin->ItemComboBox->count(), 4);
  // Items are numbered from 1 although the list index starts at 0, and after reading none of them
  // is selected.
  EXPECT_EQ(MainWin->ItemComboBox->itemText(0).toStdString(), "#    1");
  EXPECT_EQ(MainWin->ItemComboBox->currentIndex(), -1);
  EXPECT_EQ(MainWin->Project().untitled, 0);
  EXPECT_EQ(MainWin->Project().modified, 0);
  DisposeElements(&expected);
}

TEST_F(ProjectFiles, KeyFileLinesAndAnEmptyProject) {
  // A new project has a Max_Gap of 1.0, so the zero read back further down must have come from the
  // key file.
  MainWin->Editor().Max_Gap = 0;
  MainWin->Editor().AutoFill = 0;
  MainWin->Project().Time_Step = 0.5;
  MainWin->Project().ColorTableFile = "Bathymétrie.col";
  MainWin->resize(1000, 700);
  ASSERT_TRUE(MainWin->Project().WriteProject(Key()));
  // Compares the whole text, which fixes the order of the keys, the spacing, the "\r\n" line ends
  // and the spelling of false.
  EXPECT_EQ(ReadBytes(folder_ / "Atlas.txt"),
            "Version = 1\r\nTime_Step = 0.5\r\nAutoFill = false\r\nMax_Gap = 0\r\nWidth = 1000\r\nHeight = 700\r\n"
            "Color_Table = Bathymétrie.col\r\nFolder = " +
                folder_.string() + "\r\n");
  // With no elements the archive is still written: the signature and a zero count, ten bytes in
  // all. ReadProject accepts it as an empty project.
  EXPECT_EQ(ReadBytes(folder_ / "Atlas.rdvbin"), std::string("RUDOVA\0\0\0\0", 10));

  Renew();
  ASSERT_TRUE(MainWin->Project().ReadProject(Key()));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
  EXPECT_EQ(MainWin->Editor().Max_Gap, 0);
  EXPECT_EQ(MainWin->Editor().AutoFill, 0);
  EXPECT_EQ(MainWin->Project().Time_Step, 0.5);
  EXPECT_EQ(MainWin->Project().ColorTableFile, "Bathymétrie.col");  // read back as UTF-8
  EXPECT_EQ(MainWin->Project().ProjectFolder, folder_.string());
}

TEST_F(ProjectFiles, KeyFileVariants) {
  // A valid empty archive stays in place for all the cases, so the key file alone decides whether
  // the project reads.
  WriteBytes(folder_ / "Atlas.rdvbin", std::string("RUDOVA\0\0\0\0", 10));
  struct Case {
    const char* what;
    const char* text;
    bool reads;
  };
  // The order of the keys, the blanks around '=' and the kind of line end do not matter, and Width
  // and Height may be absent. A missing Folder key refuses the project, and so does one below an
  // empty line, since the keys end there.
  const Case cases[] = {
      {"another order, tabs around '=', no Width or Height",
       "Folder\t=\t/x\r\nColor_Table=T.col\r\nAutoFill = true\r\nMax_Gap =\t2.5\r\nTime_Step = 3\r\nVersion = 1\r\n",
       true},
      {"lone LF line ends", "Version = 1\nTime_Step = 3\nMax_Gap = 2.5\nAutoFill = true\nColor_Table = T.col\nFolder = /x\n",
       true},
      {"no Folder key", "Version = 1\r\nTime_Step = 3\r\nMax_Gap = 2.5\r\nAutoFill = true\r\nColor_Table = T.col\r\n",
       false},
      {"Folder after the first empty line",
       "Version = 1\r\nTime_Step = 3\r\nMax_Gap = 2.5\r\nAutoFill = true\r\nColor_Table = T.col\r\n\r\nFolder = /x\r\n",
       false},
      {"keys are case-sensitive",
       "version = 1\r\nTime_Step = 3\r\nMax_Gap = 2.5\r\nAutoFill = true\r\nColor_Table = T.col\r\nFolder = /x\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the settings before each case. Otherwise a Max_Gap of 2.5 left by an earlier case
    // could hide a failed read, or look like a refused file that was partly applied.
    Renew();
    WriteBytes(folder_ / "Atlas.txt", c.text);
    EXPECT_EQ(MainWin->Project().ReadProject(Key()), c.reads);
    if (c.reads) {
      EXPECT_EQ(MainWin->Editor().Max_Gap, 2.5);
      EXPECT_EQ(MainWin->Project().Time_Step, 3);
      EXPECT_EQ(MainWin->Editor().AutoFill, 1);
      EXPECT_EQ(MainWin->Project().ColorTableFile, "T.col");
    } else {
      EXPECT_EQ(MainWin->Editor().Max_Gap, 1.0);  // nothing applied
      EXPECT_EQ(MainWin->Project().untitled, 1);
    }
  }

  Renew();
  WriteBytes(folder_ / "Atlas.txt",
             "Version = one\r\nTime_Step = 3\r\nMax_Gap = 2.5\r\nAutoFill = true\r\nColor_Table = T.col\r\nFolder = /x\r\n");
  // A value that is no number leaves ReadProject as an exception, unlike a missing key, which
  // makes it return false.
  EXPECT_THROW(MainWin->Project().ReadProject(Key()), io::ConvertError);
  EXPECT_EQ(MainWin->Project().Version, 1);
}

TEST_F(ProjectFiles, DamagedArchivesAreRefusedAndLeaveTheProjectEmpty) {
  AddFour();
  ASSERT_TRUE(MainWin->Project().WriteProject(Key()));
  const std::string good = ReadBytes(folder_ / "Atlas.rdvbin");
  // Overwrites four bytes in a fresh copy, so the length stays the same and each case has a single
  // fault.
  auto patched = [&good](size_t offset, int32_t value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
  };
  // The lineament starts after the header and the triangle spot, at 10 + 98 = 108. Its point count
  // is then at 108 + 94 = 202.
  const size_t line = 10 + 84 + 14;  // the lineament's record
  const size_t end = good.size();
  // What ReadProject says below "Unable to open selected project": where the
  // archive ends, or what in it is damaged, with the record's first byte.
  auto record = [](int number, size_t at, const std::string& what) {
    return io::Format("Atlas.rdvbin, element record %d of %d (byte %zu): ", number, std::max(number, 4), at) + what;
  };
  const std::string endsAt = io::Format("the file ends at byte %zu", end - 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // A count is first held against the smallest possible records. Five need 5 * 84 = 420 bytes and
  // 436 follow the header, so that count passes and reading stops at record 5, at byte 446. The
  // cut point leaves 226 bytes, too few for four. The two large lengths reach the limits of 32
  // bits: 2^30 characters make 2^31 bytes, and 2^28 points of 16 bytes make 2^32, which would wrap
  // to zero.
  const Case cases[] = {
      {"cut inside the signature", good.substr(0, 4), "Atlas.rdvbin ends at byte 4, inside its signature"},
      {"cut inside the count", good.substr(0, 8), "Atlas.rdvbin ends at byte 8, inside its element count"},
      {"another signature", "RUDOVB" + good.substr(6), "Atlas.rdvbin does not begin with the signature RUDOVA"},
      {"cut inside the last record", good.substr(0, end - 1), record(4, end - 94, endsAt)},
      // Four records need more bytes than are left, whatever they hold.
      {"cut inside a point", good.substr(0, line + 88 + 10 + 20),
       io::Format("Atlas.rdvbin counts 4 element records, more than its %zu bytes can hold", line + 88 + 10 + 20)},
      {"more records than the file can hold", patched(6, 5), record(5, end, io::Format("the file ends at byte %zu", end))},
      {"a huge record count", patched(6, 0x7FFFFFFF),
       io::Format("Atlas.rdvbin counts 2147483647 element records, more than its %zu bytes can hold", end)},
      {"a negative record count", patched(6, -1), "Atlas.rdvbin counts -1 element records"},
      {"a negative name length", patched(10 + 68, -2), record(1, 10, "its name length -2 is negative")},
      {"a name longer than the file", patched(10 + 68, 1 << 30),
       record(1, 10, io::Format("its name length 1073741824 runs past the end of the file at byte %zu", end))},
      {"a huge point count", patched(line + 88 + 10 - 4, 1 << 28),
       record(2, line, io::Format("its point count 268435456 runs past the end of the file at byte %zu", end))},
      {"a negative point count", patched(line + 88 + 10 - 4, -3), record(2, line, "its point count -3 is negative")},
      {"an unknown kind", patched(10, 9), record(1, 10, "kind 9 is no element kind")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renew();
    WriteBytes(folder_ / "Atlas.rdvbin", c.bytes);
    std::string error;
    EXPECT_FALSE(MainWin->Project().ReadProject(Key(), &error));
    EXPECT_EQ(error, c.error);
    // Holds for damage in the last record too, so the three good records before it must not stay
    // behind in the lists or the combo box.
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
    EXPECT_EQ(MainWin->Workspace().PresentDayElements.Count(), 0);
    EXPECT_EQ(MainWin->ItemComboBox->count(), 0);
    EXPECT_EQ(MainWin->Project().untitled, 1);
  }

  // A missing picture refuses the project too, rather than showing a spot
  // without its icon.
  Renew();
  WriteBytes(folder_ / "Atlas.rdvbin", good);
  // Number 1 is the field's picture. The icon's, number 0, is still there, so one missing picture
  // is enough.
  fs::remove(folder_ / "Atlas.Img0001.png");
  EXPECT_FALSE(MainWin->Project().ReadProject(Key()));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
  // Without the archive a complete key file is not enough either.
  fs::remove(folder_ / "Atlas.rdvbin");
  EXPECT_FALSE(MainWin->Project().ReadProject(Key()));
}

TEST_F(ProjectFiles, PictureNumbersStayWithTheirElements) {
  // An icon spot without a picture still takes its number: the field after
  // it must not get the next element's picture.
  Add(Spot(4, "No picture", 0, 0));
  Add(WithPicture(Spot(4, "Icon", 1, 1), Pattern(6, 6, 11)));
  Add(Field());
  ASSERT_TRUE(MainWin->Project().WriteProject(Key()));
  // Three elements of kinds that carry pictures use the numbers 0 to 2, so the field has number 2
  // even though the first spot has no picture.
  EXPECT_TRUE(fs::exists(folder_ / "Atlas.Img0002.png"));

  // The folder moves: the key file still names the old one, the pictures
  // are taken from beside the key file.
  const fs::path moved = folder_ / "moved.v2";
  fs::create_directories(moved);
  // rename throws when its source is absent, so this also requires a file for number 0.
  for (const char* name : {"Atlas.txt", "Atlas.rdvbin", "Atlas.Img0000.png", "Atlas.Img0001.png", "Atlas.Img0002.png"})
    fs::rename(folder_ / name, moved / name);
  // The old folder, still named in the key file, now holds a file that is no picture. Taking
  // number 1 from there could not give the pattern expected below.
  WriteBytes(folder_ / "Atlas.Img0001.png", "stale");

  Renew();
  ASSERT_TRUE(MainWin->Project().ReadProject((moved / "Atlas.txt").string()));
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1)->image->Bitmap(), Pattern(6, 6, 11));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(2)->image->Bitmap(), Pattern(20, 10, 7));
  // The project's folder is the one it was read from, not the one it names.
  EXPECT_EQ(MainWin->Project().ProjectFolder, moved.string());
}

TEST_F(ProjectFiles, WriteFailuresAreReported) {
  AddFour();
  // The folder does not exist and WriteProject does not create it, so the write fails.
  EXPECT_FALSE(MainWin->Project().WriteProject((folder_ / "missing" / "Atlas.txt").string()));
  // The key file can be written but a picture cannot.
  fs::create_directories(folder_ / "Atlas.Img0001.png");
  EXPECT_FALSE(MainWin->Project().WriteProject(Key()));
}

}  // namespace
