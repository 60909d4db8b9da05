/*
 * Fills a 5 by 7 grid from a much larger report and then from a tiny one, and runs the new-table
 * command on it under three different answers. The fixture puts a scripted user interface in place
 * before it builds the grid, so a dialog gets a prepared answer. Coordinates go column first, and
 * row 0 and column 0 lie outside the data cells.
 */
#include "core/result_grid_fill.h"

#include <gtest/gtest.h>

#include <string>

#include "core/table_commands.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

// A grid of 6 data rows by 4 data columns, every data cell filled.
class ResultGridFillTest : public ::testing::Test {
 protected:
  ResultGridFillTest() : installed_(ui_), grid_(5, 7) {
    for (int r = 1; r < 7; ++r)
      for (int c = 1; c < 5; ++c) grid_.SetCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
  }

  // Must be declared before installed_, which is built from it and, as members are destroyed in
  // reverse order, goes first.
  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument grid_;
};

TEST_F(ResultGridFillTest, FillReplacesEverythingWithOneNotification) {
  ResultReport report;
  report.Reset(1001, 1001);
  report.SetTitle("大报表", "2026-12-17");
  // Row 1 belongs to the title, so the numbers start at row 2; cell (1000, 1000) gets 1000 * 1000
  // + 1000 = 1001000.
  for (int r = 2; r <= 1000; ++r)
    for (int c = 1; c <= 1000; ++c) report.Set(c, r, std::to_string(r * 1000 + c));

  int notifications = 0;
  grid_.AddListener([&](const GridChange& change) {
    ++notifications;
    EXPECT_EQ(change.kind, GridChange::Kind::Structure);
  });
  FillResultGrid(grid_, report);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(grid_.RowCount(), 1001);
  EXPECT_EQ(grid_.ColCount(), 1001);
  EXPECT_EQ(grid_.Cell(1, 1), "大报表");
  EXPECT_EQ(grid_.Cell(2, 1), "2026-12-17");
  EXPECT_EQ(grid_.Cell(3, 1), "");  // an old text in row 1 is gone
  EXPECT_EQ(grid_.Cell(1000, 1000), "1001000");
  EXPECT_EQ(grid_.Cell(1, 2), "2001");

  // A smaller report leaves nothing of the larger one.
  ResultReport small;
  small.Reset(3, 3);
  small.Set(1, 2, "x");
  FillResultGrid(grid_, small);
  EXPECT_EQ(grid_.RowCount(), 3);
  EXPECT_EQ(grid_.ColCount(), 3);
  EXPECT_EQ(grid_.Cell(1, 1), "");
  EXPECT_EQ(grid_.Cell(1, 2), "x");
}

// The result window's "新建" is the table command with the result grid's size.
TEST_F(ResultGridFillTest, NewGoesOnOnlyOnYes) {
  TableWindow window;
  window.grid = &grid_;
  window.new_col_count = kNewResultColCount;
  window.new_row_count = kNewResultRowCount;
  const struct {
    MsgResult answer;
    bool emptied;
  } cases[] = {{MsgResult::Yes, true}, {MsgResult::No, false}, {MsgResult::Closed, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Yes leaves 101 rows and no text behind, so each answer needs the grid and its marker text
    // set up afresh.
    grid_.Resize(5, 7);
    grid_.SetCell(2, 3, "keep?");
    ui_.ExpectConfirm("是否去掉当前表格数据?", "Confirm", c.answer);
    NewTable(window);
    ASSERT_TRUE(ui_.Verify());
    if (c.emptied) {
      EXPECT_EQ(grid_.RowCount(), 101);
      EXPECT_EQ(grid_.ColCount(), 16);
      EXPECT_EQ(grid_.Cell(2, 3), "");
    } else {
      EXPECT_EQ(grid_.RowCount(), 7);
      EXPECT_EQ(grid_.Cell(2, 3), "keep?");
    }
  }
}

}  // namespace
}  // namespace numora
