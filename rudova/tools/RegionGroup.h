#pragma once
// The "Region:" group of the tool forms: the edits NEdit, SEdit, WEdit and
// EEdit laid out as a compass, with their design-time texts +90, -90, -180
// and +180.
class QGroupBox;
class QLineEdit;
class QWidget;

// The group box; the edits come back through the references.
QGroupBox* MakeRegionGroup(QWidget* parent, QLineEdit*& north, QLineEdit*& south, QLineEdit*& west, QLineEdit*& east);
// A named edit holding `text`.
QLineEdit* MakeNamedEdit(QWidget* parent, const char* name, const char* text = "");
