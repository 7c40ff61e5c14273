// Ondri's program entry. The nine process-wide lists of the data layer are
// constructed before this runs and destroyed after it returns; the
// application object (which also sets the start-up folder) lives inside.
#include <QApplication>

#include "ondri/app/App.h"
#include "platform/ui/qt/QtInteraction.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  ui::QtInteraction dialogs;
  ui::SetUi(&dialogs);
  int code;
  {
    // Shown normally, as a program started from a desktop or a shell is.
    App app("Ondri", 1);
    code = app.Run();
  }
  ui::SetUi(nullptr);
  return code;
}
