#include "core/workbench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/command_registry.h"
#include "core/report_numbers.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

class WorkbenchTest : public CommandTest {};

TEST_F(WorkbenchTest, DragDirections) {
  // The block is rows 2..5, columns 3..4 whichever way the mouse went.
  const struct {
    const char* direction;
    GridCell from, to;
  } drags[] = {
      {"down-right", {3, 2}, {4, 5}},
      {"up-left", {4, 5}, {3, 2}},
      {"up-right", {3, 5}, {4, 2}},
      {"down-left", {4, 2}, {3, 5}},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.direction);
    Drag(d.from, d.to);
    // Corner-reading commands see the drag as it was.
    EXPECT_EQ(wb_.MouseCorners(), (Block{d.from.row, d.from.col, d.to.row, d.to.col}));
    EXPECT_EQ(wb_.MouseCorners().Ordered(), (Block{2, 3, 5, 4}));
    // The prologue puts the corners in order and leaves them in the globals.
    EXPECT_EQ(wb_.SelectBlock(), (Block{2, 3, 5, 4}));
    EXPECT_EQ(wb_.MouseCorners(), (Block{2, 3, 5, 4}));
    // So do the corner-reading commands that order the mouse corners.
    Drag(d.from, d.to);
    EXPECT_EQ(wb_.OrderMouseCorners(), (Block{2, 3, 5, 4}));
    EXPECT_EQ(wb_.MouseCorners(), (Block{2, 3, 5, 4}));
  }
  // After a drag up and to the left the unordered block counts no rows.
  Drag({4, 5}, {3, 2});
  EXPECT_LT(wb_.MouseCorners().Rows(), 1);
  EXPECT_LT(wb_.MouseCorners().Cols(), 1);
}

TEST_F(WorkbenchTest, SingleCellIsRefusedWithTheMessage) {
  readings_.rect = {3, 7, 4, 8};
  ui_.ExpectMessage(std::string(kNoSelectionMessage), "Numora");
  EXPECT_EQ(wb_.SelectSeveralCells(), std::nullopt);
  EXPECT_EQ(wb_.MouseCorners(), (Block{7, 3, 7, 3}));  // the prologue still stored the corners
  ui_.Verify();
  // The message ends in exactly 13 blanks.
  EXPECT_EQ(kNoSelectionMessage.size() - kNoSelectionMessage.find_last_not_of(' ') - 1, 13u);

  // One row by two columns is not a single cell.
  readings_.rect = {3, 7, 5, 8};
  EXPECT_EQ(wb_.SelectSeveralCells(), (Block{7, 3, 7, 4}));
}

TEST_F(WorkbenchTest, ReadsTheBlockOneBasedWithEmptyCellsAsZero) {
  doc_.SetCell(2, 3, "1.5");
  doc_.SetCell(3, 3, " -2 ");
  doc_.SetCell(2, 4, "");
  doc_.SetCell(3, 4, "1E3");
  const Block b{3, 2, 4, 3};

  const arrays m = wb_.ReadMatrix(b);
  ASSERT_EQ(m.rows(), 4u);
  ASSERT_EQ(m.cols(), 4u);
  EXPECT_EQ(m[1][1], 1.5);
  EXPECT_EQ(m[1][2], -2);
  EXPECT_EQ(m[2][1], 0);
  EXPECT_EQ(m[2][2], 1000);
  EXPECT_EQ(m[0][0], 0);

  const arraydd pool = wb_.ReadPoolExt(b);  // row by row
  ASSERT_EQ(pool.size(), 7u);
  EXPECT_EQ(pool[1], 1.5L);
  EXPECT_EQ(pool[2], -2.0L);
  EXPECT_EQ(pool[3], 0.0L);
  EXPECT_EQ(pool[4], 1000.0L);

  const arrayd column = wb_.ReadColumn(b, 2);
  EXPECT_EQ(column[1], -2);
  EXPECT_EQ(column[2], 1000);

  // Nothing is cached: a changed cell is read again.
  doc_.SetCell(2, 3, "7");
  EXPECT_EQ(wb_.ReadMatrixExt(b)[1][1], 7.0L);
}

