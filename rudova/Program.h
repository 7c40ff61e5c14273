#pragma once
// Rudova's start: the eight forms created once, in their fixed order, each in
// its global (Mainform.h); the main window first, so it is the main form, and
// the forms that work on the project are handed its workspace.
#include <QApplication>

// The application object: an error that escapes a handler is shown in the
// framework's error box and the event loop goes on.
class RudovaApplication : public QApplication {
 public:
  RudovaApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the forms. False when the main window could not be built: the
// program then beeps, shows "Critical error - Program must terminate" and
// frees what was made.
bool CreateForms();
// Deletes the forms in the reverse order (the main window last).
void DestroyForms();
// The program entry after the application object exists: creates the forms,
// shows the main window and runs the event loop. Errors that reach it are
// shown in the framework's error box. Returns the exit code.
int RunRudova();
