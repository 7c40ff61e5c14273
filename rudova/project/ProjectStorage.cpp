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

bool SavePicture(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return io::WriteFileAtomically(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool LoadPicture(const std::string& path, QImage* image) {
  std::string bytes;
  if (!io::ReadWholeFile(path, bytes)) return false;
  return image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// Gives a spot or a field read from the archive its picture on the map
// canvas: a built-in symbol in the spot's fill colour, or the numbered file
// from `folder` (then the number moves on). False when a file is missing or
// is no picture.
bool MakeElementPicture(TMapPainter& map, Element* e, const std::string& folder, int32_t* number) {
  if (e->kind != kSpot && e->kind != kScalarField) return true;
  QImage bitmap;
  if (HasOwnPicture(*e)) {
    if (!LoadPicture(io::JoinPath(folder, ProjectImageName(*number)), &bitmap)) return false;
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

bool TProjectCommands::WriteProject(const std::string& path) {
  const std::string folder = io::FolderWithoutSeparator(path);
  ProjectKeys keys;
  keys.version = Version;
  keys.timeStep = Time_Step;
  keys.autoFill = editor_.GetAutoFill();
  keys.maxGap = editor_.GetMaxGap();
  keys.width = window_.width();
  keys.height = window_.height();
  keys.colorTable = ColorTableFile;
  keys.folder = folder;
  if (!io::WriteFileAtomically(path, FormatProjectKeys(keys))) return false;
  if (!WriteElementArchive(ProjectArchivePath(path), workspace_.PresentDayElements)) return false;

  int32_t number = 0;
  for (const Node<Element>* n = workspace_.PresentDayElements.head; n; n = n->next) {
    const Element& e = *n->data;
    if (!HasOwnPicture(e)) continue;
    const bool has = e.image && !e.image->Bitmap().isNull();
    if (!SavePicture(has ? e.image->Bitmap() : PlaceholderPicture(), io::JoinPath(folder, ProjectImageName(number))))
      return false;
    ++number;
  }
  return true;
}

bool TProjectCommands::ReadProject(const std::string& path) {
  ProjectKeys settings;
  {
    XList<rudova::ConfigKey> keys;
    bool ok = false;
    try {
      ok = ReadConfigKeys(path, keys) && TakeProjectKeys(keys, &settings);
    } catch (...) {
      keys.Clear();
      throw;
    }
    keys.Clear();
    if (!ok) return false;
  }

  XList<Element> read;
  if (!ReadElementArchive(ProjectArchivePath(path), &read)) return false;

  // The pictures lie beside the key file: the folder named in the file is
  // where the project was saved, which is stale once it is moved or copied.
  const std::string folder = io::FolderWithoutSeparator(path);
  int32_t number = 0;
  for (Node<Element>* n = read.head; n; n = n->next) {
    if (!MakeElementPicture(painter_, n->data, folder, &number)) {
      DisposeElements(&read);
      return false;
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
  ProjectFolder = settings.folder;
  untitled = 0;
  painter_.RedrawMap();
  return true;
}
