#pragma once
// PlotWin: what every plot window of Ondri shares (the forward model, the
// theoretical profile, the velocity, time-distance, magnetic-profile and
// ship-track profile windows): the plot cursor, blank read-outs when the
// window loses the focus, a repaint when it is resized, File > Save as to a
// PNG or BMP image of the window (or to the window's text table), and
// File > Print of the window on one page through PrjPrn.
//
// A window derives from PlotWin, paints its plot in Paint and says what
// differs through the virtual members below (its Save As filter and default
// extension, its table writer, its guard, its print extent).
//
// Save As: the save dialog offers the window's filter with the first entry
// chosen; the chosen entry, not the typed extension, decides what is written:
// an entry "*.txt" goes to WriteTable, "*.bmp" saves a BMP and any other a PNG.
// A file of the open project is refused, and an existing file is replaced only
// after the user agreed (MayWriteNamedFile: kIdsFileExists naming it). A file
// that cannot be written gives kIdsCannotSaveFile with the system's reason
// below it, and an existing file of that name stays as it was. The
// image is the window's own painting onto a white area with a one-pixel black
// frame, of the client area's size, from the drawing's top-left corner whatever
// part is scrolled into view.
//
// Print: a PrjPrn of PrintExtent() titled by kIdsPrintTitle through the
// application's printer (the print dialog goes through the ui seam; a PDF
// file that cannot be written is told, PrintOnPrinter); nothing when the
// program has no printer.
#include <cstdint>
#include <memory>
#include <string>

#include "ondri/data/StringTable.h"
#include "platform/windows/Window.h"

class BitmapData;

class PlotWin : public Window {
 public:
  PlotWin();
  ~PlotWin() override;

  // The window's cursor becomes cursor 303.
  void SetupWindow() override;
  // Blanks the four status-bar read-outs.
  void EvKillFocus() override;
  // Repaints the whole plot.
  void EvSize(int32_t width, int32_t height) override;

  void CmSaveAs();
  void CmPrint();

  // Saves the image of the client area to `fileName`, in the format of entry
  // `filterIndex` (1-based) of the window's filter. False, after a beep and
  // kIdsCannotSaveFile with the reason below it, when the picture cannot be
  // made or written.
  bool SaveImage(const std::string& fileName, int filterIndex);
  // The window's painting of `client` (left and top 0) as a 24-bit picture;
  // null when the picture cannot be allocated.
  std::unique_ptr<BitmapData> RenderToBitmap(const DrawRect& client);

  // ---- what the window says ----
  // True while Save As and Print must do nothing (a plot that failed to build).
  virtual bool PlotGuard() const { return false; }
  // String id of the Save As filter: kIdsImageFilter, or with a table
  // kIdsAnomalyTableFilter or kIdsImageOrTableFilter.
  virtual int SaveFilterId() const { return kIdsImageFilter; }
  // Appended by the save dialog to a name typed without an extension.
  virtual std::string DefaultExtension() const { return "png"; }
  // Writes the window's text table; false when it cannot be written, with
  // why in *reason (io::WriteFaultText), which Save As shows below
  // kIdsCannotSaveFile. Windows without a table keep this one.
  virtual bool WriteTable(const std::string& path, std::string* reason);
  // Logical size of the printed drawing: by default the client area's right
  // + 1 and bottom + 1, a plot fitted to the window.
  virtual DrawSize PrintExtent() const;

 protected:
  // The read-out of a plot fitted to the client area, abscissa xMin..xMax
  // left to right and ordinate yMin..yMax bottom to top: status field 2 gets
  // xFormat of the abscissa under `point` (x / sx + xMin, or x / sx for a
  // plot that draws its abscissa from zero), field 3 yFormat of the ordinate
  // (yMax - y / sy). Nothing while either span or the client area is empty.
  void ReadOutFitted(const DrawPoint& point, double xMin, double xMax, double yMin, double yMax,
                     bool abscissaFromZero, const char* xFormat, const char* yFormat);
  // The read-out of a plot that formats its own (ReadOut(x, y, width, height,
  // &abscissa, &ordinate), false when it has nothing to show) at `point`:
  // into status fields 2 and 3, or nothing.
  template <class Plot>
  void ReadOutPlot(const Plot& plot, const DrawPoint& point) {
    const DrawRect client = ClientRect();
    std::string abscissa, ordinate;
    if (plot.ReadOut(point.x, point.y, client.right, client.bottom, &abscissa, &ordinate))
      ShowReadOut(abscissa, ordinate);
  }

 private:
  void ShowReadOut(const std::string& abscissa, const std::string& ordinate);
};
