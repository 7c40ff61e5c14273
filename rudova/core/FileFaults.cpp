/*
 * Builds the texts that tell the user why a file could not be used, and the questions asked before
 * files are replaced. OpenFault examines the disk again when called, so its reason describes the
 * file at that moment; LookedForFault puts its own words before that result. The other functions
 * mostly format what they are given.
 */
#include "rudova/core/FileFaults.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kinematics/TextLines.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"

std::string FileFault(const std::string& path) {
  return io::FileNamePart(path) + (io::FileExists(path) ? " cannot be read" : " is missing");
}

std::string OpenFault(const std::string& path) {
  if (path.empty()) return "No file named";
  const std::string native = io::NativePath(path);
  // With an error_code, status reports failure through it instead of throwing.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(native, error);
  if (error) return path + ": " + error.message();
  // Tested before the opening, because on some systems fopen succeeds on a folder and would give
  // no reason.
  if (std::filesystem::is_directory(status))
    return path + ": " + io::SystemReason(EISDIR);
  // It exists and is no folder: opening it tells why it cannot be read.
  errno = 0;
  std::FILE* file = std::fopen(native.c_str(), "rb");
  // Saved at once, as later library calls may change errno.
  const int reason = errno;
  if (!file) return path + ": " + io::SystemReason(reason);
  std::fclose(file);
  // The file opens now, so the system has no reason left to quote.
  return path + " cannot be read";
}

std::string LookedForFault(const std::string& chosen, const std::string& lookedFor) {
  if (chosen == lookedFor) return OpenFault(lookedFor);
  return io::FileNamePart(chosen) + " has no extension and is looked for as " + OpenFault(lookedFor);
}

std::string MissingKeyFault(std::string_view path, std::string_view key) {
  return io::FileNamePart(path) + " has no " + std::string(key) + " key";
}

std::string UnreadLinesText(const UnreadLines& unread, std::string_view notDone) {
  if (unread.count <= 0) return std::string();
  // The precision argument bounds the text, since a string_view need not end in a null character.
  return io::Format("The data end at the empty line %lld - Lines after it that were not %.*s: %lld",
                    static_cast<long long>(unread.emptyLine), static_cast<int>(notDone.size()), notDone.data(),
                    static_cast<long long>(unread.count));
}

std::string OverwriteQuestion(const std::vector<std::string>& paths) {
  constexpr size_t kNamed = 10;
  std::string text = "Overwrite selected file?";
  for (size_t k = 0; k < paths.size() && k < kNamed; ++k) text += "\n" + io::FileNamePart(paths[k]);
  // Twelve paths give ten names and "... and 2 more"; exactly ten give no such line.
  if (paths.size() > kNamed) text += io::Format("\n... and %zu more", paths.size() - kNamed);
  return text;
}

std::string ChangedOnDiskQuestion(const std::vector<std::string>& paths) {
  if (paths.size() == 1)
    return io::FileNamePart(paths.front()) +
           " has changed on disk since the project was opened or last saved. Save anyway and replace it?";
  constexpr size_t kNamed = 10;
  std::string text = "These files of the project have changed on disk since it was opened or last saved:";
  for (size_t k = 0; k < paths.size() && k < kNamed; ++k) text += "\n" + io::FileNamePart(paths[k]);
  if (paths.size() > kNamed) text += io::Format("\n... and %zu more", paths.size() - kNamed);
  return text + "\nSave anyway and replace them?";
}
