#pragma once
// Rudova's project files, beside one another in the project folder and named
// after the key file that the user picks:
//
// - the key file ("Atlas.txt"): UTF-8 without byte-order mark, CR LF line
//   ends, eight lines "Key = value" (Version, Time_Step, AutoFill, Max_Gap,
//   Width, Height, Color_Table, Folder), read back as any Rudova key file;
// - the element archive ("Atlas.rdvbin"): little-endian, no padding, every
//   count an i32, every text an i32 count of UTF-16 code units and the units;
//   "RUDOVA", N, then N element records of the present-day elements:
//     i32 kind, symbolSize, penWidth, symbolShape, plateId, secondaryPlateId,
//     penType; f32 width, height; f64 anchorLat, anchorLon, appearanceTime,
//     disappearanceTime; text name; text reference; u32 penColor, fillColor;
//     for lineaments and blocks only: i32 M and M points (f64 lat, f64 lon).
//   A record is 84 bytes plus its texts, and 4 + 16 M more with points;
// - one PNG picture per element that carries a picture of its own (an icon
//   spot, a scalar field), numbered in archive order from 0 and named after
//   the project like its other files: Atlas.Img0000.png, Atlas.Img0001.png,
//   ... Atlas.Img9999.png, Atlas.Img10000.png. Projects saved before the
//   pictures took the project's name have them as Img0000.png, ...: those
//   names are read when the project has no picture of its own name, so two
//   projects in one folder never share a picture file.
//
// Whatever the writer or the reader does, the numbering of the pictures
// follows HasOwnPicture on both sides, so the n-th picture element always
// owns picture n - 1.
//
// Qt-free: the records of the archive are ElementRecords, and the archive
// functions take lists of any element type built on them (Element among
// them); the pictures are the project room's (TProjectCommands::WriteProject,
// ReadProject).
#include <concepts>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "containers/List.h"
#include "kinematics/KeyFile.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/File.h"
#include "rudova/core/ElementRecord.h"

// The settings that the key file carries.
struct ProjectKeys {
  int32_t version = 1;
  double timeStep = 1.0;
  uint8_t autoFill = 1;
  double maxGap = 1.0;  // degrees; 0 when automatic arcs are off
  int32_t width = 0;    // of the main window when saved; never read back
  int32_t height = 0;
  std::string colorTable;
  std::string folder;  // of the key file, without a closing separator
};

// The key file's eight lines, CR LF after each, numbers in the general format.
std::string FormatProjectKeys(const ProjectKeys& keys);

// The settings of a key file's pairs (all but width and height), converted
// before any of them is used. False when one of Version, Time_Step, Max_Gap,
// AutoFill, Color_Table and Folder is missing, the first such key then in
// *missing (optional). A value that is not one finite decimal number (an
// integer for Version) throws io::ConvertError naming its line and key:
// "line 2, Time_Step: 'nan' is not a valid floating point value". `keys` is
// left alone either way.
bool TakeProjectKeys(const XList<rudova::ConfigKey>& keys, ProjectKeys* out, std::string* missing = nullptr);

// The archive beside a key file: its extension replaced by ".rdvbin"
// ("maps.v2/Atlas.old" -> "maps.v2/Atlas.rdvbin").
std::string ProjectArchivePath(std::string_view keyFilePath);

// "Img%4d.png" with the blanks of the number written as zeros.
std::string ProjectImageName(int32_t number);

// Picture `number` of the project whose key file is `keyFilePath`, beside it
// and named after it: "maps.v2/Atlas.txt", 3 -> "maps.v2/Atlas.Img0003.png".
std::string ProjectPicturePath(std::string_view keyFilePath, int32_t number);

// The same picture under the name that projects saved before had, shared by
// every project of the folder: "maps.v2/Img0003.png". Read, never written.
std::string LegacyPicturePath(std::string_view keyFilePath, int32_t number);

// One file of a project on disk: what it is to the project ("the rotation
// model", "picture 3") and where it lies.
struct ProjectFilePart {
  std::string what;
  std::string path;
};

// The files of the project whose key file is `keyFilePath` and which has
// `pictures` pictures of its own, in the order a save puts them in place:
// the element archive, the pictures (named after the project, or with
// `legacyPictures` the old shared names of a project read through them),
// the rotation model, and last the key file that names the others.
std::vector<ProjectFilePart> ProjectFileSet(std::string_view keyFilePath, int32_t pictures,
                                            bool legacyPictures = false);

// Why the project's files `save` cannot be written as named: two of them
// would share one path ("Plates.rot would be both the key file and the
// rotation model"), or one of them would write over a file of the open
// project `open` ("Sample.rot is the rotation model of the open project"):
// only a save under the open project's own key file writes its files, each
// where the same file goes. Both sets end with their key file. Empty when
// nothing stands in the way.
std::string ProjectSaveConflict(const std::vector<ProjectFilePart>& save, const std::vector<ProjectFilePart>& open);

