/*
 * Calls the grid editing functions directly on small grids and checks the cells, sizes, messages
 * and clipboard text they leave. A test puts the user's selection into a FixedGridReadings, queues
 * the answers of the coming dialogs on the scripted UI, runs the function and compares the result.
 * The answers must be queued before the call, and Verify then checks that the script was followed.
 * Cells are addressed column first, with row 0 and column 0 as headers, and selection rectangles
 * leave out their right and bottom edges. The tests near the end run the insert commands with the
 * result window's prompts and go over deleting and the clipboard again.
 */
#include "core/grid_edit_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

// Stands in for the view and keeps what the commands set. The starting width 73 and height 24
// differ from every answer the tests give, so a value still at its start proves that nothing was
// applied.
struct FakeAppearance final : GridAppearance {
  int select_all_calls = 0;
  int col_width = 73;
  int row_height = 24;
  FontChoice font{"宋体", 9};
  std::uint32_t color = 0xffffff;

  void SelectAll() override { ++select_all_calls; }
  void SetDefaultColWidth(int width) override { col_width = width; }
  void SetDefaultRowHeight(int height) override { row_height = height; }
  FontChoice Font() const override { return font; }
  void SetFont(const FontChoice& f) override { font = f; }
  std::uint32_t Color() const override { return color; }
  void SetColor(std::uint32_t rgb) override { color = rgb; }
};

// The arguments are column first but the text is row first: Label(2, 3) is "r3c2".
std::string Label(int col, int row) { return "r" + std::to_string(row) + "c" + std::to_string(col); }

// 6 data rows by 4 data columns; cell (c, r) reads "rRcC", the header is empty.
class GridEditTest : public ::testing::Test {
 protected:
  // The grid's sizes are columns, then rows, and both count the header: 5 by 7 leaves 4 by 6 data
  // cells, 24 in all, the number the clear and replace tests count from.
  GridEditTest() : installed_(ui_), grid_(5, 7), wb_(grid_, readings_) {
    for (int r = 1; r < 7; ++r)
      for (int c = 1; c < 5; ++c) grid_.SetCell(c, r, Label(c, r));
  }

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int r = 1; r < grid_.RowCount(); ++r) texts.push_back(grid_.Cell(col, r));
    return texts;
  }
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> texts;
    for (int c = 1; c < grid_.ColCount(); ++c) texts.push_back(grid_.Cell(c, row));
    return texts;
  }
  // The readings a mouse drag from `from` to `to` leaves.
  void Drag(GridCell from, GridCell to) {
    readings_.start = from;
    readings_.end = to;
    readings_.current = to;
    // Spanning puts the corners in order, so a drag from {2, 5} up to {2, 3} still covers rows
    // 3..5. The workbench below gets the corners as they were dragged.
    readings_.rect = GridRect::Spanning(from, to);
    wb_.VqGrid1MouseDown(from);
    wb_.VqGrid1MouseUp(to);
  }
  int NonEmptyDataCells() const {
    int n = 0;
    for (int r = 1; r < grid_.RowCount(); ++r)
      for (int c = 1; c < grid_.ColCount(); ++c) n += grid_.IsEmpty(c, r) ? 0 : 1;
    return n;
  }

  // ui_ comes before installed_, and grid_ and readings_ before wb_, because each later member is
  // constructed from the earlier ones.
  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument grid_;
  FixedGridReadings readings_;
  Workbench wb_;
};

