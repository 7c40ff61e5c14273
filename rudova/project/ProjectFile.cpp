/*
 * Saves a project as a text key file, a binary element archive and numbered PNG pictures, and
 * loads the three back into the main window. The free functions each handle one format, and
 * TMainWin's WriteProject and ReadProject run them in turn. The record writer and reader must list
 * the same fields in the same order, since the archive holds no field names. Both directions ask
 * HasOwnPicture which elements use up a picture number. Loading gathers settings, elements and
 * pictures in local variables first, then fills the window's lists, and assigns the settings last.
 */
#include "rudova/project/ProjectFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QSignalBlocker>
#include <new>

#include "kinematics/GeoPoint.h"
#include "kinematics/KeyFile.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenStyle.h"
#include "platform/forms/Picture.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/tools/ObjectProperties.h"

namespace {

// Six separate characters without a closing zero, so sizeof gives exactly the bytes written and
// compared.
constexpr char kSignature[6] = {'R', 'U', 'D', 'O', 'V', 'A'};
// The smallest record: a spot or field with empty texts. Bounds the element
// count of an archive by its size.
constexpr int64_t kMinRecordBytes = 84;
constexpr int64_t kPointBytes = 16;

// Counts from the current position, so a check made right after reading a count sees only the
// bytes that can still hold its items.
int64_t BytesLeft(const io::File& file) { return file.Size() - file.Tell(); }

}  // namespace

std::string FormatProjectKeys(const ProjectKeys& keys) {
  std::string text;
  auto line = [&text](const char* key, const std::string& value) {
    text += key;
    text += " = ";
    text += value;
    text += "\r\n";
  };
  line("Version", io::Format("%d", keys.version));
  line("Time_Step", io::FormatGeneral(keys.timeStep));
  // Written as a word, not a number, because TakeKeys compares the text with "true".
  line("AutoFill", keys.autoFill ? "true" : "false");
  line("Max_Gap", io::FormatGeneral(keys.maxGap));
  line("Width", io::Format("%d", keys.width));
  line("Height", io::Format("%d", keys.height));
  line("Color_Table", keys.colorTable);
  line("Folder", keys.folder);
  return text;
}

std::string ProjectArchivePath(std::string_view keyFilePath) {
  return io::ChangeExtension(keyFilePath, ".rdvbin");
}

std::string ProjectImageName(int32_t number) {
  // The width pads with blanks on the left and never cuts: 7 gives "Img   7.png" and then
  // "Img0007.png", while 12345 keeps its five digits.
  std::string name = io::Format("Img%4d.png", number);
  for (char& c : name)
    if (c == ' ') c = '0';
  return name;
}

bool HasOwnPicture(const Element& element) {
  if (element.kind == kScalarField) return true;
  // Shapes 0 to 3 are drawn from a stencil at load, so saving a file for them would shift the
  // numbers of later pictures.
  return element.kind == kSpot && (element.symbolShape < 0 || element.symbolShape > 3);
}

bool WriteElementRecord(io::BinaryWriter& out, const Element& e) {
  out.WriteI32(e.kind);
  out.WriteI32(e.symbolSize);
  out.WriteI32(e.penWidth);
  out.WriteI32(e.symbolShape);
  out.WriteI32(e.plateId);
  out.WriteI32(e.secondaryPlateId);
  out.WriteI32(e.penType);
  out.WriteF32(e.width);
  out.WriteF32(e.height);
  out.WriteF64(e.anchorLat);
  out.WriteF64(e.anchorLon);
  out.WriteF64(e.appearanceTime);
  out.WriteF64(e.disappearanceTime);
  out.WriteUtf16String(e.name);
  out.WriteUtf16String(e.reference);
  out.WriteU32(e.penColor);
  out.WriteU32(e.fillColor);
  // Kinds without points get no count at all, not a zero count, so the reader has to make the same
  // HasPoints test before it expects one.
  if (HasPoints(e.kind)) {
    out.WriteI32(e.points.Count());
    for (const Node<GeoPoint>* n = e.points.head; n; n = n->next) {
      out.WriteF64(n->data->lat);
      out.WriteF64(n->data->lon);
    }
  }
  // The single writes are not checked; the writer's state at the end answers for the whole record.
  return out.Ok();
}

