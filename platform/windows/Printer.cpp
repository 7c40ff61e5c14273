/*
 * Prints a Printout through Qt. Print takes the page range from the printout, lets the user change
 * it in a dialog if asked to, and has DrawPages draw the pages on one of two devices. A printer
 * receives them directly, while a PDF with a file name is built in memory first and written at the
 * end. Choices made in Setup stay in printer_ and so apply to later prints.
 */
#include "platform/windows/Printer.h"

#include <QBuffer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/PainterDrawContext.h"

Printout::Printout(const std::string& title) : title_(title) {}

Printout::~Printout() = default;

void Printout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  maxPage = 1;
  selFromPage = 0;
  selToPage = 0;
}

Printer::Printer() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Printer::~Printer() = default;

bool Printer::Setup(QWidget* parent) {
  QPageSetupDialog dialog(printer_.get(), parent);
  if (dialog.windowTitle().isEmpty()) dialog.setWindowTitle(QObject::tr("Page Setup"));
  ToolkitDialog seam(dialog);
  return ui::Ui().RunDialog(seam) == ui::kIdOk;
}

// Print takes an empty result to mean that the pages go straight to printer_.
std::string Printer::OutputFile() const {
  if (printer_->outputFormat() != QPrinter::PdfFormat) return std::string();
  return printer_->outputFileName().toStdString();
}

namespace {

// Draws pages first to last of the printout on `device`, which `painter`
// has begun; false when there was no page to draw.
bool DrawPages(QPagedPaintDevice& device, QPainter& painter, const QRect& page, Printout& printout, int first,
               int last, DrawContext*& dc, DrawSize& pageSize) {
  bool printed = false;
  // Ends at the first page the printout lacks, even before last: for 2 to 5 with no page 4, pages
  // 2 and 3 are drawn, with one newPage between them.
  for (int p = first; p <= last && printout.HasPage(p); ++p) {
    if (printed) device.newPage();
    // A new context for each page restores the painter when it goes, so no pen, font or mapping
    // carries over to the next page.
    PainterDrawContext context(painter);
    dc = &context;
    pageSize = {page.width(), page.height()};
    printout.PrintPage(p, {0, 0, page.width(), page.height()}, 0);
    // The context dies with this pass of the loop, so the printout's pointer to it must not
    // outlast PrintPage.
    dc = nullptr;
    printed = true;
  }
  return printed;
}

}  // namespace

bool Printer::Print(QWidget* parent, Printout& printout, bool prompt, std::string* error,
                    const std::function<bool(const std::string&)>& mayWrite) {
  // False with an empty error can thus mean a cancelled dialog, a refused file, no page drawn or a
  // printer that did not start.
  if (error) error->clear();
  int minPage = 1, maxPage = 1, selFrom = 0, selTo = 0;
  printout.GetDialogInfo(minPage, maxPage, selFrom, selTo);
  printer_->setDocName(QString::fromStdString(printout.Title()));
  // printer_ keeps the range of an earlier print; 0 to 0 clears it.
  printer_->setFromTo(0, 0);
  if (prompt) {
    QPrintDialog dialog(printer_.get(), parent);
    if (dialog.windowTitle().isEmpty()) dialog.setWindowTitle(QObject::tr("Print"));
    dialog.setMinMax(minPage, maxPage);
    ToolkitDialog seam(dialog);
    if (ui::Ui().RunDialog(seam) != ui::kIdOk) return false;
  }
  // Without a chosen range both ends are 0 and the printout's limits apply; a choice of 3 to 5 in
  // a document of 1 to 10 draws 3 to 5.
  int first = printer_->fromPage() > 0 ? printer_->fromPage() : minPage;
  int last = printer_->toPage() > 0 ? printer_->toPage() : maxPage;
  // Read after the dialog, which may change paper, margins and resolution.
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  const std::string file = OutputFile();
  QPainter painter;
  if (file.empty()) {
    if (!painter.begin(printer_.get())) return false;
    const bool printed = DrawPages(*printer_, painter, page, printout, first, last, printout.dc_, printout.pageSize_);
    // end() stands first so that the painter is finished even when no page was drawn.
    return painter.end() && printed;
  }

  if (mayWrite && !mayWrite(file)) return false;

  // To a file: the printer's PDF writer reports no failed write, so the
  // document is made in memory with the printer's page, resolution and
  // names, and written beside the file, which it replaces only when whole.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setPdfVersion(printer_->pdfVersion());
  writer.setResolution(printer_->resolution());
  writer.setPageLayout(printer_->pageLayout());
  writer.setTitle(printer_->docName());
  writer.setCreator(printer_->creator());
  if (!painter.begin(&writer)) {
    if (error) *error = io::WriteFaultText(file, 0);
    return false;
  }
  const bool printed = DrawPages(writer, painter, page, printout, first, last, printout.dc_, printout.pageSize_);
  // The PDF is complete only after end(), so its bytes are taken below this point.
  if (!painter.end()) {
    if (error) *error = io::WriteFaultText(file, 0);
    return false;
  }
  // With no page drawn, an existing file stays as it was.
  if (!printed) return false;
  const QByteArray& bytes = pdf.data();
  return io::WriteFileAtomically(file, std::string(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}
