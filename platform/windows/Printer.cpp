#include "platform/windows/Printer.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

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

bool Printer::Print(QWidget* parent, Printout& printout, bool prompt) {
  int minPage = 1, maxPage = 1, selFrom = 0, selTo = 0;
  printout.GetDialogInfo(minPage, maxPage, selFrom, selTo);
  printer_->setDocName(QString::fromStdString(printout.Title()));
  printer_->setFromTo(0, 0);
  if (prompt) {
    QPrintDialog dialog(printer_.get(), parent);
    if (dialog.windowTitle().isEmpty()) dialog.setWindowTitle(QObject::tr("Print"));
    dialog.setMinMax(minPage, maxPage);
    ToolkitDialog seam(dialog);
    if (ui::Ui().RunDialog(seam) != ui::kIdOk) return false;
  }
  int first = printer_->fromPage() > 0 ? printer_->fromPage() : minPage;
  int last = printer_->toPage() > 0 ? printer_->toPage() : maxPage;
  QPainter painter;
  if (!painter.begin(printer_.get())) return false;
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  bool printed = false;
  for (int p = first; p <= last && printout.HasPage(p); ++p) {
    if (printed) printer_->newPage();
    PainterDrawContext dc(painter);
    printout.dc_ = &dc;
    printout.pageSize_ = {page.width(), page.height()};
    printout.PrintPage(p, {0, 0, page.width(), page.height()}, 0);
    printout.dc_ = nullptr;
    printed = true;
  }
  painter.end();
  return printed;
}
