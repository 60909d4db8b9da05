#include "analysis/data_processing_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
  std::int32_t Below(std::int32_t n) override {
    below_args.push_back(n);
    if (n <= 0 || indices.empty()) return 0;
    return indices[next_index_++ % indices.size()];
  }
  double Real() override { return reals.empty() ? 0 : reals[next_real_++ % reals.size()]; }

 private:
  std::size_t next_index_ = 0, next_real_ = 0;
};

class DataProcessingTest : public CommandTest {
 protected:
  DataProcessingTest() {
    arith_.setObjectName("FrmSZDH");
    params_.setObjectName("FrmSZCL");
    wb_.RegisterWindow("FrmSZDH", &arith_);
    wb_.RegisterWindow("FrmSZCL", &params_);
  }

  // Rows of texts from grid column 2, row 3 on; that block selected with the
  // mouse from its top-left to its bottom-right cell.
  void Table(const Rows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        doc_.SetCell(static_cast<int>(c) + 2, static_cast<int>(r) + 3, rows[r][c]);
    const int n = static_cast<int>(rows.size()), m = static_cast<int>(rows[0].size());
    Drag({2, 3}, {m + 1, n + 2});
  }
  void Drag(GridCell from, GridCell to) {
    readings_.start = from;
    readings_.end = to;
    readings_.rect = {std::min(from.col, to.col), std::min(from.row, to.row), std::max(from.col, to.col) + 1,
                      std::max(from.row, to.row) + 1};
    wb_.VqGrid1MouseDown(from);
    wb_.VqGrid1MouseUp(to);
  }
  // Texts of `rows` x `cols` cells from column 2, row 3.
  Rows Cells(int rows, int cols) const {
    Rows out(rows, std::vector<std::string>(cols));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) out[r][c] = doc_.Cell(c + 2, r + 3);
    return out;
  }

  void Arithmetic(std::function<void(ConstantArithmeticState&)> set, bool ok = true) {
    ui_.ExpectModal("FrmSZDH", [=](QWidget* w) {
      auto* d = static_cast<TFrmSZDH*>(w);
      d->FormShow();
      set(d->State());
      ok ? d->State().OkClick() : d->State().CancelClick();
      return 0;
    });
  }
  void Parameters(std::function<void(DataParametersState&)> set, bool ok = true) {
    ui_.ExpectModal("FrmSZCL", [=](QWidget* w) {
      auto* d = static_cast<TFrmSZCL*>(w);
      d->FormShow();
      set(d->State());
      ok ? d->State().OkClick() : d->State().CancelClick();
      return 0;
    });
  }
  void SortQuestion(MsgResult answer) {
    ui_.ExpectMessage(std::string(kRowSortQuestion), std::string(kRowSortQuestionCaption), answer);
  }
  void Message(std::string_view text) { ui_.ExpectMessage(std::string(text), std::string(kAppTitle)); }

  TFrmSZDH arith_;
  TFrmSZCL params_;
};

// ---- transposition and mirrors ---------------------------------------------------

