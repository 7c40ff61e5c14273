#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/File.h"
#include "tests/support/CutSaves.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace {

TEST(File, BufferedBytesBlocksAndSeek) {
  const std::string path = (TestTempDir("io_file") / "bytes.bin").string();
  io::File out;
  ASSERT_TRUE(out.Create(path));
  std::string data;
  for (int k = 0; k < 200000; ++k) data.push_back(static_cast<char>(k * 7));
  ASSERT_TRUE(out.Write(data));
  ASSERT_TRUE(out.Close());

  io::File in;
  ASSERT_TRUE(in.OpenRead(path));
  EXPECT_EQ(in.Size(), 200000);
  uint8_t b = 0;
  ASSERT_TRUE(in.ReadByte(b));
  EXPECT_EQ(b, 0);
  std::string block(99999, '\0');
  EXPECT_EQ(in.Read(block.data(), block.size()), block.size());
  EXPECT_EQ(block, data.substr(1, 99999));
  EXPECT_EQ(in.Tell(), 100000);
  ASSERT_TRUE(in.Seek(199999));
  ASSERT_TRUE(in.ReadByte(b));
  EXPECT_EQ(b, static_cast<uint8_t>(data.back()));
  EXPECT_FALSE(in.ReadByte(b));  // the end, not a failure
  EXPECT_FALSE(in.Failed());
  EXPECT_FALSE(in.OpenRead(path + ".missing"));
}

