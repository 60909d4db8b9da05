/*
 * Runs the data-processing commands by item name through the workbench and compares the grid
 * cells, message boxes and status panels they leave behind. A test fills and selects a block with
 * Table, queues the dialog answers it expects, calls Run, and reads the block back with Cells.
 * Answers must be queued before Run, because the dialogs open while the command is running. In
 * these tests Run returns false where an error is scripted, and true where a command is cancelled
 * or refused with a message. The random source, the clock and the default locale outlive a test,
 * so tests that replace them put the former one back. The last test feeds seeded random grids
 * through the commands to show that values survive them.
 */
#include "analysis/data_processing_commands.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/data_processing_bindings.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

// Edits are set from std::string values: assigning literals inside these
// lambdas trips a false -Wrestrict in GCC 12 at -O3.
using namespace std::string_literals;

using Rows = std::vector<std::vector<std::string>>;

// Draws from a fixed list, in turn.
class ListRandom : public RandomSource {
 public:
  std::vector<double> reals;
  std::vector<std::int32_t> indices;
  std::vector<std::int32_t> below_args;
  // The argument is recorded before the early return, so below_args counts calls with n <= 0 too.
  // Such a call answers 0 and does not advance the list. The listed index is returned without
  // comparing it with n, so a test must list indices below the n it expects.
  std::int32_t Below(std::int32_t n) override {
    below_args.push_back(n);
    if (n <= 0 || indices.empty()) return 0;
    return indices[next_index_++ % indices.size()];
  }
  // An empty list answers 0; otherwise the list wraps, so two values serve four cells as first,
  // second, first, second.
  double Real() override { return reals.empty() ? 0 : reals[next_real_++ % reals.size()]; }

 private:
  // Separate positions keep the integer and real draws independent: a command that takes one kind
  // does not shift the other.
  std::size_t next_index_ = 0, next_real_ = 0;
};

class DataProcessingTest : public CommandTest {
 protected:
  DataProcessingTest() {
    BindCommands(DataProcessingCommands());
    // ExpectModal names a window by the same string as the object name and the registration here,
    // so the three have to agree.
    arith_.setObjectName("FrmSZDH");
    params_.setObjectName("FrmSZCL");
    wb_.RegisterWindow("FrmSZDH", &arith_);
    wb_.RegisterWindow("FrmSZCL", &params_);
  }

  // Rows of texts from grid column 2, row 3 on; that block selected with the
  // mouse from its top-left to its bottom-right cell.
  void Table(const Rows& rows) {
    // Empty texts are written as well, so a second Table of the same shape fully replaces the
    // first. Cells outside the new shape keep their text; tests that change shape call Clear
    // first.
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        doc_.SetCell(static_cast<int>(c) + 2, static_cast<int>(r) + 3, rows[r][c]);
    // The width comes from the first row, so rows must not be empty and its rows should be equally
    // long. Two rows of three cells end at column 4, row 4.
    const int n = static_cast<int>(rows.size()), m = static_cast<int>(rows[0].size());
    Drag({2, 3}, {m + 1, n + 2});
  }
  // Texts of `rows` x `cols` cells from column 2, row 3.
  Rows Cells(int rows, int cols) const {
    // The result is indexed row first, while the document's Cell takes the column first.
    Rows out(rows, std::vector<std::string>(cols));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) out[r][c] = doc_.Cell(c + 2, r + 3);
    return out;
  }

  // Scripts one showing of the constant-arithmetic dialog. The setter is copied into the callback
  // because it runs later, inside Run. With ok false the dialog is cancelled after the setter has
  // filled it in, which shows that entered values have no effect.
  void Arithmetic(std::function<void(ConstantArithmeticState&)> set, bool ok = true) {
    ui_.ExpectModal("FrmSZDH", [=](QWidget* w) {
      auto* d = static_cast<TFrmSZDH*>(w);
      // FormShow comes before the setter, so the test's values are laid over whatever the form
      // prepares when it is shown.
      d->FormShow();
      set(d->State());
      ok ? d->State().OkClick() : d->State().CancelClick();
      return 0;
    });
  }
  // Works as Arithmetic does, for the window that the reshape and random commands open.
  void Parameters(std::function<void(DataParametersState&)> set, bool ok = true) {
    ui_.ExpectModal("FrmSZCL", [=](QWidget* w) {
      auto* d = static_cast<TFrmSZCL*>(w);
      d->FormShow();
      set(d->State());
      ok ? d->State().OkClick() : d->State().CancelClick();
      return 0;
    });
  }
  // The answer picks the direction: Yes sorts ascending, No descending, and Cancel leaves the
  // block as it is.
  void SortQuestion(MsgResult answer) {
    ui_.ExpectMessage(std::string(kRowSortQuestion), std::string(kRowSortQuestionCaption), answer);
  }
  void Message(std::string_view text) { ui_.ExpectMessage(std::string(text), std::string(kAppTitle)); }

  TFrmSZDH arith_;
  TFrmSZCL params_;
};

// ---- transposition and mirrors ---------------------------------------------------

