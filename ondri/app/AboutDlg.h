#pragma once
// The About box: the logo (bitmap 200) at the dialog's top-left corner at its
// own pixel size, an etched line and an OK button.
#include <QImage>

#include "platform/windows/Dialog.h"
#include "platform/windows/Window.h"

class QPushButton;

// The logo as a child window of its picture's size (0 x 0 without one).
class LogoCtlr : public Window {
 public:
  LogoCtlr(QWidget* parent, int x, int y);
  ~LogoCtlr() override;
  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;

  QImage Logo;  // 32-bit, top row first
};

class AboutDlg : public Dialog {
 public:
  explicit AboutDlg(QWidget* parent);
  ~AboutDlg() override;

  LogoCtlr* Logo = nullptr;
  QPushButton* OkButton = nullptr;
};