TEST_F(GridEditTest, InsertAsksWithItsOwnPromptAndCapsTheCount) {
  struct Case {
    std::optional<std::string> answer;  // nullopt: cancelled
    int inserted;
  };
  // A cancelled prompt counts as its default "1" and so inserts one row. Blanks around the number
  // are ignored, 50000 is capped at 10000, and zero or a negative number inserts nothing.
  const Case cases[] = {{"3", 3}, {std::nullopt, 1}, {" 2 ", 2}, {"50000", 10000}, {"0", 0}, {"-4", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>"));
    {
      GridDocument grid(5, 7);
      grid.SetCell(2, 3, "x");
      // One current cell serves both halves of the case: inserting rows uses its row 3, inserting
      // columns its column 2. With the answer "3" the "x" therefore moves to row 6 in the first
      // grid and to column 5 in the second.
      readings_.current = {2, 3};
      ui_.ExpectInput("插入行", "输入整数            ", "1", c.answer);
      InsertRowsAtCurrent(grid, readings_, kMainGridPrompts, nullptr);
      EXPECT_EQ(grid.RowCount(), 7 + c.inserted);
      EXPECT_EQ(grid.Cell(2, 3 + c.inserted), "x");  // the current row moved down
    }
    {
      GridDocument grid(5, 7);
      grid.SetCell(2, 3, "x");
      ui_.ExpectInput("插入列", "输入整数          ", "1", c.answer);
      InsertColsAtCurrent(grid, readings_, kMainGridPrompts, nullptr);
      EXPECT_EQ(grid.ColCount(), 5 + c.inserted);
      EXPECT_EQ(grid.Cell(2 + c.inserted, 3), "x");
    }
    // Checked within the loop, so that an answer left over from one case is reported under that
    // case's trace and not taken for a later one.
    EXPECT_TRUE(ui_.Verify());
  }
}

TEST_F(GridEditTest, InsertAnswerThatIsNoWholeNumberChangesNothing) {
  // Empty text is an error here, unlike in the width and height prompts, where it means no change.
  for (const char* answer : {"", "abc", "2.5"}) {
    SCOPED_TRACE(answer);
    ui_.ExpectInput("插入行", "输入整数            ", "1", std::string(answer));
    EXPECT_THROW(InsertRowsAtCurrent(grid_, readings_, kMainGridPrompts, nullptr), ConversionError);
    ui_.ExpectInput("插入列", "输入整数          ", "1", std::string(answer));
    EXPECT_THROW(InsertColsAtCurrent(grid_, readings_, kMainGridPrompts, nullptr), ConversionError);
    EXPECT_EQ(grid_.RowCount(), 7);
    EXPECT_EQ(grid_.ColCount(), 5);
  }
}

// Deleting works on the selection the user sees, however the drag went: a
// drag upward deletes its rows too instead of silently doing nothing, and the
// current cell plays no part.
TEST_F(GridEditTest, DeleteRemovesExactlyTheSelectedRowsOrColumns) {
  Drag({2, 5}, {2, 3});  // upward over rows 3..5
  // The current cell is put in row 1, outside the selected rows 3..5, so a delete that started
  // from it would take the wrong rows and fail the comparison.
  readings_.current = {4, 1};
  DeleteSelectedRows(grid_, readings_);
  EXPECT_EQ(grid_.RowCount(), 4);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"r1c1", "r2c1", "r6c1"}));

  Drag({3, 2}, {2, 1});  // leftward over columns 2..3
  // The selection covers only row 1, yet whole columns 2 and 3 go: 5 - 2 = 3 columns remain, and
  // row 1 keeps its first and last cells.
  DeleteSelectedCols(grid_, readings_);
  EXPECT_EQ(grid_.ColCount(), 3);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"r1c1", "r1c4"}));
}

TEST_F(GridEditTest, DeletingEveryRowOrColumnLeavesOneEmptyOne) {
  readings_.rect = {1, 1, 5, 7};  // select all: the mouse corners are stale
  DeleteSelectedRows(grid_, readings_);
  EXPECT_EQ(grid_.RowCount(), 2);
  EXPECT_TRUE(grid_.IsEmpty(1, 1));
  // The rectangle still ends at row 7 although the grid now has 2 rows. Only its columns 1..4
  // matter to this call, and one blank column remains beside the header.
  DeleteSelectedCols(grid_, readings_);
  EXPECT_EQ(grid_.ColCount(), 2);
}

