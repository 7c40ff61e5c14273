/*
 * Cuts and joins paths purely as text, without asking the file system. NameStart and
 * ExtensionStart find the two cutting points and most functions take the text on one side of them,
 * so FolderPart followed by FileNamePart gives the path back.
 */
#include "platform/io/Path.h"

namespace io {

namespace {

// Index just past the last separator (0 when none).
size_t NameStart(std::string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsPathSeparator(path[i - 1])) --i;
  return i;
}

// Index of the file name's last '.', or npos.
size_t ExtensionStart(std::string_view path) {
  size_t dot = path.rfind('.');
  // In "d.v2/grid" the dot at 1 lies before the name at 5 and is a folder's. A dot that opens the
  // name counts, so ".cfg" is all extension.
  if (dot == std::string_view::npos || dot < NameStart(path)) return std::string_view::npos;
  return dot;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string FileNamePart(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string FolderPart(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string FolderWithoutSeparator(std::string_view path) {
  size_t start = NameStart(path);
  // Only one separator is dropped: "a//b" gives "a/".
  return start == 0 ? std::string() : std::string(path.substr(0, start - 1));
}

std::string ExtensionPart(std::string_view path) {
  size_t dot = ExtensionStart(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string RemoveExtension(std::string_view path) {
  // With no extension the count is npos, and substr then takes the whole path.
  return std::string(path.substr(0, ExtensionStart(path)));
}

std::string ChangeExtension(std::string_view path, std::string_view ext) {
  return RemoveExtension(path) + std::string(ext);
}

std::string AddMissingExtension(std::string_view path, std::string_view ext) {
  return ExtensionPart(path).empty() ? std::string(path) + std::string(ext) : std::string(path);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!IsPathSeparator(out.back())) out += '/';
  out += name;
  return out;
}

std::string NameWithLineBreak(std::string_view path) {
  // Widens from the first line break to the separators around it; later names with breaks are not
  // reported.
  const size_t at = path.find_first_of("\r\n");
  if (at == std::string_view::npos) return std::string();
  size_t begin = at, end = at;
  while (begin > 0 && !IsPathSeparator(path[begin - 1])) --begin;
  while (end < path.size() && !IsPathSeparator(path[end])) ++end;
  return std::string(path.substr(begin, end - begin));
}

}  // namespace io
