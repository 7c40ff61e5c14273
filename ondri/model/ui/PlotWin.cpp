/*
 * Gives plot windows their shared saving, printing and pointer read-outs. Derived windows supply
 * Paint and may override PlotGuard, the save filter and WriteTable. Save As sends the chosen file
 * either to WriteTable or to SaveImage, which has Paint draw into an image and copies it to a
 * bitmap. Printing hands the window itself to a PrjPrn, and both commands do nothing while
 * PlotGuard holds.
 */
#include "ondri/model/ui/PlotWin.h"

#include <QImage>
#include <QPainter>
#include <cerrno>
#include <cstring>

#include "ondri/data/BitmapData.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/PrjPrn.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/qt/QtInteraction.h"
#include "platform/windows/Application.h"
#include "platform/windows/PainterDrawContext.h"

namespace {


// What entry `index` (1-based) of a filter string names.
enum class SaveKind { Png, Bmp, Table };

SaveKind KindOfEntry(const std::string& filter, int index) {
  const std::vector<ui::FilterEntry> entries = ui::ParseFilter(filter);
  if (index < 1 || index > static_cast<int>(entries.size())) return SaveKind::Png;
  for (const std::string& pattern : entries[static_cast<size_t>(index - 1)].patterns) {
    if (pattern == "*.bmp") return SaveKind::Bmp;
    if (pattern == "*.txt") return SaveKind::Table;
  }
  return SaveKind::Png;
}

void ShowSaveError(const std::string& fileName, const std::string& reason) {
  ui::Ui().Message(CannotSaveText(fileName, reason), LoadStringUtf8(kIdsProductName), ui::Icon::None);
}

}  // namespace

PlotWin::PlotWin() {
  OnCommand(kCmSaveAs, &PlotWin::CmSaveAs);
  OnCommand(kCmPrint, &PlotWin::CmPrint);
}

PlotWin::~PlotWin() = default;

void PlotWin::SetupWindow() { SetCursor(kCursorCrosshair); }

void PlotWin::EvKillFocus() {
  for (TextField* field : StatusGadgets) SetGadgetText(field, "");
}

// Plots fitted to the window change scale with its size, so a resize repaints all of it.
void PlotWin::EvSize(int32_t, int32_t) { Invalidate(true); }

// The default for windows without a table to save: it fails and gives no reason.
bool PlotWin::WriteTable(const std::string&, std::string*) { return false; }

DrawSize PlotWin::PrintExtent() const {
  const DrawRect client = ClientRect();
  // The extent counts the pixels at right and bottom themselves, where plots draw their border
  // lines: 639 by 479 becomes 640 by 480.
  return {client.right + 1, client.bottom + 1};
}

void PlotWin::ReadOutFitted(const DrawPoint& point, double xMin, double xMax, double yMin, double yMax,
                            bool abscissaFromZero, const char* xFormat, const char* yFormat) {
  const DrawRect client = ClientRect();
  const double sx = AxisScale(client.right, xMin, xMax);
  const double sy = AxisScale(client.bottom, yMin, yMax);
  // Both scales are divisors below, so a zero one leaves the fields as they are.
  if (sx == 0 || sy == 0) return;
  // With sx 0.5 and xMin -400, pixel 100 reads 200 - 400 = -200, or 200 when the abscissa counts
  // from zero. The ordinate falls from yMax as pixels go down.
  const double x = point.x / sx + (abscissaFromZero ? 0 : xMin);
  const double y = yMax - point.y / sy;
  SetGadgetText(StatusGadgets[2], io::Format(xFormat, x));
  SetGadgetText(StatusGadgets[3], io::Format(yFormat, y));
}

void PlotWin::ShowReadOut(const std::string& abscissa, const std::string& ordinate) {
  SetGadgetText(StatusGadgets[2], abscissa);
  SetGadgetText(StatusGadgets[3], ordinate);
}

void PlotWin::CmSaveAs() {
  if (PlotGuard()) return;
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(SaveFilterId());
  request.filterIndex = 1;
  request.defaultExtension = DefaultExtension();
  const ui::FileChoice choice = ui::Ui().SaveFile(request);
  if (!choice.accepted || choice.path.empty()) return;
  // The table's default extension is that of the project file: a name typed
  // without one could land on the project. Nothing is replaced unasked.
  if (!MayWriteNamedFile(choice.path, OpenProjectData())) return;
  // The chosen filter entry decides the format, not the extension typed in the name.
  if (KindOfEntry(request.filter, choice.filterIndex) == SaveKind::Table) {
    std::string reason;
    if (!WriteTable(choice.path, &reason)) ShowSaveError(choice.path, reason);
    return;
  }
  SaveImage(choice.path, choice.filterIndex);
}

bool PlotWin::SaveImage(const std::string& fileName, int filterIndex) {
  const int32_t type = KindOfEntry(LoadStringUtf8(SaveFilterId()), filterIndex) == SaveKind::Bmp ? 1 : 2;
  std::unique_ptr<BitmapData> bitmap = RenderToBitmap(ClientRect());
  // A picture that could not be made ran out of memory.
  std::string reason = io::WriteFaultText(fileName, ENOMEM);
  if (bitmap && bitmap->Save(fileName, type, &reason)) return true;
  ui::Ui().Beep();
  ShowSaveError(fileName, reason);
  return false;
}

std::unique_ptr<BitmapData> PlotWin::RenderToBitmap(const DrawRect& client) {
  // A nonzero status is answered with null, which SaveImage reports as lack of memory. A bitmap
  // without area is returned unpainted.
  auto bitmap = std::make_unique<BitmapData>(0, 0, client.right, client.bottom);
  if (bitmap->status != 0) return nullptr;
  const int32_t width = bitmap->info->width, height = bitmap->info->height;
  if (width <= 0 || height <= 0) return bitmap;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  {
    // The block destroys the painter before the pixels are read, so drawing on the image is
    // finished by then.
    QPainter painter(&image);
    PainterDrawContext dc(painter);
    // A fresh context's pen and brush: white with a one-pixel black frame.
    dc.Rectangle(0, 0, width, height);
    Paint(dc, false, {0, 0, width, height});
  }
  // Into the bottom-up rows of blue, green, red.
  for (int32_t y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Rows are stored from the bottom up: in a picture 100 rows high, y = 0 goes to row 99. The
    // offset uses the stride, as a stored row may be longer than its pixels.
    uint8_t* dst = bitmap->bits + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(bitmap->stride);
    for (int32_t x = 0; x < width; ++x) {
      dst[3 * x] = static_cast<uint8_t>(qBlue(src[x]));
      dst[3 * x + 1] = static_cast<uint8_t>(qGreen(src[x]));
      dst[3 * x + 2] = static_cast<uint8_t>(qRed(src[x]));
    }
  }
  bitmap->info->sizeImage = static_cast<uint32_t>(bitmap->stride) * static_cast<uint32_t>(height);
  return bitmap;
}

void PlotWin::CmPrint() {
  if (PlotGuard()) return;
  Application* app = Application::Current();
  // Without an application or a printer the command ends silently.
  if (!app || !app->GetPrinter()) return;
  PrjPrn printout(LoadStringUtf8(kIdsPrintTitle), this);
  // Banding and extent are set before printing starts. The printout is local and refers to this
  // window, so both must last until PrintOnPrinter returns.
  printout.SetBanding(true);
  const DrawSize extent = PrintExtent();
  printout.SetExtent(extent.width, extent.height);
  PrintOnPrinter(*app->GetPrinter(), this, printout);
}
