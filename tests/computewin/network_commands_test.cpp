/*
 * Checks four network commands through the task bench: the XMFX1 schedule and the XMFX2, XMFX3 and
 * XMFX4 text reports. Each test enters rows of start node, end node and length, scripts the
 * messages it expects, runs an item and compares report cells or lines. XMFX1 answers with a grid
 * report, the others with lines of text. Expected messages have to be queued before the run that
 * raises them. The inputs are small enough to work out by hand, except for one chain at the node
 * limit.
 */
#include "computewin/network_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

class NetworkCommandsTest : public TaskCommandTest {
 protected:
  // GoogleTest builds a new fixture for each test, so the commands are bound before any test body
  // runs an item by its code.
  NetworkCommandsTest() { BindTaskCommands(NetworkCommands()); }

  // Runs the PERT item after these messages, expecting one result report.
  const ResultReport& RunPert(const std::vector<std::string_view>& messages = {}) {
    // The messages are queued in the order the command is to show them, and before the run,
    // because the command raises them while it computes.
    for (std::string_view m : messages) ExpectMessage(m);
    return RunReport("XMFX1");
  }

  // Row `row` of the PERT table, columns 2 .. 13.
  static Lines PertRow(const ResultReport& r, int row) {
    // Row 2 holds the headings and activities start at row 3. Column 1 is left out because it
    // holds the running number: the activity in row 6 is number 4.
    Lines v;
    for (int c = 2; c <= 13; ++c) v.push_back(r.Cell(c, row));
    return v;
  }
};

// All four items share these input checks. A row needs exactly three columns, blank and zero node
// numbers leave no node at all, and 4001 is one past the largest node number, 4000, which a later
// test shows to be accepted.
TEST_F(NetworkCommandsTest, InputRefusedBeforeComputing) {
  struct Case {
    Rows rows;
    std::string_view message;
  } cases[] = {
      {{{"1", "2", "3", "4"}}, kThreeColumnsMessage},
      {{{"", "0", "5"}, {"0", "", "1"}}, kNoNodesMessage},
      {{{"1", "-2", "5"}}, kNegativeNodeMessage},
      {{{"1", "4001", "5"}}, kTooManyNodesMessage},
  };
  for (const char* item : {"XMFX1", "XMFX2", "XMFX3", "XMFX4"}) {
    for (const Case& c : cases) {
      Enter(c.rows);
      RunMessage(item, c.message);
    }
  }
}

TEST_F(NetworkCommandsTest, EmptyGridHasNoData) {
  task_doc_.Clear();
  task_doc_.Resize(0, 0);
  for (const char* item : {"XMFX1", "XMFX2", "XMFX3", "XMFX4"}) RunMessage(item, kNoDataMessage);
  EXPECT_EQ(0, main_.TextReportsShown() + main_.ResultReportsShown());
}

// Text that is not an integer stops the command with an error instead of a message: Run returns
// false and no text report appears. The error has to be scripted before Run.
TEST_F(NetworkCommandsTest, NodeThatIsNotAWholeNumberEndsTheCommand) {
  Enter({{"1.5", "2", "3"}});
  ui_.ExpectError(InvalidIntegerMessage("1.5"));
  EXPECT_FALSE(tb_.Run("XMFX3"));
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(0, main_.TextReportsShown());
}

TEST_F(NetworkCommandsTest, PertScheduleOfADiamond) {
  tb_.SetDecimalPlaces(4);
  Enter({{"1", "2", "3"}, {"1", "3", "2"}, {"2", "4", "4"}, {"3", "4", "1"}});
  const ResultReport& r = RunPert();
  EXPECT_EQ(r.RowCount(), 8);
  EXPECT_EQ(r.ColCount(), 15);
  EXPECT_EQ(r.Cell(1, 1), "网络计划PERT");
  EXPECT_EQ(r.Cell(1, 2), "工序");
  EXPECT_EQ(r.Cell(13, 2), "关键工序");
  EXPECT_EQ(r.Cell(1, 6), "4");
  //            start end dur  ES[k] ES[j] EF   LS   LF   TF   FF   IF
  EXPECT_EQ(PertRow(r, 3), (Lines{"1", "2", "3", "3", "0", "3", "0", "3", "0", "0", "0", "是"}));
  // Activity 1 -> 3 ends at 2 but may end as late as 6, since 3 -> 4 takes 1 and the whole plan 7.
  // Total float is 6 - 2 = 4. Node 3 is reached at 2 anyway, so free float is 2 - 2 = 0 and the
  // last float is 4 - 0 = 4.
  EXPECT_EQ(PertRow(r, 4), (Lines{"1", "3", "2", "2", "0", "2", "4", "6", "4", "0", "4", "否"}));
  EXPECT_EQ(PertRow(r, 5), (Lines{"2", "4", "4", "7", "3", "7", "3", "7", "0", "0", "0", "是"}));
  // Here the slack is free: node 4 is reached at 7 and this activity ends at 3, so total and free
  // float are both 4 and their difference is 0.
  EXPECT_EQ(PertRow(r, 6), (Lines{"3", "4", "1", "7", "2", "3", "6", "7", "4", "4", "0", "否"}));
}

