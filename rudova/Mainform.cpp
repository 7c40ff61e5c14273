#include "rudova/Mainform.h"

Workspace<Element> MapWorkspace;

Element* CurrentElement = nullptr;
XList<Element>& DisplayedElements = MapWorkspace.displayed;
XList<Element> OverlayElements;
XList<ModelNode>& RotationModel = MapWorkspace.rotationModel;
XTree<FiniteRotation>& RotationTree = MapWorkspace.rotationTree;
ColorTable DefaultColorTable;
std::string LastErrorText;

TMainWin* MainWin = nullptr;
TObjectProperties* ObjectProperties = nullptr;
TArcOptions* ArcOptions = nullptr;
TImportItems* ImportItems = nullptr;
TOverlayManager* OverlayManager = nullptr;
TEulerGridForm* EulerGridForm = nullptr;
TVelocityFieldForm* VelocityFieldForm = nullptr;
TProjectionParams* ProjectionParams = nullptr;

namespace {

int unitCounter = 0;

// The globals are objects with static storage, constructed before main; these
// bring them back to their start state.
void InitMainformGlobals() {
  CurrentElement = nullptr;
  DefaultColorTable = ColorTable();
  LastErrorText.clear();
}

void FreeMainformGlobals() {
  LastErrorText.clear();
  DefaultColorTable = ColorTable();
  RotationTree.Clear();
  while (RotationModel.Count() > 0) RotationModel.RemoveAt(0);
  while (OverlayElements.Count() > 0) OverlayElements.RemoveAt(0);
  while (DisplayedElements.Count() > 0) DisplayedElements.RemoveAt(0);
}

}  // namespace

namespace Mainform {

void Initialize() {
  if (unitCounter++ == 0) InitMainformGlobals();
}

void Finalize() {
  if (--unitCounter == 0) FreeMainformGlobals();
}

}  // namespace Mainform
