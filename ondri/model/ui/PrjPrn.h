#pragma once
// PrjPrn: the one-page printout of a window. The page shows the window's own
// painting of a drawing of extentWidth x extentHeight logical units, scaled
// isotropically onto the printable page from its top-left corner (the
// drawing keeps its proportions and fills what the page allows). While the
// window paints for the page PrintingFlag is set, so that its Paint adds what
// only the printed page shows (unit labels, titles, larger fonts).
#include <cstdint>
#include <string>

#include "platform/windows/Printer.h"

class QWidget;
class Window;

// Prints `printout` on `printer` with the print dialog over `parent`. A PDF
// file is refused when it is a file of the open project, and replaces
// another only once the user agreed (MayWriteNamedFile); one that could not
// be written is told: kIdsCannotSaveFile with the file and the system's
// reason below it (an earlier file of that name stays as it was). False
// when nothing was printed.
bool PrintOnPrinter(Printer& printer, QWidget* parent, Printout& printout);

class PrjPrn : public Printout {
 public:
  // The window is not owned and must outlive the printout.
  PrjPrn(const std::string& title, Window* window);
  ~PrjPrn() override;

  // The logical size of the drawing to print, in the window's drawing units.
  void SetExtent(int32_t width, int32_t height);
  // One page, no selection range.
  void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
  // The band rectangle is not used: the whole drawing is painted every time.
  void PrintPage(int page, const DrawRect& rect, unsigned flags) override;

  int32_t extentWidth = 0;
  int32_t extentHeight = 0;
  Window* targetWindow = nullptr;
};
