// The series fill command end to end: the parameters dialog played by the
// scripted UI, the block read from and written back to the grid.
#include "analysis/series_fill_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/parameter_dialog_windows.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

using Column = std::vector<std::string>;
using Columns = std::vector<Column>;

// The settings of one dialog run. The defaults give an arithmetic fill down the columns with
// neither step nor end, so a case may write {} or leave out its last members.
struct Series {
  SeriesKind kind = SeriesKind::Arithmetic;
  bool trend = false;
  std::string step, end;
  bool columns = true;  // "列"; false chooses "行"
};

class SeriesFillTest : public CommandTest {
 protected:
  // The window name has to match the one Dialog passes to ExpectModal, because the command opens
  // params_ through the workbench under that name.
  SeriesFillTest() {
    BindCommands(SeriesFillCommands());
    params_.setObjectName("FrmSZCL");
    wb_.RegisterWindow("FrmSZCL", &params_);
  }

  // The columns from grid column 2, row 3 on, selected as one block.
  void Block(const Columns& cols) { PutColumnsSelected(2, 3, cols); }
  // Reads back from the corner where Block puts its cells, column 2 and row 3. The two positions
  // have to change together.
  Columns Cells(int cols, int rows) const {
    Columns out(cols, Column(rows));
    for (int j = 0; j < cols; ++j)
      for (int t = 0; t < rows; ++t) out[j][t] = doc_.Cell(j + 2, t + 3);
    return out;
  }

  // The dialog on page 2, filled with the series settings and closed.
  void Dialog(const Series& s, bool ok = true) {
    // The lambda runs later, while the command has the dialog open, so it captures the settings by
    // value; a reference could outlive the temporary Series a test passes in.
    ui_.ExpectModal("FrmSZCL", [this, s, ok](QWidget* w) {
      auto* d = static_cast<TFrmSZCL*>(w);
      EXPECT_EQ(d->State().ActivePage, 2);
      d->FormShow();
      DataParametersState& st = d->State();
      // Every button of a group is set, to true or false, because params_ lives through all runs
      // of a test and would otherwise keep the choice of the run before.
      st.RadioButton8 = s.kind == SeriesKind::Arithmetic;
      st.RadioButton9 = s.kind == SeriesKind::Geometric;
      st.RadioButton10 = s.kind == SeriesKind::Linear;
      st.RadioButton11 = s.kind == SeriesKind::Auto;
      st.CheckBox1 = s.trend;
      st.Edit7 = s.step;
      st.Edit8 = s.end;
      st.RadioButton6 = !s.columns;
      st.RadioButton7 = s.columns;
      ok ? st.OkClick() : st.CancelClick();
      return 0;
    });
  }

  TFrmSZCL params_;
};