// A read failure must not stick to the file for good: a reader that rewinds
// (the rotation file is re-read for every age) starts afresh.
TEST(File, SeekForgetsAReadFailure) {
  io::File f;
  if (!f.OpenRead("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  uint8_t b = 0;
  EXPECT_FALSE(f.ReadByte(b));  // address 0 of the process cannot be read
  EXPECT_TRUE(f.Failed());
  f.Seek(0);
  EXPECT_FALSE(f.Failed());
}

TEST(File, WriteFailureIsReportedAtClose) {
  io::File f;
  if (!f.Create("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string big(1 << 20, 'x');
  f.Write(big);
  f.Seek(0);  // does not forget a write failure
  EXPECT_FALSE(f.Close());
}

// Every file of a folder, name and bytes: what a failed save must leave as
// it found it.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(entry.path().string(), bytes));
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// A save goes to a temporary beside the target and replaces the target only
// when every write and the close succeeded; otherwise the earlier file stays
// whole and no temporary is left beside it.
TEST(PendingFile, ReplacesTheTargetOnlyWhenComplete) {
  const std::filesystem::path dir = TestTempDir("io_pending");
  const std::string target = (dir / "project.txt").string();
  ASSERT_TRUE(io::WriteFileAtomically(target, "old"));
  std::string bytes;

  {
    io::PendingFile failed(target);
    ASSERT_TRUE(failed.Create());
    failed.File().Write(std::string("half"));
    EXPECT_FALSE(failed.Commit(false));  // the caller's writes failed
  }
  {
    io::PendingFile abandoned(target);
    ASSERT_TRUE(abandoned.Create());
    abandoned.File().Write(std::string("half"));
  }
  EXPECT_EQ(FolderBytes(dir), (std::map<std::string, std::string>{{"project.txt", "old"}}));

  io::PendingFile done(target);
  ASSERT_TRUE(done.Create());
  EXPECT_TRUE(done.Commit(done.File().Write(std::string("new"))));
  EXPECT_EQ(FolderBytes(dir), (std::map<std::string, std::string>{{"project.txt", "new"}}));

  // A disk that fills up: the reason comes with the file's name.
  WriteFaults full({"project.txt"}, ENOSPC);
  std::string why;
  EXPECT_FALSE(io::WriteFileAtomically(target, "newer", &why));
  EXPECT_EQ(why, "project.txt: " + io::SystemReason(ENOSPC));
  EXPECT_EQ(FolderBytes(dir), (std::map<std::string, std::string>{{"project.txt", "new"}}));
}

// The temporary is never longer than its target's name, so a name the file
// system takes saves (it used to be the name plus ".tmp~", past the limit of
// 255 bytes for names of 251 and more); a name the system refuses is told
// with its reason.
TEST(PendingFile, EveryNameTheFileSystemTakesSaves) {
  const std::filesystem::path dir = TestTempDir("io_long");
  const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 16);
  for (const size_t length : {size_t{1}, size_t{9}, size_t(limit) - 4, size_t(limit)}) {
    const std::string name(length, 'g');
    const std::string target = (dir / name).string();
    io::PendingFile file(target);
    ASSERT_TRUE(file.Create()) << length;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_LE(entry.path().filename().string().size(), std::max<size_t>(name.size(), 9)) << length;
    EXPECT_TRUE(file.Commit(file.File().Write(std::string("x")))) << length;
    EXPECT_TRUE(std::filesystem::exists(target)) << length;
  }
  // A UTF-8 name keeps whole characters in its temporary.
  EXPECT_TRUE(io::WriteFileAtomically((dir / "Ölüdeniz-Übersicht.txt").string(), "x"));

  const std::string tooLong = (dir / std::string(size_t(limit) + 1, 'h')).string();
  std::string why;
  EXPECT_FALSE(io::WriteFileAtomically(tooLong, "x", &why));
  EXPECT_EQ(why, std::string(size_t(limit) + 1, 'h') + ": " + io::SystemReason(ENAMETOOLONG));
  EXPECT_FALSE(io::WriteFileAtomically((dir / "no folder" / "a.txt").string(), "x", &why));
  EXPECT_EQ(why, "a.txt: " + io::SystemReason(ENOENT));
}

// Two names of one file are one file, whether it exists or not; names the
// system cannot resolve (too long) are still told apart (they used to
// compare equal, as two failures).
TEST(SameFile, NamesOfOneFile) {
  namespace fs = std::filesystem;
  const fs::path dir = TestTempDir("io_same");
  const auto at = [&](const std::string& name) { return (dir / name).string(); };
  fs::create_directories(dir / "sub");
  ASSERT_TRUE(io::WriteFileAtomically(at("p.txt"), "project"));
  ASSERT_TRUE(io::WriteFileAtomically(at("other.txt"), "other"));
  fs::create_symlink(dir / "p.txt", dir / "link.txt");
  const std::string longName(300, 'g');
  const struct {
    std::string a, b;
    bool same;
  } rows[] = {
      {at("p.txt"), at("p.txt"), true},
      {at("sub/../p.txt"), at("p.txt"), true},
      {at("./p.txt"), at("p.txt"), true},
      {at("link.txt"), at("p.txt"), true},          // a link to it
      {at("sub/../new.txt"), at("new.txt"), true},  // neither exists yet
      {at("sub\\..\\p.txt"), at("p.txt"), true},    // either separator
      {at("other.txt"), at("p.txt"), false},
      {at("new.txt"), at("p.txt"), false},
      {at("sub"), at("sub/"), true},
      {"", at("p.txt"), false},
      {at(longName + "0"), at(longName + "1"), false},
      {at(longName), at("sub/../" + longName), true},
  };
  for (const auto& r : rows) EXPECT_EQ(io::SameFile(r.a, r.b), r.same) << r.a << " | " << r.b;
  // A relative name against the current folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(io::SameFile("p.txt", at("p.txt")));
  EXPECT_TRUE(io::SameFile("sub/../q.txt", at("q.txt")));
  fs::current_path(before);
}

// The files of one save change together or not at all: a failure at any
// file, while it is written or put in place, leaves the folder as it was,
// byte for byte, with no temporary or kept copy beside it.
TEST(PendingFileSet, AFailureAtAnyFileLeavesEveryFileAsItWas) {
  const std::filesystem::path dir = TestTempDir("io_set");
  const auto path = [&](const char* name) { return (dir / name).string(); };
  ASSERT_TRUE(io::WriteFileAtomically(path("p.txt"), "old key"));
  ASSERT_TRUE(io::WriteFileAtomically(path("p.rot"), "old model"));
  ASSERT_TRUE(io::WriteFileAtomically(path("p.Img0003.png"), "old leftover"));
  ASSERT_TRUE(io::WriteFileAtomically(path("other.txt"), "not ours"));
  const auto before = FolderBytes(dir);

  auto save = [&] {
    io::PendingFileSet set(path("p.txt"));
    set.AddBytes(path("p.Img0000.png"), "new picture");  // a file the save adds
    set.AddBytes(path("p.rot"), "new model");
    set.Remove(path("p.Img0003.png"));
    set.Remove(path("p.Img0004.png"));  // not there: passed over
    set.AddBytes(path("p.txt"), "new key");
    const bool ok = set.Commit();
    return std::make_pair(ok, set.Fault());
  };
  for (const char* name : {"p.Img0000.png", "p.rot", "p.txt"}) {
    for (const io::WriteStep step : {io::WriteStep::Create, io::WriteStep::Write, io::WriteStep::Flush,
                                     io::WriteStep::Link, io::WriteStep::Place}) {
      if (step == io::WriteStep::Link && std::string(name) == "p.Img0000.png") continue;  // new: nothing to keep
      WriteFaults fault({name}, EACCES, step);
      const auto [ok, why] = save();
      EXPECT_FALSE(ok) << name << " step " << int(step);
      EXPECT_EQ(why, std::string(name) + ": " + io::SystemReason(EACCES));
      EXPECT_EQ(FolderBytes(dir), before) << name << " step " << int(step);
    }
  }

  // The journal, or the folder, that cannot be written or synced fails the
  // save too, naming the key file.
  for (const io::WriteStep step : {io::WriteStep::Journal, io::WriteStep::FlushFolder}) {
    io::SetWriteFaultHook([step](const std::string&, io::WriteStep at) { return at == step ? EIO : 0; });
    const auto [ok, why] = save();
    io::SetWriteFaultHook(nullptr);
    EXPECT_FALSE(ok) << int(step);
    EXPECT_NE(why.find(io::SystemReason(EIO)), std::string::npos) << why;
    EXPECT_EQ(FolderBytes(dir), before) << int(step);
  }

  // Each file is on the disk before it takes its target's name, and the
  // folder after the last name is given.
  std::vector<std::pair<io::WriteStep, std::string>> steps;
  io::SetWriteFaultHook([&](const std::string& target, io::WriteStep at) {
    steps.emplace_back(at, io::FileNamePart(target));
    return 0;
  });
  const auto [ok, why] = save();
  io::SetWriteFaultHook(nullptr);
  EXPECT_TRUE(ok) << why;
  size_t lastPlace = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].first != io::WriteStep::Place) continue;
    lastPlace = i;
    const auto flushed = std::find(steps.begin(), steps.begin() + i, std::make_pair(io::WriteStep::Flush, steps[i].second));
    EXPECT_NE(flushed, steps.begin() + i) << steps[i].second << " put in place before it was synced";
  }
  EXPECT_NE(std::find_if(steps.begin() + lastPlace, steps.end(),
                         [](const auto& s) { return s.first == io::WriteStep::FlushFolder; }),
            steps.end());
  EXPECT_EQ(FolderBytes(dir), (std::map<std::string, std::string>{{"p.txt", "new key"},
                                                                   {"p.rot", "new model"},
                                                                   {"p.Img0000.png", "new picture"},
                                                                   {"other.txt", "not ours"}}));
}

