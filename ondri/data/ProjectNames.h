#pragma once
// Where the files a project names are found. The project file holds the
// names of the time scale, the basement grid, the background image, the
// reference field, the rotation model and its companions' folder as they were
// typed or chosen; a relative name was taken against the folder the program
// started in. Started in another folder, or with the project moved with its
// files, the same name is found against the project file's own folder. Save
// as rewrites a name that would not be found from the new project file's
// folder (NameFoundFrom), so a saved project opens wherever the program starts.
#include <string>
#include <vector>

// The folders a relative name of the open project is looked for in, in
// this order, each empty (the current folder) or ending with a separator:
// the folder the program started in, the project file's folder and, when
// the project's Project_Folder is relative and the project file lies in
// it, the folder it was taken against. Set by the project window as its
// project is read or saved; empty without one.
extern std::vector<std::string> ProjectNameFolders;

// The folders a relative name of the project file `projectPath`, whose
// companions' folder is `projectFolder`, is looked for in wherever the
// program started: the project file's folder and, when `projectFolder` is
// relative and ends that folder, the folder it was taken against (the
// sample's "examples/" in data/examples/ gives data/).
std::vector<std::string> ProjectOwnFolders(const std::string& projectPath, const std::string& projectFolder);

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
// The companions' folder that means the project file's own folder, wherever
// the file is copied or moved: what Save as writes when no relative name of
// the project's folder holds the new project file.
inline constexpr const char* kOwnFolderName = "./";
// The folder a relative folder name of the project stands for (its
// companions' folder): kOwnFolderName the project file's folder; else the
// candidate that holds the project file `projectFile`, else the first that
// is a folder, else the first. An absolute or empty name is itself.
std::string ProjectFolderPath(const std::string& folder, const std::string& projectFile);
// The companions' folder to write for a project saved as `projectPath` whose
// folder was `folder`: `folder` itself where it is relative and ends the new
// project file's folder (the sample's "examples/" saved onto its own name
// keeps its names relative to data/), else kOwnFolderName. Either follows
// the project file when its folder is copied or moved.
std::string FolderFollowing(const std::string& projectPath, const std::string& folder);
// Where a relative name the project writes goes when it is found nowhere
// (an output typed by its name alone): against the last of
// ProjectNameFolders, the folder the project's relative names are taken
// against (the start folder while no project is saved). A whole path.
std::string ProjectOutputPath(const std::string& name);
// `path` whole (a relative one taken against the current folder), without
// "." and "..".
std::string WholePath(const std::string& path);
// The name to save for `name`, which stands for the file `file`, in the
// project file `projectPath` with the companions' folder `projectFolder`:
// as typed when it is absolute or found there as `file` (the first of
// ProjectOwnFolders that holds it holds `file`); else `file` relative to the
// project file's folder when it lies below it and is there; else `file`
// whole. A name rewritten has "/" separators.
std::string NameFoundFrom(const std::string& name, const std::string& file, const std::string& projectPath,
                          const std::string& projectFolder);
// The paths looked at, for a message about a name that was found nowhere:
// a line "Looked for it at:" and one line each; empty for an absolute name,
// whose message names its path already.
std::string LookedForText(const std::string& name, const std::vector<std::string>& tried);
