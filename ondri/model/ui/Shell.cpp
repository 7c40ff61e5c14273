/*
 * Holds the process-wide links between the windows and the shell: read-out fields, the printing
 * flag and the project window. They are plain pointers that own nothing, and all start out null,
 * so the functions here test for null before using them.
 */
#include "ondri/model/ui/Shell.h"

#include "ondri/data/LayerData.h"
#include "platform/windows/Bars.h"
#include "platform/windows/Window.h"

TextField* StatusGadgets[4] = {nullptr, nullptr, nullptr, nullptr};
TextField* ChronGadget = nullptr;
TextField* VelocityGadget = nullptr;
TextField* MagnetizationGadget = nullptr;
TextField* ObliquityGadget = nullptr;
TextField* AsymmetryGadget = nullptr;
bool PrintingFlag = false;

namespace {
Window* projectWindow = nullptr;
}

void SetGadgetText(TextField* gadget, const std::string& text) {
  if (gadget) gadget->SetText(text);
}

Window* ProjectWindowLink() { return projectWindow; }

void SetProjectWindowLink(Window* window) { projectWindow = window; }

bool SendToProjectWindow(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) {
  if (!projectWindow) return false;
  const intptr_t r = projectWindow->SendMessage(message, wParam, lParam);
  if (result) *result = r;
  return true;
}

// The cast yields null both when no project is open and when the linked window carries no
// LayerData.
const LayerData* OpenProjectData() { return dynamic_cast<const LayerData*>(projectWindow); }
