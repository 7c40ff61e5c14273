#pragma once
// TProjectCommands: the main window's project room. It holds the project's
// state (its name and folder, the key file's version and colour table, and
// the flags below) and the File menu's commands on it: New Project, Open
// Project, Save Project, Save Project As, Close, Import and Export, with the
// key file, element archive and pictures they read and write
// (ProjectStorage.cpp; formats in rudova/core/ProjectFile.h).
//
// It is given at construction the rooms whose state a project holds or a
// teardown clears: the rotation model view, the map painter (its layers and
// the redraw after a load), the editor (its selection, clipboard and preview)
// and the workspace. The file dialogs' settings, the caption, the lateral bar
// and the settings of a new project are the frame's.
//
// The flags: `untitled` is 1 while the project has no key file (Save then
// asks for one); `modified` is 1 while there are unsaved changes, and only a
// save that wrote every file clears it.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "rudova/Element.h"
#include "rudova/core/Workspace.h"

class TMainWin;
class TMapEditor;
class TMapPainter;
class TRotationModelView;

namespace rudova {
struct ConfigKey;
}

class TProjectCommands {
 public:
  TProjectCommands(TMainWin& frame, TRotationModelView& model, TMapPainter& painter, TMapEditor& editor,
                   Workspace<Element>& workspace);
  TProjectCommands(const TProjectCommands&) = delete;
  TProjectCommands& operator=(const TProjectCommands&) = delete;

  // What a new project is called, and the colour table it starts with.
  static constexpr const char* kNewProjectName = "New_Project";
  static constexpr const char* kDefaultColorTableFile = "Topography.col";

  // File. NewProjectClick answers false when cancelled at its save question.
  bool NewProjectClick();
  void OpenProjectClick();
  // True when the project was written.
  bool SaveProjectClick();
  bool SaveProjectAsClick();
  void CloseClick();
  void ImportDataClick();
  void ExportDataClick();

  // Project files. WriteProject writes the key file, the element archive of
  // PresentDayElements and the element pictures; false when any of them
  // could not be written. ReadProject expects a new empty project at map age
  // 0 and appends the project's elements to DisplayedElements and
  // PresentDayElements; false when anything fails, and then nothing has been
  // added or applied. A key value that is no number throws io::ConvertError,
  // likewise with nothing added. ReadConfigKeys appends a key file's pairs to
  // `list`.
  bool WriteProject(const std::string& path);
  bool ReadProject(const std::string& path);
  bool ReadConfigKeys(const std::string& path, XList<rudova::ConfigKey>& list);

  // Every way out of the project passes here: New, Open, Close, Exit and
  // closing the window by its frame. What the user still has open is
  // finished first: a cell being edited in the rotation grid is taken into
  // it and a value typed into a lateral edit acts (both as Enter would), and
  // the Object Properties form is closed (as Done closes it, committing its
  // element). Then "Save changes to current project?" is asked, once, when
  // the project is modified or rotation edits are unapplied. False to stay:
  // the form refused to close (an edit holds no number), or the answer was
  // Cancel, or the save it asked for did not happen.
  bool LeaveProject();
  // Every way out of a project ends here, after LeaveProject: the layers'
  // drawings, the preview element, the elements and overlays, the rotation
  // model, tree and tree view (the grid keeps its rows), the pending edits,
  // the selected nodes and node clipboard, the selection and the colour
  // table go. New, Open and Close then start a new project
  // (StartNewProject); Exit ends the window.
  void TearDownProject();
  // The project torn down and a new, empty, untitled one in its place,
  // without a question: its defaults, name, caption and colour table.
  void StartNewProject();

  // What every change to the project's elements, model or settings calls.
  void MarkModified() { modified = 1; }

  int32_t Version = 1;
  uint8_t modified = 0;
  uint8_t untitled = 1;
  std::string ProjectName;
  std::string ProjectFolder;
  std::string ColorTableFile;

 private:
  // What LeaveProject finishes before it asks; false when the form refused
  // to close.
  bool FinishOpenWork();
  // Asks "Save changes to current project?" when modified or when rotation
  // edits are unapplied: false to stay (Cancel, or a save that failed or was
  // cancelled).
  bool QuerySaveChanges();
  // Update Rotation Model when rotation edits are unapplied, so that a save
  // writes them; false when it refused the grid or failed.
  bool ApplyRotationEditsBeforeSave();

  TMainWin& frame_;
  TRotationModelView& model_;
  TMapPainter& painter_;
  TMapEditor& editor_;
  Workspace<Element>& workspace_;
};