// Every file that cannot be written is told, not only the first; two files
// of one save given one name would overwrite each other and are refused.
TEST(PendingFileSet, EveryFaultIsToldAndOneNameTwiceIsRefused) {
  const std::filesystem::path dir = TestTempDir("io_set_faults");
  const auto path = [&](const char* name) { return (dir / name).string(); };
  {
    WriteFaults full({"a.txt", "c.txt"}, ENOSPC);
    io::PendingFileSet set(path("b.txt"));
    EXPECT_FALSE(set.AddBytes(path("a.txt"), "a"));
    EXPECT_TRUE(set.AddBytes(path("b.txt"), "b"));
    EXPECT_FALSE(set.AddBytes(path("c.txt"), "c"));
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(set.Faults(), (std::vector<std::string>{"a.txt: " + io::SystemReason(ENOSPC),
                                                      "c.txt: " + io::SystemReason(ENOSPC)}));
  }
  io::PendingFileSet twice(path("k.txt"));
  EXPECT_TRUE(twice.AddBytes(path("k.txt"), "key"));
  EXPECT_FALSE(twice.AddBytes(path("k.txt"), "model"));
  EXPECT_FALSE(twice.Commit());
  EXPECT_EQ(twice.Fault(), "k.txt: two files of the save have this name");
  EXPECT_TRUE(FolderBytes(dir).empty());
}

// A save killed at any step (each file made, synced, linked, moved, renamed
// or removed, each journal line) and the key file opened again: the folder
// holds the last save whole or the one before whole, and nothing else. The
// same where the file system has no links and earlier files are moved aside.
TEST(PendingFileSet, AKillAtAnyStepLeavesOneSaveWholeOnceTheKeyIsOpened) {
  for (const bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "no links" : "links");
    const std::filesystem::path dir = TestTempDir(noLinks ? "io_kill_nolinks" : "io_kill");
    const auto path = [&](const char* name) { return (dir / name).string(); };
    const FolderState before = {{"p.txt", "old key"}, {"p.rot", "old model"},
                                {"p.Img0003.png", "old leftover"}, {"other.txt", "not ours"}};
    const FolderState after = {{"p.txt", "new key"}, {"p.rot", "new model"},
                               {"p.Img0000.png", "new picture"}, {"other.txt", "not ours"}};
    auto save = [&] {
      io::PendingFileSet set(path("p.txt"));
      set.AddBytes(path("p.Img0000.png"), "new picture");
      set.AddBytes(path("p.rot"), "new model");
      set.Remove(path("p.Img0003.png"));
      set.AddBytes(path("p.txt"), "new key");
      return set.Commit();
    };
    // Kills the process at the step numbered `at` (none: -1).
    auto hook = [noLinks](int at) {
      return [noLinks, at, n = 0](const std::string&, io::WriteStep step) mutable {
        if (n++ == at) ::raise(SIGKILL);
        return noLinks && step == io::WriteStep::Link ? EPERM : 0;
      };
    };
    LayFolder(dir, before);
    int steps = 0;
    io::SetWriteFaultHook([&, inner = hook(-1)](const std::string& t, io::WriteStep s) mutable {
      ++steps;
      return inner(t, s);
    });
    ASSERT_TRUE(save());
    io::SetWriteFaultHook(nullptr);
    ASSERT_EQ(ReadFolder(dir), after);

    int finished = 0, undone = 0;
    for (int at = 0; at < steps; ++at) {
      LayFolder(dir, before);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        io::SetWriteFaultHook(hook(at));
        save();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "step " << at;
      const io::InterruptedSave found = io::FinishInterruptedSave(path("p.txt"));
      const FolderState now = ReadFolder(dir);
      EXPECT_TRUE(now == before || now == after) << "step " << at << ": " << ::testing::PrintToString(now);
      if (now == after && found == io::InterruptedSave::Finished) ++finished;
      if (now == before) ++undone;
    }
    // Cut before its plan was whole the save is undone; after, finished.
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 0);
  }
}

