/*
 * Runs the editing operations of a result grid directly on a `GridDocument`, with no window
 * involved. Each operation gets the grid plus, where it needs a position, a `FixedGridReadings`
 * holding the selection or current cell that a live view would report. Questions, input boxes and
 * the clipboard go through a `ScriptedUi`, so an answer has to be queued before the operation that
 * asks for it, and `Verify()` follows where the test checks that the script was used up. Row and
 * column counts include index 0, which is why loops over the data start at 1.
 */
#include "core/result_grid_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

// Row first, while cells are addressed column first: `Cell(1, 3)` holds `Label(3, 1)`, "r3c1".
std::string Label(int row, int col) {
  std::string text = "r";
  text += std::to_string(row);
  text += 'c';
  text += std::to_string(col);
  return text;
}

// A grid of 6 data rows by 4 data columns whose cell (c, r) reads "rRcC".
class ResultGridEditTest : public ::testing::Test {
 protected:
  ResultGridEditTest() : installed_(ui_), grid_(5, 7) {
    for (int r = 1; r < 7; ++r)
      for (int c = 1; c < 5; ++c) grid_.SetCell(c, r, Label(r, c));
  }

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int r = 1; r < grid_.RowCount(); ++r) texts.push_back(grid_.Cell(col, r));
    return texts;
  }
  // Starts at column 1, so a grid with `ColCount()` 5 gives four texts.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> texts;
    for (int c = 1; c < grid_.ColCount(); ++c) texts.push_back(grid_.Cell(c, row));
    return texts;
  }

  ScriptedUi ui_;
  // Built from `ui_`, so it must stay declared after it: members are constructed in this order and
  // destroyed in reverse.
  ScopedUi installed_;
  GridDocument grid_;
  // Keeps whatever a test puts in it; it does not follow the grid when rows or columns come and
  // go.
  FixedGridReadings readings_;
};

