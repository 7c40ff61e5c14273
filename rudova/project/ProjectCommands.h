#pragma once
// TProjectCommands: the main window's project room. It holds the project's
// state (its name and folder, the key file's version, time step and colour
// table, the flags below) with the default colour table's file, the file
// dialogs' settings and the window's caption, and the File menu's commands
// on it: New Project, Open Project, Save Project, Save Project As, Close,
// Import and Export, with the key file, element archive and pictures they
// read and write (ProjectStorage.cpp; formats in rudova/core/ProjectFile.h).
//
// It is given at construction the window whose caption names the project and
// whose size the key file keeps, its controls (Controls below), the rooms
// whose state a project holds (each resets itself for a new project), and
// the workspace.
//
// The flags: `untitled` is 1 while the project has no key file (Save then
// asks for one); `modified` is 1 while there are unsaved changes, and only a
// save that wrote every file clears it.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "platform/io/FileStamp.h"
#include "platform/ui/Interaction.h"
#include "rudova/Element.h"
#include "rudova/MapWorkspace.h"
#include "rudova/core/ProjectFile.h"

class QTabWidget;
class QWidget;
class TImportItems;
class TMapEditor;
class TMapPainter;
class TObjectProperties;
class TOverlayManager;
class TRotationModelView;

namespace forms {
class TypedEdits;
}
namespace rudova {
struct ConfigKey;
}

class TProjectCommands {
 public:
  // The main window's controls the room reads, made before it.
  struct Controls {
    // Import reads a rotation model on RotationTab and points on EditorTab.
    QTabWidget* ControlTab;
    QWidget *EditorTab, *RotationTab;
    // The lateral edits whose typed values are finished before a project is left.
    const forms::TypedEdits* LateralEdits;
  };

  TProjectCommands(QWidget& window, const Controls& controls, TRotationModelView& model, TMapPainter& painter,
                   TMapEditor& editor, MapWorkspace& workspace);
  TProjectCommands(const TProjectCommands&) = delete;
  TProjectCommands& operator=(const TProjectCommands&) = delete;

  // The tool forms the room calls, made after the window and handed over
  // once they exist (ConnectForms, rudova/Program.cpp). Until then, and once
  // a form is deleted, the room does without it.
  struct Forms {
    TObjectProperties* ObjectProperties;  // closed, committing its element, before a project is left
    TImportItems* ImportItems;            // File > Import... on the Editor tab
    TOverlayManager* OverlayManager;      // its overlays go with the project
  };
  void UseForms(const Forms& forms);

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
  // PresentDayElements, the element pictures (named after the project) and
  // the rotation model as the grid shows it, and removes the pictures of
  // this project's own name that an earlier save with more of them left, all
  // as one: false when any of them could not be written, and then every file
  // is as it was, and *error (optional) names the first file that failed
  // and why ("Atlas.Img0000.png: File name too long"). ReadProject expects a new empty project at map age 0 and
  // appends the project's elements to DisplayedElements and
  // PresentDayElements; false when anything fails, and then nothing has been
  // added or applied, and *error (optional) says which file or key is
  // missing or where the archive is damaged, when it is one of those. A key
  // value that is no number throws io::ConvertError, likewise with nothing
  // added. ReadConfigKeys appends a key file's pairs to `list`; a line too
  // long throws io::ConvertError naming it.
  bool WriteProject(const std::string& path, std::string* error = nullptr);
  bool ReadProject(const std::string& path, std::string* error = nullptr);
  bool ReadConfigKeys(const std::string& path, XList<rudova::ConfigKey>& list);

