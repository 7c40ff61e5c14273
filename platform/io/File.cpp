#include "platform/io/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace io {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fp_ = other.fp_;
    buf_ = std::move(other.buf_);
    pos_ = other.pos_;
    len_ = other.len_;
    failed_ = other.failed_;
    readFailed_ = other.readFailed_;
    writing_ = other.writing_;
    other.fp_ = nullptr;
    other.pos_ = other.len_ = 0;
  }
  return *this;
}

std::string NativePath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool File::OpenRead(const std::string& path) {
  Close();
  std::string p = NativePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  fp_ = std::fopen(p.c_str(), "rb");
  failed_ = false;
  readFailed_ = false;
  writing_ = false;
  return fp_ != nullptr;
}

bool File::Create(const std::string& path) {
  Close();
  fp_ = std::fopen(NativePath(path).c_str(), "wb");
  failed_ = false;
  readFailed_ = false;
  writing_ = true;
  return fp_ != nullptr;
}

bool File::OpenReadWrite(const std::string& path) {
  Close();
  fp_ = std::fopen(NativePath(path).c_str(), "r+b");
  failed_ = false;
  readFailed_ = false;
  writing_ = false;
  return fp_ != nullptr;
}

bool File::Close() {
  if (!fp_) return true;
  bool ok = !failed_;
  if (std::fflush(fp_) != 0) ok = false;
  if (std::fclose(fp_) != 0) ok = false;
  fp_ = nullptr;
  pos_ = len_ = 0;
  return ok;
}

bool File::Refill() {
  if (!fp_) return false;
  if (buf_.size() != kBufferSize) buf_.resize(kBufferSize);
  if (writing_) {
    std::fflush(fp_);
    writing_ = false;
  }
  len_ = std::fread(buf_.data(), 1, kBufferSize, fp_);
  pos_ = 0;
  if (len_ == 0) {
    if (std::ferror(fp_)) readFailed_ = true;
    return false;
  }
  return true;
}

size_t File::TakeBufferedUntil(void* dst, size_t n, uint8_t stop1, uint8_t stop2) {
  if (pos_ >= len_ || n == 0) return 0;
  const uint8_t* const from = buf_.data() + pos_;
  size_t take = std::min(n, len_ - pos_);
  if (const void* at = std::memchr(from, stop1, take)) take = static_cast<size_t>(static_cast<const uint8_t*>(at) - from);
  if (const void* at = std::memchr(from, stop2, take)) take = static_cast<size_t>(static_cast<const uint8_t*>(at) - from);
  std::memcpy(dst, from, take);
  pos_ += take;
  return take;
}

size_t File::Read(void* dst, size_t n) {
  auto* out = static_cast<uint8_t*>(dst);
  size_t done = 0;
  while (done < n) {
    if (pos_ >= len_ && !Refill()) break;
    size_t take = std::min(n - done, len_ - pos_);
    std::memcpy(out + done, buf_.data() + pos_, take);
    pos_ += take;
    done += take;
  }
  return done;
}

bool File::Write(const void* src, size_t n) {
  if (!fp_) return false;
  if (pos_ < len_) {
    // Writing after buffered reads: put the stream where the reader stands.
    std::fseek(fp_, -static_cast<long>(len_ - pos_), SEEK_CUR);
    pos_ = len_ = 0;
  }
  writing_ = true;
  if (n == 0) return true;
  if (std::fwrite(src, 1, n, fp_) != n) {
    failed_ = true;
    return false;
  }
  return true;
}

bool File::Flush() {
  if (!fp_) return false;
  if (std::fflush(fp_) != 0) failed_ = true;
  return !failed_;
}

bool File::Seek(int64_t offset) {
  if (!fp_) return false;
  pos_ = len_ = 0;
  // A reader that rewinds starts afresh; write failures stay until Close.
  std::clearerr(fp_);
  readFailed_ = false;
  return fseeko(fp_, offset, SEEK_SET) == 0;
}

int64_t File::Tell() const {
  if (!fp_) return -1;
  return static_cast<int64_t>(ftello(fp_)) - static_cast<int64_t>(len_ - pos_);
}

int64_t File::Size() const {
  if (!fp_) return -1;
  struct stat st;
  if (::fstat(fileno(fp_), &st) != 0) return -1;
  return st.st_size;
}

bool File::AtEnd() {
  if (pos_ < len_) return false;
  return !Refill();
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  File f;
  if (!f.OpenRead(path)) return false;
  int64_t size = f.Size();
  if (size < 0) return false;
  bytes.resize(static_cast<size_t>(size));
  if (f.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
  return !f.Failed();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  PendingFile pending(path);
  return pending.Create() && pending.Commit(pending.File().Write(bytes));
}

PendingFile::PendingFile(std::string target) : target_(NativePath(target)), temp_(target_ + ".tmp~") {}

PendingFile::~PendingFile() {
  if (!file_.IsOpen()) return;
  file_.Close();
  DeleteFile(temp_);
}

bool PendingFile::Create() { return file_.Create(temp_); }

bool PendingFile::Commit(bool written) {
  bool ok = written && !file_.Failed();
  ok = file_.Close() && ok;
  if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) DeleteFile(temp_);
  return ok;
}

}  // namespace io
