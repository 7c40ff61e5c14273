// The files of one save put in place as one step, and the journal that lets
// the next open finish or undo a save that a crash or a power cut cut off.
//
// The journal is a text file hidden beside the key file, one record a line,
// each written through to the system as it is made:
//   save journal 1
//   temp  T              a temporary about to be made
//   link  K              an earlier file about to be kept under a second name K
//   taken N              the name N, noted just before, was found taken:
//                        it is another's and stays
//   drop  TARGET K       the plan: TARGET goes, moved aside to K
//   put   T TARGET K H   the plan: T takes TARGET's place; its earlier file
//                        is K, linked (H "l"), to be moved aside ("m"), or
//                        there is none ("-", K empty)
//   end                  the plan is whole and on the disk
// Nothing is renamed before "end" is on the disk. A journal with "end" is
// finished (every temporary still there takes its place); one without is
// undone (the temporaries and the second names go, the targets never
// changed). Names beside the journal are written bare, others whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/FileSteps.h"
#include "platform/io/Path.h"

namespace io {

namespace {

using detail::Exists;
using detail::FaultAt;

constexpr char kHeader[] = "save journal 1";
constexpr char kJournalTail[] = "~journal";
// A file's failure that the set has told already.
constexpr int kToldBySet = -1;

// Hidden beside the key file, from its whole name; a name too long for that
// is shortened and gets a hash of the whole name, so that two long names
// with one start keep journals of their own.
std::string JournalPath(const std::string& key) {
  const std::string folder = FolderPart(key);
  const std::string name = FileNamePart(key);
  long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (limit < 32) limit = 255;
  if (1 + name.size() + sizeof kJournalTail - 1 <= static_cast<size_t>(limit))
    return folder + "." + name + kJournalTail;
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char tail[24];
  std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
  size_t keep = static_cast<size_t>(limit) - 1 - std::string(tail).size();
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return folder + "." + name.substr(0, keep) + tail;
}

// Fields are separated by tabs; a tab, line break or backslash in a name is
// escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A path as the journal beside `folder` names it, and back.
std::string Entry(const std::string& path, const std::string& folder) {
  if (FolderPart(path) == folder) return FileNamePart(path);
  std::error_code e;
  const std::filesystem::path whole = std::filesystem::absolute(path, e);
  return e ? path : whole.string();
}

std::string FromEntry(const std::string& entry, const std::string& folder) {
  if (entry.empty() || entry.find('/') != std::string::npos) return entry;
  return folder + entry;
}

// A second name for the file at `path` that nothing has yet: a link, so that
// the file stays where it is; *linked false where the file system has no
// links, and the name is then free for the file to be moved to. `note` is
// told each name before it is linked, and again when it was found taken;
// it answers false when it cannot note it. False, with errno set, when
// neither can be had.
template <class Note>
bool KeepBeside(const std::string& path, std::string* kept, bool* linked, Note note) {
  bool tryLink = true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = detail::NameBeside(path);
    if (tryLink) {
      if (!note(name, false)) return false;
      const int fault = FaultAt(path, WriteStep::Link);
      if (fault == 0 && ::link(path.c_str(), name.c_str()) == 0) {
        *kept = name;
        *linked = true;
        return true;
      }
      const int why = fault != 0 ? fault : errno;
      if (why == EEXIST) {
        if (!note(name, true)) return false;
        continue;
      }
      if (why != EPERM && why != EOPNOTSUPP && why != ENOSYS && why != EMLINK && why != EXDEV) {
        errno = why;
        return false;
      }
      tryLink = false;  // no links here: the file will be moved
    }
    if (Exists(name)) continue;
    *kept = name;
    *linked = false;
    return true;
  }
  errno = EEXIST;
  return false;
}

void Unlink(const std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
}

struct Put {
  std::string temp, target, kept;
  bool linked = false;
};
struct Drop {
  std::string target, kept;
};

// Finishes (or, with `undo` or when the plan is not whole, undoes) the save
// the journal at `path` tells, removes what it made and the journal.
InterruptedSave Recover(const std::string& path, bool undo) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return InterruptedSave::None;
  const std::string folder = FolderPart(path);
  std::vector<std::string> made;  // temporaries and second names
  std::set<std::string> taken;    // names found to be another's
  std::vector<Put> puts;
  std::vector<Drop> drops;
  bool whole = false;
  // Ours when it starts with the header, or is cut off inside it.
  const std::string header = std::string(kHeader) + "\n";
  if (bytes.compare(0, header.size(), header) != 0 && header.compare(0, bytes.size(), bytes) != 0)
    return InterruptedSave::None;
  size_t at = std::min(bytes.size(), header.size());
  // Only whole lines: a line cut off was never acted on.
  for (size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::vector<std::string> f = Fields(bytes.substr(at, end - at));
    if ((f[0] == "temp" || f[0] == "link") && f.size() == 2) {
      made.push_back(FromEntry(f[1], folder));
    } else if (f[0] == "taken" && f.size() == 2) {
      taken.insert(FromEntry(f[1], folder));
    } else if (f[0] == "drop" && f.size() == 3) {
      drops.push_back({FromEntry(f[1], folder), FromEntry(f[2], folder)});
    } else if (f[0] == "put" && f.size() == 5) {
      puts.push_back({FromEntry(f[1], folder), FromEntry(f[2], folder), FromEntry(f[3], folder), f[4] == "l"});
    } else if (f[0] == "end") {
      whole = true;
    }
  }
  std::set<std::string> folders{folder};
  const bool forward = whole && !undo;
  if (forward) {
    for (const Drop& d : drops)
      if (!Exists(d.kept)) Unlink(d.target);  // not moved aside yet
    for (const Put& p : puts) {
      folders.insert(FolderPart(p.target));
      if (Exists(p.temp)) std::rename(p.temp.c_str(), p.target.c_str());
    }
  } else if (whole) {
    // Files may have been put in place already: each earlier file goes back.
    for (auto p = puts.rbegin(); p != puts.rend(); ++p) {
      folders.insert(FolderPart(p->target));
      if (!p->kept.empty()) {
        if (Exists(p->kept)) std::rename(p->kept.c_str(), p->target.c_str());
      } else if (!Exists(p->temp)) {
        Unlink(p->target);  // new with this save, and already in place
      }
    }
    for (auto d = drops.rbegin(); d != drops.rend(); ++d)
      if (Exists(d->kept)) std::rename(d->kept.c_str(), d->target.c_str());
  }
  // What the save made is gone either way (a second name that still stands
  // beside its file, as a rename onto one's own link does nothing, too).
  for (const std::string& m : made)
    if (!taken.count(m)) Unlink(m);
  for (const Put& p : puts) {
    Unlink(p.temp);
    Unlink(p.kept);
  }
  for (const Drop& d : drops) Unlink(d.kept);
  for (const std::string& f : folders) SyncFolder(f);
  Unlink(path);
  SyncFolder(folder);
  return forward ? InterruptedSave::Finished : InterruptedSave::Undone;
}

}  // namespace