  // Every way out of the project passes here: New, Open, Close, Exit and
  // closing the window by its frame. What the user still has open is
  // finished first: a cell being edited in the rotation grid is taken into
  // it and a value typed into a lateral edit acts (both as Enter would), and
  // the Object Properties form is closed (as Done closes it, committing its
  // element). Then "Save changes to current project?" is asked, once, when
  // the project is modified or the user's rotation edits are kept nowhere
  // (TRotationModelView::HasRotationEditsToSave). False to stay:
  // the form refused to close (an edit holds no number), or the answer was
  // Cancel, or the save it asked for did not happen.
  bool LeaveProject();
  // Every way out of a project ends here, after LeaveProject: the elements,
  // overlays, rotation model and tree and the default colour table go from
  // the workspace, and each room resets itself for a new project, in turn:
  // the editor, the rotation model view, the map painter and this room.
  // New, Open and Close then start a new project (StartNewProject); Exit
  // ends the window.
  void TearDownProject();
  // The project torn down and a new, empty, untitled one in its place,
  // without a question: its defaults, name, caption and colour table, and
  // the map drawn again.
  void StartNewProject();
  // A new project's own state: version 1, time step 1, untitled and not
  // modified, named "New_Project" in the caption, the default colour table's
  // file "Topography.col" (the table itself freed).
  void Reset();

  // The default colour table of scalar fields, from ColorTableFile; a table
  // that cannot be read is told and left empty.
  void LoadDefaultColorTable();
  void FreeDefaultColorTable();

  // What every change to the project's elements, model or settings calls.
  void MarkModified() { modified = 1; }

  // Where the file dialogs that open a project's files start: the folder of
  // the project's key file, or, while the project has none, empty for the
  // dialog's own choice (the working folder).
  std::string DialogFolder() const;

  int32_t Version = 1;
  double Time_Step = 1.0;  // saved and read with the project; nothing else uses it
  uint8_t modified = 0;
  uint8_t untitled = 1;
  std::string ProjectName;
  std::string ProjectFolder;
  std::string ColorTableFile;
  // The file dialogs' settings, set before each use.
  ui::FileDialogRequest OpenDialog, SaveDialog;

 private:
  // What LeaveProject finishes before it asks; false when the form refused
  // to close.
  bool FinishOpenWork();
  // The files a save under the key file `path` writes, the key file last;
  // those of the open project as it was read or saved (none while
  // untitled); and the pictures of an earlier save under `path` that a save
  // now removes.
  std::vector<ProjectFilePart> SavedFiles(const std::string& path) const;
  std::vector<ProjectFilePart> OpenProjectFiles() const;
  std::vector<std::string> LeftoverPictures(const std::string& path) const;
  // Every file a save under `path` writes or removes: SavedFiles and
  // LeftoverPictures.
  std::vector<std::string> FilesOfSave(const std::string& path) const;
  // Before Save writes the project's files at `path`: true when none of them
  // changed on disk since the project was opened or last saved, or when the
  // user agreed to replace those that did (one question naming them).
  bool MayWriteOverChangedFiles(const std::string& path);
  // How many elements keep a picture of their own in a file.
  int32_t PictureCount() const;
  // Before a save under new names: false, with the user told why, when the
  // names would write over a file of the open project or give two files one
  // path; else, when files of those names exist, whether the user agrees to
  // replace them (one question naming them all).
  bool MayWriteProjectAs(const std::string& path);
  // Asks "Save changes to current project?" when modified or when rotation
  // edits of the user's are kept nowhere: false to stay (Cancel, or a save
  // that failed or was cancelled).
  bool QuerySaveChanges();
  // Update Rotation Model when rotation edits are unapplied, so that a save
  // writes them; false when it refused the grid or failed.
  bool ApplyRotationEditsBeforeSave();
  // The caption "Rudova 1.0 - " and the project's name or key file.
  void SetCaption(const std::string& name);

  QWidget& window_;
  const Controls c_;
  QPointer<TObjectProperties> properties_;
  QPointer<TImportItems> importItems_;
  QPointer<TOverlayManager> overlayManager_;
  TRotationModelView& model_;
  TMapPainter& painter_;
  TMapEditor& editor_;
  MapWorkspace& workspace_;
  // The files of the save as the project was opened or last saved, so that
  // Save sees what another copy of the program or a hand edit wrote since.
  io::FileStamps stamps_;
};