// A file the user protected is not written over: the save is refused naming
// it and nothing changes. A file the save replaces keeps its permission
// bits, and a symbolic link keeps pointing at the file, which gets the data.
TEST(PendingFileSet, ProtectedFilesModesAndLinks) {
  namespace fs = std::filesystem;
  const fs::path dir = TestTempDir("io_modes");
  const auto path = [&](const std::string& name) { return (dir / name).string(); };
  const auto mode = [&](const std::string& name) { return fs::status(dir / name).permissions(); };
  auto save = [&](const std::string& model) {
    io::PendingFileSet set(path("p.txt"));
    set.AddBytes(path("p.rot"), model);
    set.AddBytes(path("p.txt"), "key of " + model);
    const bool ok = set.Commit();
    return std::make_pair(ok, set.Fault());
  };
  ASSERT_TRUE(save("one").first);
  ::chmod(path("p.rot").c_str(), 0444);
  const FolderState before = ReadFolder(dir);
  const auto [refused, why] = save("two");
  EXPECT_FALSE(refused);
  EXPECT_EQ(why, "p.rot is read-only");
  EXPECT_EQ(ReadFolder(dir), before);
  std::string single;
  EXPECT_FALSE(io::WriteFileAtomically(path("p.rot"), "three", &single));
  EXPECT_EQ(single, "p.rot is read-only");

  for (const auto kept : {fs::perms(0640), fs::perms(0600), fs::perms(0664)}) {
    fs::permissions(dir / "p.rot", kept);
    ASSERT_TRUE(save("four").first);
    EXPECT_EQ(mode("p.rot"), kept);
  }

  // The model kept in another folder, the project naming it through links.
  fs::create_directories(dir / "models");
  ASSERT_TRUE(io::WriteFileAtomically(path("models/real.rot"), "linked model"));
  fs::remove(dir / "p.rot");
  fs::create_symlink("models/real.rot", dir / "p.rot");
  fs::create_symlink("p.rot", dir / "again.rot");
  ASSERT_TRUE(save("five").first);
  EXPECT_TRUE(fs::is_symlink(dir / "p.rot"));
  std::string bytes;
  ASSERT_TRUE(io::ReadWholeFile(path("models/real.rot"), bytes));
  EXPECT_EQ(bytes, "five");
  ASSERT_TRUE(io::WriteFileAtomically(path("again.rot"), "six"));
  EXPECT_TRUE(fs::is_symlink(dir / "again.rot"));
  ASSERT_TRUE(io::ReadWholeFile(path("models/real.rot"), bytes));
  EXPECT_EQ(bytes, "six");
  EXPECT_TRUE(HiddenNames(ReadFolder(dir)).empty());
  EXPECT_TRUE(HiddenNames(ReadFolder(dir / "models")).empty());
}

// A key file whose name is as long as the file system allows still has a
// journal beside it, and a save of it can be cut off and finished.
TEST(PendingFileSet, TheLongestKeyNameHasAJournal) {
  const std::filesystem::path dir = TestTempDir("io_long_key");
  const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  const std::string key = (dir / std::string(size_t(limit), 'k')).string();
  const std::string model = (dir / (std::string(size_t(limit) - 4, 'k') + ".rot")).string();
  CutSaves cut(dir);
  io::PendingFileSet set(key);
  set.AddBytes(model, "model");
  set.AddBytes(key, "key");
  ASSERT_TRUE(set.Commit()) << set.Fault();
  io::SetWriteFaultHook(nullptr);
  for (const FolderState& state : cut.States()) {
    LayFolder(dir, state);
    io::FinishInterruptedSave(key);
    const FolderState now = ReadFolder(dir);
    EXPECT_TRUE(now.empty() || now.size() == 2) << ::testing::PrintToString(now);
    EXPECT_TRUE(HiddenNames(now).empty());
  }
}

}  // namespace