TEST_F(SeriesFillTest, EachKindContinuesTheColumnHead) {
  using K = SeriesKind;
  // The rows count as t = 1 to 5. The head 2, 4, 6 fits 0 + 2t, and a given step replaces only the
  // slope: step 1 gives 0 + 1t, so the head itself is rewritten as 1, 2, 3. The head 1, 2, 4 fits
  // 0.5 * 2^t, and step 3 gives 0.5 * 3^t = 1.5, 4.5 and so on. An end value fixes the last row
  // and counts back: 20 with step 1 starts at 16, and 486 with ratio 3 starts at 486 / 81 = 6.
  const Column evens = {"2", "4", "6", "", ""};
  const Column doubling = {"1", "2", "4", "", ""};
  const Column empty(5, "");
  const struct {
    const char* what;
    Column column;
    Series series;
    Column expected;
  } cases[] = {
      {"fitted line", evens, {K::Arithmetic, true, "", ""}, {"2", "4", "6", "8", "10"}},
      {"the trend ignores step and end",
       evens,
       {K::Arithmetic, true, "5", "100"},
       {"2", "4", "6", "8", "10"}},
      {"step replaces the slope", evens, {K::Arithmetic, false, "1", ""}, {"1", "2", "3", "4", "5"}},
      {"end value in the last row", evens, {K::Arithmetic, false, "1", "20"}, {"16", "17", "18", "19", "20"}},
      {"end value with the fitted slope",
       evens,
       {K::Arithmetic, false, "", "20"},
       {"12", "14", "16", "18", "20"}},
      // A step of blanks is given, and reads as 0.
      {"blank step", evens, {K::Arithmetic, false, "  ", ""}, {"0", "0", "0", "0", "0"}},
      {"one value: constant", {"3", "", "", "", ""}, {K::Linear, false, "7", ""}, {"3", "3", "3", "3", "3"}},
      {"linear ignores step", evens, {K::Linear, false, "9", "9"}, {"2", "4", "6", "8", "10"}},
      {"empty arithmetic", empty, {K::Arithmetic, false, "", ""}, {"0", "0", "0", "0", "0"}},
      {"empty linear", empty, {K::Linear, false, "", ""}, {"0", "0", "0", "0", "0"}},
      {"geometric fit", doubling, {K::Geometric, true, "", ""}, {"1", "2", "4", "8", "16"}},
      {"geometric ratio from step",
       doubling,
       {K::Geometric, false, "3", ""},
       {"1.5", "4.5", "13.5", "40.5", "121.5"}},
      {"geometric end with step",
       doubling,
       {K::Geometric, false, "3", "486"},
       {"6", "18", "54", "162", "486"}},
      {"geometric end, fitted ratio",
       doubling,
       {K::Geometric, false, "", "64"},
       {"4", "8", "16", "32", "64"}},
      {"empty geometric", empty, {K::Geometric, false, "", ""}, {"1", "1", "1", "1", "1"}},
      {"quadratic", {"1", "4", "9", "", ""}, {K::Auto, false, "", ""}, {"1", "4", "9", "16", "25"}},
      // Nothing to fit: each cell keeps its value as plain text, unrounded.
      {"auto, one value",
       {"1.2345678", "", "", "", ""},
       {K::Auto, false, "", ""},
       {"1.2345678", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    doc_.Clear();
    Block({c.column});
    Dialog(c.series);
    ASSERT_TRUE(wb_.Run("SZCLI10")) << c.what;
    EXPECT_EQ(Cells(1, 5)[0], c.expected) << c.what;
    EXPECT_TRUE(ui_.Verify()) << c.what;
  }
}

TEST_F(SeriesFillTest, ValuesAreFormattedWithTheReportDecimals) {
  Block({{"1", "", ""}});
  // A single value is a constant fit of 1, so the rows are 1 + 0.123456t: 1.123456 is shown as
  // 1.1235.
  Dialog({SeriesKind::Arithmetic, false, "0.123456", ""});
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  EXPECT_EQ(Cells(1, 3)[0], (Column{"1.1235", "1.2469", "1.3704"}));
  wb_.DecimalPlaces = 2;
  // The block is not put back, so this run fits the three rounded values the first run wrote.
  // Their line starts at about 1.00003, too little to change the second decimal.
  Dialog({SeriesKind::Arithmetic, false, "0.123456", ""});
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  EXPECT_EQ(Cells(1, 3)[0], (Column{"1.12", "1.25", "1.37"}));
}

TEST_F(SeriesFillTest, GeometricColumnWithANonPositiveHeadIsSkipped) {
  // Zero and empty cells inside the head count as non-positive; the other
  // columns of the block are still filled.
  Block({{"1", "0", "4", ""}, {"1", "", "4", ""}, {"2", "-4", "8", ""}, {"3", "9", "27", ""}});
  Dialog({SeriesKind::Geometric, true, "", ""});
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  // The skipped columns keep even their empty last cell, while 3, 9, 27 goes on to 81.
  EXPECT_EQ(Cells(4, 4),
            (Columns{{"1", "0", "4", ""}, {"1", "", "4", ""}, {"2", "-4", "8", ""}, {"3", "9", "27", "81"}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(SeriesFillTest, NothingChangesWithoutAColumnFill) {
  // The x would end the command with a conversion error if the block were read, so a run that
  // returns true shows that it stopped before that.
  const Columns block = {{"2", "4", ""}, {"x", "", ""}};
  Block(block);
  Dialog({SeriesKind::Arithmetic, true, "", ""}, false);  // cancelled
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  Dialog({SeriesKind::Arithmetic, true, "", "", false});  // "行": the block is not even read
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  EXPECT_EQ(Cells(2, 3), block);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(SeriesFillTest, ErrorsEndTheCommandBeforeAnyCellIsWritten) {
  const struct {
    const char* what;
    Columns block;
    Series series;
    std::string error;
  } cases[] = {
      {"a text in the second column", {{"1", "2", ""}, {"3", "abc", ""}}, {}, InvalidFloatMessage("abc")},
      {"a step that is no number",
       {{"1", "2", ""}},
       {SeriesKind::Arithmetic, false, "1,5", ""},
       InvalidFloatMessage("1,5")},
      // Even when the rows direction would fill nothing afterwards.
      {"an end that is no number",
       {{"1", "2", ""}},
       {SeriesKind::Arithmetic, false, "", "e", false},
       InvalidFloatMessage("e")},
      {"a series that overflows",
       {{"5", "1", ""}, {"1", "", ""}},
       {SeriesKind::Geometric, false, "1e2000", ""},
       MathError::DefaultMessage(MathError::Kind::Overflow)},
  };
  // Each block is compared whole, the good first column included, so all values must be computed
  // before the first is written. In the overflow case rows 1 and 2 still fit an extended real;
  // only row 3, with the ratio's power 1E6000, passes its limit of about 1.2E4932.
  for (const auto& c : cases) {
    doc_.Clear();
    Block(c.block);
    Dialog(c.series);
    ui_.ExpectError(c.error);
    EXPECT_FALSE(wb_.Run("SZCLI10")) << c.what;
    EXPECT_EQ(Cells(static_cast<int>(c.block.size()), 3), c.block) << c.what;
    EXPECT_TRUE(ui_.Verify()) << c.what;
  }
}

TEST_F(SeriesFillTest, ABlockReachingPastTheGridFillsWhatIsInside) {
  doc_.Resize(4, 6);  // data rows 1..5
  Block({{"2", "4", "6"}});
  // Replaces the selection that Block made. The last number is the row after the block, and the
  // unchanged row count below shows that the fill does not make the grid grow.
  readings_.rect = {2, 3, 3, 10};  // rows 3..9, four of them outside
  Dialog({SeriesKind::Arithmetic, true, "", ""});
  ASSERT_TRUE(wb_.Run("SZCLI10"));
  EXPECT_EQ(doc_.RowCount(), 6);
  EXPECT_EQ(Cells(1, 3)[0], (Column{"2", "4", "6"}));
}

}  // namespace
}  // namespace numora
