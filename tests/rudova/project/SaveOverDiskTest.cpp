// Save and Save As against what lies on disk: files of the project that
// another copy of the program or a hand edit changed since the project was
// opened or saved, and names that the key file cannot hold.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Picture.h"
#include "platform/io/File.h"
#include "rudova/core/ProjectFile.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(entry.path().string(), bytes)) << entry.path();
    files[fs::relative(entry.path(), folder).string()] = bytes;
  }
  return files;
}

// What another program's save does: new bytes in a new file put in place of
// the old one.
void Replace(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = path.string() + ".other";
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, path);
}

class SaveOverDisk : public FormsFixture {
 protected:
  // A rotation model, a spot, and an icon spot with its picture: the key
  // file, the archive, the rotation model and one picture.
  void BuildProject() {
    std::ofstream(PathOf("model.rot"), std::ios::binary) << "0701 0 90 0 0 000 !\r\n0701 10 80.7 22.9 -2.74 000 !\r\n";
    ASSERT_TRUE(LoadsRotationModel(PathOf("model.rot")));
    fs::remove(PathOf("model.rot"));
    auto add = [](Element* e) {
      MainWin->Workspace().DisplayedElements.Append(e);
      ASSERT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    };
    auto* spot = new Element;
    spot->anchorLat = 12;
    spot->anchorLon = -40;
    add(spot);
    auto* icon = new Element;
    icon->symbolShape = 4;
    icon->anchorLat = -33;
    icon->anchorLon = 18;
    icon->image = new forms::Picture(MainWin);
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    bitmap.fill(0xFF00AA55u);
    icon->image->SetBitmap(bitmap);
    add(icon);
    MainWin->Project().modified = 1;
  }
  bool SaveAs(const std::string& path) {
    ui_.script.Reset();
    ui_.script.files = {{true, path, 1}};
    return MainWin->Project().SaveProjectAsClick();
  }
  // The questions asked since the script was reset.
  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const auto& shown : ui_.script.shown)
      if (shown.kind == "yesno" || shown.kind == "yesnocancel") asked.push_back(shown.text);
    return asked;
  }
};

// Two copies of the program had one project open: the second one's Save
// wrote its older project over the first one's work without a word.
TEST_F(SaveOverDisk, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  BuildProject();
  const std::string key = PathOf("Atlas.txt");
  ASSERT_TRUE(SaveAs(key));

  // Saves of our own, one after the other, ask nothing.
  for (int k = 0; k < 2; ++k) {
    MainWin->Project().modified = 1;
    ui_.script.Reset();
    EXPECT_TRUE(MainWin->Project().SaveProjectClick());
    EXPECT_TRUE(ui_.script.shown.empty());
  }

  const auto question = [](const std::string& name) {
    return name + " has changed on disk since the project was opened or last saved. Save anyway and replace it?";
  };
  // Each file of the save, and a picture of the project's name that the
  // save would remove as left over from a save with more pictures.
  for (const char* name : {"Atlas.rdvbin", "Atlas.Img0000.png", "Atlas.rot", "Atlas.txt", "Atlas.Img0001.png"}) {
    SCOPED_TRACE(name);
    Replace(folder_ / name, std::string("another copy's ") + name);
    const auto before = FolderFiles(folder_);
    MainWin->Project().modified = 1;

    // No: nothing written, the project still to be saved.
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::No};
    EXPECT_FALSE(MainWin->Project().SaveProjectClick());
    EXPECT_EQ(Asked(), std::vector<std::string>{question(name)});
    EXPECT_TRUE(ui_.script.Messages().empty());
    EXPECT_EQ(FolderFiles(folder_), before);
    EXPECT_EQ(MainWin->Project().modified, 1);

    // Leaving the project through Save: it stays.
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::Yes, ui::Answer::No};
    EXPECT_FALSE(MainWin->Project().NewProjectClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Save changes to current project?", question(name)}));
    EXPECT_EQ(FolderFiles(folder_), before);
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 2);

    // Yes: saved, and the next save asks nothing.
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::Yes};
    EXPECT_TRUE(MainWin->Project().SaveProjectClick());
    EXPECT_EQ(Asked(), std::vector<std::string>{question(name)});
    EXPECT_EQ(MainWin->Project().modified, 0);
    if (fs::exists(folder_ / name)) {
      EXPECT_NE(Read((folder_ / name).string()), std::string("another copy's ") + name);
    }
    EXPECT_EQ(fs::exists(folder_ / name), std::string(name) != "Atlas.Img0001.png");
    ui_.script.Reset();
    EXPECT_TRUE(MainWin->Project().SaveProjectClick());
    EXPECT_TRUE(ui_.script.shown.empty());
  }

  // A file removed holds nothing to lose: written again without a question.
  fs::remove(folder_ / "Atlas.rot");
  ui_.script.Reset();
  EXPECT_TRUE(MainWin->Project().SaveProjectClick());
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_TRUE(fs::exists(folder_ / "Atlas.rot"));

  // Opened: the files as read. Two changed are named in one question.
  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  ui_.script.Reset();
  ui_.script.files = {{true, key, 1}};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 2);
  Replace(folder_ / "Atlas.rot", "0901 0 90 0 0 000 !\r\n");
  Replace(folder_ / "Atlas.txt", "Version = 7\r\n");
  ui_.script.Reset();
  EXPECT_FALSE(MainWin->Project().SaveProjectClick());
  EXPECT_EQ(Asked(), std::vector<std::string>{"These files of the project have changed on disk since it was opened "
                                              "or last saved:\nAtlas.rot\nAtlas.txt\nSave anyway and replace them?"});
  EXPECT_EQ(Read(PathOf("Atlas.txt")), "Version = 7\r\n");

  // Save As to a new name is the user's choice of files: no such question,
  // and Save after it asks none either.
  ui_.script.answers = {};
  ASSERT_TRUE(SaveAs(PathOf("Atlas2.txt")));
  EXPECT_TRUE(Asked().empty());
  ui_.script.Reset();
  EXPECT_TRUE(MainWin->Project().SaveProjectClick());
  EXPECT_TRUE(ui_.script.shown.empty());
}

// A line break in the folder's or the file's name was written into the key
// file's Folder line, which then held a stray line.
TEST_F(SaveOverDisk, SaveAsRefusesANameWithALineBreak) {
  BuildProject();
  fs::create_directories(folder_ / "cruise\n2024");
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"cruise\n2024/Atlas.txt", "cruise\\n2024"},
      {"Atl\ras.txt", "Atl\\ras.txt"},
      {"Atlas\n", "Atlas\\n.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_FALSE(SaveAs(PathOf(c.name)));
    EXPECT_EQ(ui_.script.Messages(),
              std::vector<std::string>{"Unable to save project\n'" + std::string(c.shown) +
                                       "' holds a line break, which the project's key file cannot keep: choose a "
                                       "name without one"});
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_TRUE(FolderFiles(folder_).empty());
    EXPECT_EQ(MainWin->Project().untitled, 1);
    EXPECT_EQ(MainWin->Project().modified, 1);
  }
}

}  // namespace
