#pragma once
// The layout the two ridge-jump dialogs share: a label with one field beside
// it, OK and Cancel below, in dialog units of the dialog's font.
class Dialog;
class QPushButton;
class QWidget;

struct RidgeJumpDlgButtons {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

// Places `label` and `field` on `dialog`, adds OK and Cancel connected to the
// dialog's CmOk and CmCancel, and fixes the dialog's size.
RidgeJumpDlgButtons LayOutRidgeJumpDlg(Dialog* dialog, const char* label, QWidget* field);
