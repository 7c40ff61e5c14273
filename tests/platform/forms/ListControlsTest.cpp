// The check list box and the pen-type box of the tool forms.
#include <gtest/gtest.h>

#include "platform/forms/CheckListBox.h"
#include "platform/forms/PenTypeBox.h"

namespace {

TEST(CheckListBox, ReportsTheUsersCheckMarksOnlyAndMovesLinesWithTheirMarks) {
  forms::CheckListBox box;
  std::vector<int> changed;
  box.OnChangeCheck = [&](int line) { changed.push_back(line); };
  box.AddLine("a", true);
  box.AddLine("b", false);
  box.AddLine("c", true);
  box.SetChecked(0, false);  // by code: no report
  box.SetLineText(1, "B");
  EXPECT_TRUE(changed.empty());
  box.item(2)->setCheckState(Qt::Unchecked);  // as a click on its box does
  box.item(2)->setText("C");                  // a change that is no check mark
  EXPECT_EQ(changed, std::vector<int>{2});

  box.MoveLine(2, 0);
  EXPECT_EQ(box.LineText(0), "C");
  EXPECT_FALSE(box.Checked(0));
  EXPECT_EQ(box.LineText(2), "B");
  EXPECT_FALSE(box.Checked(2));
  box.Select(1);
  EXPECT_EQ(box.Selected(), 1);
  box.Select(-1);
  EXPECT_EQ(box.Selected(), -1);
  EXPECT_EQ(changed.size(), 1u);
}

TEST(PenTypeBox, ItemsGiveTheirTypeAndAnyOtherSelectionDashDot) {
  forms::PenTypeBox box;
  EXPECT_EQ(box.count(), 4);
  EXPECT_EQ(box.PenType(), 0);
  for (int32_t type : {1, 2, 3}) {
    box.SetPenType(type);
    EXPECT_EQ(box.PenType(), type);
  }
  box.SetPenType(7);
  EXPECT_EQ(box.currentRow(), -1);
  EXPECT_EQ(box.PenType(), 3);
}

}  // namespace
