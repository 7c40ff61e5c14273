/*
 * Turns the relative names a project holds into paths by putting each folder of ProjectNameFolders
 * in front and testing the disk, and picks the names to write back on saving. Lookups share
 * ProjectNameCandidates, so the order of that list decides which of two files with one name wins.
 * ProjectOwnFolders, FolderFollowing and NameFoundFrom don't read the list: they work from the
 * project path they are given. Folder and name are joined as plain text, so a folder must be empty
 * or end with a separator.
 */
#include "ondri/data/ProjectNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"

std::vector<std::string> ProjectNameFolders;

namespace {

// Swaps one character for one, so lengths and offsets found in the result also hold in the
// original string.
std::string WithSlashes(std::string s) {
  for (char& c : s)
    if (io::IsPathSeparator(c)) c = '/';
  return s;
}

// The full path of `path` (relative: to the current folder), without "." and "..".
std::filesystem::path Whole(const std::string& path) {
  // With an error code, absolute() reports failure instead of throwing; the path is then only
  // normalized and may stay relative. Normalizing works on the text alone, so the file need not
  // exist and links are not resolved.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(io::NativePath(path), error);
  return (error ? std::filesystem::path(io::NativePath(path)) : full).lexically_normal();
}

}  // namespace

std::vector<std::string> ProjectOwnFolders(const std::string& projectPath, const std::string& projectFolder) {
  const std::string own = io::FolderPart(projectPath);
  std::vector<std::string> folders{own};
  const std::string tail = WithSlashes(projectFolder), mine = WithSlashes(own);
  // The size test comes first because the unsigned subtraction would wrap. "data/examples/" (14)
  // ending in "examples/" (9) leaves the first 5 characters, "data/".
  if (!tail.empty() && !IsAbsoluteName(tail) && mine.size() >= tail.size() &&
      mine.compare(mine.size() - tail.size(), tail.size(), tail) == 0)
    folders.push_back(own.substr(0, own.size() - tail.size()));
  return folders;
}

bool IsAbsoluteName(const std::string& name) {
  return (!name.empty() && io::IsPathSeparator(name[0])) || (name.size() > 1 && name[1] == ':');
}

std::vector<std::string> ProjectNameCandidates(const std::string& name) {
  // The result has at least one entry, which the callers that take front() rely on.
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
  // Filled only on failure; after a success *tried keeps its old content.
  if (tried) {
    tried->clear();
    for (const std::string& path : candidates) tried->push_back(Whole(path).string());
  }
  return false;
}

std::string ProjectFilePath(const std::string& name) {
  std::string found;
  return FindProjectFile(name, &found) ? found : ProjectNameCandidates(name).front();
}

std::string ProjectFolderPath(const std::string& folder, const std::string& projectFile) {
  if (folder.empty() || IsAbsoluteName(folder)) return folder;
  // Tested before the candidates, which would join "./" to the start folder first.
  if (WithSlashes(folder) == kOwnFolderName) return io::FolderPart(projectFile);
  const std::vector<std::string> candidates = ProjectNameCandidates(folder);
  const std::string name = io::FileNamePart(projectFile);
  std::error_code error;
  // Compares the files themselves, so another spelling of the same path matches; a missing file
  // sets the error and counts as no match.
  for (const std::string& path : candidates)
    if (std::filesystem::equivalent(io::NativePath(path + name), io::NativePath(projectFile), error)) return path;
  for (const std::string& path : candidates)
    if (std::filesystem::is_directory(io::NativePath(path), error)) return path;
  return candidates.front();
}

std::string ProjectOutputPath(const std::string& name) {
  if (IsAbsoluteName(name) || ProjectNameFolders.empty()) return WholePath(name);
  return WholePath(ProjectNameFolders.back() + name);
}

std::string WholePath(const std::string& path) { return Whole(path).string(); }

std::string FolderFollowing(const std::string& projectPath, const std::string& folder) {
  const std::string tail = WithSlashes(folder), mine = WithSlashes(io::FolderPart(projectPath));
  if (tail.empty() || IsAbsoluteName(tail) || tail == kOwnFolderName || mine.size() < tail.size() ||
      mine.compare(mine.size() - tail.size(), tail.size(), tail) != 0)
    return kOwnFolderName;
  // A whole folder name ends there ("examples/" does not end "myexamples/").
  const size_t start = mine.size() - tail.size();
  // "data/myexamples/" gives start 7 with 'y' before it, so "./" is returned; "data/examples/"
  // gives 5 with '/' before it, so the folder is kept.
  return start == 0 || mine[start - 1] == '/' ? folder : kOwnFolderName;
}

std::string NameFoundFrom(const std::string& name, const std::string& file, const std::string& projectPath,
                          const std::string& projectFolder) {
  if (IsAbsoluteName(name)) return name;
  namespace fs = std::filesystem;
  // Judged from where the project file is, not from the current folder, so
  // that a name found there is found from any folder the program starts in.
  const fs::path target = Whole(file), projectFile = Whole(projectPath);
  std::error_code error;
  for (const std::string& folder : ProjectOwnFolders(projectFile.string(), projectFolder)) {
    const std::string candidate = folder + name;
    if (!io::FileExists(candidate)) continue;
    if (fs::equivalent(io::NativePath(candidate), target, error)) return name;
    break;  // another file of that name would be found first
  }
  // A file not there yet is written where ProjectFilePath puts the name,
  // which for a relative one is the start folder: it is named whole.
  const fs::path relative = target.lexically_relative(projectFile.parent_path());
  // The relative path is empty when the roots differ, such as two drives, and begins with ".."
  // when the file lies outside the project's folder.
  if (io::FileExists(file) && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
  return target.generic_string();
}

std::string LookedForText(const std::string& name, const std::vector<std::string>& tried) {
  if (IsAbsoluteName(name) || tried.empty()) return std::string();
  std::string text = LoadStringUtf8(kIdsLookedFor);
  for (const std::string& path : tried) text += "\n" + path;
  return text;
}