InterruptedSave FinishInterruptedSave(const std::string& key, std::string* told) {
  const std::string journal = JournalPath(NativePath(key));
  if (!Exists(journal)) return InterruptedSave::None;
  const InterruptedSave found = Recover(journal, false);
  if (told) {
    const std::string name = FileNamePart(key);
    if (found == InterruptedSave::Finished)
      *told = "The last save of " + name + " was interrupted after all its files were written; it has now been completed.";
    else if (found == InterruptedSave::Undone)
      *told = "The last save of " + name + " was interrupted before all its files were written; " + name +
              " is as it was saved before.";
    else
      told->clear();
  }
  return found;
}

PendingFileSet::PendingFileSet(std::string key)
    : key_(NativePath(key)), journalPath_(JournalPath(key_)) {}

PendingFileSet::~PendingFileSet() {
  if (!files_.empty() || journal_.IsOpen()) Abandon();
}

bool PendingFileSet::Journal(const std::string& line, int* error) {
  int fault = FaultAt(journalPath_, WriteStep::Journal);
  if (fault == 0 && !(journal_.Write(line + "\n") && journal_.Flush())) fault = journal_.ErrorCode();
  if (fault == 0) return true;
  if (error) *error = fault != 0 ? fault : EIO;
  return false;
}

bool PendingFileSet::OpenJournal(int* error) {
  if (journal_.IsOpen()) return true;
  // A save of this key that was cut off and never opened since: its
  // leftovers go before a new save starts.
  if (Exists(journalPath_)) FinishInterruptedSave(key_);
  int fault = FaultAt(journalPath_, WriteStep::Journal);
  if (fault == 0 && !journal_.CreateNew(journalPath_)) fault = journal_.ErrorCode();
  if (fault == 0) return Journal(kHeader, error);
  if (error) *error = fault;
  return false;
}

bool PendingFileSet::Start(PendingFile& file) {
  int error = EIO;
  if (!OpenJournal(&error)) {
    // Told once, as the key file's: its folder is what cannot be written
    // (a folder gone, a full disk), whichever file the set was at.
    if (!journalFailed_) faults_.push_back(WriteFaultText(key_, error));
    journalFailed_ = true;
    file.error_ = kToldBySet;
    return false;
  }
  // Each name is in the journal before the temporary is made, so that a
  // save cut off at any point leaves nothing the next open cannot find.
  const std::string folder = FolderPart(journalPath_);
  return file.Create([&](const std::string& temp, bool taken) {
    if (Journal((taken ? "taken\t" : "temp\t") + Escaped(Entry(temp, folder)), &error)) return true;
    file.error_ = error;
    return false;
  });
}

