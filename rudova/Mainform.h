#pragma once
// The eight forms of Rudova, each created once at start (rudova/Program.h),
// held in its global and kept for the whole run. Only the program
// (rudova/Program.cpp) and the forms' own files name these globals: the
// window and its rooms are handed the forms they call (their UseForms). The
// project's state is not here: it is the main window's workspace
// (rudova/MapWorkspace.h), which the window hands to its rooms and the
// program to the forms that work on it.
class TMainWin;
class TObjectProperties;
class TArcOptions;
class TImportItems;
class TOverlayManager;
class TEulerGridForm;
class TVelocityFieldForm;
class TProjectionParams;

extern TMainWin* MainWin;
extern TObjectProperties* ObjectProperties;
extern TArcOptions* ArcOptions;
extern TImportItems* ImportItems;
extern TOverlayManager* OverlayManager;
extern TEulerGridForm* EulerGridForm;
extern TVelocityFieldForm* VelocityFieldForm;
extern TProjectionParams* ProjectionParams;