bool ReadElementRecord(io::BinaryReader& in, io::File& file, Element& e) {
  in.ReadI32(e.kind);
  in.ReadI32(e.symbolSize);
  in.ReadI32(e.penWidth);
  in.ReadI32(e.symbolShape);
  in.ReadI32(e.plateId);
  in.ReadI32(e.secondaryPlateId);
  in.ReadI32(e.penType);
  in.ReadF32(e.width);
  in.ReadF32(e.height);
  in.ReadF64(e.anchorLat);
  in.ReadF64(e.anchorLon);
  in.ReadF64(e.appearanceTime);
  in.ReadF64(e.disappearanceTime);
  in.ReadUtf16String(e.name);  // its count is checked against the file's size
  in.ReadUtf16String(e.reference);
  in.ReadU32(e.penColor);
  in.ReadU32(e.fillColor);
  // One check covers all the fixed fields and both texts, and it must come before kind is used to
  // decide whether points follow.
  if (!in.Ok()) return false;
  // A kind the program does not know can only come from a damaged file.
  if (e.kind < kSpot || e.kind > kScalarField) return false;
  if (!HasPoints(e.kind)) return true;

  int32_t m = 0;
  if (!in.ReadI32(m)) return false;
  // The product is taken in 64 bits, so a huge count cannot wrap to a small one. With 40 bytes
  // left, 2 points (32 bytes) pass and 3 (48 bytes) are refused.
  if (m < 0 || static_cast<int64_t>(m) * kPointBytes > BytesLeft(file)) return false;
  for (int32_t k = 0; k < m; ++k) {
    double lat = 0, lon = 0;
    if (!in.ReadF64(lat) || !in.ReadF64(lon)) return false;
    if (!AppendCopy(e.points, GeoPoint(lat, lon))) return false;
  }
  return true;
}

bool WriteElementArchive(const std::string& path, const XList<Element>& elements) {
  io::PendingFile pending(path);
  if (!pending.Create()) return false;
  io::BinaryWriter out(pending.File());
  out.WriteBytes(kSignature, sizeof kSignature);
  out.WriteI32(elements.Count());
  // The record's own result can be dropped because the loop and Commit both ask the writer's Ok();
  // the first failed write ends the loop.
  for (const Node<Element>* n = elements.head; n && out.Ok(); n = n->next) WriteElementRecord(out, *n->data);
  return pending.Commit(out.Ok());
}

bool ReadElementArchive(const std::string& path, XList<Element>* out) {
  io::File file;
  if (!file.OpenRead(path)) return false;
  io::BinaryReader in(file);
  char signature[sizeof kSignature];
  int32_t count = 0;
  if (!in.ReadBytes(signature, sizeof signature)) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (signature[i] != kSignature[i]) return false;
  if (!in.ReadI32(count)) return false;
  // Each record takes at least 84 bytes, so a count of 3 with 200 bytes left is refused (252
  // needed) before an element is created.
  if (count < 0 || count * kMinRecordBytes > BytesLeft(file)) return false;

  XList<Element> read;
  bool ok = true;
  for (int32_t i = 0; i < count && ok; ++i) {
    Element* e = new (std::nothrow) Element;
    if (!e) {
      ok = false;
      break;
    }
    // The element joins the list before it is filled, so if its record proves bad, DisposeElements
    // frees it together with the earlier ones. Only when Append itself fails must it be disposed
    // of by hand.
    read.Append(e);
    if (read.status != ContainerStatus::Ok) {
      DisposeElement(e);
      ok = false;
      break;
    }
    ok = ReadElementRecord(in, file, *e);
  }
  if (!ok) {
    DisposeElements(&read);
    return false;
  }
  // Hand the elements over only now, so that a failure never leaves part of
  // an archive in the caller's list.
  const int32_t before = out->Count();
  // Taking from the head keeps the archive order, on which the picture numbers depend.
  while (read.Count() > 0) {
    Element* e = read.RemoveAt(0);
    out->Append(e);
    // Three groups need freeing here: the element that found no place, those still in the local
    // list, and those already moved. If the caller had 5 elements and the third append fails, the
    // two at index 5 are removed and the 5 remain.
    if (out->status != ContainerStatus::Ok) {
      DisposeElement(e);
      DisposeElements(&read);
      while (out->Count() > before) DisposeElement(out->RemoveAt(before));
      return false;
    }
  }
  return true;
}

