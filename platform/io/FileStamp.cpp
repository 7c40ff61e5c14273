/*
 * Stamps files through stat, and later stamps them again to find those that differ from the kept
 * map. Both forms of Take write the map while Changed only reads it, so asking twice does not
 * accept a change.
 */
#include "platform/io/FileStamp.h"

#include <sys/stat.h>

#include <algorithm>

namespace io {

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

void FileStamps::Take(const std::vector<std::string>& paths) {
  stamps_.clear();
  for (const std::string& path : paths) stamps_[path] = StampOf(path);
}

std::vector<std::string> FileStamps::Changed(const std::vector<std::string>& paths) const {
  std::vector<std::string> changed;
  for (const std::string& path : paths) {
    if (std::find(changed.begin(), changed.end(), path) != changed.end()) continue;
    const auto it = stamps_.find(path);
    // A path without a stamp compares as the absent default, so a file there now differs by
    // `exists` alone.
    const FileStamp then = it == stamps_.end() ? FileStamp{} : it->second;
    const FileStamp now = StampOf(path);
    if (now.exists && !(now == then)) changed.push_back(path);
  }
  return changed;
}

}  // namespace io
