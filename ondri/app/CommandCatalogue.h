#pragma once
// Ondri's command catalogue: menu 100 (the one menu, on the main frame) and
// the buttons of the two docked bars. Which window handles each command is
// told by the windows' own tables; a command's hint is the string-table text
// with the command's id.
#include <string>
#include <vector>

#include "platform/windows/MdiFrame.h"

// Menu 100: File, Edit, Parameters, View, Tools, Window, Help.
const std::vector<MenuItem>& Menu100();
// Every command id of menu 100, in menu order.
std::vector<int> MenuCommandIds();
// The buttons of the control bar (top) and of the tool bar (right), in order;
// 0 stands for a separator. The control bar's text fields follow its buttons.
const std::vector<int>& ControlBarButtons();
const std::vector<int>& ToolBarButtons();
// The hint of a command, UTF-8; empty when it has none.
std::string CommandHint(int id);
