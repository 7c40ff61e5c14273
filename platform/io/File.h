#pragma once
// File: our file object in place of the platform's file handles. Reads are
// buffered, so a reader that takes one byte per call costs no system call per
// byte. Paths are UTF-8; "\" and "/" are both accepted as separators.
// Never throws: every call reports success by its return value.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace io {

class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Opens an existing file for reading; false when it does not exist or cannot be read.
  bool OpenRead(const std::string& path);
  // Creates the file anew (truncating an existing one) for writing.
  bool Create(const std::string& path);
  // Creates the file for writing only when nothing of that name exists.
  bool CreateNew(const std::string& path);
  // Opens an existing file for reading and writing (no truncation).
  bool OpenReadWrite(const std::string& path);
  bool IsOpen() const { return fp_ != nullptr; }
  // Flushes and closes; false when a buffered write failed.
  bool Close();

  // One byte: true and the byte, or false at the end of the file or on an error
  // (then Failed() tells which).
  bool ReadByte(uint8_t& b) {
    if (pos_ < len_) {
      b = buf_[pos_++];
      return true;
    }
    return Refill() && (b = buf_[pos_++], true);
  }
  // The next byte without taking it; false as ReadByte.
  bool PeekByte(uint8_t& b) {
    if (pos_ >= len_ && !Refill()) return false;
    b = buf_[pos_];
    return true;
  }
  // Copies to dst the bytes already read ahead, up to n of them, that come
  // before the first byte equal to `stop1` or `stop2`, and takes them; returns
  // how many (0 when nothing is read ahead or the next byte is a stop byte).
  // Never reads the file: a caller goes on with ReadByte.
  size_t TakeBufferedUntil(void* dst, size_t n, uint8_t stop1, uint8_t stop2);
  // The bytes already read ahead, without taking them: their first and, in n,
  // how many (0 when none). Valid until the next read. Never reads the file.
  const uint8_t* PeekBuffered(size_t& n) const {
    n = len_ - pos_;
    return buf_.data() + pos_;
  }
  // Takes n of the bytes read ahead (n at most what PeekBuffered gives).
  void SkipBuffered(size_t n) { pos_ += n; }
  // Up to n bytes; returns how many were read (short at the end of the file).
  size_t Read(void* dst, size_t n);
  // Exactly n bytes, or false.
  bool ReadExact(void* dst, size_t n) { return Read(dst, n) == n; }
  bool Write(const void* src, size_t n);
  bool Write(const std::string& s) { return Write(s.data(), s.size()); }
  // Absolute position from the start; drops the read buffer.
  bool Seek(int64_t offset);
  int64_t Tell() const;
  int64_t Size() const;
  bool AtEnd();
  // A read or write failed (a read failure is forgotten by Seek).
  bool Failed() const { return failed_ || readFailed_; }
  // The system's error number of the first failed create, write, flush or
  // close; 0 when none failed.
  int ErrorCode() const { return error_; }
  bool Flush();
  // Flushes and asks the system to put the bytes on the disk (fsync): a
  // file synced before it is renamed into place survives a power cut. False,
  // noted as a write failure, when either fails.
  bool Sync();
  // The system's descriptor of the open file; -1 when none.
  int Descriptor() const { return fp_ ? fileno(fp_) : -1; }

 private:
  bool Refill();
  std::FILE* fp_ = nullptr;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool failed_ = false;      // a write failed
  bool readFailed_ = false;
  bool writing_ = false;
  int error_ = 0;
  void NoteError();
};

// Separators normalised to "/" for the operating system.
std::string NativePath(const std::string& path);
// True for a file, false for a folder or nothing.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool DeleteFile(const std::string& path);
// Whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// True when the two paths name one file: the same file where both exist (a
// link, "./", ".." or either separator included), else the same path once
// made absolute, "." and ".." taken out and the links of the folders that
// exist followed. An empty path names no file.
bool SameFile(const std::string& a, const std::string& b);

// The system's reason for error number `error`, as the user is told it:
// "No space left on device".
std::string SystemReason(int error);
// A file that could not be written, with the reason: its name and the
// system's reason ("g.Img0000.png: File name too long"); "could not be
// written" when no reason is known (0).
std::string WriteFaultText(const std::string& path, int error);

// Asks the system to put the folder's entries on the disk, so that the
// names a save gave (renames, new files) survive a power cut. A file system
// that cannot sync a folder is taken as done. On a failure, *error gets the
// system's error number.
bool SyncFolder(const std::string& folder, int* error = nullptr);

