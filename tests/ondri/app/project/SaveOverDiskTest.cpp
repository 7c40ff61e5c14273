// Save and Save as against what lies on disk, on a copy of the sample
// project: files of the save that another copy of the program or a hand edit
// changed since the project was opened or saved, and names that the project
// file cannot hold.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ondri/app/project/LayerWin.h"
#include "platform/io/File.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/ondri/app/project/SampleCopy.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What another program's save does: new bytes in a new file put in place of
// the old one.
void Replace(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = path.string() + ".other";
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, path);
}

class SampleOnDisk : public SampleCopy {
 protected:
  // The questions asked since the script was reset.
  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const auto& shown : seam.script.shown)
      if (shown.kind == "yesno") asked.push_back(shown.text);
    return asked;
  }
};

// Two copies of the program had one project open: the second one's Save
// wrote its older project over the first one's work without a word.
TEST_F(SampleOnDisk, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  // A reference field saved with the project, as Geomagnetic field
  // parameters leaves it: a file of the save too.
  RefFieldList.Append(new ReferenceFieldPoint{-86.7, 0.85, 1.5, 12.25});
  win->RefFieldPath = "examples/refGalapagos86W.txt";

  // Saves of our own, one after the other, ask nothing.
  for (int k = 0; k < 2; ++k) {
    win->Modified = 1;
    win->RunCommand(kCmSave);
    EXPECT_TRUE(seam.script.shown.empty());
    EXPECT_FALSE(win->Modified);
  }

  const std::string tail = " has changed on disk since the project was opened or last saved.\n\nSave anyway and "
                           "replace it?";
  for (const char* name : {"Galapagos86W.txt", "flGalapagos86W.txt", "anGalapagos86W.txt", "prGalapagos86W.txt",
                           "mdGalapagos86W.txt", "refGalapagos86W.txt"}) {
    SCOPED_TRACE(name);
    const fs::path file = data / sample::kFolder / name;
    const std::string theirs = std::string("another copy's ") + name;
    Replace(file, theirs);
    const auto before = Files();
    win->Modified = 1;

    // No: nothing written, the project still to be saved. The question
    // names the file, by the path the project reaches it by.
    seam.script.Reset();
    seam.script.answers = {ui::Answer::No};
    win->RunCommand(kCmSave);
    const std::vector<std::string> asked = Asked();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_GT(asked[0].size(), tail.size());
    EXPECT_EQ(asked[0].substr(asked[0].size() - tail.size()), tail);
    EXPECT_TRUE(fs::equivalent(asked[0].substr(0, asked[0].size() - tail.size()), file));
    EXPECT_TRUE(seam.script.Messages().empty());
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(win->Modified);

    // Closing the project through Save: it stays.
    seam.script.Reset();
    seam.script.answers = {ui::Answer::Yes, ui::Answer::No};
    win->Frame()->close();
    Pump();
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(client->ProjectWindow(), win);
    EXPECT_TRUE(Files() == before);

    // Yes: saved, and the next save asks nothing.
    seam.script.Reset();
    seam.script.answers = {ui::Answer::Yes};
    win->RunCommand(kCmSave);
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_FALSE(win->Modified);
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(file.string(), bytes));
    EXPECT_NE(bytes, theirs);
    seam.script.Reset();
    win->Modified = 1;
    win->RunCommand(kCmSave);
    EXPECT_TRUE(seam.script.shown.empty());
  }

  // Save as to a new name is the user's choice of files: no such question,
  // and Save after it asks none either.
  Replace(data / sample::kFolder / "flGalapagos86W.txt", "0 0\r\n");
  seam.script.Reset();
  seam.script.files = {{true, (data / "copy.txt").string(), 1}};
  win->RunCommand(kCmSaveAs);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(win->ProjectPath, (data / "copy.txt").string());
  seam.script.Reset();
  win->Modified = 1;
  win->RunCommand(kCmSave);
  EXPECT_TRUE(seam.script.shown.empty());
}

// A line break in the folder's or the file's name split the project file's
// Project_Folder line in two, and the project never opened again.
TEST_F(SampleOnDisk, SaveAsRefusesANameWithALineBreak) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  win->Modified = 1;
  fs::create_directories(scratch / "cruise\n2024");
  const std::string path = win->ProjectPath;
  const auto before = Files();
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"cruise\n2024/p.txt", "cruise\\n2024"},
      {"p\r.txt", "p\\r.txt"},
      {"p\n", "p\\n.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    seam.script.Reset();
    seam.script.files = {{true, (scratch / c.name).string(), 1}};
    win->RunCommand(kCmSaveAs);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Unable to save the project: '" +
                                                               std::string(c.shown) +
                                                               "' holds a line break, which the project file "
                                                               "cannot keep. Choose a name without one."});
    EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
    EXPECT_TRUE(Files() == before);
    EXPECT_EQ(win->ProjectPath, path);
    EXPECT_TRUE(win->Modified);
  }
}

}  // namespace
