/*
 * Defines the form globals, all null until CreateForms sets them and null again once DestroyForms
 * has run.
 */
#include "rudova/Mainform.h"

TMainWin* MainWin = nullptr;
TObjectProperties* ObjectProperties = nullptr;
TArcOptions* ArcOptions = nullptr;
TImportItems* ImportItems = nullptr;
TOverlayManager* OverlayManager = nullptr;
TEulerGridForm* EulerGridForm = nullptr;
TVelocityFieldForm* VelocityFieldForm = nullptr;
TProjectionParams* ProjectionParams = nullptr;