// ---- the main window's project files ----------------------------------------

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
  // The PNG is encoded in memory first, so an encoding failure returns before the file on disk is
  // touched.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return io::WriteFileAtomically(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool LoadPicture(const std::string& path, QImage* image) {
  std::string bytes;
  if (!io::ReadWholeFile(path, bytes)) return false;
  return image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// The key file's settings, converted before any of them is applied.
struct ReadKeys {
  int32_t version = 1;
  double timeStep = 1;
  double maxGap = 1;
  uint8_t autoFill = 1;
  std::string colorTable;
  std::string folder;
};

// Every key must be present; a value that is no number throws.
bool TakeKeys(const XList<rudova::ConfigKey>& keys, ReadKeys* out) {
  // Width and Height are written to the key file but not asked for here, so a file without them
  // still loads.
  const char* required[] = {"Version", "Time_Step", "Max_Gap", "AutoFill", "Color_Table", "Folder"};
  for (const char* key : required)
    if (!rudova::FindConfigKey(key, keys)) return false;
  // A conversion that throws leaves the result partly filled, so the caller should pass a scratch
  // struct and not live settings.
  out->version = io::StrToInt(rudova::LookupConfigValue("Version", keys));
  out->timeStep = io::StrToFloat(rudova::LookupConfigValue("Time_Step", keys));
  out->maxGap = io::StrToFloat(rudova::LookupConfigValue("Max_Gap", keys));
  // Any value other than exactly "true" counts as off and is not an error.
  out->autoFill = rudova::LookupConfigValue("AutoFill", keys) == "true" ? 1 : 0;
  out->colorTable = rudova::LookupConfigValue("Color_Table", keys);
  out->folder = rudova::LookupConfigValue("Folder", keys);
  return true;
}

// Gives a spot or a field read from the archive its picture on the map
// canvas: a built-in symbol in the spot's fill colour, or the numbered file
// from `folder` (then the number moves on). False when a file is missing or
// is no picture.
bool MakeElementPicture(TMainWin& w, Element* e, const std::string& folder, int32_t* number) {
  if (e->kind != kSpot && e->kind != kScalarField) return true;
  QImage bitmap;
  if (HasOwnPicture(*e)) {
    // Loading comes before the Picture is created, so a failed load leaves no item on the canvas.
    if (!LoadPicture(io::JoinPath(folder, ProjectImageName(*number)), &bitmap)) return false;
    ++*number;
  } else {
    bitmap = SpotStencil(e->symbolShape);
  }
  auto* picture = new forms::Picture(w.MapCanvas);
  picture->SetBitmap(bitmap);
  GeoPoint corner(e->anchorLat, e->anchorLon);
  // Converts in place: from here on corner.lon holds the canvas x and corner.lat the canvas y, no
  // longer degrees.
  w.GeoToCanvas(corner);
  if (e->kind == kSpot) {
    // A spot is centred on its anchor. With size 9 half is 4, so an anchor at x 100, y 60 puts the
    // top left corner at 96, 56.
    const int32_t half = e->symbolSize / 2;
    w.MapCanvas->PlaceItem(picture, corner.lon - half, corner.lat - half, e->symbolSize, e->symbolSize);
    // Shape 4 keeps the colours of its loaded file; the stencils of shapes 0 to 3 take the fill
    // colour.
    if (e->symbolShape != 4) forms::RecolorOpaque(&picture->Bitmap(), e->fillColor);
  } else {
    // A field's anchor is its top left corner, and its size is scaled to the canvas: width 20 at
    // ScaleX 3 spans 60.
    w.MapCanvas->PlaceItem(picture, corner.lon, corner.lat, e->width * w.ScaleX, e->height * w.ScaleY);
  }
  e->image = picture;
  return true;
}

}  // namespace

