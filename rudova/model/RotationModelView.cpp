#include "rudova/model/RotationModelView.h"

TRotationModelView::TRotationModelView(TMainWin& frame, Workspace<Element>& workspace, TMapPainter& painter,
                                       TProjectCommands& project, forms::Grid*& grid, QTreeWidget*& treeView)
    : frame_(frame), workspace_(workspace), painter_(painter), project_(project), grid_(grid), treeView_(treeView) {}
