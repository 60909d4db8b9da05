/*
 * Runs the matrix commands end to end and checks the reports they produce. A test places a block
 * of cell texts in the grid and selects it, queues any dialog it expects, then runs a command by
 * its item id and compares single report cells, written as {column, row, text}, with values worked
 * out beforehand. ExpectSize takes rows first and columns second. Expected messages, errors and
 * inputs have to be queued before the run that raises them, and the status texts show how far a
 * command got.
 */
#include "analysis/matrix_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

// Three of the four square-only commands refuse with this same text, so it is spelled out once
// here.
constexpr std::string_view kNotSquareMessage = "行数与列数不相等，请重选数据！";

class MatrixCommandsTest : public CommandTest {
 protected:
  // Google Test builds a new fixture for each test, so binding here makes the item ids known
  // before any test body runs.
  MatrixCommandsTest() { BindCommands(MatrixCommands()); }

  // Clears the grid, then writes the rows of texts with their top-left cell at
  // (col, row) and selects exactly that block.
  void Select(int col, int row, const Texts& block) {
    // Several tests select a small block after a larger one; without clearing, cells of the
    // earlier block would stay around the new one.
    doc_.Clear();
    PutSelected(col, row, block);
  }
};

TEST_F(MatrixCommandsTest, DeterminantReport) {
  // The empty cell counts as 0, which the report shows at (4, 4). The determinant is 2*(3*2 + 4*1)
  // - 1.5*(1*2 - 4*0) = 20 - 3 = 17.
  Select(2, 3, {{"2", "1.5", ""}, {"1", "3", "4"}, {"0", "-1", "2"}});
  const ResultReport& r = RunReport("JZJS1");
  ExpectSize(r, 9, 6);
  // Element [i][j] of an n x n matrix appears at column j + 1, row i + 3, and the result follows
  // the last matrix row, at row n + 4. That is row 7 here and row 6 for the 2 x 2 matrices below.
  ExpectCells(r, {{1, 1, "求行列式的值"},
                  {2, 1, "2026-12-17"},
                  {1, 3, "行列式的系数"},
                  {2, 4, "2"},
                  {3, 4, "1.5"},
                  {4, 4, "0"},
                  {4, 5, "4"},
                  {3, 6, "-1"},
                  {1, 7, "结果 "},
                  {2, 7, "17"}});
  EXPECT_EQ("行列式的值", wb_.Status().Text(1));
  EXPECT_EQ("计算结束！", wb_.Status().Text(3));

  // A singular matrix reports 0 without a message; a row exchange flips the sign.
  Select(1, 1, {{"1", "2"}, {"2", "4"}});
  ExpectCells(RunReport("JZJS1"), {{2, 6, "0"}});
  // The leading element is 0, so elimination can't start without exchanging the rows; the value is
  // 0*0 - 1*1 = -1.
  Select(1, 1, {{"0", "1"}, {"1", "0"}});
  ExpectCells(RunReport("JZJS1"), {{2, 6, "-1"}});
}

TEST_F(MatrixCommandsTest, BadlyScaledAndTinyPivotMatrices) {
  // Condition about 10 at the scale 1e9: every element of the inverse shows.
  Select(1, 1, {{"1e9", "2e9", "0"}, {"3e9", "1e9", "5e8"}, {"0", "4e9", "2e9"}});
  // In units of 1e9 the determinant is -12. The minor behind element [1][1] is 1*2 - 0.5*4 = 0, so
  // that cell must read exactly "0" and not a small rounding remainder. Element [1][2] is 4/12 in
  // units of 1e-9, shown as 3.3333E-10.
  ExpectCells(RunReport("JZJS2"), {{2, 8, "0"},
                                   {3, 8, "3.3333E-10"},
                                   {4, 8, "-8.3333E-11"},
                                   {2, 9, "5E-10"},
                                   {3, 9, "-1.6667E-10"},
                                   {4, 9, "4.1667E-11"},
                                   {2, 10, "-1E-9"},
                                   {3, 10, "3.3333E-10"},
                                   {4, 10, "4.1667E-10"}});

  // A tiny leading pivot is exchanged: determinant 1e-20 - 2, and an inverse.
  const Texts tiny = {{"1e-20", "1", "1"}, {"1", "1", "0"}, {"1", "0", "1"}};
  Select(1, 1, tiny);
  // Dividing by the pivot 1e-20 would give multipliers of 1e20 that swamp the ones in the other
  // rows and lose the -2.
  ExpectCells(RunReport("JZJS1"), {{2, 7, "-2"}});
  Select(1, 1, tiny);
  ExpectCells(RunReport("JZJS2"),
              {{2, 8, "-0.5"}, {3, 8, "0.5"}, {4, 8, "0.5"}, {2, 9, "0.5"}, {4, 10, "0.5"}});

  // Small data keeps its rank.
  Select(1, 1, {{"1e-6", "0"}, {"0", "1e-6"}});
  // Both pivots are 1e-6, so what counts as zero must depend on the size of the data: a fixed
  // limit above 1e-6 would report rank 0.
  ExpectCells(RunReport("JZJS3"), {{1, 6, "矩阵的轶 "}, {2, 6, "2"}});
}

