#pragma once
// TOverlayManager: the non-modal "Overlay Manager" window. It lists the
// overlays of the running program, one line each (georeferenced pictures,
// Euler-pole grids, velocity fields), creates them, shows or hides each with
// its line's check mark, edits, removes and reorders them. Created once at
// start, owned by the main window; closing it only hides it.
//
// It keeps three things in step: the list lines, the records in `overlays`
// (node i describes line i, its tag is the overlay's number) and the tags of
// the overlays' elements in OverlayElements (see rudova/core/OverlayNumbers.h).
// Overlays are never saved; a new, opened or closed project and Exit remove
// them all, lines and records with their elements.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "platform/ui/Interaction.h"
#include "rudova/MapWorkspace.h"
#include "rudova/core/OverlayRecords.h"

class QPushButton;
class TEulerGridForm;
class TVelocityFieldForm;
namespace forms {
class CheckListBox;
}

class TOverlayManager : public QDialog {
  Q_OBJECT
 public:
  explicit TOverlayManager(QWidget* owner);
  ~TOverlayManager() override;

  // The forms that edit an Euler-pole grid and a velocity field for it.
  void UseForms(TEulerGridForm* grids, TVelocityFieldForm* fields);

  // The main window's workspace, whose overlays the form works on; set once
  // the program has made the window.
  void UseWorkspace(MapWorkspace* workspace) { workspace_ = workspace; }

  // Loads a georeferenced picture as a new overlay: its header beside it
  // (".hdr") must hold xllcorner, yllcorner, ncols, nrows and cellsize, each a
  // number as ReadHeaderKeys (rudova/core/ScalarField.h) reads it. False,
  // with nothing added, when the header cannot be read, lacks a key, holds a
  // value that is no such number (then named in *error, optional) or memory
  // runs out. A picture the image codecs cannot decode throws
  // std::runtime_error with the codecs' text (the framework's error box shows
  // it); nothing is added then either.
  bool AddImageOverlay(const std::string& path, std::string* error = nullptr);

  // The velocity-field form closed (edit mode 0 for a new field, 1 for an
  // existing one): the field's overlay is added, updated or removed. Does
  // nothing unless the form was open on the manager's behalf.
  void VelocityFieldDone(int8_t editMode);

  // Every overlay gone: lines, records and the elements in OverlayElements.
  // An open velocity-field form is closed first, so that it hands its field
  // over before. The next overlay is number 0 again.
  void RemoveAllOverlays();

  // Handlers of the controls.
  void AddImageButtonClick();
  void AddEulerButtonClick();
  void AddVelButtonClick();
  void CloseButtonClick();
  void EditButtonClick();
  void RemoveButtonClick();
  void MoveUpButtonClick();
  void MoveDownButtonClick();
  void OverlayBoxChangeCheck(int line);
  // Destroys every record with its parameters.
  void FormDestroy();

  forms::CheckListBox* OverlayBox;
  QPushButton *AddImageButton, *AddEulerButton, *AddVelButton, *CloseButton;
  QPushButton *EditButton, *RemoveButton, *MoveUpButton, *MoveDownButton;
  ui::FileDialogRequest OpenFile;

  int32_t overlayCount = 0;  // also the number of the next new overlay
  uint8_t busy = 0;          // 1 while the velocity-field form is open for the manager
  XList<OverlayData> overlays;

 signals:
  // An overlay was added, changed, shown, hidden, moved or removed.
  void MapChanged();

 private:
  MapWorkspace* workspace_ = nullptr;
  // Guarded: the program may delete a form before the manager.
  QPointer<TEulerGridForm> gridForm_;
  QPointer<TVelocityFieldForm> fieldForm_;

  // The line of the overlay numbered n, -1 when none.
  int LineOfNumber(int32_t n) const;
  // Removes line i with its record and elements, renumbering, and selects
  // the line now at i (or the one before when i was the last).
  void RemoveLine(int line);
  // Shows or hides every element of the overlay on `line` by its check mark.
  void ApplyCheckMark(int line);
  // Move Up (-1) and Move Down (+1) of the selected line: its text and
  // check mark, its record and its elements; nothing is allocated.
  void MoveSelection(int step);
  // Pictures stack on the map in the order of OverlayElements.
  void Restack();
  // Disposes of elements left under `number` by an overlay that was not
  // added, so that no later overlay inherits them.
  void DropOrphans(int32_t number);
  // The beep of a button that is blocked while a velocity field is edited.
  bool Blocked();
};