TEST_F(DataProcessingTest, TransposeUsesTheMouseCornersInOrder) {
  Table({{"1", "a", ""}, {"4", "5", "6"}});
  doc_.SetCell(2, 5, "below");  // overwritten by the new shape
  Drag({4, 4}, {2, 3});         // dragged up and to the left
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  EXPECT_EQ(Cells(3, 3), (Rows{{"1", "4", ""}, {"a", "5", ""}, {"", "6", ""}}));
  EXPECT_EQ(wb_.MouseCorners(), (Block{3, 2, 4, 4}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, MirrorsMoveTextsUnchanged) {
  const struct {
    const char* item;
    Rows expected;
  } cases[] = {
      {"SZCLI2", {{"4", "x", "6"}, {"1", "", "3"}}},
      {"SZCLI3", {{"3", "", "1"}, {"6", "x", "4"}}},
      {"SZCLI4", {{"6", "x", "4"}, {"3", "", "1"}}},
  };
  for (const auto& c : cases) {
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
  readings_.rect = {1, 3, 4, 4};
  wb_.VqGrid1MouseDown({1, 3});
  wb_.VqGrid1MouseUp({3, 3});
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  EXPECT_EQ(doc_.RowCount(), 6);
  EXPECT_EQ(doc_.Cell(1, 3) + doc_.Cell(1, 4) + doc_.Cell(1, 5), "abc");
  EXPECT_EQ(doc_.Cell(2, 3), "");
}

TEST_F(DataProcessingTest, TransposePastTheLargestGridChangesNothing) {
  const int last = GridDocument::kMaxColCount - 1;
  doc_.Resize(GridDocument::kMaxColCount, 5);
  for (int r = 1; r <= 3; ++r) doc_.SetCell(last, r, std::to_string(r));
  readings_.rect = {last, 1, last + 1, 4};
  wb_.VqGrid1MouseDown({last, 1});
  wb_.VqGrid1MouseUp({last, 3});
  Message(kBlockBeyondGridMessage);
  ASSERT_TRUE(wb_.Run("SZCLI1"));
  EXPECT_EQ(doc_.Cell(last, 1) + doc_.Cell(last, 2) + doc_.Cell(last, 3), "123");
  EXPECT_EQ(doc_.ColCount(), GridDocument::kMaxColCount);
  EXPECT_TRUE(ui_.Verify());
}

// ---- scaling and shifting ---------------------------------------------------------

TEST_F(DataProcessingTest, ScaleAndShiftConvertEveryCell) {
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
  EXPECT_EQ(doc_.ColCount(), 6);
  EXPECT_EQ(Cells(2, 4), (Rows{{"1", "3", "2", "4"}, {"", "", "", ""}}));
  EXPECT_TRUE(ui_.Verify());
}

// ---- random numbers ----------------------------------------------------------------

TEST_F(DataProcessingTest, RandomFillsRowByRow) {
  ListRandom rng;
  rng.indices = {0, 8, 3, 5};
  rng.reals = {0.5, 0.25};
  RandomSource* previous = SetRng(&rng);
  Table({{"x", "y"}, {"", ""}});
  Parameters([](auto& s) {
    s.Edit3 = "10"s;
    s.Edit4 = " 1"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"1", "9"}, {"4", "6"}}));
  EXPECT_EQ(rng.below_args, (std::vector<std::int32_t>{9, 9, 9, 9}));

  Parameters([](auto& s) {
    s.Edit3 = "-2.7"s;
    s.Edit4 = "-2.7"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"-2", "-2"}, {"-2", "-2"}}));
  EXPECT_EQ(rng.below_args.size(), 8u);  // one draw per cell still

  Parameters([](auto& s) {
    s.RadioButton3 = false;
    s.RadioButton5 = true;
    s.Edit5 = "4"s;
    s.Edit6 = "2"s;
  });
  ASSERT_TRUE(wb_.Run("SZCLI9"));
  EXPECT_EQ(Cells(2, 2), (Rows{{wb_.Format(3), wb_.Format(2.5)}, {wb_.Format(3), wb_.Format(2.5)}}));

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
  ui_.ExpectError(InvalidFloatMessage("c"));
  EXPECT_FALSE(wb_.Run("SZCLI12"));
  EXPECT_EQ(Cells(3, 2), (Rows{{"3", "c"}, {"1", "a"}, {"2", "b"}}));

  doc_.Clear();
  Table({{"3", "30"}, {"", "10"}, {"0", "20"}});
  readings_.start = {3, 3};
  SortQuestion(MsgResult::No);
  ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "3",
                  "0");  // left of the block
  ASSERT_TRUE(wb_.Run("SZCLI12"));
  EXPECT_EQ(Cells(3, 2), (Rows{{"3", "30"}, {"0", "20"}, {"", "10"}}));

  SortQuestion(MsgResult::Yes);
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

TEST_F(DataProcessingTest, RowSortRefusesAnAreaTooLargeToHold) {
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
    wb_.Status().Set(1, "before");
    Table({{"3", "", "-1"}, {"", "2", ""}});
    ASSERT_TRUE(wb_.Run(c.item));
    EXPECT_EQ(Cells(2, 3), c.expected) << c.item;
    EXPECT_EQ(wb_.Status().Text(1), "before") << c.item;
    EXPECT_EQ(wb_.Status().Text(3), kComputedText) << c.item;
    EXPECT_EQ(wb_.Status().Text(5), "0") << c.item;
  }
}

TEST_F(DataProcessingTest, NumberSortLeavesTheBlockOnBadText) {
  Table({{"3", "abc"}, {"1", ""}});
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("SZCLI13"));
  EXPECT_EQ(Cells(2, 2), (Rows{{"3", "abc"}, {"1", ""}}));
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(DataProcessingTest, TextSorts) {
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

TEST_F(DataProcessingTest, SingleCellIsNoSelectionForTheShapedCommands) {
  Table({{"1"}});
  for (const char* item : {"SZCLI8", "SZCLI13", "SZCLI14", "SZCLI15", "SZCLI17", "SZCLI18"}) {
    Message(kNoSelectionMessage);
    ASSERT_TRUE(wb_.Run(item));
  }
  EXPECT_EQ(doc_.Cell(2, 3), "1");
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
