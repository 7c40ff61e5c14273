#pragma once
// A finite rotation typed or dragged by the user and not yet written into the
// rotation model. Its list node's tag holds the moving plate's id.
struct PendingRotationEdit {
  double age = 0;    // map age at which it was made, Ma
  double lat = 0;    // pole latitude, degrees
  double lon = 0;    // pole longitude, degrees
  double angle = 0;  // degrees
};
