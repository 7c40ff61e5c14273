#include "ondri/data/SaveTarget.h"

#include <filesystem>
#include <system_error>

#include "kinematics/KeyFile.h"
#include "kinematics/NumberFields.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  const fs::path pa = io::NativePath(a), pb = io::NativePath(b);
  std::error_code error;
  const bool same = fs::equivalent(pa, pb, error);
  if (!error) return same;
  // One of them does not exist (yet): compare where they would be.
  std::error_code ea, eb;
  const fs::path fa = fs::weakly_canonical(fs::absolute(pa, ea), ea);
  const fs::path fb = fs::weakly_canonical(fs::absolute(pb, eb), eb);
  return !ea && !eb && fa == fb;
}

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
    if (headerRole != 0) add(rudova::HeaderFilePath(path), headerRole);
  };
  named(project.RefFieldPath, kIdsRoleReferenceField);
  named(project.TimeScalePath, kIdsRoleTimeScale);
  named(Basement_Grid, kIdsRoleBasementGrid, kIdsRoleBasementHeader);
  named(project.BackgroundImagePath, kIdsRoleBackground, kIdsRoleBackgroundHeader);
  named(GlobalParameters.RotModel, kIdsRoleRotationModel);
  return files;
}

bool MayWriteNamedFile(const std::string& path, const LayerData* project, const std::string& own) {
  const std::string caption = LoadStringUtf8(kIdsProductName);
  if (project && !SameFile(path, own)) {
    for (const ProjectFileRole& file : FilesOfProject(*project)) {
      if (!SameFile(path, file.path)) continue;
      ui::Ui().Message(io::Format(LoadStringText(kIdsFileOfProject), path.c_str(), LoadStringText(file.role)),
                       caption, ui::Icon::None);
      return false;
    }
  }
  return !io::FileExists(path) ||
         ui::Ui().AskYesNo(WithDetail(LoadStringUtf8(kIdsFileExists), path), caption, ui::Icon::Question) ==
             ui::Answer::Yes;
}