// The file of the open project `open` that `path` names, as told in a
// refusal ("Sample.txt is the key file of the open project"); empty when
// `path` names none of them.
std::string OpenProjectFileAt(const std::string& path, const std::vector<ProjectFilePart>& open);

// True for the elements whose picture is stored as a file: scalar fields,
// and spots whose shape is none of the four built-in symbols (the icon).
bool HasOwnPicture(const ElementFields& element);

// Writes one element record; false when a write failed.
bool WriteElementRecord(io::BinaryWriter& out, const ElementRecord& element);

// Reads one element record into `element` (texts, colours, points appended).
// Every count is checked against what is left of `file` before anything is
// allocated for it; false on a short, damaged or unknown-kind record, on a
// value no element holds (an anchor, age or point that is not a finite
// number, a negative width or height, a latitude beyond +-90 or longitude
// beyond +-360 (999, "not placed", among the anchor's), a symbol size or pen
// width the forms do not take, a scalar field larger than the globe), and
// when memory runs out (the points read so far stay with the element). Then
// *problem (optional) says what: "the file ends at byte 412", "anchor
// latitude NAN is not a finite number", "symbol size 2000000000 is outside 0
// to 1000".
bool ReadElementRecord(io::BinaryReader& in, io::File& file, ElementRecord& element, std::string* problem = nullptr);

// Writes the archive's signature and element count; false when a write failed.
bool WriteArchiveHeader(io::BinaryWriter& out, int32_t count);

// An archive opened for reading: its signature checked, and its element count
// checked against its size before anything is allocated for it. What fails
// is said in *error (optional), with the archive's name and, for a record,
// its number and first byte: "Atlas.rdvbin, element record 3 of 4 (byte
// 412): the file ends at byte 500".
class ElementArchiveReader {
 public:
  ElementArchiveReader() : in_(file_) {}
  // False when the file is missing, has another signature or is too short
  // for its count.
  bool Open(const std::string& path, std::string* error = nullptr);
  int32_t Count() const { return count_; }
  // The next record, as ReadElementRecord reads it.
  bool Read(ElementRecord& element, std::string* error = nullptr);
  // Once every record is read: false when bytes follow the last ("Atlas.rdvbin
  // holds 500 bytes after its last element record, from byte 412").
  bool Finish(std::string* error = nullptr);

 private:
  std::string name_;
  io::File file_;
  io::BinaryReader in_;
  int32_t count_ = 0;
  int32_t read_ = 0;
};

// Writes the archive into `file`, open for writing: signature, count and one
// record per element, in list order. False when a write failed.
template <class E>
  requires std::derived_from<E, ElementRecord>
bool WriteElementArchive(io::File& file, const XList<E>& elements) {
  io::BinaryWriter out(file);
  WriteArchiveHeader(out, elements.Count());
  for (const Node<E>* n = elements.head; n && out.Ok(); n = n->next) WriteElementRecord(out, *n->data);
  return out.Ok();
}

// The same as the file `path`, written whole or not at all: false on any
// failure, with any earlier archive whole.
template <class E>
  requires std::derived_from<E, ElementRecord>
bool WriteElementArchive(const std::string& path, const XList<E>& elements) {
  io::PendingFile file(path);
  return file.Create() && file.Commit(WriteElementArchive(file.File(), elements));
}

// Reads a whole archive into new elements appended to `out` (without
// pictures). False when the file is missing, has another signature, is
// truncated, damaged or longer than its records, or memory runs out, with
// *error (optional) as the reader says; `out` then holds none of the
// archive's elements.
template <class E>
  requires std::derived_from<E, ElementRecord>
bool ReadElementArchive(const std::string& path, XList<E>* out, std::string* error = nullptr) {
  // Elements read here have no picture yet: freeing one is freeing its points.
  auto free = [](E* e) {
    e->points.Clear();
    delete e;
  };
  ElementArchiveReader archive;
  if (!archive.Open(path, error)) return false;
  XList<E> read;
  bool ok = true;
  for (int32_t i = 0; i < archive.Count() && ok; ++i) {
    E* e = new (std::nothrow) E;
    ok = AppendOwned(read, e) && archive.Read(*e, error);
  }
  ok = ok && archive.Finish(error);
  // Hand the elements over only now, so that a failure never leaves part of
  // an archive in the caller's list.
  const int32_t before = out->Count();
  while (ok && read.Count() > 0) {
    E* e = read.RemoveAt(0);
    out->Append(e);
    if (out->status == ContainerStatus::Ok) continue;
    free(e);
    ok = false;
  }
  while (read.Count() > 0) free(read.RemoveAt(0));
  if (!ok)
    while (out->Count() > before) free(out->RemoveAt(before));
  return ok;
}
