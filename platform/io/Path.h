#pragma once
// Path helpers. Both "\" and "/" separate folders, so paths typed or stored
// on either system read alike. The extension is the part of the file name
// from its last '.', so a dotted folder ("data.v2/grid") is never cut.
#include <string>
#include <string_view>

namespace io {

bool IsPathSeparator(char c);

// The name after the last separator ("a/b.txt" -> "b.txt"; "b.txt" -> "b.txt").
std::string FileNamePart(std::string_view path);

// The folder up to and including the last separator ("a/b.txt" -> "a/");
// empty when the path has no separator.
std::string FolderPart(std::string_view path);

// The folder without its closing separator ("a/b.txt" -> "a", "/b" -> "");
// empty when the path has no separator.
std::string FolderWithoutSeparator(std::string_view path);

// The file name's extension with its dot ("grid.flt" -> ".flt"); empty when
// the name has no '.'.
std::string ExtensionPart(std::string_view path);

// The path without the file name's extension ("d.v2/grid.flt" -> "d.v2/grid";
// "d.v2/grid" stays).
std::string RemoveExtension(std::string_view path);

// Replaces the file name's extension by `ext` (given with its dot), or
// appends `ext` when the name has none: "photo.tiff" -> "photo.hdr",
// "d.v2/grid" -> "d.v2/grid.hdr".
std::string ChangeExtension(std::string_view path, std::string_view ext);

// The path as it stands when its file name has an extension, else with `ext`
// (given with its dot) appended: a name typed without one gets the dialog's
// ("Atlas" -> "Atlas.txt", "d.v2/grid" -> "d.v2/grid.txt", "a.rot" stays).
std::string AddMissingExtension(std::string_view path, std::string_view ext);

// folder + "/" + name, without doubling a separator the folder already ends
// with; an empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// The name between separators (a folder's or the file's) that holds a CR or
// an LF, which no line of a project's key file can keep whole; empty when the
// path holds none ("/d/cruise\n2024/p.txt" -> "cruise\n2024").
std::string NameWithLineBreak(std::string_view path);

}  // namespace io
