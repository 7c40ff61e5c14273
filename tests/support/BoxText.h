#pragma once
// The text of a real message box as the user reads it: without the
// zero-width spaces that let the box wrap a long path.
#include <QMessageBox>
#include <string>

inline std::string BoxText(const QMessageBox* box) { return box->text().remove(QChar(0x200B)).toStdString(); }