// Columns of very different scales make no matrix singular: the
// determinant and the inverse are judged on the matrix equilibrated by rows
// and columns.
TEST_F(MatrixCommandsTest, ColumnsOfDifferentScales) {
  // The two products are -1 and 1, so the determinant is -1 - 1 = -2 although the columns differ
  // by a factor of 1e20.
  Select(1, 1, {{"1e10", "1e-10"}, {"1e10", "-1e-10"}});
  ExpectCells(RunReport("JZJS1"), {{2, 6, "-2"}});
  Select(1, 1, {{"1e8", "1e-8"}, {"1e8", "-1e-8"}});
  ExpectCells(RunReport("JZJS2"), {{2, 7, "5E-9"}, {3, 7, "5E-9"}, {2, 8, "50000000"}, {3, 8, "-50000000"}});

  // A well-conditioned matrix times diag(1, 1e-5, ..., 1e-20) (mpmath:
  // determinant 6.18e-47, inverse [1][1] 0.259223..., [5][5] 1.27832e19).
  const Texts graded = {{"4", "1e-5", "0", "1e-15", "2e-20"},
                        {"1", "5e-5", "1e-10", "0", "1e-20"},
                        {"2", "1e-5", "6e-10", "1e-15", "0"},
                        {"0", "2e-5", "1e-10", "7e-15", "1e-20"},
                        {"1", "0", "2e-10", "1e-15", "8e-20"}};
  Select(1, 1, graded);
  // The column scales multiply to 1e-50 and the unscaled matrix has determinant 6180, giving
  // 6.18E-47. A limit on the absolute size of the determinant would take this matrix for a
  // singular one.
  ExpectCells(RunReport("JZJS1"), {{2, 9, "6.18E-47"}});
  Select(1, 1, graded);
  // Scaling a column by d scales the same row of the inverse by 1/d. Row 1 keeps its 0.2592, while
  // row 5 grows by 1e20, from 0.12783 to 1.2783E19. The inverse starts at row n + 5, here 10.
  ExpectCells(RunReport("JZJS2"), {{2, 10, "0.2592"}, {6, 14, "1.2783E19"}});

  // Singular as typed, whatever the scales.
  Select(1, 1, {{"1e10", "1e-10"}, {"2e10", "2e-10"}});
  ExpectCells(RunReport("JZJS1"), {{2, 6, "0"}});
  // These are the rows 1 2 3, 4 5 6 and 7 8 9 with column scales 1, 1e-10 and 1e10; the first and
  // third rows add up to twice the second. The decimals have no exact binary form, so a rounding
  // remainder in the last pivot has to count as zero.
  Select(1, 1, {{"1", "2e-10", "3e10"}, {"4", "5e-10", "6e10"}, {"7", "8e-10", "9e10"}});
  ui_.ExpectMessage("本矩阵的逆不存在！", "Numora");
  RunWithoutReport("JZJS2");
}

TEST_F(MatrixCommandsTest, OneCellIsAOneByOneMatrix) {
  // The smallest case of the layout: with n = 1 the determinant report has n + 6 = 7 rows and the
  // inverse report 2n + 6 = 8, both with n + 3 = 4 columns.
  Select(4, 4, {{"5"}});
  const ResultReport& det = RunReport("JZJS1");
  ExpectSize(det, 7, 4);
  ExpectCells(det, {{2, 4, "5"}, {1, 5, "结果 "}, {2, 5, "5"}});

  const ResultReport& inv = RunReport("JZJS2");
  ExpectSize(inv, 8, 4);
  ExpectCells(inv, {{2, 4, "5"}, {1, 5, "逆矩阵系数: "}, {2, 6, "0.2"}});
}

