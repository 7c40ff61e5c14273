#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/FileStamp.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What another program does to a file of the project, and whether a save
// must see it. Every change keeps what a quick look would see the same where
// it can: the same bytes, the same size.
TEST(FileStamp, TellsEveryWayAFileIsChangedFromOutside) {
  const fs::path folder = TestTempDir("stamp");
  const fs::path file = folder / "Atlas.rot", other = folder / "Atlas.txt", link = folder / "Link.rot";
  const struct {
    const char* what;
    void (*change)(const fs::path& file, const fs::path& folder);
    bool seen;
  } rows[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}, false},
      {"read", [](const fs::path& f, const fs::path&) { std::ifstream in(f); in.get(); }, false},
      // An editor's save: the same bytes in a new file renamed over it.
      {"replaced by a rename",
       [](const fs::path& f, const fs::path& d) {
         Write(d / "tmp", "old text");
         fs::rename(d / "tmp", f);
       },
       true},
      {"rewritten longer in place", [](const fs::path& f, const fs::path&) { Write(f, "old text, more"); }, true},
      // Nothing there for a save to write over.
      {"removed", [](const fs::path& f, const fs::path&) { fs::remove(f); }, false},
      {"touched",
       [](const fs::path& f, const fs::path&) {
         fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(1));
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Write(file, "old text");
    Write(other, "keys");
    io::FileStamps stamps;
    stamps.Take({file.string(), other.string()});
    row.change(file, folder);
    EXPECT_EQ(stamps.Changed({file.string(), other.string()}),
              row.seen ? std::vector<std::string>{file.string()} : std::vector<std::string>{});
  }

  // A file that was absent when stamped, or never stamped, may be absent
  // now; one that appeared is a change, named once however often asked.
  fs::remove(file);
  io::FileStamps stamps;
  stamps.Take({file.string()});
  EXPECT_TRUE(stamps.Changed({file.string(), (folder / "Atlas.Img0003.png").string()}).empty());
  Write(file, "new");
  EXPECT_EQ(stamps.Changed({file.string(), file.string()}), std::vector<std::string>{file.string()});
  EXPECT_FALSE(io::StampOf((folder / "Atlas.Img0003.png").string()).exists);

  // Through a symbolic link, the file it names.
  fs::create_symlink(file, link);
  stamps.Take({link.string()});
  Write(file, "newer");
  EXPECT_EQ(stamps.Changed({link.string()}), std::vector<std::string>{link.string()});
}

}  // namespace
