#pragma once
// What a file that a command needed lacked, for the line below the command's
// own message (WithDetail, kinematics/NumberFields.h). Files are named by
// their name alone: they lie beside the file the user picked.
#include <string>
#include <string_view>
#include <vector>

// "Atlas.rdvbin is missing" when no such file exists, else
// "Atlas.rdvbin cannot be read".
std::string FileFault(const std::string& path);

// A file the user named that cannot be opened for reading, named as given
// and with the system's reason: "/data/Ridges.txt: No such file or
// directory", "/data/tracks: Is a directory"; "No file named" for an empty
// name.
std::string OpenFault(const std::string& path);

// Why the file a command looked for is not there, `lookedFor` being the name
// the user chose, `chosen`, with the command's extension added when it had
// none: its OpenFault, after "Pacific has no extension and is looked for as "
// where the extension was added (a file of the chosen name may be there).
std::string LookedForFault(const std::string& chosen, const std::string& lookedFor);

// "Atlas.txt has no Folder key".
std::string MissingKeyFault(std::string_view path, std::string_view key);

struct UnreadLines;
// What a file whose data ended at an empty line held after it: "The data end
// at the empty line 12 - Lines after it that were not imported: 3", with
// `notDone` the command's word ("imported", "read"); empty when it held no
// line of text there.
std::string UnreadLinesText(const UnreadLines& unread, std::string_view notDone);

// The question asked before files that exist are replaced (or, for a
// project's leftover pictures, removed): "Overwrite selected file?" with
// their names below, one a line, the first ten of a longer list and how many
// more there are.
std::string OverwriteQuestion(const std::vector<std::string>& paths);

// The question asked before Save writes over files of the project that
// something else changed since it was opened or last saved: "Atlas.rot has
// changed on disk since the project was opened or last saved. Save anyway and
// replace it?", or for several files their names below, as
// OverwriteQuestion lists them.
std::string ChangedOnDiskQuestion(const std::vector<std::string>& paths);