TEST_F(MatrixCommandsTest, SquareOnlyCommandsRefuseOtherShapes) {
  struct Case {
    const char* item;
    std::string_view message;
  };
  const Case cases[] = {{"JZJS1", kNotSquareMessage},
                        {"JZJS2", kNotSquareMessage},
                        {"JZJS8", kNotSquareMessage},
                        {"JZJS10", kSplitNotSquareMessage}};
  for (const Case& c : cases) {
    Select(1, 1, {{"1", "2", "3"}, {"4", "5", "x"}});  // not read: the shape is refused first
    // A marker text: a refused command must leave this status untouched, whereas a singular matrix
    // still ends with the finished text.
    wb_.Status().Set(3, "earlier");
    ui_.ExpectMessage(std::string(c.message), "Numora");
    RunWithoutReport(c.item);
    EXPECT_EQ("earlier", wb_.Status().Text(3)) << c.item;
  }
}

TEST_F(MatrixCommandsTest, CellThatIsNotANumberEndsTheCommand) {
  for (const char* item : {"JZJS1", "JZJS2", "JZJS3", "JZJS8", "JZJS9", "JZJS10", "JZJS11", "JZJS12"}) {
    // The block is square, so the shape check passes and the bad cell is reached after a good
    // first row has been read.
    Select(1, 1, {{"1", "2"}, {"abc", "4"}});
    ui_.ExpectError(InvalidFloatMessage("abc"));
    // Runs that end in an error pass false here; runs that end in a message, or silently, keep the
    // default.
    RunWithoutReport(item, false);
  }
}

TEST_F(MatrixCommandsTest, InverseReportAndSingularMatrix) {
  Select(1, 1, {{"4", "7"}, {"2", "6"}});
  const ResultReport& r = RunReport("JZJS2");
  ExpectSize(r, 10, 5);
  // The determinant is 4*6 - 7*2 = 10, so the inverse is [[6, -7], [-2, 4]] / 10. The matrix as
  // typed comes first, then the heading at row n + 4 and the inverse from row n + 5.
  ExpectCells(r, {{1, 1, "求矩阵的逆"},
                  {1, 3, "矩阵系数:"},
                  {2, 4, "4"},
                  {3, 4, "7"},
                  {2, 5, "2"},
                  {3, 5, "6"},
                  {1, 6, "逆矩阵系数: "},
                  {2, 7, "0.6"},
                  {3, 7, "-0.7"},
                  {2, 8, "-0.2"},
                  {3, 8, "0.4"}});

  Select(1, 1, {{"1", "2"}, {"2", "4"}});
  ui_.ExpectMessage(std::string(kNoInverseMessage), "Numora");
  RunWithoutReport("JZJS2");
  // A missing inverse is a result, not a refusal: the message is shown, no report is made, and the
  // status still says the calculation ended.
  EXPECT_EQ("计算结束！", wb_.Status().Text(3));
}

TEST_F(MatrixCommandsTest, RankReportShowsTheReducedMatrix) {
  Select(1, 1, {{"1", "2"}, {"2", "4"}});
  const ResultReport& r = RunReport("JZJS3");
  ExpectSize(r, 8, 5);
  // The matrix area holds the matrix after elimination, not the input: the row 2 4 is divided by 2
  // to give 1 2, and subtracting it from the other row leaves zeros.
  ExpectCells(r, {{1, 1, "求矩阵的轶"},
                  {1, 3, "所求矩阵的系数"},
                  {2, 4, "1"},
                  {3, 4, "2"},
                  {2, 5, "0"},
                  {3, 5, "0"},
                  {1, 6, "矩阵的轶 "},
                  {2, 6, "1"}});

  // Partial pivoting: the row with the largest first element leads.
  Select(1, 1, {{"2", "0", "1"}, {"0", "0", "3"}, {"4", "0", "5"}});
  const ResultReport& wide = RunReport("JZJS3");
  // Row 4 0 5 leads and becomes 1 0 1.25. Column 2 then has no pivot, so the search moves to
  // column 3, where 3 is scaled to 1. The 1.25 above that 1 stays, as entries above a pivot are
  // not eliminated.
  ExpectCells(wide,
              {{1, 7, "矩阵的轶 "}, {2, 7, "2"}, {2, 4, "1"}, {4, 4, "1.25"}, {4, 5, "1"}, {2, 6, "0"}});
  EXPECT_EQ("矩阵的秩", wb_.Status().Text(1));
}

