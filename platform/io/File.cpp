#include "platform/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/io/FileSteps.h"
#include "platform/io/Path.h"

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
    error_ = other.error_;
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
  error_ = 0;
  if (!fp_) NoteError();
  return fp_ != nullptr;
}

bool File::CreateNew(const std::string& path) {
  Close();
  failed_ = false;
  readFailed_ = false;
  writing_ = true;
  error_ = 0;
  const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    NoteError();
    return false;
  }
  fp_ = ::fdopen(fd, "wb");
  if (!fp_) {
    NoteError();
    ::close(fd);
    ::unlink(NativePath(path).c_str());
  }
  return fp_ != nullptr;
}

void File::NoteError() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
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
  if (std::fflush(fp_) != 0) {
    NoteError();
    ok = false;
  }
  if (std::fclose(fp_) != 0) {
    NoteError();
    ok = false;
  }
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
    NoteError();
    failed_ = true;
    return false;
  }
  return true;
}

bool File::Flush() {
  if (!fp_) return false;
  if (std::fflush(fp_) != 0) {
    NoteError();
    failed_ = true;
  }
  return !failed_;
}

bool File::Sync() {
  if (!Flush()) return false;
  if (::fsync(fileno(fp_)) != 0) {
    NoteError();
    failed_ = true;
  }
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

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code e1, e2;
  const fs::path pa(NativePath(a)), pb(NativePath(b));
  if (fs::exists(pa, e1) && fs::exists(pb, e2)) return fs::equivalent(pa, pb, e1);
  // A path the system cannot resolve (a name too long, say) is compared as
  // written, made absolute: never as the empty path a failure gives.
  auto plain = [](const fs::path& p) {
    std::error_code e;
    fs::path whole = fs::absolute(p, e);
    if (e) whole = p;
    const fs::path resolved = fs::weakly_canonical(whole, e);
    return (e ? whole : resolved).lexically_normal();
  };
  return plain(pa) == plain(pb);
}

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string WriteFaultText(const std::string& path, int error) {
  return FileNamePart(path) + ": " + (error != 0 ? SystemReason(error) : std::string("could not be written"));
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  PendingFile pending(path);
  if (pending.Create() && pending.Commit(pending.File().Write(bytes))) return true;
  if (error) *error = pending.Error();
  return false;
}

namespace detail {

WriteFaultHook& FaultHook() {
  static WriteFaultHook hook;
  return hook;
}

int FaultAt(const std::string& target, WriteStep step) {
  const WriteFaultHook& hook = FaultHook();
  return hook ? hook(target, step) : 0;
}

// A hidden name beside `path` that nothing has yet: "." and the start of the
// file name, "~" and six random characters, as long as the file name (but
// for names of fewer than 9 bytes, which are kept whole). A temporary longer
// than its target would fail where the target's own name fits the file
// system's limit.
std::string NameBeside(const std::string& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  constexpr size_t kTail = 7;  // "~" and six characters
  const std::string name = FileNamePart(path);
  size_t keep = name.size() > kTail + 1 ? name.size() - kTail - 1 : name.size();
  // Not inside a UTF-8 character: the name stays valid text.
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  std::string hidden = FolderPart(path) + "." + name.substr(0, keep) + "~";
  for (size_t k = 0; k + 1 < kTail; ++k) hidden += kChars[random() % (sizeof kChars - 1)];
  return hidden;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace detail

using detail::FaultAt;

bool SyncFolder(const std::string& folder, int* error) {
  const std::string path = folder.empty() ? std::string(".") : NativePath(folder);
  int fault = FaultAt(path, WriteStep::FlushFolder);
  if (fault == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      fault = errno;
    } else {
      // Some file systems cannot sync a folder at all; their entries are as
      // safe as they will ever be.
      if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) fault = errno;
      ::close(fd);
    }
  }
  if (error) *error = fault;
  return fault == 0;
}

