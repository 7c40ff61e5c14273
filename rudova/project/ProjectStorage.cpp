// The main window's project files: the key file and the element archive
// through the Qt-free codec of rudova/core/ProjectFile.h, and the elements'
// pictures, which need the window.
#include <QBuffer>
#include <QImage>
#include <QWidget>

#include "kinematics/GeoPoint.h"
#include "kinematics/KeyFile.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenStyle.h"
#include "platform/forms/Picture.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/core/FileFaults.h"
#include "rudova/core/ProjectFile.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/map/SpotSymbol.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"

namespace {

// A picture element saved without a picture still takes its number, so the
// pictures of the elements after it keep theirs.
QImage PlaceholderPicture() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(0u);
  return image;
}

// The picture as a PNG file into `file`; false when it cannot be encoded or
// written.
bool WritePicture(const QImage& image, io::File& file) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return file.Write(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool LoadPicture(const std::string& path, QImage* image, std::string* error) {
  std::string bytes;
  if (!io::ReadWholeFile(path, bytes)) {
    *error = FileFault(path);
    return false;
  }
  if (image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG"))
    return true;
  *error = io::FileNamePart(path) + " is no PNG picture";
  return false;
}

// Where the project of the key file `key` has its picture `number`: named
// after the project, or, for a project saved before its pictures were (none
// of its own name there, one of the old name), under the old names the
// folder's projects shared. A picture missing is told by its own name.
bool HasLegacyPictures(const std::string& key) {
  return !io::FileExists(ProjectPicturePath(key, 0)) && io::FileExists(LegacyPicturePath(key, 0));
}
using PicturePath = std::string (*)(std::string_view key, int32_t number);
PicturePath PicturesOf(const std::string& key) {
  return HasLegacyPictures(key) ? LegacyPicturePath : ProjectPicturePath;
}

// Gives a spot or a field read from the archive its picture on the map
// canvas: a built-in symbol in the spot's fill colour, or the numbered file
// of the project (then the number moves on). False when a file is missing or
// is no picture, with *error saying which.
bool MakeElementPicture(TMapPainter& map, Element* e, const std::string& key, PicturePath pictureAt,
                        int32_t* number, std::string* error) {
  if (e->kind != kSpot && e->kind != kScalarField) return true;
  QImage bitmap;
  if (HasOwnPicture(*e)) {
    if (!LoadPicture(pictureAt(key, *number), &bitmap, error)) return false;
    ++*number;
  } else {
    bitmap = SpotStencil(e->symbolShape);
  }
  auto* picture = new forms::Picture(map.MapCanvas);
  picture->SetBitmap(bitmap);
  const CanvasPosition corner = map.GeoToCanvas({e->anchorLat, e->anchorLon});
  if (e->kind == kSpot) {
    const int32_t half = e->symbolSize / 2;
    map.MapCanvas->PlaceItem(picture, corner.x - half, corner.y - half, e->symbolSize, e->symbolSize);
    if (e->symbolShape != 4) forms::RecolorOpaque(&picture->Bitmap(), e->fillColor);
  } else {
    map.MapCanvas->PlaceItem(picture, corner.x, corner.y, e->width * map.ScaleX, e->height * map.ScaleY);
  }
  e->image = picture;
  return true;
}

}  // namespace

bool TProjectCommands::ReadConfigKeys(const std::string& path, XList<rudova::ConfigKey>& list) {
  io::File file;
  if (!file.OpenRead(path)) return false;
  std::string tooLong;
  if (rudova::ReadConfigKeyLines(file, list, rudova::KeyLineKind::KeyFile, &tooLong)) return true;
  // A line longer than any key file holds is told with its line, as a key
  // whose value is no number is.
  if (!tooLong.empty()) throw io::ConvertError(tooLong);
  return false;
}

int32_t TProjectCommands::PictureCount() const {
  int32_t count = 0;
  for (const Node<Element>* n = workspace_.PresentDayElements.head; n; n = n->next)
    if (HasOwnPicture(*n->data)) ++count;
  return count;
}

std::vector<ProjectFilePart> TProjectCommands::SavedFiles(const std::string& path) const {
  return ProjectFileSet(path, PictureCount());
}

std::vector<ProjectFilePart> TProjectCommands::OpenProjectFiles() const {
  if (untitled) return {};
  const std::string key = io::JoinPath(ProjectFolder, ProjectName);
  return ProjectFileSet(key, PictureCount(), HasLegacyPictures(key));
}

std::vector<std::string> TProjectCommands::LeftoverPictures(const std::string& path) const {
  // An earlier save of this project with more pictures left those past
  // these: named after this project, they are its own and go. Pictures of
  // the old shared names stay, as they may be another project's.
  std::vector<std::string> leftovers;
  for (int32_t number = PictureCount(); io::FileExists(ProjectPicturePath(path, number)); ++number)
    leftovers.push_back(ProjectPicturePath(path, number));
  return leftovers;
}

bool TProjectCommands::WriteProject(const std::string& path, std::string* error) {
  ProjectKeys keys;
  keys.version = Version;
  keys.timeStep = Time_Step;
  keys.autoFill = editor_.GetAutoFill();
  keys.maxGap = editor_.GetMaxGap();
  keys.width = window_.width();
  keys.height = window_.height();
  keys.colorTable = ColorTableFile;
  keys.folder = io::FolderWithoutSeparator(path);

  // Every file is written beside its place first and all are put in place
  // together, the key file last: a save that fails at any file leaves the
  // last good save whole.
  const std::vector<ProjectFilePart> files = SavedFiles(path);
  io::PendingFileSet save(files.back().path);
  size_t next = 0;
  save.Add(files[next++].path, [&](io::File& f) { return WriteElementArchive(f, workspace_.PresentDayElements); });
  for (const Node<Element>* n = workspace_.PresentDayElements.head; n; n = n->next) {
    const Element& e = *n->data;
    if (!HasOwnPicture(e)) continue;
    const bool has = e.image && !e.image->Bitmap().isNull();
    save.Add(files[next++].path,
             [&](io::File& f) { return WritePicture(has ? e.image->Bitmap() : PlaceholderPicture(), f); });
  }
  for (const std::string& leftover : LeftoverPictures(path)) save.Remove(leftover);
  save.AddBytes(files[next++].path, model_.RotationModelFileBytes());
  save.AddBytes(files[next++].path, FormatProjectKeys(keys));
  if (save.Commit()) return true;
  // Where the folder is gone (renamed away, removed) the fault lies there:
  // the file's name alone would point at the file.
  if (error) *error = io::FolderExists(keys.folder) ? save.Fault() : io::FolderPart(path) + save.Fault();
  return false;
}

bool TProjectCommands::ReadProject(const std::string& path, std::string* error) {
  std::string detail;
  auto refuse = [&] {
    if (error) *error = detail;
    return false;
  };
  ProjectKeys settings;
  {
    XList<rudova::ConfigKey> keys;
    bool ok = false;
    std::string missing;
    try {
      if (!ReadConfigKeys(path, keys))
        detail = FileFault(path);
      else if (!TakeProjectKeys(keys, &settings, &missing))
        detail = MissingKeyFault(path, missing);
      else
        ok = true;
    } catch (...) {
      keys.Clear();
      throw;
    }
    keys.Clear();
    if (!ok) return refuse();
  }

  XList<Element> read;
  if (!ReadElementArchive(ProjectArchivePath(path), &read, &detail)) return refuse();

  // The pictures lie beside the key file, and that is the project's folder:
  // the folder named in the file is where the project was saved, which is
  // stale once it is moved or copied.
  const std::string folder = io::FolderWithoutSeparator(path);
  const PicturePath pictureAt = PicturesOf(path);
  int32_t number = 0;
  for (Node<Element>* n = read.head; n; n = n->next) {
    if (!MakeElementPicture(painter_, n->data, path, pictureAt, &number, &detail)) {
      DisposeElements(&read);
      return refuse();
    }
  }

  const int32_t first = workspace_.DisplayedElements.Count();
  bool ok = true;
  while (read.Count() > 0 && ok) {
    Element* e = read.RemoveAt(0);
    workspace_.DisplayedElements.Append(e);
    if (workspace_.DisplayedElements.status != ContainerStatus::Ok) {
      DisposeElement(e);
      ok = false;
    } else if (!model_.AddPresentDayCopy(e)) {
      DisposeElement(workspace_.DisplayedElements.RemoveAt(workspace_.DisplayedElements.Count() - 1));
      ok = false;
    }
  }
  if (!ok) {
    DisposeElements(&read);
    while (workspace_.DisplayedElements.Count() > first) DisposeElement(workspace_.DisplayedElements.RemoveAt(first));
    while (workspace_.PresentDayElements.Count() > first) DisposeElement(workspace_.PresentDayElements.RemoveAt(first));
    return false;
  }
  editor_.LabelNewElements();

  Version = settings.version;
  Time_Step = settings.timeStep;
  editor_.SetMaxGap(settings.maxGap);
  editor_.SetAutoFill(settings.autoFill);
  ColorTableFile = settings.colorTable;
  ProjectFolder = folder;
  untitled = 0;
  painter_.RedrawMap();
  return true;
}