TEST_F(DataProcessingTest, TransposeUsesTheMouseCornersInOrder) {
  // The last column holds an empty cell above a 6, so the transposed bottom row must carry the gap
  // along and not close it up.
  Table({{"1", "a", ""}, {"4", "5", "6"}});
  doc_.SetCell(2, 5, "below");  // overwritten by the new shape
  Drag({4, 4}, {2, 3});         // dragged up and to the left
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  EXPECT_EQ(Cells(3, 3), (Rows{{"1", "4", ""}, {"a", "5", ""}, {"", "6", ""}}));
  // Block lists row before column: rows 3 to 4, columns 2 to 4. The corners are put in order
  // although the drag ran backwards, and they still describe the old shape; the transposed one
  // would end at row 5, column 3.
  EXPECT_EQ(wb_.MouseCorners(), (Block{3, 2, 4, 4}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, MirrorsMoveTextsUnchanged) {
  // The items flip top to bottom, flip left to right, and do both. The empty cell and the "x" show
  // that positions are exchanged without reading the texts as numbers.
  const struct {
    const char* item;
    Rows expected;
  } cases[] = {
      {"SZCLI2", {{"4", "x", "6"}, {"1", "", "3"}}},
      {"SZCLI3", {{"3", "", "1"}, {"6", "x", "4"}}},
      {"SZCLI4", {{"6", "x", "4"}, {"3", "", "1"}}},
  };
  for (const auto& c : cases) {
    // The table is rebuilt for each item, since the mirrors change the block in place.
    Table({{"1", "", "3"}, {"4", "x", "6"}});
    ASSERT_TRUE(wb_.Run(c.item));
    EXPECT_EQ(Cells(2, 3), c.expected) << c.item;
  }
}

TEST_F(DataProcessingTest, TransposeAtTheGridEdgeGrowsTheGrid) {
  doc_.Resize(4, 4);  // data cells 1..3 x 1..3
  doc_.SetCell(1, 3, "a");
  doc_.SetCell(2, 3, "b");
  doc_.SetCell(3, 3, "c");
  // The rectangle's last two numbers lie one past the selection: columns 1 to 3 of row 3 give 4
  // and 4.
  readings_.rect = {1, 3, 4, 4};
  wb_.VqGrid1MouseDown({1, 3});
  wb_.VqGrid1MouseUp({3, 3});
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  // The three texts now stand in rows 3 to 5, and the count includes row 0, hence 6.
  EXPECT_EQ(doc_.RowCount(), 6);
  EXPECT_EQ(doc_.Cell(1, 3) + doc_.Cell(1, 4) + doc_.Cell(1, 5), "abc");
  EXPECT_EQ(doc_.Cell(2, 3), "");
}

TEST_F(DataProcessingTest, TransposePastTheLargestGridChangesNothing) {
  // The block is one column wide and three rows tall, so its transpose would need two columns
  // beyond the last one allowed.
  const int last = GridDocument::kMaxColCount - 1;
  doc_.Resize(GridDocument::kMaxColCount, 5);
  for (int r = 1; r <= 3; ++r) doc_.SetCell(last, r, std::to_string(r));
  readings_.rect = {last, 1, last + 1, 4};
  wb_.VqGrid1MouseDown({last, 1});
  wb_.VqGrid1MouseUp({last, 3});
  Message(kBlockBeyondGridMessage);
  // The refusal is reported by a message, not an error, so Run still returns true.
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  EXPECT_EQ(doc_.Cell(last, 1) + doc_.Cell(last, 2) + doc_.Cell(last, 3), "123");
  EXPECT_EQ(doc_.ColCount(), GridDocument::kMaxColCount);
  EXPECT_TRUE(ui_.Verify());
}

// ---- scaling and shifting ---------------------------------------------------------

TEST_F(DataProcessingTest, ScaleAndShiftConvertEveryCell) {
  // An empty cell counts as 0 and is written back as a number: it becomes "0" when scaled and
  // "1.5" when 1.5 is added. Spaces around the operand are ignored, and an empty factor leaves the
  // values as they were. Dividing by 4 turns 0.25 into 0.0625. Only division by 0 leaves the empty
  // cell empty, because nothing is written then.
  const struct {
    const char* item;
    std::function<void(ConstantArithmeticState&)> set;
    Rows expected;
  } cases[] = {
      {"SZCLI6", [](auto& s) { s.Edit1 = " 2 "s; }, {{"2", "0"}, {"-3", "0.5"}}},
      {"SZCLI6", [](auto& s) { s.Edit1 = ""s; }, {{"1", "0"}, {"-1.5", "0.25"}}},
      {"SZCLI6",
       [](auto& s) {
         s.Edit1 = "4"s;
         s.RadioButton1 = false;
         s.RadioButton2 = true;
       },
       {{"0.25", "0"}, {"-0.375", "0.0625"}}},
      {"SZCLI6",
       [](auto& s) {
         s.Edit1 = "0"s;
         s.RadioButton1 = false;
         s.RadioButton2 = true;
       },
       {{"1", ""}, {"-1.5", "0.25"}}},  // division by 0: nothing changes
      {"SZCLI7", [](auto& s) { s.Edit2 = "1.5"s; }, {{"2.5", "1.5"}, {"0", "1.75"}}},
      {"SZCLI7",
       [](auto& s) {
         s.Edit2 = "1"s;
         s.RadioButton3 = false;
         s.RadioButton4 = true;
       },
       {{"0", "-1"}, {"-2.5", "-0.75"}}},
  };
  for (const auto& c : cases) {
    Table({{"1", ""}, {"-1.5", "0.25"}});
    Arithmetic(c.set);
    ASSERT_TRUE(wb_.Run(c.item));
    EXPECT_EQ(Cells(2, 2), c.expected) << c.item;
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, ScaleLeavesTheBlockOnCancelOrBadText) {
  // The bad text comes after two good numbers. If cells were written while being read, the first
  // row would already be 2 and 4 when "abc" stops the command.
  Table({{"1", "2"}, {"abc", "3"}});
  Arithmetic([](auto& s) { s.Edit1 = "2"s; }, false);
  ASSERT_TRUE(wb_.Run("SZCLI6"));
  Arithmetic([](auto& s) { s.Edit1 = "2"s; });
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("SZCLI6"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"1", "2"}, {"abc", "3"}}));
  EXPECT_TRUE(ui_.Verify());
}