TEST_F(MatrixCommandsTest, PowerTakesTheExponentTyped) {
  // [[1, 1], [0, 1]]^p = [[1, p], [0, 1]].
  struct Case {
    std::optional<std::string> answer;
    const char* corner;  // element [1][2] of the result
  };
  // A cancelled prompt (nullopt) acts like the default 1, and 1000 is held down to 100, so its
  // corner element reads 100.
  const Case cases[] = {{"1", "1"}, {std::nullopt, "1"}, {"2", "2"},
                        {"7", "7"}, {"100", "100"},      {"1000", "100"}};
  for (const Case& c : cases) {
    Select(1, 1, {{"1", "1"}, {"0", "1"}});
    ui_.ExpectInput(std::string(kPowerCaption), std::string(kPowerPrompt), "1", c.answer);
    const ResultReport& r = RunReport("JZJS8");
    ExpectSize(r, 8, 5);
    ExpectCells(r, {{1, 1, "求矩阵的幂"}, {1, 3, "矩阵幂的系数"}, {2, 4, "1"}, {2, 5, "0"}, {3, 5, "1"}});
    EXPECT_EQ(c.corner, r.Cell(3, 4)) << c.answer.value_or("(cancel)");
  }

  Select(1, 1, {{"1", "2"}, {"3", "4"}});
  ui_.ExpectInput(std::string(kPowerCaption), std::string(kPowerPrompt), "1", "3");
  // The square is [[7, 10], [15, 22]]; multiplying once more by the matrix gives 7 + 30 = 37 and
  // 14 + 40 = 54 in the first row.
  ExpectCells(RunReport("JZJS8"), {{2, 4, "37"}, {3, 4, "54"}, {2, 5, "81"}, {3, 5, "118"}});
  EXPECT_EQ("矩阵的幂", wb_.Status().Text(1));

  // Exponents below 1 end the command quietly: no message, no report and no change of status. The
  // selection made above is still in place.
  for (const char* answer : {"0", "-3"}) {
    wb_.Status().Set(3, "earlier");
    ui_.ExpectInput(std::string(kPowerCaption), std::string(kPowerPrompt), "1", answer);
    RunWithoutReport("JZJS8");
    EXPECT_EQ("earlier", wb_.Status().Text(3)) << answer;
  }
  ui_.ExpectInput(std::string(kPowerCaption), std::string(kPowerPrompt), "1", "2.5");
  ui_.ExpectError(InvalidIntegerMessage("2.5"));
  RunWithoutReport("JZJS8", false);
}

TEST_F(MatrixCommandsTest, TransposeReport) {
  Select(3, 2, {{"1", "2", "3"}, {"4", "5", "6.25"}});
  const ResultReport& r = RunReport("JZJS9");
  ExpectSize(r, 8, 5);
  // Element [i][j] of the input lands at column i + 1, row j + 3. The input has two rows, so
  // columns 2 and 3 are filled and column 4 stays empty.
  ExpectCells(r, {{1, 1, "求矩阵的转置"},
                  {1, 3, "转置矩阵的系数"},
                  {2, 4, "1"},
                  {3, 4, "4"},
                  {2, 5, "2"},
                  {3, 5, "5"},
                  {2, 6, "3"},
                  {3, 6, "6.25"},
                  {4, 4, ""}});

  Select(1, 1, {{"1"}, {"2"}, {"3"}, {"4"}});
  const ResultReport& tall = RunReport("JZJS9");
  ExpectSize(tall, 6, 7);
  ExpectCells(tall, {{2, 4, "1"}, {5, 4, "4"}});
}