TEST_F(NetworkCommandsTest, PertDummyActivityAndRepeatedPair) {
  // 2 -> 3 typed as 0 links the times; 1 -> 2 given twice keeps the later value.
  Enter({{"1", "2", "9"}, {"1", "2", "2"}, {"2", "3", "0"}, {"1", "3", "1"}, {"3", "4", "1"}});
  const ResultReport& r = RunPert();
  EXPECT_EQ(PertRow(r, 3), (Lines{"1", "2", "2", "2", "0", "2", "0", "2", "0", "0", "0", "是"}));
  // Node 3 is reached at 2 through the zero link, although this activity ends at 1. That gives it
  // a float of 2 - 1 = 1; without the link the float would be 0.
  EXPECT_EQ(PertRow(r, 4), (Lines{"1", "3", "1", "2", "0", "1", "1", "2", "1", "1", "0", "否"}));
  // The zero link shows the times of its two nodes, but zeros from the finish column on, and it is
  // not marked critical although it lies on the longest path.
  EXPECT_EQ(PertRow(r, 5), (Lines{"2", "3", "0", "2", "2", "0", "0", "0", "0", "0", "0", "否"}));
  EXPECT_EQ(PertRow(r, 6), (Lines{"3", "4", "1", "3", "2", "3", "2", "3", "0", "0", "0", "是"}));
  EXPECT_EQ(r.Cell(2, 7), "");
}

// With 8 places the cell still reads 0.3333, so the event time itself is rounded to at most four
// decimals before printing. With 2 places it is rounded to 0.33.
TEST_F(NetworkCommandsTest, PertRoundsEventTimesToClampedDecimals) {
  // 1/3 rounded to the event decimals; the report then shows 8 decimals.
  struct Case {
    int places;
    const char* event_time;
  } cases[] = {{8, "0.3333"}, {2, "0.33"}};
  for (const Case& c : cases) {
    tb_.SetDecimalPlaces(c.places);
    Enter({{"1", "2", "0.333333333333"}});
    const ResultReport& r = RunPert();
    EXPECT_EQ(r.Cell(5, 3), c.event_time) << c.places;
  }
  tb_.SetDecimalPlaces(0);
  Enter({{"1", "2", "0.333333333333"}, {"2", "3", "1"}});
  EXPECT_EQ(RunPert().Cell(5, 4), "1");  // 1.3333 printed whole
}

// Times and floats come from the exact event times, each rounded once like
// them: a critical activity has the float 0, and no float is negative.
TEST_F(NetworkCommandsTest, PertFloatsOfRoundedTimes) {
  tb_.SetDecimalPlaces(4);
  Enter({{"1", "2", "0.333333333333"}});
  //                          start end dur       ES[k]     ES[j] EF        LS   LF        TF   FF   IF
  EXPECT_EQ(PertRow(RunPert(), 3), (Lines{"1", "2", "0.3333", "0.3333", "0", "0.3333", "0", "0.3333", "0", "0",
                                          "0", "是"}));
  // Three activities whose rounded times do not add up, and one beside them
  // with a float of 0.00012.
  Enter({{"1", "2", "0.33334"}, {"2", "3", "0.33334"}, {"3", "4", "0.33334"}, {"1", "4", "0.9999"}});
  const ResultReport& r = RunPert();
  EXPECT_EQ(PertRow(r, 3), (Lines{"1", "2", "0.3333", "0.3333", "0", "0.3333", "0", "0.3333", "0", "0", "0",
                                  "是"}));
  // The chain beside it takes 3 x 0.33334 = 1.00002, so the exact float is 1.00002 - 0.9999 =
  // 0.00012, shown as 0.0001. The late start is the same 0.00012.
  EXPECT_EQ(PertRow(r, 4), (Lines{"1", "4", "0.9999", "1", "0", "0.9999", "0.0001", "1", "0.0001", "0.0001",
                                  "0", "否"}));
  // Node 3 lies at 0.66668, shown as 0.6667. Adding the shown start and duration would give 0.6666
  // and a false float of 0.0001 on a critical activity.
  EXPECT_EQ(PertRow(r, 5), (Lines{"2", "3", "0.3333", "0.6667", "0.3333", "0.6667", "0.3333", "0.6667", "0", "0",
                                  "0", "是"}));
  EXPECT_EQ(PertRow(r, 6), (Lines{"3", "4", "0.3333", "1", "0.6667", "1", "0.6667", "1", "0", "0", "0", "是"}));
}