// A command in the shape every computing command has: prologue, read, status,
// report.
void SumCommand(Workbench& wb) {
  const auto block = wb.SelectSeveralCells();
  if (!block) return;
  const arraydd pool = wb.ReadPoolExt(*block);
  wb.BeginComputing("TJFX5");
  long double sum = 0;
  for (int k = 1; k <= block->Rows() * block->Cols(); ++k) sum += pool[k];
  wb.EndComputing();
  ResultReport& r = wb.NewResultReport(3, 3, "和");
  r.Set(1, 2, "和");
  r.SetValue(2, 2, sum);
  wb.ShowResultReport();
}

TEST_F(WorkbenchTest, TextThatIsNotANumberEndsTheCommandWithoutReport) {
  BindCommand("test.sum", SumCommand);
  doc_.SetCell(1, 1, "1");
  doc_.SetCell(2, 1, "abc");
  readings_.rect = {1, 1, 3, 2};
  wb_.Status().Set(1, "earlier");

  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("test.sum"));
  ui_.Verify();
  EXPECT_TRUE(ui_.Reports().empty());
  EXPECT_EQ(wb_.ResultReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(1), "earlier");  // status texts stay as they were
  EXPECT_EQ(doc_.Cell(2, 1), "abc");

  // With the text mended the same command reports.
  doc_.SetCell(2, 1, "2.123456");
  EXPECT_TRUE(wb_.Run("test.sum"));
  ASSERT_EQ(ui_.Reports().size(), 1u);
  EXPECT_EQ(ui_.Reports()[0].kind, ReportKind::ResultGrid);
  const ResultReport& r = wb_.CurrentResultReport();
  EXPECT_EQ(r.Cell(1, 1), "和");
  EXPECT_EQ(r.Cell(2, 1), "2026-12-17");
  EXPECT_EQ(r.Cell(2, 2), "3.1235");
  EXPECT_FALSE(r.WroteOutside());
  EXPECT_EQ(wb_.Status().Text(1), "乘积和");
  EXPECT_EQ(wb_.Status().Text(3), "计算结束！");
  EXPECT_EQ(wb_.Status().Text(5), "0");  // the clock did not move
}

TEST_F(WorkbenchTest, AnItemWithoutHandlerDoesNothing) {
  EXPECT_TRUE(wb_.Run("QXNH1"));
  EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(WorkbenchTest, StatusProtocolWritesCaptionStateAndElapsedSeconds) {
  EXPECT_EQ(wb_.Status().Text(0), "项目：");
  EXPECT_EQ(wb_.Status().Text(2), " 工作状态：");
  EXPECT_EQ(wb_.Status().Text(4), "计算所用时间(s)：");
  EXPECT_EQ(wb_.Status().Text(6), "计算说明：");

  std::vector<int> written;
  wb_.Status().SetListener([&](int panel, const std::string&) { written.push_back(panel); });
  wb_.BeginComputing("JZFJ9");
  EXPECT_EQ(wb_.Status().Text(1), "化方阵为上Hessenberg矩阵");
  EXPECT_EQ(wb_.Status().Text(3), "正在计算中。。。。。。");
  clock_.AdvanceSeconds(2.5);
  const double seconds = wb_.EndComputing();
  EXPECT_NEAR(seconds, 2.5, 1e-5);
  EXPECT_EQ(wb_.Status().Text(3), "计算结束！");
  EXPECT_NEAR(static_cast<double>(StrToFloat(wb_.Status().Text(5))), 2.5, 1e-5);
  EXPECT_EQ(written, (std::vector<int>{1, 3, 3, 5}));  // panel 7 is never written
}

// The elapsed seconds with four significant digits, whole from 1000 s on.
TEST_F(WorkbenchTest, ElapsedSecondsShowFourSignificantDigits) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0.123456, "0.1235"}, {1.0 / 3, "0.3333"},     {2.5, "2.5"},
               {123.456, "123.5"},  {999.94, "999.9"},       {12345.678, "12346"},
               {86400 * 3.25, "280800"}};
  for (const auto& c : cases) {
    wb_.BeginComputing("JZFJ9");
    clock_.AdvanceSeconds(c.seconds);
    wb_.EndComputing();
    EXPECT_EQ(wb_.Status().Text(5), c.text) << c.seconds;
  }
  // Microseconds, as near as the clock in days can tell them.
  wb_.BeginComputing("JZFJ9");
  clock_.AdvanceSeconds(7.92089849710464e-6);
  wb_.EndComputing();
  const std::string tiny = wb_.Status().Text(5);
  EXPECT_EQ(tiny.size(), 8u) << tiny;
  EXPECT_EQ(tiny.substr(1, 1) + tiny.substr(5), ".E-6") << tiny;
}

