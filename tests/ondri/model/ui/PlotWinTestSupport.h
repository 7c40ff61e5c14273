#pragma once
// What the plot-window tests share: the read-out fields of the shell, an
// application with a printer that prints to a PDF file, and file helpers.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ondri/model/ui/Shell.h"
#include "platform/windows/Application.h"
#include "platform/windows/Bars.h"
#include "platform/windows/PainterDrawContext.h"
#include "platform/windows/Printer.h"
#include "platform/windows/Window.h"

namespace plottest {

// The four status-bar fields and the control bar's block read-outs, as the
// main frame makes them; removed with the fixture.
class ReadOutFields {
 public:
  ReadOutFields() {
    for (auto& f : status_) f = std::make_unique<TextField>(TextField::Border::Recessed, TextField::Align::Left, 20);
    for (int k = 0; k < 4; ++k) StatusGadgets[k] = status_[k].get();
    for (auto& f : bar_) f = std::make_unique<TextField>(TextField::Border::Recessed, TextField::Align::Left, 20);
    ChronGadget = bar_[0].get();
    MagnetizationGadget = bar_[1].get();
    ObliquityGadget = bar_[2].get();
    VelocityGadget = bar_[3].get();
  }
  ~ReadOutFields() {
    for (auto& g : StatusGadgets) g = nullptr;
    ChronGadget = MagnetizationGadget = ObliquityGadget = VelocityGadget = nullptr;
  }
  std::string Status(int k) const { return status_[k]->Text(); }
  void SetAll(const std::string& text) {
    for (auto& f : status_) f->SetText(text);
    for (auto& f : bar_) f->SetText(text);
  }

 private:
  std::unique_ptr<TextField> status_[4];
  std::unique_ptr<TextField> bar_[4];
};

// An application object whose printer writes `pdf`.
class PdfApp : public Application {
 public:
  explicit PdfApp(const std::string& pdf) : Application("Ondri") {
    auto printer = std::make_unique<Printer>();
    printer->Device().setOutputFormat(QPrinter::PdfFormat);
    printer->Device().setOutputFileName(QString::fromStdString(pdf));
    SetPrinter(std::move(printer));
  }
  void InitMainWindow() override {}
};

// A text a window drew: where, what, and the height of its font.
struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  int fontHeight = 0;
};

// Draws as a painter context does and remembers every text.
class TextRecordingContext : public PainterDrawContext {
 public:
  using PainterDrawContext::PainterDrawContext;
  DrawFont SelectFont(const DrawFont& font) override {
    fontHeight_ = font.height;
    return PainterDrawContext::SelectFont(font);
  }
  void TextOut(int32_t x, int32_t y, std::string_view text) override {
    texts.push_back({x, y, std::string(text), fontHeight_});
    PainterDrawContext::TextOut(x, y, text);
  }
  std::vector<DrawnText> texts;

 private:
  int fontHeight_ = 0;
};

// A window's painting of its client area on white, as the screen shows it
// or, with `printing`, as the printed page adds to it.
struct Painting {
  QImage image;
  std::vector<DrawnText> texts;
  // The first text drawn that reads `text`; null when none.
  const DrawnText* Find(const std::string& text) const {
    for (const DrawnText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
};

inline Painting PaintWindow(Window& w, bool printing) {
  const DrawRect client = w.ClientRect();
  Painting p;
  p.image = QImage(client.right, client.bottom, QImage::Format_RGB32);
  p.image.fill(Qt::white);
  {
    QPainter painter(&p.image);
    TextRecordingContext dc(painter);
    PrintingFlag = printing;
    w.Paint(dc, false, client);
    PrintingFlag = false;
    p.texts = dc.texts;
  }
  return p;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG", 0) == 0; }
inline bool IsBmp(const std::string& bytes) { return bytes.rfind("BM", 0) == 0; }

}  // namespace plottest