TEST_F(ResultGridEditTest, FillReplacesEverythingWithOneNotification) {
  ResultReport report;
  // Takes rows, then columns, the reverse of `GridDocument::Resize`.
  report.Reset(1001, 1001);
  report.SetTitle("大报表", "2026-12-17");
  // Row 1 is left to the title and date. The texts identify their cell: row 2, column 1 gives
  // 2001, and row 1000, column 1000 gives 1001000.
  for (int r = 2; r <= 1000; ++r)
    for (int c = 1; c <= 1000; ++c) report.Set(c, r, std::to_string(r * 1000 + c));

  int notifications = 0;
  // A million cells must reach listeners as one structure change; a notification per cell would
  // make filling a large report very slow.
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

TEST_F(ResultGridEditTest, NewGoesOnOnlyOnYes) {
  const struct {
    MsgResult answer;
    bool emptied;
  } cases[] = {{MsgResult::Yes, true}, {MsgResult::No, false}, {MsgResult::Closed, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // An earlier Yes leaves 16 by 101, so each case sets the size and the marker cell again.
    grid_.Resize(5, 7);
    grid_.SetCell(2, 3, "keep?");
    ui_.ExpectConfirm("是否去掉当前表格数据?", "Confirm", c.answer);
    EXPECT_EQ(NewResultGrid(grid_, nullptr), c.emptied);
    ASSERT_TRUE(ui_.Verify());
    if (c.emptied) {
      // 100 data rows and 15 data columns, plus index 0 of each.
      EXPECT_EQ(grid_.RowCount(), 101);
      EXPECT_EQ(grid_.ColCount(), 16);
      EXPECT_EQ(grid_.Cell(2, 3), "");
    } else {
      EXPECT_EQ(grid_.RowCount(), 7);
      EXPECT_EQ(grid_.Cell(2, 3), "keep?");
    }
  }
}

TEST_F(ResultGridEditTest, InsertRowsAndColumnsTakeTheAnsweredCount) {
  // Spaces around the number are accepted, counts above 10000 are cut to 10000, and zero or
  // negative counts insert nothing. Cancel yields the box's default, so it still inserts one.
  const struct {
    std::optional<std::string> answer;
    int inserted;
  } cases[] = {
      {"3", 3}, {" 2 ", 2}, {"20000", 10000}, {"0", 0}, {"-4", 0}, {std::nullopt, 1},  // cancel answers "1"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>"));
    grid_.Resize(5, 7);
    grid_.SetCell(1, 3, "r3c1");
    readings_.current = {2, 3};

    ui_.ExpectInput("插入行", "输入整数", "1", c.answer);
    InsertRowsAsked(grid_, readings_, nullptr);
    EXPECT_EQ(grid_.RowCount(), 7 + c.inserted);
    // New rows go in at the current row 3, so with the answer "3" the marker ends up in row 6.
    EXPECT_EQ(grid_.Cell(1, 3 + c.inserted), "r3c1");  // the current row moved down

    ui_.ExpectInput("插入列", "输入整数", "1", c.answer);
    InsertColsAsked(grid_, readings_, nullptr);
    EXPECT_EQ(grid_.ColCount(), 5 + c.inserted);
    // The columns go in at current column 2, so column 1 stays put and the marker keeps only its
    // shift from the row insert.
    EXPECT_EQ(grid_.Cell(1, 3 + c.inserted), "r3c1");  // left of the current column
    ASSERT_TRUE(ui_.Verify());
  }
}

TEST_F(ResultGridEditTest, InsertAnswerThatIsNotANumberChangesNothing) {
  // An empty answer that was confirmed is an error here, unlike cancel, which falls back to "1".
  for (const char* answer : {"abc", "", "2.5"}) {
    SCOPED_TRACE(answer);
    ui_.ExpectInput("插入行", "输入整数", "1", answer);
    EXPECT_THROW(InsertRowsAsked(grid_, readings_, nullptr), ConversionError);
    EXPECT_EQ(grid_.RowCount(), 7);
  }
}

TEST_F(ResultGridEditTest, DeleteTakesExactlyTheVisibleSelection) {
  // The selection as the user sees it, whatever made it: a drag either way,
  // the keyboard, or a drag that ended above where it started.
  const struct {
    const char* how;
    GridCell start, end;
    // Right and bottom are exclusive: {2, 3, 4, 6} covers columns 2..3 and rows 3..5. In the
    // keyboard case `start` and `end` still name cell (1, 1) while the rectangle names column 4,
    // row 2, which proves that the rectangle decides.
    GridRect rect;
    std::vector<std::string> left_in_col1;
    std::vector<std::string> left_in_row1;
  } cases[] = {
      {"drag down rows 3..5, cols 2..3",
       {2, 3},
       {3, 5},
       {2, 3, 4, 6},
       {"r1c1", "r2c1", "r6c1"},
       {"r1c1", "r1c4"}},
      {"drag up from row 5 to row 3",
       {3, 5},
       {2, 3},
       {2, 3, 4, 6},
       {"r1c1", "r2c1", "r6c1"},
       {"r1c1", "r1c4"}},
      {"keyboard: current cell only",
       {1, 1},
       {1, 1},
       {4, 2, 5, 3},
       {"r1c1", "r3c1", "r4c1", "r5c1", "r6c1"},
       {"r1c1", "r1c2", "r1c3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // A fresh grid per case, since both deletions shrink it.
    GridDocument grid(5, 7);
    for (int r = 1; r < 7; ++r)
      for (int col = 1; col < 5; ++col) grid.SetCell(col, r, Label(r, col));
    FixedGridReadings readings;
    readings.start = c.start;
    readings.end = c.end;
    readings.rect = c.rect;
    readings.current = c.end;

    DeleteSelectedRows(grid, readings);
    std::vector<std::string> col1;
    for (int r = 1; r < grid.RowCount(); ++r) col1.push_back(grid.Cell(1, r));
    EXPECT_EQ(col1, c.left_in_col1);

    // Uses the same readings after the rows are gone; row 1 survives in every case, so it can show
    // which columns remain.
    DeleteSelectedCols(grid, readings);
    std::vector<std::string> row1;
    for (int col = 1; col < grid.ColCount(); ++col) row1.push_back(grid.Cell(col, 1));
    EXPECT_EQ(row1, c.left_in_row1);
  }
}

TEST_F(ResultGridEditTest, DeletingEveryRowOrColumnLeavesOneEmpty) {
  // The exclusive ends equal `ColCount()` 5 and `RowCount()` 7.
  readings_.rect = {1, 1, 5, 7};  // select all
  DeleteSelectedRows(grid_, readings_);
  // Row 0 and one blank data row: the grid never drops to having no data cell.
  EXPECT_EQ(grid_.RowCount(), 2);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", "", ""}));
  DeleteSelectedCols(grid_, readings_);
  EXPECT_EQ(grid_.ColCount(), 2);
  EXPECT_EQ(grid_.Cell(1, 1), "");
}

// Extents are capped at 1000, and zero or less means no change. The box's default is empty here,
// so cancel and an empty answer both give no extent, where the insert question rejects an empty
// answer.
TEST_F(ResultGridEditTest, CellExtentAnswers) {
  const struct {
    std::optional<std::string> answer;
    std::optional<int> extent;
  } cases[] = {
      {"50", 50},
      {"5000", 1000},
      {"1000", 1000},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>"));
    ui_.ExpectInput("列宽对话框", "输入整数", "", c.answer);
    EXPECT_EQ(AskCellExtent(kColWidthCaption, nullptr), c.extent);
  }
  ui_.ExpectInput("行高对话框", "输入整数", "", "wide");
  EXPECT_THROW(AskCellExtent(kRowHeightCaption, nullptr), ConversionError);
}

TEST_F(ResultGridEditTest, CutCopyPasteThroughTheClipboard) {
  readings_.rect = {2, 3, 4, 5};  // rows 3..4, columns 2..3
  CopySelection(grid_, readings_);
  // Tabs between cells and CR LF after every row, the last one included.
  EXPECT_EQ(ui_.ClipboardText(), "r3c2\tr3c3\r\nr4c2\tr4c3\r\n");

  CutSelection(grid_, readings_);
  EXPECT_EQ(grid_.Cell(2, 3), "");
  EXPECT_EQ(grid_.Cell(3, 4), "");
  EXPECT_EQ(grid_.Cell(1, 3), "r3c1");

  // Pasted with its first cell at the selection's top-left cell; a block
  // reaching beyond the grid grows it, nothing is dropped.
  readings_.rect = {4, 6, 5, 7};
  PasteAtSelection(grid_, readings_);
  EXPECT_EQ(grid_.Cell(4, 6), "r3c2");
  EXPECT_EQ(grid_.Cell(5, 7), "r4c3");
  // The 2 by 2 block starting at column 4, row 6 needs column 5 and row 7. Row 7 lies just past
  // the old count of 7 and column 5 just past 5, so each count grows by one.
  EXPECT_EQ(grid_.RowCount(), 8);
  EXPECT_EQ(grid_.ColCount(), 6);
}

}  // namespace
}  // namespace numora