// A loop of activities: the closed-loop message and no report.
TEST_F(NetworkCommandsTest, PertOnALoop) {
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"3", "2", "1"}, {"3", "4", "1"}});
  ExpectMessage(kClosedLoopMessage);
  RunWithoutReport("XMFX1");
  // The status still reports the end of the calculation when a loop prevents the report.
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

// Two separate pieces: node 3 cannot be reached from node 1, and both 2 and 4 have no activity
// leaving them. Both warnings appear, in this order, yet the table is still built, with a text in
// place of a late finish that cannot be determined.
TEST_F(NetworkCommandsTest, PertWarningsStillReport) {
  Enter({{"1", "2", "3"}, {"3", "4", "1"}});
  const ResultReport& r = RunPert({kClosedLoopMessage, kSeveralTargetsMessage});
  EXPECT_EQ(r.Cell(2, 3), "1");
  EXPECT_EQ(r.Cell(9, 3), "无法确定");  // late finish of node 2

  Enter({{"1", "2", "0.000001"}});
  RunPert({kSmallDurationsMessage});
}

// The detour 1--2--3 has length 2 against 5 for the direct arc, so the two items mark opposite
// arcs as critical. The shortest report gives the length and then the route; the longest gives the
// route first.
TEST_F(NetworkCommandsTest, OneWayShortestAndLongestReports) {
  tb_.SetDecimalPlaces(4);
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"1", "3", "5"}});
  const Lines shortest = RunText("XMFX3");
  EXPECT_EQ(shortest, (Lines{
                          "               单向最短路径",
                          "     节点数：3         连接线段数：3",
                          "原始数据：     开始代码       结束代码        连线长度      关键线路",
                          "  数据1            1            2               1           是",
                          "  数据2            2            3               1           是",
                          "  数据3            1            3               5",
                          "                         ",
                          "最短路径的总长度：    2",
                          "最短路径线路：      1--2--3",
                      }));
  const Lines longest = RunText("XMFX4");
  ASSERT_EQ(longest.size(), 9u);
  EXPECT_EQ(longest[0], "               单向最长路径");
  EXPECT_EQ(longest[3], "  数据1            1            2               1");
  EXPECT_EQ(longest[5], "  数据3            1            3               5           是");
  EXPECT_EQ(longest[7], "最长路径线路：      1--3");
  EXPECT_EQ(longest[8], "最长路径的总长度：    5");
}

TEST_F(NetworkCommandsTest, OneWayPathWithoutRouteToTheLastNode) {
  // The last node is the highest number, 4, and no arc leads into it. The message takes the place
  // of the length and route lines, and no arc is marked.
  Enter({{"1", "2", "1"}, {"4", "3", "1"}});
  for (const char* item : {"XMFX3", "XMFX4"}) {
    const Lines lines = RunText(item);
    ASSERT_EQ(lines.size(), 7u) << item;
    EXPECT_EQ(lines[6], kClosedLoopMessage) << item;
    for (const std::string& l : lines) EXPECT_EQ(l.find("是"), std::string::npos) << item << l;
  }
}

