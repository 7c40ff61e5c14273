/*
 * Prints a one-page printout to PDF files in a temporary directory and checks what reaches the
 * page, the disk and the caller. The dialogs go through the script seam, where an empty script
 * means cancel. The second test prints a good file first and then repeats the job under a file
 * size limit, so that the failed run has something to preserve.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <cerrno>
#include <filesystem>

#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Printer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

// Records each PrintPage call. The pages add up over all jobs given the same object, so the first
// test uses a separate Page for the cancelled job.
struct Page : Printout {
  Page() : Printout("Page") {}
  void PrintPage(int page, const DrawRect& rect, unsigned) override {
    pages.push_back(page);
    width = rect.right;
    // The context and the page size have to be in place by the time PrintPage runs, not just after
    // it.
    hadContext = DC() != nullptr && PageSize().width == rect.right;
    DC()->SelectBrush(DrawBrush::Solid(0));
    DC()->Rectangle(0, 0, rect.right / 2, rect.bottom / 2);
  }
  std::vector<int> pages;
  int width = 0;
  bool hadContext = false;
};

TEST(Printer, PrintsEachPageThroughItsContextAndNothingWhenTheDialogIsCancelled) {
  ui::ScopedScript seam;
  const std::filesystem::path dir = TestTempDir("printer");
  const std::string pdf = (dir / "out.pdf").string();
  Printer printer;
  EXPECT_FALSE(printer.Setup(nullptr));  // page set-up through the seam, cancelled
  printer.Device().setOutputFormat(QPrinter::PdfFormat);
  printer.Device().setOutputFileName(QString::fromStdString(pdf));

  Page cancelled;
  // The last argument asks for the print dialog; with false, as below, the job starts at once.
  EXPECT_FALSE(printer.Print(nullptr, cancelled, true));  // the scripted dialog is cancelled
  EXPECT_TRUE(cancelled.pages.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // One entry from Setup and one from Print. The assertion guards the index on the next line.
  ASSERT_EQ(seam.script.shown.size(), 2u);
  EXPECT_EQ(seam.script.shown[1].kind, "dialog");

  Page page;
  EXPECT_TRUE(printer.Print(nullptr, page, false));
  EXPECT_EQ(page.pages, std::vector<int>{1});
  EXPECT_TRUE(page.hadContext);
  EXPECT_GT(page.width, 1000);  // device units of a high-resolution page
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  std::filesystem::remove_all(dir);
}

// A PDF cut short by a full disk used to stay in place of the good one, and
// Print answered as if it had printed.
TEST(Printer, APdfThatCannotBeWrittenWholeLeavesTheEarlierFileAndSaysWhy) {
  ui::ScopedScript seam;
  const std::filesystem::path dir = TestTempDir("printer_full");
  std::filesystem::create_directories(dir);
  const std::string pdf = (dir / "out.pdf").string();
  Printer printer;
  printer.Device().setOutputFormat(QPrinter::PdfFormat);
  printer.Device().setOutputFileName(QString::fromStdString(pdf));
  EXPECT_EQ(printer.OutputFile(), pdf);
  Page page;
  // Starts non-empty to prove that a successful Print clears the text.
  std::string error = "stale";
  ASSERT_TRUE(printer.Print(nullptr, page, false, &error));
  EXPECT_TRUE(error.empty());
  std::string good;
  ASSERT_TRUE(io::ReadWholeFile(pdf, good));
  // Makes sure the limit of 512 bytes below really cuts this document short, and that size() - 8
  // cannot wrap around.
  ASSERT_GT(good.size(), 512u);
  EXPECT_NE(good.find("%%EOF", good.size() - 8), std::string::npos);  // a whole PDF
  {
    // The limit lasts for this block, so it covers the second Print and nothing after it.
    const FileSizeLimit disk(512);
    EXPECT_FALSE(printer.Print(nullptr, page, false, &error));
  }
  // EFBIG is the system's error for a file grown past its limit; the message names the file
  // without its directory.
  EXPECT_EQ(error, "out.pdf: " + io::SystemReason(EFBIG));
  std::string now;
  ASSERT_TRUE(io::ReadWholeFile(pdf, now));
  EXPECT_TRUE(now == good);  // compared whole, not printed
  // One entry means that the failed job left no partial file beside the good one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
