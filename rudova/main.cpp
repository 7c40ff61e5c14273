// Rudova's program entry.
#include <QApplication>

#include "platform/ui/qt/QtInteraction.h"
#include "rudova/Program.h"

int main(int argc, char** argv) {
  RudovaApplication app(argc, argv);
  QApplication::setApplicationName("Rudova");
  ui::QtInteraction dialogs;
  ui::SetUi(&dialogs);
  const int code = RunRudova();
  // Cleared while dialogs still exists, so that the interface pointer never outlives the local
  // object it points to.
  ui::SetUi(nullptr);
  return code;
}
