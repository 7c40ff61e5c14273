#pragma once
// What a file on disk was like when the program last read or wrote it, to
// tell before a save whether anything else has written it since (another copy
// of a program saving the same project, a hand edit). A stamp holds the
// file's device and inode (a file replaced through a rename is another
// inode), its size and its modification time in nanoseconds, or that no file
// of that name existed. A symbolic link is followed: the stamp is of the file
// it names.
//
// Not seen: a write in place that keeps the size and falls within the file
// system's timestamp granularity of the stamp (a few milliseconds), which
// only a comparison of the contents would catch.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace io {

struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;        // bytes
  int64_t modifiedNs = 0;  // modification time, ns since the epoch
  bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` now. A path that names no file that can be looked at
// (missing, or behind a folder that cannot be searched) stamps as absent.
FileStamp StampOf(const std::string& path);

// The stamps of the files of one project, by path as given.
class FileStamps {
 public:
  // Forgets the stamps held and stamps each of `paths` now.
  void Take(const std::vector<std::string>& paths);
  // Stamps `path` now, keeping the other stamps: a file the user has just
  // agreed to let the next save replace.
  void Take(const std::string& path) { stamps_[path] = StampOf(path); }
  void Clear() { stamps_.clear(); }
  // Those of `paths` whose file a write would replace and that is not as
  // stamped, in the order given, each once: a file that is there now and was
  // another file or none then. A path without a stamp counts as a file that
  // was absent then. A file gone since holds nothing to lose, and is not
  // named.
  std::vector<std::string> Changed(const std::vector<std::string>& paths) const;

 private:
  std::map<std::string, FileStamp> stamps_;
};

}  // namespace io