// Writes the bytes to a temporary name beside `path` and renames it over `path`,
// so that a failed write never leaves a half-written file. On a failure,
// *error (optional) gets WriteFaultText.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// A file written under a temporary name beside its target and renamed over
// the target only once complete and on the disk, so that a failed save never
// leaves a half-written file and keeps any earlier one whole. The temporary's
// name is hidden, unique, and never longer than the target's (but for names
// of fewer than 9 bytes, whose temporary has 9 to 16): a name the file system
// takes can be saved. A target that is a symbolic link is written where the
// link points, and the link stays. A file that replaces another keeps its
// permission bits (and owner and group, where the system lets us set them);
// a target the user may not write, or that has no write permission for
// anyone, is refused as read-only. Dropped without a successful Commit, it
// closes and removes the temporary.
class PendingFile {
 public:
  explicit PendingFile(std::string target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary for writing; false when it cannot be created or
  // the target is read-only.
  bool Create();
  io::File& File() { return file_; }
  // Closes the temporary, renames it over the target and syncs the folder.
  // False, with the temporary removed and the target untouched, when
  // `written` is false (the caller's writes failed), a buffered write, the
  // sync or the close failed, or the rename failed; false too when the
  // folder cannot be synced after the rename (the file is in place then).
  bool Commit(bool written = true);

  // Commit in two steps, for a set of files put in place together
  // (PendingFileSet): Finish syncs and closes the temporary (false, with it
  // removed, as Commit); Place then renames it over the target.
  bool Finish(bool written = true);
  bool Place();

  // The path written: the target named, or where its links lead.
  const std::string& Target() const { return target_; }
  // The temporary's path while there is one.
  const std::string& Temporary() const { return temp_; }
  // After a failure: the system's error number (0 when unknown) and the
  // text that tells it (WriteFaultText of the target as named, or "NAME is
  // read-only").
  int ErrorCode() const { return error_; }
  std::string Error() const;

 private:
  friend class PendingFileSet;
  // Create, telling `note` each temporary's name before it is made (false:
  // it cannot be noted, and nothing is made) and each name found taken.
  bool Create(const std::function<bool(const std::string& temp, bool taken)>& note);
  void Discard();
  std::string named_;   // as the caller named it, for messages
  std::string target_;  // with its symbolic links followed
  std::string temp_;
  io::File file_;
  int error_ = 0;
  bool readOnly_ = false;
  bool finished_ = false;  // closed whole, waiting for Place
};

// The files of one save, put in place as one step that neither a failure nor
// a crash can split. Each is written to a temporary beside its target and
// synced first. Commit then records the plan in a journal beside the key
// file (the file that names the others, written last) and syncs it; only
// then are the earlier files kept aside, the new ones put in place in the
// order they were written and the files the save leaves behind removed, and
// the folders synced. When any file cannot be written or put in place, every
// target is left as it was: those already replaced get their earlier content
// back, those new are removed, and no temporary stays. A save cut by a crash
// or a power cut is finished, or undone when its journal was not complete,
// the next time the key file is opened (FinishInterruptedSave).
class PendingFileSet {
 public:
  // `key` is the file that names the others; it is added last.
  explicit PendingFileSet(std::string key);
  ~PendingFileSet();
  PendingFileSet(const PendingFileSet&) = delete;
  PendingFileSet& operator=(const PendingFileSet&) = delete;

  // Writes the file `target` of the set through write(io::File&), which
  // answers false when its own writes failed. False when the file cannot be
  // written: Faults() then tells why. The set goes on taking files after a
  // failure, so that every file that fails is told, but it will not commit.
  template <class Write>
  bool Add(const std::string& target, Write write) {
    auto file = std::make_unique<PendingFile>(target);
    const bool ok = Start(*file) && file->Finish(write(file->File()));
    return Keep(std::move(file), ok);
  }
  bool AddBytes(const std::string& target, const std::string& bytes) {
    return Add(target, [&](io::File& f) { return f.Write(bytes); });
  }
  // A file this save removes (a leftover of an earlier save); a file that
  // does not exist is passed over.
  void Remove(const std::string& path) { removals_.push_back(NativePath(path)); }

  // Puts every file in place and removes those to go. False when a file
  // failed to be written before, or fails now: then nothing has changed.
  bool Commit();

  // The files that failed and why, one WriteFaultText each, in order.
  const std::vector<std::string>& Faults() const { return faults_; }
  // The first of them; empty when none.
  std::string Fault() const { return faults_.empty() ? std::string() : faults_.front(); }

 private:
  bool Start(PendingFile& file);
  bool OpenJournal(int* error);
  bool Journal(const std::string& line, int* error);
  bool Keep(std::unique_ptr<PendingFile> file, bool ok);
  bool Fail(int error, const std::string& path);
  void Abandon();
  std::string key_;
  std::string journalPath_;
  io::File journal_;
  std::vector<std::unique_ptr<PendingFile>> files_;
  std::vector<std::string> removals_;
  std::vector<std::string> faults_;
  bool journalFailed_ = false;
};

// What the next open of a project found of a save that was cut off.
enum class InterruptedSave {
  None,       // nothing: the last save ended
  Finished,   // every file had been written: the save is now complete
  Undone,     // cut off before that: the files are those of the save before
};
// Looks beside the key file `key` for the journal of a save that a crash or a
// power cut interrupted, finishes or undoes that save, and removes every
// temporary and kept copy it made. *told (optional) gets a line for the user
// when something was found.
InterruptedSave FinishInterruptedSave(const std::string& key, std::string* told = nullptr);

// For tests: a failure that the steps of a save meet as if the system had
// answered it. The hook is asked before each step with the path the step
// acts on; it answers 0 to let the step go on, or the error number the step
// fails with. Create, Write, Flush (the sync of a file) and Place (its
// rename into place) come with the target; Link (an earlier file kept under
// a second name: EPERM is a file system without links), Move (an earlier
// file moved aside), Unlink and Journal (a line of the set's journal) with
// the file they act on; FlushFolder with the folder. Null: no failures.
enum class WriteStep { Create, Write, Flush, Place, Link, Move, Unlink, Journal, FlushFolder };
using WriteFaultHook = std::function<int(const std::string& target, WriteStep step)>;
void SetWriteFaultHook(WriteFaultHook hook);

}  // namespace io
