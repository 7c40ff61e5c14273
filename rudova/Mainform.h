#pragma once
// The globals of the main window's unit: the project state that every form
// and tool of Rudova reaches, and the eight forms, each created once at start
// and kept for the whole run.
//
// The lists hold pointers to their data; DisplayedElements and the main
// window's PresentDayElements are parallel by index (the n-th of one is the
// twin of the n-th of the other). OverlayElements' node tags are overlay
// numbers. Whoever empties a list of elements disposes of them first.
#include <string>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"
#include "rudova/core/ColorTable.h"
#include "rudova/core/Workspace.h"
#include "rudova/Element.h"

class TMainWin;
class TObjectProperties;
class TArcOptions;
class TImportItems;
class TOverlayManager;
class TEulerGridForm;
class TVelocityFieldForm;
class TProjectionParams;

// The rotation model, the tree at the map age and both element lists live
// in the workspace; the names below are its members under the unit's names
// (the main window's PresentDayElements likewise).
extern Workspace<Element> MapWorkspace;

extern Element* CurrentElement;
extern XList<Element>& DisplayedElements;
extern XList<Element> OverlayElements;
extern XList<ModelNode>& RotationModel;
extern XTree<FiniteRotation>& RotationTree;
extern ColorTable DefaultColorTable;
extern std::string LastErrorText;

extern TMainWin* MainWin;
extern TObjectProperties* ObjectProperties;
extern TArcOptions* ArcOptions;
extern TImportItems* ImportItems;
extern TOverlayManager* OverlayManager;
extern TEulerGridForm* EulerGridForm;
extern TVelocityFieldForm* VelocityFieldForm;
extern TProjectionParams* ProjectionParams;

// The unit's entry points, counted: the first Initialize builds the globals,
// the last Finalize tears them down (lists free their nodes, not their data;
// the tree frees its nodes and rotations). The colour table's arrays are
// freed by Exit, not here.
namespace Mainform {
void Initialize();
void Finalize();
}  // namespace Mainform
