// Rudova's program entry.
#include <QApplication>

#include "platform/ui/qt/QtInteraction.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"

int main(int argc, char** argv) {
  Mainform::Initialize();
  int code;
  {
    RudovaApplication app(argc, argv);
    QApplication::setApplicationName("Rudova");
    ui::QtInteraction dialogs;
    ui::SetUi(&dialogs);
    code = RunRudova();
    ui::SetUi(nullptr);
  }
  Mainform::Finalize();
  return code;
}
