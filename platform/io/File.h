#pragma once
// File: our file object in place of the platform's file handles. Reads are
// buffered, so a reader that takes one byte per call costs no system call per
// byte. Paths are UTF-8; "\" and "/" are both accepted as separators.
// Never throws: every call reports success by its return value.
#include <cstdint>
#include <cstdio>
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
  bool Flush();

 private:
  bool Refill();
  std::FILE* fp_ = nullptr;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool failed_ = false;      // a write failed
  bool readFailed_ = false;
  bool writing_ = false;
};

// Separators normalised to "/" for the operating system.
std::string NativePath(const std::string& path);
// True for a file, false for a folder or nothing.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool DeleteFile(const std::string& path);
// Whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes the bytes to a temporary name beside `path` and renames it over `path`,
// so that a failed write never leaves a half-written file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// A file written under a temporary name beside its target (the target's path
// + ".tmp~") and renamed over the target only once complete, so that a failed
// save never leaves a half-written file and keeps any earlier one whole.
// Dropped without a successful Commit, it closes and removes the temporary.
class PendingFile {
 public:
  explicit PendingFile(std::string target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary for writing; false when it cannot be created.
  bool Create();
  io::File& File() { return file_; }
  // Closes the temporary and renames it over the target. False, with the
  // temporary removed and the target untouched, when `written` is false (the
  // caller's writes failed), a buffered write or the close failed, or the
  // rename failed.
  bool Commit(bool written = true);

 private:
  std::string target_;
  std::string temp_;
  io::File file_;
};

}  // namespace io
