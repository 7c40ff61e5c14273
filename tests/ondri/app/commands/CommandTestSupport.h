#pragma once
// A project window on its own (ProjectTestSupport.h) with the means to run
// its data commands as their menu items do: the file dialogs answered through
// the scripted seam, files of the test's own in a scratch folder, and what
// the map shows at the data's positions.
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/model/ui/CommandIds.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

// Colours of the map: the ship track's pen (0x00BBGGRR 0xF8) and the grey of
// the data-point markers.
inline constexpr QRgb kTrackRed = 0xFFF80000;
inline constexpr QRgb kMarkerGrey = 0xFF808080;
// On the right edge of a marker's outline, clear of a track drawn through
// its centre: markers of close data overlap, and only their outlines show.
inline const QPoint kMarkerEdge{3, 0};
// The outline of the data-point markers.
inline QRgb MarkerOutline() { return 0xFF000000; }

inline std::string Fixture(const std::string& name) { return std::string(SUITE_FIXTURES) + "/trackline/" + name; }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataCommands : public MapWindow {
 protected:
  void SetUp() override {
    MapWindow::SetUp();
    // The whole world map at zoom 1 but its southern end.
    SetClientSize(1200, 500);
  }

  // Runs a command as its menu item does.
  void Run(int id) { ASSERT_TRUE(win->RunCommand(id)); }
  // The answer of the next open or save dialog.
  void Choose(const std::string& path, int filterIndex = 1) { seam.script.files.push_back({true, path, filterIndex}); }
  // The answer of the next file-name dialog: the name typed, then OK.
  void Type(const std::string& path) {
    seam.script.dialogs.push_back([path](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<SetFilenameDlg&>(d);
      dialog.FileEdit->setText(QString::fromStdString(path));
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = temp.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // How many points of the list are drawn in `colour` on the map shown, at
  // the point or `offset` pixels from it.
  int PointsShownIn(List<LonLatPoint>& points, QRgb colour, QPoint offset = {0, 0}) {
    const QImage image = Shown();
    int n = 0;
    for (const Node<LonLatPoint>* p = points.head; p; p = p->next) {
      const QPoint at = At(*p->data) + offset;
      if (image.rect().contains(at) && image.pixel(at) == colour) ++n;
    }
    return n;
  }
  // An XYZ track of n data from (lon, lat) northward, 0.1 degree apart.
  std::string XyzTrack(const std::string& name, int n, double lon, double lat) {
    std::string text;
    char line[80];
    for (int i = 0; i < n; ++i) {
      std::snprintf(line, sizeof line, "%.4f %.4f %.1f\r\n", lon, lat + 0.1 * i, 100.0 * (i % 7) - 300);
      text += line;
    }
    return Write(name, text);
  }
  // A project with a track of 20 data from (10, 40) northward, a flow line
  // along it and the track projected onto it.
  void MakeTrackAndProfile() {
    Type(XyzTrack("before.xyz", 20, 10, 40));
    Run(kCmImportXyz);
    SetFlowLine({{10, 39}, {10, 43}});
    seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
    Run(kCmProjectShipTrack);
    ASSERT_EQ(ProjDataList.Count(), 20);
  }
  // The texts of the message boxes shown.
  std::vector<std::string> Messages() const { return seam.script.Messages(); }

  TempFolder temp;
};
