/*
 * Decides whether files may be written, for a single named file or for a whole project saved under
 * a new name. Both checks compare the target paths with the files the open project uses and refuse
 * with a message at the first clash. Only then are the targets that already exist put to the user,
 * in one question. Nothing is written here: a true result is the caller's leave to write.
 */
#include "ondri/data/SaveTarget.h"

#include "kinematics/KeyFile.h"
#include "kinematics/NumberFields.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

// Each role is the id of the string that a refusal shows for the file. Callers stop at the first
// match, so a path used twice is reported under the role added first.
std::vector<ProjectFileRole> FilesOfProject(const LayerData& project) {
  std::vector<ProjectFileRole> files;
  auto add = [&](const std::string& path, int role) {
    if (!path.empty()) files.push_back({path, role});
  };
  // A new project's name is its window's title, not a file.
  if (!project.IsNew) {
    add(project.ProjectPath, kIdsRoleProjectFile);
    add(project.CompanionPath("fl"), kIdsRoleFlowLine);
    add(project.CompanionPath("an"), kIdsRoleTrackData);
    add(project.CompanionPath("pr"), kIdsRoleProjectedData);
    add(project.CompanionPath("md"), kIdsRoleSpreadingModel);
  }
  // A named file with the header beside it (grids and pictures).
  auto named = [&](const std::string& name, int role, int headerRole = 0) {
    if (name.empty()) return;
    const std::string path = ProjectFilePath(name);
    add(path, role);
    // A header role of 0 means that the file has no header to protect.
    if (headerRole != 0) add(rudova::HeaderFilePath(path), headerRole);
  };
  if (!project.RefFieldPath.empty()) add(project.RefFieldFilePath(), kIdsRoleReferenceField);
  named(project.TimeScalePath, kIdsRoleTimeScale);
  named(Basement_Grid, kIdsRoleBasementGrid, kIdsRoleBasementHeader);
  named(project.BackgroundImagePath, kIdsRoleBackground, kIdsRoleBackgroundHeader);
  named(GlobalParameters.RotModel, kIdsRoleRotationModel);
  return files;
}

namespace {

const std::string& Caption() {
  static const std::string caption = LoadStringUtf8(kIdsProductName);
  return caption;
}

// The files of `files` that exist, asked about in one question naming them:
// true when none exists or the user agreed.
bool MayReplace(const std::vector<std::string>& files) {
  std::string existing;
  for (const std::string& path : files)
    if (io::FileExists(path)) existing += (existing.empty() ? "" : "\n") + path;
  // With nothing to replace no dialog appears; any answer but Yes counts as a refusal.
  return existing.empty() ||
         ui::Ui().AskYesNo(WithDetail(LoadStringUtf8(kIdsFileExists), existing), Caption(), ui::Icon::Question) ==
             ui::Answer::Yes;
}

void RefuseFileOfProject(const std::string& path, int role) {
  ui::Ui().Message(io::Format(LoadStringText(kIdsFileOfProject), path.c_str(), LoadStringText(role)), Caption(),
                   ui::Icon::None);
}

}  // namespace

// `own` is the one path exempt from the clash test, though it still gets the question about
// replacing. With a null project only that question remains.
bool MayWriteNamedFile(const std::string& path, const LayerData* project, const std::string& own) {
  if (project && !io::SameFile(path, own)) {
    for (const ProjectFileRole& file : FilesOfProject(*project)) {
      if (!io::SameFile(path, file.path)) continue;
      RefuseFileOfProject(path, file.role);
      return false;
    }
  }
  return MayReplace({path});
}

// The prefix goes before the file name, within the same folder: "a.x" gives "fla.x", "ana.x",
// "pra.x" and "mda.x". The project file must stay last, as MayWriteProjectAs inserts before the
// end.
std::vector<ProjectFileRole> FilesOfSaveAs(const std::string& path) {
  const std::string folder = io::FolderPart(path), name = io::FileNamePart(path);
  return {{folder + "fl" + name, kIdsRoleFlowLine},
          {folder + "an" + name, kIdsRoleTrackData},
          {folder + "pr" + name, kIdsRoleProjectedData},
          {folder + "md" + name, kIdsRoleSpreadingModel},
          {path, kIdsRoleProjectFile}};
}

std::vector<std::string> FilesOfSave(const LayerData& project) {
  std::vector<std::string> files;
  if (RefFieldList.Count() > 0) files.push_back(project.RefFieldFilePath());
  for (const char* prefix : {"fl", "an", "pr", "md"}) files.push_back(project.CompanionPath(prefix));
  files.push_back(project.ProjectPath);
  return files;
}

bool MayWriteProjectAs(const std::string& path, const LayerData& project) {
  std::vector<ProjectFileRole> files = FilesOfSaveAs(path);
  // The reference field moves with the project, before the project file.
  if (RefFieldList.Count() > 0)
    files.insert(files.end() - 1, {project.RefFieldSavedAs(path), kIdsRoleReferenceField});
  const std::vector<ProjectFileRole> open = FilesOfProject(project);
  // A project never saved has no files of an earlier save to keep: its
  // reference field may go where its name was typed.
  const bool ontoItself = project.IsNew || io::SameFile(path, project.ProjectPath);
  for (const ProjectFileRole& file : files) {
    for (const ProjectFileRole& own : open) {
      // When saving onto itself, a target may match the open file of its own role, but not one of
      // another: with "fla.x" as the basement grid, saving "a.x" is refused because the flow lines
      // would overwrite the grid.
      if ((ontoItself && own.role == file.role) || !io::SameFile(file.path, own.path)) continue;
      RefuseFileOfProject(file.path, own.role);
      return false;
    }
  }
  std::vector<std::string> paths;
  for (const ProjectFileRole& file : files) paths.push_back(file.path);
  return MayReplace(paths);
}
