#include <gtest/gtest.h>

#include "platform/ui/qt/QtInteraction.h"

namespace {

struct FilterCase {
  const char* filter;
  const char* qt;
};

TEST(FileDialogFilter, ProgramsFiltersBecomeQtNameFilters) {
  const FilterCase cases[] = {
      // The description already names its pattern: kept as it is.
      {"ASCII text file (*.txt)|*.txt|", "ASCII text file (*.txt)"},
      // Without the final '|', as the save dialogs write it.
      {"ASCII text file (*.txt)|*.txt", "ASCII text file (*.txt)"},
      {"Rotation model|*.rot|All files|*.*|", "Rotation model (*.rot);;All files (*.*)"},
      {"Images|*.png;*.bmp|", "Images (*.png *.bmp)"},
      {"", ""},
  };
  for (const FilterCase& c : cases) EXPECT_EQ(ui::ToQtFilter(c.filter), c.qt) << c.filter;
}

TEST(FileDialogFilter, ParseKeepsOrderAndSplitsPatterns) {
  auto entries = ui::ParseFilter("A|*.a|B|*.b;*.c|");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].description, "B");
  EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.b", "*.c"}));
}

}  // namespace
