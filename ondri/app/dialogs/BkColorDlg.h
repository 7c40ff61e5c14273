#pragma once
// BkColorDlg: Parameters > Background color. Picks the colour the project
// window shows where its background image is hidden; Color holds the colour
// given at construction and, after OK, the colour picked.
#include <cstdint>

#include "ondri/app/dialogs/ColorPicker.h"
#include "platform/windows/Dialog.h"

class QPushButton;

class BkColorDlg : public Dialog {
 public:
  // color: 0x00BBGGRR.
  BkColorDlg(QWidget* parent, int32_t color);
  ~BkColorDlg() override;

  void SetupWindow() override;
  // Color := the colour the picker's bars compose.
  bool CanClose() override;

  int32_t Color;
  ColorPicker Picker;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};
