#pragma once
// MapWorkspace: the workspace (rudova/core/Workspace.h) of Rudova's main
// window, whose elements carry their pictures. The main window owns the one
// instance for its whole life and hands it to its rooms and, when the program
// wires them, to the tool forms; a new or closed project empties it.
#include "rudova/Element.h"
#include "rudova/core/Workspace.h"

using MapWorkspace = Workspace<Element>;
