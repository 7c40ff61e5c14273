#pragma once
// MdiClient: the area of the main frame that holds the MDI children. It
// answers the Window menu's commands itself (Cascade, Tile vertical, Tile
// horizontal, Arrange icons, Close all; enabled while a child exists) and
// closes its children on request. A program's client derives from it and adds
// its own commands and messages.
#include <QMdiArea>
#include <vector>

#include "platform/windows/QtTarget.h"

class MdiChild;

class MdiClient : public QtTarget<QMdiArea> {
 public:
  MdiClient();
  ~MdiClient() override;

  // Every child frame that is not closing, in creation order.
  std::vector<MdiChild*> Children() const;
  // The active child frame (the one that was active last while the program
  // is in the background); null when none is open.
  MdiChild* ActiveChild() const;

  // Asks every child whether it may close, then destroys them all at once
  // (before this returns). False, nothing closed, when one of them refuses.
  virtual bool CloseChildren();
  // True when every child agrees to close (nothing is closed).
  bool CanCloseChildren();
  // The size of a child frame when it is neither maximised nor minimised: two
  // thirds of the client area each way (at least 320 x 240), so that a
  // restored or cascaded window shows something of its contents.
  QSize NormalChildSize() const;

  // The children restored to their normal size, each offset from the one
  // before by its title bar, so that every title bar shows.
  void CmCascadeChildren();
  void CmTileChildren();       // side by side
  void CmTileChildrenHoriz();  // one above the other
  void CmArrangeIcons();
  void CmCloseChildren();
  void CeChildAction(CommandEnabler& ce);

 private:
  void Tile(bool columns);
};
