#pragma once
// Printer and Printout: printing a window's drawing. A Printout says which
// pages it has and draws each one through the DrawContext it is given for the
// page; the Printer (the program's one printer, with the page settings the
// user chose in the page set-up) shows the print dialog through the ui seam
// and runs the job. Printed to a PDF file, the document is made whole first
// and the file is replaced only once it is written (io::WriteFileAtomically):
// a disk that fills up leaves an earlier file of that name as it was.
#include <functional>
#include <memory>
#include <string>

#include "platform/windows/DrawContext.h"

class QPrinter;
class QWidget;

class Printout {
 public:
  explicit Printout(const std::string& title);
  virtual ~Printout();

  const std::string& Title() const { return title_; }
  // Banding lets a driver ask for a page in pieces; here every page is drawn
  // whole, so the setting is only kept.
  void SetBanding(bool banding) { banding_ = banding; }
  bool Banding() const { return banding_; }

  // The page range offered by the print dialog; by default 1 to 1, no selection.
  virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
  virtual bool HasPage(int page) { return page == 1; }
  // Draws page `page` into DC(); rect is the page in device units.
  virtual void PrintPage(int page, const DrawRect& rect, unsigned flags) = 0;

  // Valid during PrintPage.
  DrawContext* DC() const { return dc_; }
  // The printable page in device units, during PrintPage.
  DrawSize PageSize() const { return pageSize_; }

 private:
  friend class Printer;
  std::string title_;
  bool banding_ = false;
  DrawContext* dc_ = nullptr;
  DrawSize pageSize_;
};

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The page set-up dialog over `parent`; true when the user accepted it.
  bool Setup(QWidget* parent);
  // Prints every page the printout has; with prompt, the print dialog first
  // (cancelled: nothing printed). False when nothing was printed: cancelled,
  // no page, or the printer failed; for a PDF file that could not be
  // written, *error (optional) then says why (io::WriteFaultText), and stays
  // empty otherwise. Printed to a file, `mayWrite` (when given) is asked
  // first with the file's path, as every command asks before it writes a
  // file the user named: false prints nothing.
  bool Print(QWidget* parent, Printout& printout, bool prompt, std::string* error = nullptr,
             const std::function<bool(const std::string&)>& mayWrite = {});
  // The PDF file the printer writes; empty when it prints on paper.
  std::string OutputFile() const;

  QPrinter& Device() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
};
