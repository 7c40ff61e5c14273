#pragma once
// The foot that the parameter dialogs share: an etched line across the
// dialog and the OK (default) and Cancel buttons at its right.
class Dialog;
class QPushButton;

// Lays the foot out below `y` on a dialog `width` pixels wide, connects the
// buttons to CmOk and CmCancel and returns the dialog's height.
int AddOkCancel(Dialog* dialog, int width, int y, QPushButton** ok, QPushButton** cancel);
