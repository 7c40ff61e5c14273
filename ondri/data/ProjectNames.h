#pragma once
// Where the files a project names are found. The project file holds the
// names of the time scale, the basement grid, the background image, the
// reference field, the rotation model and its companions' folder as they were
// typed or chosen; a relative name was taken against the folder the program
// started in. Started in another folder, or with the project moved with its
// files, the same name is found against the project file's own folder.
#include <string>
#include <vector>

// The folders a relative name of the open project is looked for in, in
// this order, each empty (the current folder) or ending with a separator:
// the folder the program started in, the project file's folder and, when
// the project's Project_Folder is relative and the project file lies in
// it, the folder it was taken against. Set by the project window as its
// project is read or saved; empty without one.
extern std::vector<std::string> ProjectNameFolders;

// Whether a name stands for itself wherever the program runs: it begins
// with a separator or a drive ("D:").
bool IsAbsoluteName(const std::string& name);
// The places a name is looked for: an absolute name (or any name without
// ProjectNameFolders) alone, a relative one after each folder, without
// repeats.
std::vector<std::string> ProjectNameCandidates(const std::string& name);
// The first candidate that is a file, in *found; false when none is, with
// the full paths looked at in *tried.
bool FindProjectFile(const std::string& name, std::string* found, std::vector<std::string>* tried = nullptr);
// The file a name stands for: FindProjectFile's, or, when there is none,
// the first candidate (where it is written, or refused with the reader's
// message).
std::string ProjectFilePath(const std::string& name);
// The folder a relative folder name of the project stands for (its
// companions' folder): the candidate that holds the project file
// `projectFile`, else the first that is a folder, else the first. An
// absolute or empty name is itself.
std::string ProjectFolderPath(const std::string& folder, const std::string& projectFile);
// The paths looked at, for a message about a name that was found nowhere:
// a line "Looked for it at:" and one line each; empty for an absolute name,
// whose message names its path already.
std::string LookedForText(const std::string& name, const std::vector<std::string>& tried);
