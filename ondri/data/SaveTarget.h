#pragma once
// Before a command writes a file whose name the user gave (Save As, an
// export, a table or an image, a crossing-points file, the reference field's
// output): a file of the open project is never written over by another
// command's output, since the project would no longer open; any other file
// that exists is replaced only once the user agreed, the question naming it.
#include <string>
#include <vector>

class LayerData;

// A file of the open project and what it is to it: a string id
// (kIdsRoleProjectFile, kIdsRoleTrackData ...).
struct ProjectFileRole {
  std::string path;
  int role = 0;
};

// The files of `project`, whether or not they exist yet: the project file
// and its companions ("fl", "an", "pr", "md") once it has been saved, and
// the files it names (reference field, time scale, basement grid and
// background image with their headers, rotation model) where they are
// found, or would be written.
std::vector<ProjectFileRole> FilesOfProject(const LayerData& project);

// Asks whether the command may write `path`. A file of `project` (null:
// none is open) is refused with kIdsFileOfProject, which says what it is,
// unless it is `own`, the project's file that the command itself writes
// (the project file for Save As, the reference field for its output). An
// existing file is then replaced only when the user answers Yes to
// kIdsFileExists, with the path below the question. True: write it.
bool MayWriteNamedFile(const std::string& path, const LayerData* project, const std::string& own = std::string());

// The files a Save As under `path` writes or removes, the project file last:
// its "fl", "an", "pr" and "md" companions beside it (each written, or
// removed when the project has no such data) and the project file.
std::vector<ProjectFileRole> FilesOfSaveAs(const std::string& path);

// The files a Save of `project` writes or removes, the project file last:
// the reference field while the project holds one, the "fl", "an", "pr" and
// "md" companions and the project file.
std::vector<std::string> FilesOfSave(const LayerData& project);

// Save As to `path`: every file of FilesOfSaveAs, and the reference field
// where the project has one (LayerData::RefFieldSavedAs), is checked as
// MayWriteNamedFile checks one, save that onto its own name the project's
// own file of each kind may be written over; those that exist are asked
// about in one question naming them all.
bool MayWriteProjectAs(const std::string& path, const LayerData& project);