bool TMainWin::ReadConfigKeys(const std::string& path, XList<rudova::ConfigKey>& list) {
  io::File file;
  if (!file.OpenRead(path)) return false;
  return rudova::ReadConfigKeyLines(file, list, rudova::KeyLineKind::KeyFile);
}

bool TMainWin::WriteProject(const std::string& path) {
  const std::string folder = io::FolderWithoutSeparator(path);
  ProjectKeys keys;
  keys.version = Version;
  keys.timeStep = Time_Step;
  keys.autoFill = AutoFill;
  keys.maxGap = Max_Gap;
  keys.width = width();
  keys.height = height();
  keys.colorTable = ColorTableFile;
  keys.folder = folder;
  if (!io::WriteFileAtomically(path, FormatProjectKeys(keys))) return false;
  if (!WriteElementArchive(ProjectArchivePath(path), PresentDayElements)) return false;

  // Counts only elements with a picture of their own. For a spot of shape 1, a field, and a spot
  // of shape 4, the field gets 0 and the last spot 1.
  int32_t number = 0;
  for (const Node<Element>* n = PresentDayElements.head; n; n = n->next) {
    const Element& e = *n->data;
    if (!HasOwnPicture(e)) continue;
    const bool has = e.image && !e.image->Bitmap().isNull();
    if (!SavePicture(has ? e.image->Bitmap() : PlaceholderPicture(), io::JoinPath(folder, ProjectImageName(number))))
      return false;
    ++number;
  }
  return true;
}

bool TMainWin::ReadProject(const std::string& path) {
  ReadKeys settings;
  {
    XList<rudova::ConfigKey> keys;
    bool ok = false;
    try {
      ok = ReadConfigKeys(path, keys) && TakeKeys(keys, &settings);
    } catch (...) {
      // The list is emptied by hand on this path too, before the conversion error goes on to the
      // caller.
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
  // All pictures are made while the elements are still in the local list, so a missing file leaves
  // the window's element lists as they were.
  for (Node<Element>* n = read.head; n; n = n->next) {
    if (!MakeElementPicture(*this, n->data, folder, &number)) {
      DisposeElements(&read);
      return false;
    }
  }

  // This one index is the rollback mark for DisplayedElements, PresentDayElements and ItemComboBox
  // alike, so all three must have equal counts on entry.
  const int32_t first = DisplayedElements.Count();
  int32_t entry = first + 1;
  bool ok = true;
  {
    // The display-order list gains its entries without selecting one.
    const QSignalBlocker blocker(ItemComboBox);
    while (read.Count() > 0 && ok) {
      Element* e = read.RemoveAt(0);
      DisplayedElements.Append(e);
      if (DisplayedElements.status != ContainerStatus::Ok) {
        DisposeElement(e);
        ok = false;
      } else if (!AddPresentDayCopy(e)) {
        // The element is already the last entry of DisplayedElements here, so it has to be taken
        // out before it is disposed of.
        DisposeElement(DisplayedElements.RemoveAt(DisplayedElements.Count() - 1));
        ok = false;
      } else {
        // Labels continue from the entries already there: with 2 present, the first new one is "#
        // 3".
        ItemComboBox->addItem(QString::fromStdString(io::Format("#%5d", entry++)));
      }
    }
    if (!ok) {
      DisposeElements(&read);
      while (DisplayedElements.Count() > first) DisposeElement(DisplayedElements.RemoveAt(first));
      while (PresentDayElements.Count() > first) DisposeElement(PresentDayElements.RemoveAt(first));
      while (ItemComboBox->count() > first) ItemComboBox->removeItem(first);
    }
    // QComboBox makes the first item added to an empty box current. Clearing that inside the
    // blocker's scope keeps the change from sending a signal.
    ItemComboBox->setCurrentIndex(-1);
  }
  if (!ok) return false;

  // Settings are assigned only once every element is in place, so a failed load keeps the old
  // ones. The redraw follows them.
  Version = settings.version;
  Time_Step = settings.timeStep;
  Max_Gap = settings.maxGap;
  AutoFill = settings.autoFill;
  ColorTableFile = settings.colorTable;
  ProjectFolder = settings.folder;
  untitled = 0;
  RedrawMap();
  return true;
}