void SetWriteFaultHook(WriteFaultHook hook) { detail::FaultHook() = std::move(hook); }

namespace {

// Where a symbolic link leads, through every link on the way; a path that is
// no link stays. A link to nothing leads to the file it names, which the save
// then makes.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string to(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return path;
    to.resize(static_cast<size_t>(n));
    path = to.front() == '/' ? to : FolderPart(path) + to;
  }
  return path;
}

// No write permission for anyone, or none for this user: the user protected
// the file, and a save must not replace it (renaming over it would).
bool IsReadOnly(const std::string& path, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

// Gives the new file the replaced one's owner, group and permission bits.
// Where the group cannot be kept, its bits are dropped, so that the file is
// never open to a group the user did not give it to.
void TakeOver(int fd, const struct stat& was) {
  mode_t mode = was.st_mode & 07777;
  struct stat now;
  if (::fstat(fd, &now) == 0 && (now.st_uid != was.st_uid || now.st_gid != was.st_gid)) {
    if (::fchown(fd, was.st_uid, was.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), was.st_gid) != 0)
      mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
  }
  (void)::fchmod(fd, mode);
}

}  // namespace

PendingFile::PendingFile(std::string target)
    : named_(NativePath(target)), target_(FollowLinks(named_)) {}

PendingFile::~PendingFile() { Discard(); }

std::string PendingFile::Error() const {
  if (readOnly_) return FileNamePart(named_) + " is read-only";
  return WriteFaultText(named_, error_);
}

void PendingFile::Discard() {
  file_.Close();
  if (!temp_.empty()) DeleteFile(temp_);
  temp_.clear();
  finished_ = false;
}

bool PendingFile::Create() { return Create(nullptr); }

bool PendingFile::Create(const std::function<bool(const std::string& temp, bool taken)>& note) {
  Discard();
  readOnly_ = false;
  error_ = FaultAt(target_, WriteStep::Create);
  if (error_ != 0) return false;
  struct stat was;
  const bool replaces = ::stat(target_.c_str(), &was) == 0 && S_ISREG(was.st_mode);
  if (replaces && IsReadOnly(target_, was)) {
    readOnly_ = true;
    error_ = EACCES;
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = detail::NameBeside(target_);
    if (note && !note(temp, false)) return false;  // the caller set why
    if (file_.CreateNew(temp)) {
      temp_ = temp;
      if (replaces) TakeOver(file_.Descriptor(), was);
      return true;
    }
    if (file_.ErrorCode() != EEXIST) break;
    if (note && !note(temp, true)) return false;
  }
  error_ = file_.ErrorCode();
  return false;
}

bool PendingFile::Finish(bool written) {
  if (!file_.IsOpen()) return false;  // never created: Create told why
  int fault = FaultAt(target_, WriteStep::Write);
  bool ok = written && !file_.Failed() && fault == 0;
  if (ok) {
    // On the disk before it takes the target's name: else a power cut can
    // leave the name with no data behind it.
    fault = FaultAt(target_, WriteStep::Flush);
    ok = fault == 0 && file_.Sync();
  }
  const bool closed = file_.Close();
  if (ok && closed) {
    finished_ = true;
    return true;
  }
  error_ = fault != 0 ? fault : file_.ErrorCode();
  Discard();
  return false;
}

bool PendingFile::Place() {
  if (!finished_) return false;
  error_ = FaultAt(target_, WriteStep::Place);
  if (error_ == 0) {
    if (std::rename(temp_.c_str(), target_.c_str()) == 0) {
      temp_.clear();
      finished_ = false;
      return true;
    }
    error_ = errno;
  }
  Discard();
  return false;
}

bool PendingFile::Commit(bool written) {
  if (!Finish(written) || !Place()) return false;
  // The new name on the disk too before the save is called done.
  return SyncFolder(FolderPart(target_), &error_);
}

}  // namespace io