// The sorts time their work without a caption, and show the seconds as every
// other command does: four digits the panel has room for.
TEST_F(WorkbenchTest, TimingWithoutCaptionShowsTheSecondsAsEveryCommand) {
  wb_.Status().Set(1, "before");
  wb_.BeginTiming();
  EXPECT_EQ(wb_.Status().Text(1), "before");
  EXPECT_EQ(wb_.Status().Text(3), "正在计算中。。。。。。");
  clock_.AdvanceSeconds(123.456);
  wb_.EndComputing();
  EXPECT_EQ(wb_.Status().Text(3), "计算结束！");
  EXPECT_EQ(wb_.Status().Text(5), "123.5");
}

TEST_F(WorkbenchTest, ReportsFollowDecimalPlacesAndSurviveWritesOutside) {
  wb_.DecimalPlaces = 2;
  EXPECT_EQ(wb_.Format(3.14159L), "3.14");
  ResultReport& r = wb_.NewResultReport(3, 3, "标题");
  EXPECT_EQ(r.RowCount(), 3);
  r.SetValue(2, 2, 2.0L / 3.0L);
  r.SetGeneral(1, 2, 2.0L / 3.0L);
  EXPECT_EQ(r.Cell(2, 2), "0.67");
  EXPECT_EQ(r.Cell(1, 2), "0.666666666666667");
  EXPECT_FALSE(r.WroteOutside());

  // A cell beyond the declared size grows the report instead of vanishing.
  r.Set(5, 6, "外");
  EXPECT_TRUE(r.WroteOutside());
  EXPECT_EQ(r.Cell(5, 6), "外");
  EXPECT_EQ(r.ColCount(), 6);
  EXPECT_EQ(r.RowCount(), 7);
  EXPECT_EQ(r.Cell(2, 2), "0.67");  // earlier cells keep their place
  r.Set(-1, 2, "x");                // no such cell: noted, nothing else
  EXPECT_EQ(r.Cell(-1, 2), "");

  // The next report starts empty at its own size.
  ResultReport& next = wb_.NewResultReport(4, 3, "二");
  EXPECT_FALSE(next.WroteOutside());
  EXPECT_EQ(next.ColCount(), 3);
  EXPECT_EQ(next.Cell(2, 2), "");

  TextReport& t = wb_.NewTextReport();
  t.Add("a");
  t.Add("  b");
  wb_.ShowTextReport();
  EXPECT_EQ(wb_.NewTextReport().Lines().size(), 0u);
  ASSERT_EQ(ui_.Reports().size(), 1u);
  EXPECT_EQ(ui_.Reports()[0].kind, ReportKind::Notepad);

  // The report windows, once they exist, get the filled reports instead.
  struct Windows : ReportPresenter {
    std::string result_title;
    std::vector<std::string> text_lines;
    void ShowResult(const ResultReport& report) override { result_title = report.Cell(1, 1); }
    void ShowText(const TextReport& report) override { text_lines = report.Lines(); }
  } windows;
  wb_.SetReportPresenter(&windows);
  wb_.ShowResultReport();
  wb_.NewTextReport().Add("c");
  wb_.ShowTextReport();
  wb_.SetReportPresenter(nullptr);
  EXPECT_EQ(windows.result_title, "二");
  EXPECT_EQ(windows.text_lines, std::vector<std::string>{"c"});
  EXPECT_EQ(ui_.Reports().size(), 1u);
}