TEST_F(GridEditTest, ClearEmptiesTheBlockOrTheWholeGridOnlyWhenAnsweredYes) {
  struct Case {
    GridRect rect;
    const char* question;
    MsgResult answer;
    int left;  // non-empty data cells afterwards
  };
  // The rectangle decides the question: one cell asks about the whole grid, anything larger about
  // the selection. Of 24 filled cells, a 2 by 2 block leaves 20 and a column of two leaves 22.
  const Case cases[] = {
      {{2, 2, 4, 4}, "是否清除当前表格所选的数据?", MsgResult::Yes, 20},
      {{2, 2, 4, 4}, "是否清除当前表格所选的数据?", MsgResult::Closed, 24},  // closed: No
      {{2, 2, 4, 4}, "是否清除当前表格所选的数据?", MsgResult::No, 24},
      {{1, 1, 2, 3}, "是否清除当前表格所选的数据?", MsgResult::Yes, 22},  // a column of two
      {{3, 4, 4, 5}, "是否清除当前表格全部数据?", MsgResult::Yes, 0},
      {{3, 4, 4, 5}, "是否清除当前表格全部数据?", MsgResult::Closed, 24},
      {{3, 4, 4, 5}, "是否清除当前表格全部数据?", MsgResult::No, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question + std::string(" ") + std::to_string(static_cast<int>(c.answer)));
    GridDocument grid(5, 7);
    for (int r = 1; r < 7; ++r)
      for (int col = 1; col < 5; ++col) grid.SetCell(col, r, Label(col, r));
    // The header text lies outside the cells counted below, so it cannot disturb the expected
    // numbers.
    grid.SetCell(0, 0, "head");
    Workbench wb(grid, readings_);
    readings_.rect = c.rect;
    ui_.ExpectConfirm(c.question, "Confirm", c.answer);
    ClearCells(wb);
    int left = 0;
    for (int r = 1; r < 7; ++r)
      for (int col = 1; col < 5; ++col) left += grid.IsEmpty(col, r) ? 0 : 1;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.ColCount(), 5);
    if (c.left == 20) {
      // Cell (3, 3) is the last one inside {2, 2, 4, 4}. Cells (4, 3) and (2, 4) lie on its
      // exclusive right and bottom edges and must keep their texts.
      EXPECT_TRUE(grid.IsEmpty(3, 3) && !grid.IsEmpty(4, 3) && !grid.IsEmpty(2, 4));
    }
    // The prologue leaves the ordered corners behind.
    EXPECT_EQ(wb.MouseCorners(), Block::Of(c.rect));
    EXPECT_TRUE(ui_.Verify());
  }
}

TEST_F(GridEditTest, FindCountsTrimmedExactMatchesOverTheDataCells) {
  GridDocument grid(4, 4);  // 3 x 3 data cells
  grid.SetCell(1, 1, "1");
  grid.SetCell(2, 1, "  1 ");
  grid.SetCell(3, 1, "11");
  grid.SetCell(1, 2, "\t1");
  grid.SetCell(2, 2, "Ab");
  grid.SetCell(3, 2, "ab");
  grid.SetCell(1, 3, "   ");
  grid.SetCell(0, 1, "1");  // header cells are not searched
  grid.SetCell(1, 0, "   ");
  struct Case {
    const char* text;
    std::int64_t count;
  };
  // "1" matches (1, 1), (2, 1) and (1, 2), but not "11", since the whole trimmed text must be
  // equal. "ab" and "AB" show that case counts. Empty text matches the cell of blanks at (1, 3)
  // and the two unset cells beside it, which makes 3.
  for (const Case& c :
       {Case{"1", 3}, Case{" 1  ", 3}, Case{"ab", 1}, Case{"AB", 0}, Case{"", 3}, Case{"  ", 3}})
    EXPECT_EQ(CountCellsEqualTo(grid, c.text), c.count) << "[" << c.text << "]";
}

// Find and the commands trim the same blanks: a number pasted with its line
// end or a TAB is that number for both.
TEST_F(GridEditTest, FindAndTheCommandsAgreeOnBlanks) {
  const char* texts[] = {"5\r", "5\n", "\t5", "5\r\n", "\v5\f"};
  for (const char* text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    grid_.SetCell(1, 1, text);
    EXPECT_EQ(CountCellsEqualTo(grid_, "5"), 1);
    // The number is read through the workbench, as the commands do it. If the two sides trimmed
    // differently, Find could miss a cell that a calculation accepts as 5.
    EXPECT_EQ(wb_.Value(1, 1), 5.0L);
  }
  // A blank inside the number is no blank at its ends.
  grid_.SetCell(1, 1, "5\r6");
  EXPECT_EQ(CountCellsEqualTo(grid_, "5"), 0);
  EXPECT_THROW(wb_.Value(1, 1), ConversionError);
}