TEST_F(NetworkCommandsTest, OneWayPathsOverVeryShortArcs) {
  // One arc of 1e-10: a path of that length, not a loop.
  Enter({{"1", "2", "1e-10"}});
  // The last line is the route in the shortest report but the length in the longest one, so the
  // two checks read different things.
  EXPECT_EQ(RunText("XMFX3").back(), "最短路径线路：      1--2");
  EXPECT_EQ(RunText("XMFX4").back(), "最长路径的总长度：    1E-10");
}

TEST_F(NetworkCommandsTest, OneWayPathsThroughALoopAndAgainstTheNumbering) {
  // The longest way through a loop has no end.
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"3", "2", "1"}, {"3", "4", "1"}});
  Lines lines = RunText("XMFX4");
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8], kClosedLoopMessage);
  for (const std::string& l : lines) EXPECT_EQ(l.find("是"), std::string::npos) << l;
  // Going round the loop only adds length, so the shortest path 1--2--3--4 is still found, at 3.
  EXPECT_EQ(RunText("XMFX3")[8], "最短路径的总长度：    3");

  // The route is the one the length was added up over.
  Enter({{"3", "2", "1"}, {"1", "3", "8"}, {"2", "4", "6"}});
  for (const char* item : {"XMFX3", "XMFX4"}) {
    lines = RunText(item);
    ASSERT_EQ(lines.size(), 9u) << item;
    EXPECT_EQ(lines[3], "  数据1            3            2               1           是");
    EXPECT_EQ(lines[4], "  数据2            1            3               8           是");
    EXPECT_EQ(lines[5], "  数据3            2            4               6           是");
  }
  lines = RunText("XMFX3");
  EXPECT_EQ(lines[7], "最短路径的总长度：    15");
  EXPECT_EQ(lines[8], "最短路径线路：      1--3--2--4");
}

// At the largest node number taken: a chain of 4,000 nodes, 1 -> 3999 ->
// 3998 -> ... -> 2 -> 4000, so that nearly every arc leads to a lower number.
TEST_F(NetworkCommandsTest, NetworksAtTheNodeLimit) {
  Texts rows;
  rows.push_back({"1", "3999", "1"});
  for (int k = 3999; k > 2; --k) rows.push_back({std::to_string(k), std::to_string(k - 1), "1"});
  rows.push_back({"2", "4000", "1"});
  // This arc must stay the last one pushed, because pop_back removes it below to turn the same
  // network into a plain chain.
  rows.push_back({"2", "3999", "0.5"});  // a loop: 3999 -> ... -> 2 -> 3999
  Enter(rows);
  Lines lines = RunText("XMFX4");
  EXPECT_EQ(lines.back(), kClosedLoopMessage);
  lines = RunText("XMFX3");
  // The length stands just above the route. The chain has 1 + 3997 + 1 = 3999 arcs of length 1,
  // and the loop arc does not shorten it.
  EXPECT_EQ(lines[lines.size() - 2], "最短路径的总长度：    3999");
  ExpectMessage(kClosedLoopMessage);
  RunWithoutReport("XMFX1");

  rows.pop_back();
  Enter(rows);
  lines = RunText("XMFX4");
  EXPECT_EQ(lines.back(), "最长路径的总长度：    3999");
  const ResultReport& r = RunPert();
  // The 3999 activities plus four further rows, as the diamond's 4 activities gave 8.
  EXPECT_EQ(r.RowCount(), 4003);
  EXPECT_EQ(PertRow(r, 3), (Lines{"1", "3999", "1", "1", "0", "1", "0", "1", "0", "0", "0", "是"}));
}

// Direction does not count for the tree. Arcs 1-2 and 3-2 already join all three nodes at 1 + 2 =
// 3, so 1-3 would close a circle and stays unmarked.
TEST_F(NetworkCommandsTest, SpanningTreeReport) {
  Enter({{"1", "2", "1"}, {"3", "2", "2"}, {"1", "3", "3"}});
  const Lines lines = RunText("XMFX2");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "               最小部分树");
  EXPECT_EQ(lines[3], "  数据1            1            2               1           是");
  EXPECT_EQ(lines[4], "  数据2            3            2               2           是");  // reversed pair
  EXPECT_EQ(lines[5], "  数据3            1            3               3");
  EXPECT_EQ(lines[6], "                         ");
  EXPECT_EQ(lines[7], "最小部分树的总长度：    3");
  EXPECT_EQ(tb_.Status().Text(1), "最小部分树");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

}  // namespace
}  // namespace numora
