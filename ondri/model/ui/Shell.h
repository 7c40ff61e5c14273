#pragma once
// What every Ondri window uses of the application shell (ondri/app), which is
// built above the windows of the modelling subsystem: the read-out fields of
// the status bar and of the control bar, the printing flag, and the open
// project window that views report their edits to. The shell creates the
// fields with its main frame and sets the project window; where no shell runs
// (a single window in a test) the fields are null and there is no project.
#include <cstdint>
#include <string>

class LayerData;
class TextField;
class Window;

// Status-bar read-outs 0 to 3 (pointer age, distance, first and second
// read-out); null until the main frame exists.
extern TextField* StatusGadgets[4];
// Control-bar fields of the modelling windows.
extern TextField* ChronGadget;
extern TextField* VelocityGadget;
extern TextField* MagnetizationGadget;
extern TextField* ObliquityGadget;
extern TextField* AsymmetryGadget;

// True only while a window paints for the printer.
extern bool PrintingFlag;

// Sets a field's text (UTF-8); nothing when the field does not exist.
void SetGadgetText(TextField* gadget, const std::string& text);

// The open project window; null when none is open. The client sets it when it
// creates the project window, and the project window's destructor clears it,
// so that no view reaches a window that is gone.
Window* ProjectWindowLink();
void SetProjectWindowLink(Window* window);
// Sends the message to the open project window and returns true (with the
// handler's result in *result when given); false, nothing sent, when no
// project window is open.
bool SendToProjectWindow(uint32_t message, uintptr_t wParam, intptr_t lParam,
                         intptr_t* result = nullptr);
// The open project window's data (its files, for a view that writes a file
// the user names); null when no project window is open.
const LayerData* OpenProjectData();
