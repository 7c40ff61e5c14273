/*
 * Lays out the About box outward from the logo: the dialog creates the logo child first, then
 * derives the line, the button and its own fixed size from the logo's pixel size.
 */
#include "ondri/app/AboutDlg.h"

#include <QFrame>
#include <QPushButton>

#include "ondri/model/ui/ResourceIds.h"
#include "platform/windows/Resources.h"

LogoCtlr::LogoCtlr(QWidget* parent, int x, int y) : Window(parent) {
  // Paint reads the pixels as 32-bit words and passes no row stride; four bytes a pixel leave no
  // padding between rows.
  Logo = LoadBitmapResource(kBitmapAboutLogo).convertToFormat(QImage::Format_RGB32);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(x, y, Logo.width(), Logo.height());
}

LogoCtlr::~LogoCtlr() = default;

void LogoCtlr::Paint(DrawContext& dc, bool, const DrawRect& rect) {
  if (Logo.isNull()) return;
  const PixelImage image{reinterpret_cast<const uint32_t*>(Logo.constBits()), Logo.width(), Logo.height()};
  dc.StretchImage(image, rect.left, rect.top, Logo.width(), Logo.height(), 0, 0, Logo.width(), Logo.height());
}

AboutDlg::AboutDlg(QWidget* parent)
    : Dialog(parent, "Ondri: Marine Magnetic Anomalies Modelling Software") {
  Logo = new LogoCtlr(this, 0, 0);
  // A logo 200 wide still gives a dialog of 320, with the button at x = 116.
  const int width = std::max(Logo->width(), 320);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, Logo->height() + 8, width - 16, 2);
  OkButton = new QPushButton("OK", this);
  OkButton->setDefault(true);
  OkButton->setGeometry((width - 88) / 2, Logo->height() + 18, 88, 28);
  connect(OkButton, &QPushButton::clicked, this, [this] { CmOk(); });
  setFixedSize(width, Logo->height() + 56);
}

AboutDlg::~AboutDlg() = default;
