// The file-name dialogs: the caption from the kind of file, OK only for a
// name that is found, and Browse through the open dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"

namespace {

class FileNameDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestTempDir("ondri_dialogs");
    file = (folder / "track.xyz").string();
    std::ofstream(file) << "1 2 3\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Runs the dialog with `script` and returns its result.
  int Run(Dialog& dialog, std::function<void(ui::ModalDialog&)> script) {
    seam.script.dialogs.push_back(std::move(script));
    return dialog.Execute();
  }
  ui::ScopedScript seam;
  std::filesystem::path folder;
  std::string file;
};

TEST_F(FileNameDialogs, CaptionNamesTheKindOfFile) {
  struct Case {
    std::string kind;
    std::string caption;
  };
  const std::string k199(199, 'k'), k200(200, 'k'), k300(300, 'k');
  const Case cases[] = {
      {"XYZ ASCII File", "XYZ ASCII File Selection"},
      {k199, k199 + " Selection"},
      {k200, k200},  // 200 characters or more: the kind alone
      {k300, k300.substr(0, 255)},
  };
  for (const Case& c : cases) {
    SetFilenameDlg dialog(nullptr, c.kind, "xyz");
    Run(dialog, [&](ui::ModalDialog& d) { EXPECT_EQ(d.Title(), c.caption) << c.kind.size(); });
  }
}

TEST_F(FileNameDialogs, OkTakesOnlyANameThatIsFound) {
  SetFilenameDlg dialog(nullptr, "XYZ ASCII File", "xyz");
  const std::filesystem::path deep = folder / std::string(120, 'a') / std::string(120, 'b');
  const std::string longName = (deep / (std::string(120, 'n') + ".xyz")).string();
  std::filesystem::create_directories(folder / "sub");
  const int result = Run(dialog, [&](ui::ModalDialog& d) {
    auto& f = dynamic_cast<SetFilenameDlg&>(d);
    for (const std::string& name : {std::string(), (folder / "missing.xyz").string(), longName}) {
      seam.script.shown.clear();
      f.FileEdit->setText(QString::fromStdString(name));
      QTest::mouseClick(f.okButton, Qt::LeftButton);
      EXPECT_TRUE(f.IsOpen()) << name;
      EXPECT_EQ(seam.script.LastText(), "Error: File not found") << name;
      EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Stop);
      EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
      EXPECT_EQ(f.FileEdit->text().toStdString(), name);  // the text stays
    }
    // A folder, and a pattern matching some entry, are found too.
    for (const std::string& name : {(folder / "sub").string(), (folder / "tr*.xyz").string()}) {
      SetFilenameDlg other(nullptr, "XYZ ASCII File", "xyz");
      other.FileEdit->setText(QString::fromStdString(name));
      EXPECT_TRUE(other.CanClose()) << name;
    }
    f.FileEdit->setText(QString::fromStdString(file));
    QTest::mouseClick(f.okButton, Qt::LeftButton);
  });
  EXPECT_EQ(result, ui::kIdOk);
  EXPECT_EQ(dialog.FileName, file);

  // A name longer than any fixed buffer is returned whole.
  std::filesystem::create_directories(deep);
  std::ofstream(longName) << "1 2 3\n";
  std::string taken;
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    auto& f = dynamic_cast<SetFilenameDlg&>(d);
    f.FileEdit->setText(QString::fromStdString(longName));
    QTest::mouseClick(f.okButton, Qt::LeftButton);
  });
  EXPECT_TRUE(SetFilenameDlg::Ask(nullptr, "XYZ ASCII File", "xyz", taken));
  EXPECT_EQ(taken, longName);
  // Cancel: no name.
  EXPECT_FALSE(SetFilenameDlg::Ask(nullptr, "XYZ ASCII File", "xyz", taken));
}

TEST_F(FileNameDialogs, BrowseReplacesTheTypedTextOnlyWhenAFileIsChosen) {
  SetFilenameDlg dialog(nullptr, "Kp Index UKSSDC ASCII File", "txt");
  Run(dialog, [&](ui::ModalDialog& d) {
    auto& f = dynamic_cast<SetFilenameDlg&>(d);
    f.FileEdit->setText("typed.txt");
    QTest::mouseClick(f.browseButton, Qt::LeftButton);  // no answer: cancelled
    EXPECT_EQ(f.FileEdit->text(), "typed.txt");
    seam.script.files.push_back({true, file, 1});
    d.Press(102);
    EXPECT_EQ(f.FileEdit->text().toStdString(), file);
  });
  EXPECT_EQ(seam.script.shown[1].kind, "open");
  EXPECT_EQ(seam.script.shown[1].filter, "Kp Index UKSSDC ASCII File (*.txt)|*.txt|");
}

// The output file need not exist, but it needs a name: the reference field
// is saved under it with the project, and without one every later save
// failed with "Error: Unable to save file ".
TEST_F(FileNameDialogs, ReferenceFieldDialogNeedsAnInputFileAndAnOutputName) {
  ImportDoIoDlg dialog(nullptr);
  const int result = Run(dialog, [&](ui::ModalDialog& d) {
    auto& f = dynamic_cast<ImportDoIoDlg&>(d);
    EXPECT_EQ(d.Title(), "Import (Do,Io) along flow line");
    f.InputEdit->setText("missing.txt");
    QTest::mouseClick(f.okButton, Qt::LeftButton);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(seam.script.LastText(), "Error: File not found");
    // The input's open dialog takes only a file that exists.
    seam.script.files.push_back({true, file, 1});
    QTest::mouseClick(f.inputBrowseButton, Qt::LeftButton);
    EXPECT_TRUE(seam.script.shown.back().mustExist);
    EXPECT_EQ(f.InputEdit->text().toStdString(), file);
    QTest::mouseClick(f.okButton, Qt::LeftButton);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(seam.script.LastText(), "Error: You should specify an output file name");
    EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Stop);
    seam.script.files.push_back({true, "new-field.txt", 1});
    QTest::mouseClick(f.outputBrowseButton, Qt::LeftButton);
    EXPECT_FALSE(seam.script.shown.back().mustExist);
    QTest::mouseClick(f.okButton, Qt::LeftButton);
  });
  EXPECT_EQ(result, ui::kIdOk);
  EXPECT_EQ(dialog.InputPath, file);
  EXPECT_EQ(dialog.OutputPath, "new-field.txt");
}

}  // namespace