TEST_F(GridEditTest, FindShowsTheCountOnlyAfterOk) {
  // Together with the untouched cell (1, 1) this makes two cells that trim to r1c1.
  grid_.SetCell(2, 2, " r1c1 ");
  FindReplaceState state;
  state.Edit1 = "  r1c1 ";
  state.OkFlag = 1;
  ui_.ExpectMessage("查找到 r1c1 共 2 个", "Numora");
  FindAnswered(grid_, state);

  // The original 24 cells are all filled, so the blanks found are exactly the six data rows of the
  // new column. The search text " " trims to nothing and brings up the message worded for blanks.
  grid_.Resize(6, 7);  // a fifth data column, empty
  state.Edit1 = " ";
  ui_.ExpectMessage("共查找到空格 6 个", "Numora");
  FindAnswered(grid_, state);

  state.OkFlag = 0;
  FindAnswered(grid_, state);  // nothing shown
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(GridEditTest, ReplaceWritesTheTrimmedTextIntoEveryTrimmedMatch) {
  GridDocument grid(4, 3);  // 3 x 2 data cells
  grid.SetCell(1, 1, "1");
  grid.SetCell(2, 1, " 1 ");
  grid.SetCell(3, 1, "10");
  grid.SetCell(0, 1, "1");
  FindReplaceState state;
  state.Edit2 = "1";
  // The replacement is trimmed as well, so the cells receive "2" and not " 2 ". The "10" stays,
  // because a match inside a longer text does not count.
  state.Edit3 = " 2 ";
  state.OkFlag = 1;
  ui_.ExpectMessage("共替换了 2 处", "Numora");
  ReplaceAnswered(grid, state);
  EXPECT_EQ(grid.Cell(1, 1), "2");
  EXPECT_EQ(grid.Cell(2, 1), "2");
  EXPECT_EQ(grid.Cell(3, 1), "10");
  EXPECT_EQ(grid.Cell(0, 1), "1");

  // An empty find text fills the empty data cells.
  state.Edit2 = "";
  state.Edit3 = "0";
  // Row 2 is the only empty data row, and it has three cells. The empty header cells checked below
  // are neither counted nor filled.
  ui_.ExpectMessage("共替换了 3 处", "Numora");
  ReplaceAnswered(grid, state);
  EXPECT_EQ(grid.Cell(1, 2), "0");
  EXPECT_EQ(grid.Cell(3, 2), "0");
  EXPECT_TRUE(grid.IsEmpty(0, 2));
  EXPECT_TRUE(grid.IsEmpty(1, 0));

  state.OkFlag = 0;
  ReplaceAnswered(grid, state);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(GridEditTest, ReplaceChangesTheGridWithOneNotification) {
  int notifications = 0;
  grid_.AddListener([&](const GridChange&) { ++notifications; });
  // No data cell is empty yet, so there is nothing to replace.
  EXPECT_EQ(ReplaceCellsEqualTo(grid_, "", "x"), 0);
  EXPECT_EQ(ReplaceCellsEqualTo(grid_, "r2c2", "x"), 1);
  grid_.Resize(10, 10);
  // Setting r2c2 and resizing may have notified the listener already; the count starts afresh to
  // measure the next call alone.
  notifications = 0;
  // Ten by ten with headers is 81 data cells. The 24 in use are not empty, so 57 are written, and
  // the listener must still hear of them just once.
  EXPECT_EQ(ReplaceCellsEqualTo(grid_, "", "x"), 81 - 24);
  EXPECT_EQ(notifications, 1);
}

TEST_F(GridEditTest, FindAndReplaceOnAHugeMostlyEmptyGrid) {
  // Nearly 10^12 data cells, three in use: the counts come from the cells in use.
  GridDocument grid(1'000'000, 1'000'001);
  // The LL suffix makes the product 64 bits wide: 999,999 times 1,000,000 would overflow a 32-bit
  // int.
  constexpr std::int64_t kCells = 999'999LL * 1'000'000;
  grid.SetCell(7, 9, " 5 ");
  grid.SetCell(999'999, 1'000'000, "5");
  grid.SetCell(3, 3, "x");
  EXPECT_EQ(CountCellsEqualTo(grid, "5"), 2);
  // Blank cells are found by subtraction, all data cells less the three in use. Visiting nearly
  // 10^12 cells one by one would never finish in a test.
  EXPECT_EQ(CountCellsEqualTo(grid, ""), kCells - 3);
  EXPECT_EQ(ReplaceCellsEqualTo(grid, "5", "6"), 2);
  EXPECT_EQ(grid.Cell(999'999, 1'000'000), "6");

  // Filling every empty cell is refused before anything is written.
  FindReplaceState state;
  state.Edit2 = " ";
  state.Edit3 = "0";
  state.OkFlag = 1;
  // The number of matches is known before the first write, so the refusal can state it and leave
  // the grid as it was. Cell (1, 1) is checked afterwards for a partial fill.
  ui_.ExpectMessage(TooManyReplacementsMessage(kCells - 3), "Numora");
  ReplaceAnswered(grid, state);
  EXPECT_TRUE(ui_.Verify());
  EXPECT_TRUE(grid.IsEmpty(1, 1));
  EXPECT_EQ(TooManyReplacementsMessage(20'000'001),
            "要替换的单元格有 20000001 个，超过了 20000000 个，表格没有改变。");
  // Replacing empty cells by nothing writes nothing, whatever their number.
  EXPECT_EQ(ReplaceCellsEqualTo(grid, "", ""), kCells - 3);
}

TEST_F(GridEditTest, ColumnWidthAndRowHeightAskWithTheirPrompts) {
  struct Case {
    std::optional<std::string> answer;
    int expected;  // 0: unchanged
  };
  // These prompts start out empty, so cancelling gives the same result as an empty answer: no
  // change. Zero and negative sizes are ignored as well, and 5000 is capped at 1000.
  const Case cases[] = {{"", 0}, {std::nullopt, 0}, {"0", 0}, {"-5", 0}, {"80", 80}, {"5000", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>"));
    FakeAppearance look;
    ui_.ExpectInput("列宽对话框", "输入整数           ", "", c.answer);
    AskColumnWidth(look, kMainGridPrompts, nullptr);
    EXPECT_EQ(look.col_width, c.expected ? c.expected : 73);
    ui_.ExpectInput("行高对话框", "输入整数            ", "", c.answer);
    AskRowHeight(look, kMainGridPrompts, nullptr);
    EXPECT_EQ(look.row_height, c.expected ? c.expected : 24);
    EXPECT_TRUE(ui_.Verify());
  }
  FakeAppearance look;
  ui_.ExpectInput("列宽对话框", "输入整数           ", "", "wide");
  EXPECT_THROW(AskColumnWidth(look, kMainGridPrompts, nullptr), ConversionError);
  EXPECT_EQ(look.col_width, 73);
}

TEST_F(GridEditTest, FontAndColourApplyOnlyOnOk) {
  FakeAppearance look;
  const FontChoice chosen{"黑体", 14, true, false, false, false, 0xff0000};
  // nullopt plays a cancelled dialog. The font and the colour must then stay as they were, which
  // the two checks after the calls confirm before the same dialogs are answered with OK.
  ui_.ExpectFont(std::nullopt).ExpectColor(std::nullopt);
  ChooseGridFont(look, nullptr);
  ChooseGridColor(look, nullptr);
  EXPECT_EQ(look.font.family, "宋体");
  EXPECT_EQ(look.color, 0xffffffu);
  ui_.ExpectFont(chosen).ExpectColor(0x00ff00);
  ChooseGridFont(look, nullptr);
  ChooseGridColor(look, nullptr);
  EXPECT_EQ(look.font, chosen);
  EXPECT_EQ(look.color, 0x00ff00u);
}

TEST_F(GridEditTest, TableSizeFillsTheDataCountsAndTakesTheAnswer) {
  TableSizeState state;
  FillTableSize(grid_, state);
  // The dialog shows data counts without the header: 7 - 1 rows and 5 - 1 columns.
  EXPECT_EQ(state.Edit1, "6");
  EXPECT_EQ(state.Edit2, "4");

  struct Case {
    const char* rows;
    const char* cols;
    int row_count;
    int col_count;
  };
  // An empty field keeps its dimension, and a number below one is raised to one data row or
  // column. "0" and "-3" therefore give 2 by 2 with the headers, and "10" with an empty column
  // field gives 11 rows and the old 5 columns.
  const Case cases[] = {{"0", "-3", 2, 2}, {"", "", 7, 5}, {"10", "", 11, 5}, {"2", "1", 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + "/" + c.cols);
    GridDocument grid(5, 7);
    grid.SetCell(1, 1, "kept");
    ApplyTableSizeAnswer(grid, TableSizeState{c.rows, c.cols});
    EXPECT_EQ(grid.RowCount(), c.row_count);
    EXPECT_EQ(grid.ColCount(), c.col_count);
    EXPECT_EQ(grid.Cell(1, 1), "kept");
  }
  // The row answer "8" is valid, but the grid must not grow to 9 rows before the column answer
  // fails: both fields are converted before either is applied.
  EXPECT_THROW(ApplyTableSizeAnswer(grid_, TableSizeState{"8", "x"}), ConversionError);
  EXPECT_EQ(grid_.RowCount(), 7);
  EXPECT_EQ(grid_.ColCount(), 5);
}

TEST_F(GridEditTest, CutAndPasteMoveTheSelectedBlockThroughTheClipboard) {
  readings_.rect = {1, 1, 3, 2};  // r1c1, r1c2
  CopySelection(grid_, readings_);
  EXPECT_EQ(ui_.ClipboardText(), "r1c1\tr1c2\r\n");
  readings_.rect = {2, 2, 4, 4};
  // Cutting replaces the clipboard text copied above, so the paste below brings the block from
  // rows 2..3 and columns 2..3, not r1c1 and r1c2.
  CutSelection(grid_, readings_);
  EXPECT_TRUE(grid_.IsEmpty(2, 2) && grid_.IsEmpty(3, 3));
  readings_.rect = {3, 5, 5, 7};  // pasted at the top-left cell only
  PasteAtSelection(grid_, readings_);
  EXPECT_EQ(Row(5), (std::vector<std::string>{"r5c1", "r5c2", "r2c2", "r2c3"}));
  EXPECT_EQ(Row(6), (std::vector<std::string>{"r6c1", "r6c2", "r3c2", "r3c3"}));
}

TEST_F(GridEditTest, PastedTextFromOtherProgramsEndsRowsAtCrLfCrAndLf) {
  // A line break at the end closes the last row and does not start another, so all four texts make
  // the same 2 by 2 block.
  for (const char* text : {"1\t2\r\n3\t4\r\n", "1\t2\n3\t4\n", "1\t2\r3\t4\r", "1\t2\n3\t4"}) {
    SCOPED_TRACE(text);
    GridDocument grid(5, 7);
    ui_.SetClipboardText(text);
    // Only one cell is selected, yet all four are written: the clipboard text sets the size of the
    // pasted block, and the selection only its first cell.
    readings_.rect = {2, 3, 3, 4};
    PasteAtSelection(grid, readings_);
    EXPECT_EQ(grid.Cell(2, 3), "1");
    EXPECT_EQ(grid.Cell(3, 3), "2");
    EXPECT_EQ(grid.Cell(2, 4), "3");
    EXPECT_EQ(grid.Cell(3, 4), "4");
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.ColCount(), 5);
  }
}

TEST_F(GridEditTest, PastedBlockLargerThanTheGridGrowsIt) {
  // 100 rows of three cells at A1 of the default grid (40 x 20).
  GridDocument grid;
  std::string text;
  for (int r = 1; r <= 100; ++r) text += std::to_string(r) + "\ta\tb\n";
  ui_.SetClipboardText(text);
  readings_.rect = {1, 1, 2, 2};
  PasteAtSelection(grid, readings_);
  EXPECT_EQ(grid.RowCount(), 101);
  EXPECT_EQ(grid.ColCount(), GridDocument::kDefaultColCount);
  for (int r = 1; r <= 100; ++r) ASSERT_EQ(grid.Cell(1, r), std::to_string(r));
  // Wider than the grid, pasted near its right edge.
  ui_.SetClipboardText("x\ty\tz");
  // The grid now ends at row 100 and column 20, so this one-row block needs one more row and two
  // more columns. "z" lands in column 22, which makes 23 columns with the header.
  readings_.rect = {20, 101, 21, 102};
  PasteAtSelection(grid, readings_);
  EXPECT_EQ(grid.ColCount(), 23);
  EXPECT_EQ(grid.Cell(22, 101), "z");
  EXPECT_TRUE(ui_.Verify());  // no message
}

TEST_F(GridEditTest, PastedBlockBeyondTheLargestGridIsRefusedWithAMessage) {
  const struct {
    GridRect at;
    std::string text;
    std::int64_t rows, cols;
  } cases[] = {
      // One row of as many cells as a grid has columns, from column 1: one too many.
      {{1, 1, 2, 2}, std::string(GridDocument::kMaxColCount - 1, '\t') + "x", 1, GridDocument::kMaxColCount},
      // As many rows as the grid can hold below row 1 fit; pasted from row 2 they do not.
      {{1, 2, 2, 3}, std::string(GridDocument::kMaxRowCount - 1, '\n'), GridDocument::kMaxRowCount - 1, 1},
  };
  for (const auto& c : cases) {
    GridDocument grid;
    grid.SetCell(1, 1, "kept");
    ui_.SetClipboardText(c.text);
    readings_.rect = c.at;
    // The message gives the size of the pasted block, and the default size and the "kept" cell
    // checked below show that a refused paste does not grow the grid first.
    ui_.ExpectMessage(PasteTooLargeMessage(c.rows, c.cols), "Numora");
    PasteAtSelection(grid, readings_);
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(grid.RowCount(), GridDocument::kDefaultRowCount);
    EXPECT_EQ(grid.ColCount(), GridDocument::kDefaultColCount);
    EXPECT_EQ(grid.Cell(1, 1), "kept");
  }
  EXPECT_EQ(PasteTooLargeMessage(5, 1000000),
            "粘贴的数据有 5 行、1000000 列，从所选单元格起超出了表格的最大行列数（4999999 行、999999 "
            "列），没有粘贴。");
}

// --- the result window's grid: the same commands with its own prompts ----------------

TEST_F(GridEditTest, InsertRowsAndColumnsTakeTheAnsweredCount) {
  const struct {
    std::optional<std::string> answer;
    int inserted;
  } cases[] = {
      {"3", 3}, {" 2 ", 2}, {"20000", 10000}, {"0", 0}, {"-4", 0}, {std::nullopt, 1},  // cancel answers "1"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>"));
    // The previous case left inserted rows and columns behind. Going back to 5 by 7 and writing
    // the marker again gives each case the same start.
    grid_.Resize(5, 7);
    grid_.SetCell(1, 3, "r3c1");
    // The marker sits in column 1, left of the current column 2. Inserting rows moves it down,
    // from row 3 to row 6 for the answer "3", while inserting columns must leave it where it is.
    readings_.current = {2, 3};

    ui_.ExpectInput("插入行", "输入整数", "1", c.answer);
    InsertRowsAtCurrent(grid_, readings_, kResultGridPrompts, nullptr);
    EXPECT_EQ(grid_.RowCount(), 7 + c.inserted);
    EXPECT_EQ(grid_.Cell(1, 3 + c.inserted), "r3c1");  // the current row moved down

    ui_.ExpectInput("插入列", "输入整数", "1", c.answer);
    InsertColsAtCurrent(grid_, readings_, kResultGridPrompts, nullptr);
    EXPECT_EQ(grid_.ColCount(), 5 + c.inserted);
    EXPECT_EQ(grid_.Cell(1, 3 + c.inserted), "r3c1");  // left of the current column
    // An ASSERT, because answers left in the script would make the following cases fail for the
    // wrong reason.
    ASSERT_TRUE(ui_.Verify());
  }
}

TEST_F(GridEditTest, InsertAnswerThatIsNotANumberChangesNothing) {
  for (const char* answer : {"abc", "", "2.5"}) {
    SCOPED_TRACE(answer);
    ui_.ExpectInput("插入行", "输入整数", "1", answer);
    EXPECT_THROW(InsertRowsAtCurrent(grid_, readings_, kResultGridPrompts, nullptr), ConversionError);
    EXPECT_EQ(grid_.RowCount(), 7);
  }
}

TEST_F(GridEditTest, DeleteTakesExactlyTheVisibleSelection) {
  // The selection as the user sees it, whatever made it: a drag either way,
  // the keyboard, or a drag that ended above where it started.
  const struct {
    const char* how;
    GridCell start, end;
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
    GridDocument grid(5, 7);
    for (int r = 1; r < 7; ++r)
      for (int col = 1; col < 5; ++col) grid.SetCell(col, r, Label(col, r));
    FixedGridReadings readings;
    readings.start = c.start;
    readings.end = c.end;
    // In the keyboard case the mouse corners point at {1, 1} but the rectangle at column 4, row 2.
    // Row 2 and column 4 must go, so following the corners would fail the test.
    readings.rect = c.rect;
    readings.current = c.end;

    DeleteSelectedRows(grid, readings);
    std::vector<std::string> col1;
    for (int r = 1; r < grid.RowCount(); ++r) col1.push_back(grid.Cell(1, r));
    EXPECT_EQ(col1, c.left_in_col1);

    // The same rectangle is used again after its rows are gone. That is sound here because
    // deleting rows does not shift columns, and row 1, read below, is outside the selection in
    // each case.
    DeleteSelectedCols(grid, readings);
    std::vector<std::string> row1;
    for (int col = 1; col < grid.ColCount(); ++col) row1.push_back(grid.Cell(col, 1));
    EXPECT_EQ(row1, c.left_in_row1);
  }
}

TEST_F(GridEditTest, DeletingEveryRowOrColumnLeavesOneEmpty) {
  readings_.rect = {1, 1, 5, 7};  // select all
  DeleteSelectedRows(grid_, readings_);
  EXPECT_EQ(grid_.RowCount(), 2);
  // Four cells are expected because the columns are still there at this point; the remaining row
  // is blank across all of them.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", "", ""}));
  DeleteSelectedCols(grid_, readings_);
  EXPECT_EQ(grid_.ColCount(), 2);
  EXPECT_EQ(grid_.Cell(1, 1), "");
}

TEST_F(GridEditTest, CellExtentAnswers) {
  // An extent of nullopt means no change, so a caller can tell it from a size. 1000 is the largest
  // size and is returned as it is, and 5000 comes down to it.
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
    EXPECT_EQ(AskCellExtent(kColWidthCaption, kIntegerPrompt, nullptr), c.extent);
  }
  ui_.ExpectInput("行高对话框", "输入整数", "", "wide");
  EXPECT_THROW(AskCellExtent(kRowHeightCaption, kIntegerPrompt, nullptr), ConversionError);
}

TEST_F(GridEditTest, CutCopyPasteThroughTheClipboard) {
  readings_.rect = {2, 3, 4, 5};  // rows 3..4, columns 2..3
  CopySelection(grid_, readings_);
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
  // The 2 by 2 block starts at column 4, row 6, the last data cell, and reaches column 5, row 7.
  // Counting the header, that makes 6 columns and 8 rows.
  EXPECT_EQ(grid_.RowCount(), 8);
  EXPECT_EQ(grid_.ColCount(), 6);
}

}  // namespace
}  // namespace numora
