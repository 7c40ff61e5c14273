#pragma once
// What the project window reads of an open flow-line dialog when the user
// clicks the map: whether Set has accepted its parameters, and the
// parameters. The modeless Euler-pole and rotation-model dialogs implement
// these; the project window holds the open one while its mode waits for the
// click, and forgets it when the dialog reports that it closed.
#include "ondri/model/FlowLine.h"

// The Euler-pole dialog.
class EulerPoleSource {
 public:
  virtual ~EulerPoleSource() = default;
  // True once Set accepted the parameters; until then a click only beeps.
  virtual bool IsValid() const = 0;
  virtual EulerPoleParams Parameters() const = 0;
};

// The rotation-model dialog.
class RotationModelSource {
 public:
  virtual ~RotationModelSource() = default;
  virtual bool IsValid() const = 0;
  // The half-stage rotations of both sides, built when Set was pressed.
  virtual const FlowLineStages& Stages() const = 0;
};