TEST_F(MatrixCommandsTest, SplitIntoSymmetricAndAntisymmetricParts) {
  Select(1, 1, {{"1", "2"}, {"4", "3"}});
  const ResultReport& r = RunReport("JZJS10");
  ExpectSize(r, 12, 4);
  // The symmetric part is half the sum of the matrix and its transpose, (2 + 4)/2 = 3 off the
  // diagonal; the antisymmetric part is half the difference, (2 - 4)/2 = -1 and its opposite 1.
  // Added together they give the input back.
  ExpectCells(r, {{1, 1, "方阵分解"},
                  {1, 2, "原矩阵"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {2, 3, "1"},
                  {3, 3, "2"},
                  {2, 4, "4"},
                  {3, 4, "3"},
                  {1, 5, "分解矩阵1"},
                  {2, 6, "1"},
                  {3, 6, "3"},
                  {2, 7, "3"},
                  {3, 7, "3"},
                  {1, 8, "分解矩阵2"},
                  {2, 9, "0"},
                  {3, 9, "-1"},
                  {2, 10, "1"},
                  {3, 10, "0"}});
  EXPECT_EQ("方阵分解", wb_.Status().Text(1));
}

TEST_F(MatrixCommandsTest, GeneralisedDeterminant) {
  // The singular values 3 and 2 carry no sign, so the minus of -6 has to come from the
  // determinants of U and V.
  Select(1, 1, {{"2", "0"}, {"0", "-3"}});
  const ResultReport& r = RunReport("JZJS11");
  ExpectSize(r, 8, 5);
  ExpectCells(r, {{1, 1, "求行列式的值"},
                  {2, 2, "X1"},
                  {3, 2, "X2"},
                  {1, 3, "行列式的系数"},
                  {2, 4, "2"},
                  {3, 5, "-3"},
                  {1, 6, "结果 "},
                  {2, 6, "-6"}});

  // A square matrix: the determinant itself, up to rounding.
  Select(1, 1, {{"2", "1", "0"}, {"1", "3", "1"}, {"0", "1", "4"}});
  ExpectCells(RunReport("JZJS11"), {{2, 7, "18"}});

  // Wider than tall: the singular values' product times det(U) and det(V).
  Select(1, 1, {{"3", "0", "0"}, {"0", "2", "0"}});
  const ResultReport& wide = RunReport("JZJS11");
  ExpectSize(wide, 8, 6);
  ExpectCells(wide, {{4, 2, "X3"}, {1, 6, "结果 "}, {2, 6, "6"}});

  // Taller than wide: only the first n columns of U are formed, so det(U) is 0
  // and is left out of the product rather than zeroing it.
  Select(1, 1, {{"3", "0"}, {"0", "2"}, {"0", "0"}});
  const ResultReport& tall = RunReport("JZJS11");
  ExpectSize(tall, 9, 5);
  ExpectCells(tall, {{1, 7, "结果 "}, {2, 7, "6"}});
}

TEST_F(MatrixCommandsTest, CrossProductReport) {
  Select(1, 1, {{"1", "2"}, {"3", "4"}, {"5", "6"}});
  const ResultReport& r = RunReport("JZJS12");
  ExpectSize(r, 12, 5);
  // Each element is the product of two columns: 1 + 9 + 25 = 35, 2 + 12 + 30 = 44 and 4 + 16 + 36
  // = 56.
  ExpectCells(r, {{1, 1, "矩阵XTX"},
                  {1, 3, "原矩阵系数:"},
                  {2, 4, "1"},
                  {3, 6, "6"},
                  {1, 7, "矩阵XTX系数: "},
                  {2, 8, "35"},
                  {3, 8, "44"},
                  {2, 9, "44"},
                  {3, 9, "56"},
                  {2, 10, ""}});
  EXPECT_EQ("矩阵XTX", wb_.Status().Text(1));

  // More columns than rows + 1: the n x n block reaches row m + n + 4, and the
  // report is sized to hold it (RunReport checks nothing is written outside).
  Select(1, 1, {{"1", "2", "3", "4"}});
  const ResultReport& wide = RunReport("JZJS12");
  ExpectSize(wide, 11, 7);
  // With m = 1 and n = 4 the block runs from row 6 to row 9, well past the single input row; its
  // last element is 4*4 = 16.
  ExpectCells(wide, {{1, 5, "矩阵XTX系数: "}, {2, 6, "1"}, {5, 6, "4"}, {2, 9, "4"}, {5, 9, "16"}});
}

}  // namespace
}  // namespace numora