// ---- reshape --------------------------------------------------------------------------

TEST_F(DataProcessingTest, ReshapeIntoRowsOrColumns) {
  // Rows mode reads row by row and writes column by column: with 3 rows, 1 2 3 goes down the first
  // column and 4 5 6 down the second. The old third column must be cleared.
  Table({{"1", "2", "3"}, {"4", "5", "6"}});
  Parameters([](auto& s) {
    s.RadioButton1 = true;
    s.RadioButton2 = false;
    s.Edit1 = "3"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI8"));
  EXPECT_EQ(Cells(3, 3), (Rows{{"1", "4", ""}, {"2", "5", ""}, {"3", "6", ""}}));

  // Columns mode reads column by column; an empty cell is skipped, and a cell
  // the texts do not reach keeps its text.
  doc_.Clear();
  // Read by columns the texts are a, b, c, d, e, with the gap dropped. Four to a row puts e alone
  // in the second row, and the old d and e beside it are cleared.
  Table({{"a", "c", ""}, {"b", "d", "e"}});
  doc_.SetCell(3, 5, "kept");
  Parameters([](auto& s) {
    s.RadioButton1 = false;
    s.RadioButton2 = true;
    s.Edit2 = "4"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI8"));
  EXPECT_EQ(Cells(3, 4), (Rows{{"a", "b", "c", "d"}, {"e", "", "", ""}, {"", "kept", "", ""}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, ReshapeRefusesANonPositiveCount) {
  Table({{"1", "2"}, {"3", "4"}});
  Parameters([](auto& s) {
    s.RadioButton1 = true;
    s.RadioButton2 = false;
    s.Edit1 = "0"s;
  });
  Message("呵呵!按你给的行数没法调整啊，请你重新调整。");
  // An empty count is refused just as 0 is. Both dialogs and both messages are queued in the order
  // in which the two runs will use them.
  Parameters([](auto& s) {
    s.RadioButton1 = false;
    s.RadioButton2 = true;
    s.Edit2 = ""s;
  });
  Message("呵呵!按你给的列数没法调整啊，请你重新调整。");
  ASSERT_TRUE(wb_.Run("SZCLI8"));
  ASSERT_TRUE(wb_.Run("SZCLI8"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"1", "2"}, {"3", "4"}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, ReshapeKeepsEveryTextWhenItReachesPastTheGrid) {
  doc_.Resize(4, 41);  // three data columns; the block starts in column 2
  Table({{"1", "2"}, {"3", "4"}});
  Parameters([](auto& s) { s.Edit2 = "2000000000"s; });  // one row of four columns
  ASSERT_TRUE(wb_.Run("SZCLI8"));
  // The grid grows for the four texts actually placed, in columns 2 to 5, and not for the two
  // thousand million asked for. Column 0 makes the count 6.
  EXPECT_EQ(doc_.ColCount(), 6);
  EXPECT_EQ(Cells(2, 4), (Rows{{"1", "3", "2", "4"}, {"", "", "", ""}}));
  EXPECT_TRUE(ui_.Verify());
}

// ---- random numbers ----------------------------------------------------------------

TEST_F(DataProcessingTest, RandomFillsRowByRow) {
  // A stack object stands in for the shared random source, so the old one must be restored before
  // the test returns.
  ListRandom rng;
  rng.indices = {0, 8, 3, 5};
  rng.reals = {0.5, 0.25};
  RandomSource* previous = SetRng(&rng);
  Table({{"x", "y"}, {"", ""}});
  Parameters([](auto& s) {
    // The bounds are given high first and with a leading space. The width is 10 - 1 = 9, so the
    // draws 0, 8, 3, 5 give 1, 9, 4, 6; the upper bound 10 itself cannot come out.
    s.Edit3 = "10"s;
    s.Edit4 = " 1"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"1", "9"}, {"4", "6"}}));
  EXPECT_EQ(rng.below_args, (std::vector<std::int32_t>{9, 9, 9, 9}));

  // Both bounds are cut toward zero, so -2.7 becomes -2 and the range is empty. ListRandom then
  // answers 0, which leaves the lower bound in each cell.
  Parameters([](auto& s) {
    s.Edit3 = "-2.7"s;
    s.Edit4 = "-2.7"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"-2", "-2"}, {"-2", "-2"}}));
  EXPECT_EQ(rng.below_args.size(), 8u);  // one draw per cell still

  // Real numbers between bounds given high first: 2 + 0.5 * 2 = 3 and 2 + 0.25 * 2 = 2.5, with the
  // two listed values repeating in the second row.
  Parameters([](auto& s) {
    s.RadioButton3 = false;
    s.RadioButton5 = true;
    s.Edit5 = "4"s;
    s.Edit6 = "2"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{wb_.Format(3), wb_.Format(2.5)}, {wb_.Format(3), wb_.Format(2.5)}}));

  // This choice writes the drawn reals unscaled. RadioButton3 is not set here; the setter before
  // this one turned it off. Four reals have been drawn so far, so the list of two starts again at
  // 0.5.
  Parameters([](auto& s) {
    s.RadioButton5 = false;
    s.RadioButton4 = true;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(1, 2), (Rows{{wb_.Format(0.5), wb_.Format(0.25)}}));
  SetRng(previous);
  EXPECT_TRUE(ui_.Verify());
}

// ---- row sort ---------------------------------------------------------------------------

TEST_F(DataProcessingTest, RowSortOfABlockByTheAnsweredColumn) {
  Table({{"3", "c"}, {"1", "a"}, {"2", "b"}});
  // Texts are not numbers: the sort ends before writing.
  SortQuestion(MsgResult::Yes);
  // No key column is scripted for this run: the cells are read as numbers before the input box
  // would open.
  ui_.ExpectError(InvalidFloatMessage("c"));
  EXPECT_FALSE(wb_.Run("SZCLI12"));
  EXPECT_EQ(Cells(3, 2), (Rows{{"3", "c"}, {"1", "a"}, {"2", "b"}}));

  doc_.Clear();
  Table({{"3", "30"}, {"", "10"}, {"0", "20"}});
  // Set after Table, so that the box offers column 3 as its default; after a plain Table it offers
  // 2, the block's first column.
  readings_.start = {3, 3};
  SortQuestion(MsgResult::No);
  ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "3",
                  "0");  // left of the block
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  // Descending, the zero comes ahead of the empty cell, and the empty cell is written back empty
  // rather than as 0.
  EXPECT_EQ(Cells(3, 2), (Rows{{"3", "30"}, {"0", "20"}, {"", "10"}}));

  SortQuestion(MsgResult::Yes);
  // The key must be a whole number: "1.5" raises an error, while the out-of-block 0 above was
  // accepted.
  ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "3", "1.5");
  ui_.ExpectError(InvalidIntegerMessage("1.5"));
  EXPECT_FALSE(wb_.Run("SZCLI12"));
  SortQuestion(MsgResult::Cancel);
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  EXPECT_EQ(Cells(3, 2), (Rows{{"3", "30"}, {"0", "20"}, {"", "10"}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, RowSortOfOneCellSortsTheWholeGrid) {
  doc_.Resize(4, 5);  // data rows 1..4, columns 1..3
  const Rows grid = {{"5", "0", "10"}, {"1", "", "20"}, {"2", "-1", "30"}, {"3", "0", "40"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) doc_.SetCell(c + 1, r + 1, grid[r][c]);
  // A single selected cell widens the sort to the whole grid, and its column becomes the key.
  Drag({2, 2}, {2, 2});
  SortQuestion(MsgResult::Yes);
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  // Ascending by column 2, no input box: -1, the empty cell, then the two
  // zeros (kept apart from the empty cell, written back as "0"), the tied
  // rows in the exchange sort's order.
  Rows sorted(4, std::vector<std::string>(3));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) sorted[r][c] = doc_.Cell(c + 1, r + 1);
  EXPECT_EQ(sorted, (Rows{{"2", "-1", "30"}, {"1", "", "20"}, {"5", "0", "10"}, {"3", "0", "40"}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, RowSortWritesEveryValueBackAsItWas) {
  // Tiny values are neither taken for the empty cells nor written back as 0;
  // an empty key sorts just before the zeros (after them descending), a
  // positive value below 1e-300 after them. The second column tags the rows.
  const struct {
    Rows rows;
    MsgResult direction;
    Rows sorted;
  } cases[] = {
      {{{"3", "1E-250"}, {"1", "-2E-210"}, {"2", "7"}},
       MsgResult::Yes,
       {{"1", "-2E-210"}, {"2", "7"}, {"3", "1E-250"}}},
      {{{"1E-300", "1"}, {"0", "2"}, {"", "3"}, {"5E-301", "4"}, {"-4.94065645841247E-324", "5"}, {"-0", "6"}},
       MsgResult::Yes,
       {{"-4.94065645841247E-324", "5"}, {"", "3"}, {"0", "2"}, {"-0", "6"}, {"5E-301", "4"}, {"1E-300", "1"}}},
      {{{"1E-300", "1"}, {"0", "2"}, {"", "3"}, {"5E-301", "4"}},
       MsgResult::No,
       {{"1E-300", "1"}, {"5E-301", "4"}, {"0", "2"}, {"", "3"}}},
  };
  for (const auto& c : cases) {
    doc_.Clear();
    Table(c.rows);
    SortQuestion(c.direction);
    // The answer is a grid column, not a position within the block: 2 is the block's first column
    // because Table starts there.
    ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "2", "2");
    ASSERT_TRUE(wb_.Run("SZCLI12"));
    EXPECT_EQ(Cells(static_cast<int>(c.rows.size()), 2), c.sorted);
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, RowSortOfOneCellInAColumnTheGridNoLongerHasChangesNothing) {
  doc_.Resize(6, 4);
  Drag({5, 2}, {5, 2});  // the mouse corners in column 5
  doc_.SetCell(1, 1, "2");
  doc_.SetCell(1, 2, "1");
  doc_.Resize(3, 4);  // columns 1 and 2 left
  // The current selection is one valid cell in column 2, but the remembered mouse corners still
  // point to column 5. Run must neither sort by another column nor raise an error.
  readings_.rect = {2, 2, 3, 3};
  SortQuestion(MsgResult::Yes);
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  EXPECT_EQ(doc_.Cell(1, 1) + doc_.Cell(1, 2), "21");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, RowSortRefusesAnAreaTooLargeToHold) {
  // The other sides of the limit are modest: five data rows are enough to exceed it at the largest
  // column count.
  doc_.Resize(GridDocument::kMaxColCount, 6);  // one cell selected: the whole grid
  doc_.SetCell(1, 1, "2");
  doc_.SetCell(1, 2, "1");
  Drag({1, 1}, {1, 1});
  SortQuestion(MsgResult::Yes);
  Message(kRowSortTooLargeMessage);
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  EXPECT_EQ(doc_.Cell(1, 1) + doc_.Cell(1, 2), "21");
  EXPECT_TRUE(ui_.Verify());
}

// ---- number sorts, reversal, text sorts --------------------------------------------

TEST_F(DataProcessingTest, NumberSortsFillTheFirstCells) {
  // Empty cells are left out, so three numbers fill the first row and the second is cleared.
  // SZCLI15 does not compare: it reverses the reading order 3, -1, 2 into 2, -1, 3.
  const struct {
    const char* item;
    Rows expected;
  } cases[] = {
      {"SZCLI13", {{"-1", "2", "3"}, {"", "", ""}}},
      {"SZCLI14", {{"3", "2", "-1"}, {"", "", ""}}},
      {"SZCLI15", {{"2", "-1", "3"}, {"", "", ""}}},
  };
  for (const auto& c : cases) {
    doc_.Clear();
    // A marker in panel 1 shows that the sorts leave that panel alone, while they do set panels 3
    // and 5.
    wb_.Status().Set(1, "before");
    Table({{"3", "", "-1"}, {"", "2", ""}});
    ASSERT_TRUE(wb_.Run(c.item));
    EXPECT_EQ(Cells(2, 3), c.expected) << c.item;
    EXPECT_EQ(wb_.Status().Text(1), "before") << c.item;
    EXPECT_EQ(wb_.Status().Text(3), kComputedText) << c.item;
    EXPECT_EQ(wb_.Status().Text(5), "0") << c.item;
  }
  // The cells' own texts move; equal values keep the order they stood in.
  for (const auto& [item, sorted] : {std::pair{"SZCLI13", Rows{{"1.0", "1", "2"}, {"1E300", "", ""}}},
                                     std::pair{"SZCLI14", Rows{{"1E300", "2", "1.0"}, {"1", "", ""}}}}) {
    doc_.Clear();
    // Read row by row the texts are 1.0, 2, 1, 1E300. The first and third have the same value, so
    // 1.0 stays ahead of 1 in both directions; a descending sort made by reversing the ascending
    // one would swap them.
    Table({{"1.0", "2", ""}, {"1", "1E300", ""}});
    ASSERT_TRUE(wb_.Run(item));
    EXPECT_EQ(Cells(2, 3), sorted) << item;
  }
}

// The five sorts show their seconds as every other command does: four
// digits, which the 80-pixel panel shows whole ("6.286E-6", not
// "6.28642737865448E-6").
TEST_F(DataProcessingTest, SortsShowTheirSecondsAsEveryCommand) {
  // A clock that counts in days and moves on by a fixed step at each reading, so a command that
  // reads it once before and once after its work measures exactly one step. Near 46000
  // neighbouring doubles are 2^-37 days apart, about 6.286E-7 seconds. The step is ten of these,
  // so adding it loses nothing and the difference stays the same on each run.
  class SteppingClock : public Clock {
   public:
    double Now() override { return now_ += 6.28642737865448E-6 / 86400.0; }

   private:
    double now_ = 46000;
  } clock;
  Clock* const previous = SetClock(&clock);
  for (const char* item : {"SZCLI13", "SZCLI14", "SZCLI15", "SZCLI17", "SZCLI18"}) {
    doc_.Clear();
    Table({{"3", "", "-1"}, {"", "2", ""}});
    ASSERT_TRUE(wb_.Run(item));
    EXPECT_EQ(wb_.Status().Text(5), "6.286E-6") << item;
  }
  // The clock is a local object, so the former one has to be back in place before it goes out of
  // scope.
  SetClock(previous);
}

TEST_F(DataProcessingTest, NumberSortLeavesTheBlockOnBadText) {
  Table({{"3", "abc"}, {"1", ""}});
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("SZCLI13"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"3", "abc"}, {"1", ""}}));
  // The failed sort must not announce a computed result, so the panel keeps its initial empty
  // text.
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, TextSorts) {
  // The comparison is of texts, not values: "10" precedes "9" by its first character. Nor is it by
  // plain character code, which would put "Banana" ahead of "apple".
  const struct {
    const char* item;
    Rows expected;
  } cases[] = {
      {"SZCLI17", {{"10", "9", "apple"}, {"Banana", "", ""}}},
      {"SZCLI18", {{"Banana", "apple", "9"}, {"10", "", ""}}},
  };
  for (const auto& c : cases) {
    doc_.Clear();
    Table({{"Banana", "", "10"}, {"apple", "9", ""}});
    ASSERT_TRUE(wb_.Run(c.item));
    EXPECT_EQ(Cells(2, 3), c.expected) << c.item;
    EXPECT_EQ(wb_.Status().Text(3), kComputedText);
  }
  EXPECT_TRUE(ui_.Verify());
}

// The locale's order, the notepad's line sort's: by pinyin (and before Latin
// letters) under a Chinese locale, by the characters' own order under an
// English one.
TEST_F(DataProcessingTest, TextSortsInTheLocalesOrder) {
  // A default-constructed QLocale takes on the current default, which makes it the value to
  // restore at the end.
  const QLocale previous;
  // The three Chinese names begin with U+5F20, U+674E and U+8D75, which is their order under the
  // English locale. By pinyin they start with zhang, li and zhao, so the second comes first.
  const struct {
    QLocale locale;
    Rows expected;
  } cases[] = {
      {QLocale(QLocale::Chinese, QLocale::China), {{"李四", "张三", "赵六"}, {"Wang", "", ""}}},
      {QLocale(QLocale::English, QLocale::UnitedStates), {{"Wang", "张三", "李四"}, {"赵六", "", ""}}},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    doc_.Clear();
    Table({{"张三", "", "赵六"}, {"李四", "Wang", ""}});
    ASSERT_TRUE(wb_.Run("SZCLI17"));
    EXPECT_EQ(Cells(2, 3), c.expected) << c.locale.name().toStdString();
  }
  QLocale::setDefault(previous);
}

TEST_F(DataProcessingTest, SingleCellIsNoSelectionForTheShapedCommands) {
  // A one-cell block is refused with a message by the commands that pack or reshape; the row sort
  // instead takes one cell to mean the whole grid.
  Table({{"1"}});
  for (const char* item : {"SZCLI8", "SZCLI13", "SZCLI14", "SZCLI15", "SZCLI17", "SZCLI18"}) {
    Message(kNoSelectionMessage);
    ASSERT_TRUE(wb_.Run(item));
  }
  EXPECT_EQ(doc_.Cell(2, 3), "1");
  EXPECT_TRUE(ui_.Verify());
}

// ---- round trips through every command that rewrites cells ---------------------------
//
// Random grids hold numbers as the program writes them (at the edges of the
// double range, subnormals, zeros), numbers typed otherwise ("1.50", "-0",
// 16 to 20 digits, the largest double),
// texts with Chinese characters and empty cells. Each command, or a pair that
// undoes itself, must give every value back: texts moved unchanged, numbers
// written as their plain text with the same value. The random fill makes new
// numbers and has nothing to give back.

class RandomCells {
 public:
  // The generator depends on the seed alone, so a failing grid can be rebuilt from the number in
  // the trace.
  explicit RandomCells(unsigned seed) : gen_(seed) {}

  // `typed`: also numbers as users type them, which no 15-digit text holds:
  // integers of 16 to 20 digits, 17 significant digits, the largest double.
  std::string Number(bool typed) {
    // These are also drawn when typed is false. Some, such as "1.50", "+3" and "2E3", are not in
    // the program's own notation, but 15 digits hold their values.
    static const char* const kTyped[] = {
        "1.7976931348623E308", "-1.7976931348623E308", "2.2250738585072E-308", "-2.2250738585072E-308",
        "4.94065645841247E-324", "-4.94065645841247E-324", "0", "-0", "1.50", "+3", "2E3", "1E-300"};
    static const char* const kLong[] = {"1.7976931348623157e308", "-1.7976931348623157E308",
                                        "0.30000000000000004", "1.0000000000000002", "110101199003077777",
                                        "12345678901234567890", "2.2250738585072014e-308", "4.9e-324"};
    // Repeats until a generated number passes the text check at the end; the cases that return
    // directly skip that check.
    for (;;) {
      double x = 0;
      // Without typed the draw stops at 3, so the two cases with longer numbers cannot occur. Case
      // 3 has no label and falls to default, which gives hundredths up to 10000 in size.
      switch (Below(typed ? 6 : 4)) {
        case 0:
          return kTyped[Below(std::size(kTyped))];
        case 1:  // any magnitude
          // Below returns an unsigned value; subtracting the double 307.0 lets the exponent run
          // from -307 to 307 without wrapping.
          x = std::uniform_real_distribution<double>(1, 10)(gen_) * std::pow(10.0, Below(615) - 307.0);
          break;
        case 2:  // subnormal
          // A whole number below 2^52 times 2^-1074 stays under 2^-1022, the smallest normal
          // double.
          x = std::ldexp(static_cast<double>(gen_() % (std::uint64_t{1} << 52)), -1074);
          break;
        case 4: {  // 16 to 20 digits, or 17 significant digits
          if (Below(3) == 0) return kLong[Below(std::size(kLong))];
          if (Below(2)) {
            // The first digit is 1 to 9 and 15 to 19 more follow, which gives 16 to 20 digits
            // without a leading zero.
            std::string digits(1, static_cast<char>('1' + Below(9)));
            for (std::size_t k = 0, n = 15 + Below(5); k < n; ++k) digits += static_cast<char>('0' + Below(10));
            return Below(2) ? "-" + digits : digits;
          }
          char text[40];
          std::snprintf(text, sizeof text, "%.17g",
                        std::uniform_real_distribution<double>(-1, 1)(gen_) * std::pow(10.0, Below(40) - 20.0));
          return text;
        }
        case 5:
          return kLong[Below(std::size(kLong))];
        default:
          x = std::round(std::uniform_real_distribution<double>(-1e6, 1e6)(gen_)) / 100;
      }
      if (Below(2)) x = -x;
      // The program's own texts read back as themselves: 15 digits of a value
      // near the largest double may read as a value beyond it.
      const std::string t = GeneralText(x);
      // The text must read back finite and print the same again. Otherwise a command could alter
      // it through rounding alone, and the exact comparisons would fail.
      const double back = static_cast<double>(CellValue(t));
      if (std::isfinite(back) && GeneralText(back) == t) return t;
    }
  }

  std::string Text() {
    static const char* const kTexts[] = {"女", "路", "数据", "中文abc", "Ab", "1,5", "x 1", "锘"};
    return kTexts[Below(std::size(kTexts))];
  }

  Rows Grid(int rows, int cols, bool texts, bool typed) {
    Rows g(rows, std::vector<std::string>(cols));
    for (auto& row : g)
      for (std::string& cell : row) {
        // A quarter of the cells on average stay empty. With texts allowed another quarter hold
        // texts, otherwise those hold numbers too.
        const std::size_t kind = Below(4);
        if (kind == 0) continue;
        cell = texts && kind == 1 ? Text() : Number(typed);
      }
    return g;
  }

  // n must not be 0, since it is a divisor. It is public because the round-trip test also draws
  // its sort column from the same generator.
  std::size_t Below(std::size_t n) { return gen_() % n; }

 private:
  std::mt19937_64 gen_;
};

// The value a number command computes with.
double Num(const std::string& text) { return static_cast<double>(CellValue(text)); }

std::vector<std::string> RowMajor(const Rows& rows) {
  std::vector<std::string> t;
  for (const auto& row : rows)
    for (const std::string& cell : row)
      if (!cell.empty()) t.push_back(cell);
  return t;
}

// Takes the width from the first row, so there must be at least one. Empty cells are dropped, as
// in RowMajor.
std::vector<std::string> ColumnMajor(const Rows& rows) {
  std::vector<std::string> t;
  for (std::size_t j = 0; j < rows[0].size(); ++j)
    for (const auto& row : rows)
      if (!row[j].empty()) t.push_back(row[j]);
  return t;
}

// The texts fill the first cells of the block row by row and the rest is empty.
void ExpectPacked(const Rows& after, std::size_t count) {
  // The place number rises inside the comparison, so the message prints p - 1 for the cell just
  // tested. With a count of 0 the whole block must be empty.
  std::size_t p = 0;
  for (const auto& row : after)
    for (const std::string& cell : row) EXPECT_EQ(cell.empty(), p++ >= count) << "place " << p - 1;
}

TEST_F(DataProcessingTest, EveryCommandThatRewritesCellsGivesEveryValueBack) {
  // Eight by eight cells cover the 6 by 5 block, its 5 by 6 transpose and a margin on the right
  // and below where stray writes would show.
  constexpr int n = 6, c = 5, kArea = 8;  // the block, and the square read back from its corner
  using Check = std::function<void(const Rows& before, const Rows& after)>;
  const auto block_of = [](const Rows& area) {
    Rows b(n, std::vector<std::string>(c));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < c; ++j) b[i][j] = area[i][j];
    return b;
  };
  const auto identical = [](const Rows& before, const Rows& after) { EXPECT_EQ(after, before); };
  // For arithmetic that should change no value. A number such as "1.50" may come back as "1.5",
  // but text already in the program's form must return character for character.
  const auto same_numbers = [block_of](const Rows& before, const Rows& after) {
    const Rows b = block_of(before), a = block_of(after);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < c; ++j) {
        // A failed ASSERT inside a lambda leaves just the lambda, so the rest of the case still
        // runs.
        ASSERT_FALSE(a[i][j].empty());  // an empty cell is written as 0
        EXPECT_EQ(Num(a[i][j]), b[i][j].empty() ? 0 : Num(b[i][j])) << b[i][j];
        if (!b[i][j].empty() && GeneralText(Num(b[i][j])) == b[i][j]) {
          EXPECT_EQ(a[i][j], b[i][j]);
        }
      }
  };
  // Three things together pin the sort down: the texts are packed at the front, they are the same
  // texts as before, and no neighbours are out of order.
  const auto sorted_numbers = [block_of](bool ascending) -> Check {
    return [=](const Rows& before, const Rows& after) {
      const std::vector<std::string> b = RowMajor(block_of(before)), a = RowMajor(block_of(after));
      ExpectPacked(block_of(after), b.size());
      std::vector<std::string> sorted_a = a, sorted_b = b;  // the same texts, moved
      std::sort(sorted_a.begin(), sorted_a.end());
      std::sort(sorted_b.begin(), sorted_b.end());
      EXPECT_EQ(sorted_a, sorted_b);
      for (std::size_t p = 1; p < a.size(); ++p)
        EXPECT_TRUE(ascending ? Num(a[p - 1]) <= Num(a[p]) : Num(a[p - 1]) >= Num(a[p])) << p;
    };
  };
  // The expected sequence is the block's own texts after order has been applied. Reversing twice
  // is compared this way and not with identical, because the gaps are closed up and do not return.
  const auto texts_in_order = [block_of](std::function<std::vector<std::string>(std::vector<std::string>)> order) {
    return [=](const Rows& before, const Rows& after) {
      const std::vector<std::string> b = RowMajor(block_of(before));
      ExpectPacked(block_of(after), b.size());
      EXPECT_EQ(RowMajor(block_of(after)), order(b));
    };
  };
  // The locale decides the order of texts, so this checks just that none is lost, changed or
  // doubled.
  const auto same_texts = [block_of](const Rows& before, const Rows& after) {
    std::vector<std::string> b = RowMajor(block_of(before)), a = RowMajor(block_of(after));
    ExpectPacked(block_of(after), b.size());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  };
  // Rows as sorted lists of (empty, value), for the row sort.
  const auto row_values = [](const Rows& rows) {
    // An optional keeps an empty cell apart from a zero; a plain double would let the sort
    // exchange the two unnoticed.
    std::vector<std::vector<std::optional<double>>> v;
    for (const auto& row : rows) {
      std::vector<std::optional<double>> r;
      for (const std::string& cell : row) r.push_back(cell.empty() ? std::nullopt : std::optional(Num(cell)));
      v.push_back(r);
    }
    std::sort(v.begin(), v.end());
    return v;
  };
  // Rows are compared as a set with repeats, first by value and then by text. This catches cells
  // that part from their row, but does not check the key order, which the row-sort tests do.
  const auto same_rows = [block_of, row_values](const Rows& before, const Rows& after) {
    EXPECT_EQ(row_values(block_of(after)), row_values(block_of(before)));
    Rows a = block_of(after), b = block_of(before);  // the rows' own texts, moved whole
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  };

  // Both edits and both radio pairs are filled, so one helper serves SZCLI6, which uses the first
  // of each, and SZCLI7, which uses the second.
  const auto arithmetic = [this](std::string edit, bool second_radio) {
    Arithmetic([=](ConstantArithmeticState& s) {
      s.Edit1 = edit;
      s.Edit2 = edit;
      s.RadioButton1 = s.RadioButton3 = !second_radio;
      s.RadioButton2 = s.RadioButton4 = second_radio;
    });
  };
  // Both radio buttons are set each time, so a case does not depend on the mode used by an earlier
  // one.
  const auto reshape = [this](bool rows_mode, int k) {
    Parameters([=](DataParametersState& s) {
      s.RadioButton1 = rows_mode;
      s.RadioButton2 = !rows_mode;
      (rows_mode ? s.Edit1 : s.Edit2) = std::to_string(k);
    });
  };
  const auto row_sort = [this](MsgResult direction, int column) {
    SortQuestion(direction);
    ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "2", std::to_string(column));
    ASSERT_TRUE(wb_.Run("SZCLI12"));
  };
  const auto run = [this](const char* item) { ASSERT_TRUE(wb_.Run(item)); };
  const auto twice = [run](const char* item) {
    run(item);
    run(item);
  };

  // Each case names its commands, says whether the grid may hold texts, and gives the check that
  // fits what the commands promise. Number commands get grids without texts, since a text would
  // stop them with an error.
  const struct {
    const char* name;
    bool texts;  // the grid holds texts too
    std::function<void(std::size_t key)> commands;
    Check check;
  } cases[] = {
      {"SZCLI1 twice", true,
       [&](std::size_t) {
         run("SZCLI1");
         // The second transpose needs the new shape selected: 6 columns from 2 to 7 and 5 rows
         // from 3 to 7.
         Drag({2, 3}, {n + 1, c + 2});  // the transposed block
         run("SZCLI1");
       },
       identical},
      {"SZCLI2 twice", true, [&](std::size_t) { twice("SZCLI2"); }, identical},
      {"SZCLI3 twice", true, [&](std::size_t) { twice("SZCLI3"); }, identical},
      {"SZCLI4 twice", true, [&](std::size_t) { twice("SZCLI4"); }, identical},
      {"SZCLI6 times 1", false,
       [&](std::size_t) {
         arithmetic("1", false);
         run("SZCLI6");
       },
       same_numbers},
      {"SZCLI6 divided by 1", false,
       [&](std::size_t) {
         arithmetic("1", true);
         run("SZCLI6");
       },
       same_numbers},
      {"SZCLI7 plus 0", false,
       [&](std::size_t) {
         arithmetic("0", false);
         run("SZCLI7");
       },
       same_numbers},
      {"SZCLI7 minus 0", false,
       [&](std::size_t) {
         arithmetic("0", true);
         run("SZCLI7");
       },
       same_numbers},
      {"SZCLI8 rows", true,
       [&](std::size_t) {
         reshape(true, n);
         run("SZCLI8");
       },
       [block_of](const Rows& before, const Rows& after) {
         // Rows mode fills downwards, so reading the result by columns must give the original
         // reading by rows. Asking for 6 rows keeps up to 30 texts within the block's 5 columns.
         EXPECT_EQ(ColumnMajor(block_of(after)), RowMajor(block_of(before)));
       }},
      {"SZCLI8 columns", true,
       [&](std::size_t) {
         reshape(false, c);
         run("SZCLI8");
       },
       [block_of](const Rows& before, const Rows& after) {
         // Columns mode is the mirror case: the block is read by columns and written by rows of 5.
         EXPECT_EQ(RowMajor(block_of(after)), ColumnMajor(block_of(before)));
       }},
      {"SZCLI12 ascending", false, [&](std::size_t key) { row_sort(MsgResult::Yes, 2 + key % c); }, same_rows},
      {"SZCLI12 descending", false, [&](std::size_t key) { row_sort(MsgResult::No, 2 + key % c); }, same_rows},
      {"SZCLI13", false, [&](std::size_t) { run("SZCLI13"); }, sorted_numbers(true)},
      {"SZCLI14", false, [&](std::size_t) { run("SZCLI14"); }, sorted_numbers(false)},
      {"SZCLI15", true, [&](std::size_t) { run("SZCLI15"); },
       texts_in_order([](std::vector<std::string> t) {
         std::reverse(t.begin(), t.end());
         return t;
       })},
      {"SZCLI15 twice", true, [&](std::size_t) { twice("SZCLI15"); },
       texts_in_order([](std::vector<std::string> t) { return t; })},
      {"SZCLI17", true, [&](std::size_t) { run("SZCLI17"); }, same_texts},
      {"SZCLI18", true, [&](std::size_t) { run("SZCLI18"); }, same_texts},
  };
  for (unsigned seed = 1; seed <= 20; ++seed) {
    for (const auto& rt : cases) {
      SCOPED_TRACE(std::string(rt.name) + ", grid " + std::to_string(seed));
      // The generator is made afresh for each case, so one case's result does not depend on which
      // cases ran before it.
      RandomCells cells(seed);
      doc_.Clear();
      // The arithmetic writes its results as 15-digit text: its grids hold
      // only numbers such a text holds.
      const bool arithmetic_case = std::string_view(rt.name).starts_with("SZCLI6") ||
                                   std::string_view(rt.name).starts_with("SZCLI7");
      Table(cells.Grid(n, c, rt.texts, !arithmetic_case));
      const Rows before = Cells(kArea, kArea);
      // The draw is 0 to 4, and the row sort adds 2 to reach grid columns 2 to 6, the block's own;
      // other cases ignore it.
      rt.commands(cells.Below(c));
      rt.check(before, Cells(kArea, kArea));
      // Nothing outside the block changed.
      const Rows after = Cells(kArea, kArea);
      for (int i = 0; i < kArea; ++i)
        for (int j = 0; j < kArea; ++j)
          if (i >= n || j >= c) {
            EXPECT_EQ(after[i][j], before[i][j]) << i << "," << j;
          }
      // Checked after each case, so a dialog left over in the script cannot be taken up by the
      // next one.
      ASSERT_TRUE(ui_.Verify());
    }
  }
}

}  // namespace
}  // namespace numora
