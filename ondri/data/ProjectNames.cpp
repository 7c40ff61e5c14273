#include "ondri/data/ProjectNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"

std::vector<std::string> ProjectNameFolders;

bool IsAbsoluteName(const std::string& name) {
  return (!name.empty() && io::IsPathSeparator(name[0])) || (name.size() > 1 && name[1] == ':');
}

std::vector<std::string> ProjectNameCandidates(const std::string& name) {
  if (IsAbsoluteName(name) || ProjectNameFolders.empty()) return {name};
  std::vector<std::string> candidates;
  for (const std::string& folder : ProjectNameFolders) {
    const std::string path = folder + name;
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) candidates.push_back(path);
  }
  return candidates;
}

bool FindProjectFile(const std::string& name, std::string* found, std::vector<std::string>* tried) {
  const std::vector<std::string> candidates = ProjectNameCandidates(name);
  for (const std::string& path : candidates) {
    if (!io::FileExists(path)) continue;
    *found = path;
    return true;
  }
  if (tried) {
    tried->clear();
    for (const std::string& path : candidates) {
      std::error_code error;
      const std::filesystem::path full = std::filesystem::absolute(io::NativePath(path), error);
      tried->push_back(error ? path : full.lexically_normal().string());
    }
  }
  return false;
}

std::string ProjectFilePath(const std::string& name) {
  std::string found;
  return FindProjectFile(name, &found) ? found : ProjectNameCandidates(name).front();
}

std::string ProjectFolderPath(const std::string& folder, const std::string& projectFile) {
  if (folder.empty() || IsAbsoluteName(folder)) return folder;
  const std::vector<std::string> candidates = ProjectNameCandidates(folder);
  const std::string name = io::FileNamePart(projectFile);
  std::error_code error;
  for (const std::string& path : candidates)
    if (std::filesystem::equivalent(io::NativePath(path + name), io::NativePath(projectFile), error)) return path;
  for (const std::string& path : candidates)
    if (std::filesystem::is_directory(io::NativePath(path), error)) return path;
  return candidates.front();
}

std::string LookedForText(const std::string& name, const std::vector<std::string>& tried) {
  if (IsAbsoluteName(name) || tried.empty()) return std::string();
  std::string text = LoadStringUtf8(kIdsLookedFor);
  for (const std::string& path : tried) text += "\n" + path;
  return text;
}