bool PendingFileSet::Keep(std::unique_ptr<PendingFile> file, bool ok) {
  for (const auto& other : files_) {
    if (other->Target() == file->Target()) {
      // The second would replace the first the moment it is put in place.
      faults_.push_back(FileNamePart(file->named_) + ": two files of the save have this name");
      return false;
    }
  }
  if (!ok) {
    if (file->error_ != kToldBySet) faults_.push_back(file->Error());
    return false;
  }
  files_.push_back(std::move(file));
  return true;
}

void PendingFileSet::Abandon() {
  journal_.Close();
  Recover(journalPath_, true);
  files_.clear();
}

bool PendingFileSet::Fail(int error, const std::string& path) {
  if (error != -1) faults_.push_back(WriteFaultText(path, error));
  Abandon();
  return false;
}

bool PendingFileSet::Commit() {
  if (!faults_.empty()) {
    Abandon();
    return false;
  }
  int error = EIO;
  if (!OpenJournal(&error)) return Fail(error, key_);
  const std::string folder = FolderPart(journalPath_);
  std::set<std::string> folders{folder};
  auto field = [&](const std::string& path) { return Escaped(Entry(path, folder)); };

  // Each earlier file gets a second name while a failure still changes
  // nothing: it is what a failure, or the undoing of a cut-off save, puts
  // back.
  std::vector<Put> puts;
  for (const auto& file : files_) {
    Put p{file->Temporary(), file->Target(), std::string(), false};
    folders.insert(FolderPart(p.target));
    struct stat st;
    if (::lstat(p.target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      bool noted = true;
      auto note = [&](const std::string& name, bool taken) {
        noted = Journal((taken ? "taken\t" : "link\t") + field(name), &error);
        return noted;
      };
      if (!KeepBeside(p.target, &p.kept, &p.linked, note)) return Fail(noted ? errno : error, noted ? p.target : key_);
    }
    puts.push_back(p);
  }
  std::vector<Drop> drops;
  for (const std::string& target : removals_) {
    if (!Exists(target)) continue;
    // Moved aside, never linked: the file is to go, and a second name
    // beside it would only have to go too.
    Drop d{target, detail::NameBeside(target)};
    for (int attempt = 0; attempt < 100 && Exists(d.kept); ++attempt) d.kept = detail::NameBeside(target);
    folders.insert(FolderPart(target));
    drops.push_back(d);
  }

  // The plan, whole and on the disk with every temporary, before anything
  // takes another's place.
  for (const Drop& d : drops)
    if (!Journal("drop\t" + field(d.target) + "\t" + field(d.kept), &error)) return Fail(error, key_);
  for (const Put& p : puts) {
    const std::string how = p.kept.empty() ? "-" : p.linked ? "l" : "m";
    if (!Journal("put\t" + field(p.temp) + "\t" + field(p.target) + "\t" + (p.kept.empty() ? "" : field(p.kept)) +
                     "\t" + how,
                 &error))
      return Fail(error, key_);
  }
  if (!Journal("end", &error)) return Fail(error, key_);
  if (int fault = FaultAt(journalPath_, WriteStep::Flush); fault != 0 || !journal_.Sync())
    return Fail(fault != 0 ? fault : journal_.ErrorCode(), key_);
  for (const std::string& f : folders)
    if (!SyncFolder(f, &error)) return Fail(error, f.empty() ? std::string(".") : FolderWithoutSeparator(f));

  auto moveAside = [&](const std::string& target, const std::string& kept) {
    int fault = FaultAt(target, WriteStep::Move);
    if (fault == 0 && std::rename(target.c_str(), kept.c_str()) != 0) fault = errno;
    error = fault;
    return fault == 0;
  };
  for (const Drop& d : drops)
    if (!moveAside(d.target, d.kept)) return Fail(error, d.target);
  for (size_t i = 0; i < puts.size(); ++i) {
    const Put& p = puts[i];
    if (!p.kept.empty() && !p.linked && !moveAside(p.target, p.kept)) return Fail(error, p.target);
    if (!files_[i]->Place()) {
      faults_.push_back(files_[i]->Error());
      return Fail(-1, p.target);
    }
  }
  // The new names on the disk before the save is called done.
  for (const std::string& f : folders)
    if (!SyncFolder(f, &error)) return Fail(error, f.empty() ? std::string(".") : FolderWithoutSeparator(f));

  // Done: the earlier files and the journal go. Should this be cut off too,
  // the journal finds nothing left to put in place and only tidies.
  for (const Drop& d : drops) {
    FaultAt(d.kept, WriteStep::Unlink);
    Unlink(d.kept);
  }
  for (const Put& p : puts) {
    if (p.kept.empty()) continue;
    FaultAt(p.kept, WriteStep::Unlink);
    Unlink(p.kept);
  }
  journal_.Close();
  FaultAt(journalPath_, WriteStep::Unlink);
  Unlink(journalPath_);
  files_.clear();
  return true;
}

}  // namespace io
