#include "ondri/data/LayerData.h"

#include "ondri/data/BitmapFile.h"
#include "ondri/data/ProjectNames.h"

LayerData::LayerData(const std::string& path, bool isNew) : ProjectPath(path), IsNew(isNew ? 1 : 0) {
  Basement_Grid.clear();  // every project window starts without one; the project file may set it
  SetProjectNameFolders();
  if (isNew) SetNewProjectDefaults();
}

// The lists hold this project's data; a project opened next must not inherit them.
LayerData::~LayerData() {
  ClearProjectLists();
  ProjectNameFolders.clear();
  delete Background;
}

void LayerData::SetNewProjectDefaults() {
  static const int32_t colors[9] = {0xFFFFFF, 0xF8, 0xFF, 0, 0x800000, 0xF8, 0xF80000, 0, 0};
  for (int k = 0; k < 9; ++k) {
    PenSizes[k] = 2;
    PenColors[k] = colors[k];
  }
  CreatePens();
  BackgroundColor = 0xC8C8C8;
  ResetGlobalParameters();
  Basement_Grid.clear();
  BackgroundImagePath = StartupFolder + "Terrainbase.bmp";
}
