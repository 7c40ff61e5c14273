#pragma once
// App: Ondri's application object. It remembers the start-up folder, shows
// the splash, makes the application palette and the printer, and builds the
// main window: a decorated MDI frame titled with the product word, with menu
// 100, a docked control bar (buttons and five text fields) at the top, a tool
// bar of step buttons at the right edge and a status bar of four read-outs,
// around the MDI client. Help > About is its only command.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/windows/Application.h"

class Client;
class DecoratedMdiFrame;
class QSplashScreen;

// One entry of the application palette; flags as a logical palette has them.
struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
};
// The entry may not be matched to another one of the same colour.
inline constexpr uint8_t kPcNoCollapse = 0x04;
using AppPaletteTable = std::array<PaletteEntry, 218>;

// The application palette, owned by App; null while there is none.
extern const AppPaletteTable* AppPalette;

class App : public Application {
 public:
  // showCommand: 0 hidden, 1 normal, 3 maximised, 7 minimised; splashMs: how
  // long the splash holds the start (3000 in the program).
  App(const std::string& name, int showCommand, int splashMs = 3000);
  ~App() override;

  void InitInstance() override;
  void InitMainWindow() override;
  // The two docked bars of the frame.
  void BuildBars(DecoratedMdiFrame& frame);
  // Entries 0 to 215 a 6 x 6 x 6 colour cube of the levels 0, 51, ..., 255 (red
  // fastest, blue slowest); 216 (0, 225, 0) and 217 (0, 225, 255).
  static std::unique_ptr<AppPaletteTable> CreateAppPalette();
  // The work area of the screen: the largest client area of the frame.
  void ComputeMaxClientSize();
  // Bitmap 211 centred on the largest client area, held for splashMs without
  // taking input; it stays until the main window covers it.
  void ShowSplash();
  // Help > About: the About box, modal.
  void CmHelpAbout();

  Client* MdiClient = nullptr;
  int MaxClientWidth = 0;
  int MaxClientHeight = 0;
  QSplashScreen* Splash() const { return splash_.get(); }

 private:
  int splashMs_;
  std::unique_ptr<AppPaletteTable> palette_;
  std::unique_ptr<QSplashScreen> splash_;
};
