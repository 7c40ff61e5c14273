/*
 * Carries a window's own drawing onto a printed page and reports a print that failed. The size
 * given to SetExtent becomes the logical window of an isotropic map mode, under which PrintPage
 * lets the window paint itself. SetExtent must come before printing, because both extents start at
 * 0.
 */
#include "ondri/model/ui/PrjPrn.h"

#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/Shell.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Window.h"

bool PrintOnPrinter(Printer& printer, QWidget* parent, Printout& printout) {
  std::string reason;
  // A PDF file is checked as every file the user names for an output: the
  // open project's files refused, another file replaced only when agreed.
  const auto mayWrite = [](const std::string& file) { return MayWriteNamedFile(file, OpenProjectData()); };
  if (printer.Print(parent, printout, true, &reason, mayWrite)) return true;
  // A failed print that gives no reason shows no message; the caller only gets false.
  if (!reason.empty())
    ui::Ui().Message(CannotSaveText(printer.OutputFile(), reason), LoadStringUtf8(kIdsProductName), ui::Icon::None);
  return false;
}

PrjPrn::PrjPrn(const std::string& title, Window* window) : Printout(title), targetWindow(window) {}

PrjPrn::~PrjPrn() = default;

void PrjPrn::SetExtent(int32_t width, int32_t height) {
  extentWidth = width;
  extentHeight = height;
}

void PrjPrn::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  maxPage = 1;
  selFromPage = 0;
  selToPage = 0;
}

void PrjPrn::PrintPage(int, const DrawRect&, unsigned) {
  DrawContext* dc = DC();
  if (!dc || !targetWindow) return;
  MapMode map;
  map.isotropic = true;
  map.windowWidth = extentWidth;
  map.windowHeight = extentHeight;
  map.viewportWidth = PageSize().width;
  map.viewportHeight = PageSize().height;
  const MapMode old = dc->SetMapMode(map);
  // Painting code such as SectionPlotWin::PlotFont reads this flag, so it is set only around
  // Paint. Left set, the next screen paint would use the printed page's larger font and labels.
  PrintingFlag = true;
  targetWindow->Paint(*dc, false, {0, 0, extentWidth, extentHeight});
  PrintingFlag = false;
  dc->SetMapMode(old);
}
