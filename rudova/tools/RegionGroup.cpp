/*
 * Builds the region box with its four edits, and single named edits for the forms; Qt's parent
 * ownership frees the widgets, so callers keep plain pointers.
 */
#include "rudova/tools/RegionGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QLineEdit* MakeNamedEdit(QWidget* parent, const char* name, const char* text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QGroupBox* MakeRegionGroup(QWidget* parent, QLineEdit*& north, QLineEdit*& south, QLineEdit*& west, QLineEdit*& east) {
  auto* group = new QGroupBox("Region:", parent);
  group->setObjectName("RectangleGroup");
  auto* grid = new QGridLayout(group);
  north = MakeNamedEdit(group, "NEdit", "+90");
  south = MakeNamedEdit(group, "SEdit", "-90");
  west = MakeNamedEdit(group, "WEdit", "-180");
  east = MakeNamedEdit(group, "EEdit", "+180");
  for (QLineEdit* e : {north, south, west, east}) e->setMinimumWidth(80);
  // Each label sits one column left of its edit: W uses columns 0 and 1, N and S share 2 and 3, E
  // uses 4 and 5.
  grid->addWidget(new QLabel("N", group), 0, 2);
  grid->addWidget(north, 0, 3);
  grid->addWidget(new QLabel("W", group), 1, 0);
  grid->addWidget(west, 1, 1);
  grid->addWidget(new QLabel("E", group), 1, 4);
  grid->addWidget(east, 1, 5);
  grid->addWidget(new QLabel("S", group), 2, 2);
  grid->addWidget(south, 2, 3);
  return group;
}