TEST(ShowsNonFiniteValue, FindsTheWordsOnly) {
  const struct {
    const char* text;
    bool non_finite;
  } cases[] = {
      {"INF", true},        {"-INF", true},         {"NAN", true},         {"斜率= NAN", true},
      {"x=INF;", true},     {"(NAN)", true},        {"1.5 INF 2", true},   {"INFO", false},
      {"NANO", false},      {"X1NAN", false},       {"NAN2", false},       {"inf", false},
      {"1E308", false},     {"", false},            {"IN", false},         {"信息INFO与NAN_X", false},
      {"INFINITY", false},  {"数NAN数", true},      {"AINF INF", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowsNonFiniteValue(c.text), c.non_finite) << c.text;
}

// The report of a command that wrote a value that is not finite never
// shows: the command ends with the math error, whichever way the value went
// into the report.
TEST_F(WorkbenchTest, ReportShowingInfOrNanEndsWithTheMathError) {
  const struct {
    const char* name;
    std::function<void(Workbench&)> command;
    const char* message;
  } cases[] = {
      {"formatted value", [](Workbench& wb) {
         wb.NewResultReport(4, 4, "t").SetValue(2, 2, std::numeric_limits<double>::infinity());
         wb.ShowResultReport();
       }, "Floating point overflow"},
      {"general text", [](Workbench& wb) {
         wb.NewResultReport(4, 4, "t").SetGeneral(2, 3, -std::numeric_limits<double>::infinity());
         wb.ShowResultReport();
       }, "Floating point overflow"},
      {"matrix element", [](Workbench& wb) {
         arrays m(3, 3);
         m[2][1] = std::nan("");
         wb.NewResultReport(4, 4, "t").SetMatrix(2, 2, m, 2, 2);
         wb.ShowResultReport();
       }, "Invalid floating point operation"},
      {"text written by the command", [](Workbench& wb) {
         ResultReport& r = wb.NewResultReport(4, 4, "t");
         r.Set(2, 2, wb.Format(std::numeric_limits<long double>::infinity()));
         r.Set(2, 3, wb.Format(std::nanl("")));  // NAN wins over INF
         wb.ShowResultReport();
       }, "Invalid floating point operation"},
      {"notepad line", [](Workbench& wb) {
         TextReport& t = wb.NewTextReport();
         t.Add("标准差 = " + wb.Format(2));
         t.Add("均值 = " + wb.Format(std::nanl("")));
         wb.ShowTextReport();
       }, "Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BindCommand("test.nonfinite", c.command);
    ui_.ExpectError(c.message);
    EXPECT_FALSE(wb_.Run("test.nonfinite"));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_TRUE(ui_.Reports().empty());
    EXPECT_EQ(wb_.ResultReportsShown(), 0);
    EXPECT_EQ(wb_.TextReportsShown(), 0);
  }

  // Finite values and words that merely contain the letters still show.
  BindCommand("test.nonfinite", [](Workbench& wb) {
    ResultReport& r = wb.NewResultReport(4, 4, "INFO");
    r.SetValue(2, 2, 1e308L);
    r.Set(2, 3, "NANO");
    wb.ShowResultReport();
  });
  EXPECT_TRUE(wb_.Run("test.nonfinite"));
  EXPECT_EQ(ui_.Reports().size(), 1u);
}

TEST_F(WorkbenchTest, MouseUpCompletesOnlyAPendingTwoRangeCommand) {
  int completions = 0;
  wb_.CompletePendingSelection = [&](Workbench& wb) {
    ++completions;
    wb.PendingSelectionMode = 0;
  };
  wb_.VqGrid1MouseUp({2, 2});
  EXPECT_EQ(completions, 0);
  wb_.PendingSelectionMode = 3;
  wb_.VqGrid1MouseDown({1, 1});
  EXPECT_EQ(completions, 0);
  wb_.VqGrid1MouseUp({2, 2});
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(wb_.PendingSelectionMode, 0);

  // An error in the completion is shown, never thrown to the event loop.
  wb_.PendingSelectionMode = 1;
  wb_.CompletePendingSelection = [](Workbench& wb) { wb.Value(1, 1); };
  doc_.SetCell(1, 1, "x1");
  ui_.ExpectError(InvalidFloatMessage("x1"));
  wb_.VqGrid1MouseUp({2, 2});
  ui_.Verify();
}

}  // namespace
}  // namespace numora
