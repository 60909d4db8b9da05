/*
 * Runs the four network menu commands, XMFX5 to XMFX8, against a scripted window and compares what
 * they show. A test enters rows of start node, end node and length, runs an item by its name, and
 * then checks either the report lines or the message that took their place. Report lines are
 * compared character by character, so the runs of spaces belong to the expected layout. The status
 * texts are read after the run, since they show how far the command got. Only XMFX5 asks a
 * question, so its answer has to be scripted before the command starts.
 */
#include "computewin/network_distance_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {


using Lines = std::vector<std::string>;

constexpr const char* kBaseCaption = "基点对话框";
// The trailing spaces are part of the expected prompt text.
constexpr const char* kBasePrompt = "请选择某一点作为基点!                    ";

class NetworkDistanceCommandsTest : public TaskCommandTest {
 protected:
  NetworkDistanceCommandsTest() {
    BindTaskCommands(NetworkDistanceCommands());
    tb_.SetDecimalPlaces(4);
  }

  // Scripts the answer to the base-node box, then runs XMFX5. The box offers "1", and an empty
  // optional stands for cancelling it.
  const Lines& RunBase(std::optional<std::string> answer) {
    ui_.ExpectInput(kBaseCaption, kBasePrompt, "1", std::move(answer));
    return RunText("XMFX5");
  }
};

TEST_F(NetworkDistanceCommandsTest, InputRefusedBeforeComputing) {
  // Each set of rows breaks one rule: four columns, no node above 0 (an empty cell counts as 0), a
  // node below 0, a node above 4000.
  struct Case {
    Texts rows;
    std::string_view message;
  } cases[] = {
      {{{"1", "2", "3", "4"}, {"2", "3", "1", "1"}}, kThreeColumnsMessage},
      {{{"", "0", "5"}, {"0", "", "1"}}, kNoNodesMessage},
      {{{"1", "-2", "5"}}, kNegativeNodeMessage},
      {{{"1", "4001", "5"}}, kTooManyNodesMessage},
  };
  // No input box is scripted here, so XMFX5 has to refuse the data before it asks for a base node.
  for (const char* item : {"XMFX5", "XMFX6", "XMFX7", "XMFX8"})
    for (const Case& c : cases) {
      Enter(c.rows);
      RunMessage(item, c.message);
    }
}

TEST_F(NetworkDistanceCommandsTest, EmptyGridChecks) {
  task_doc_.Clear();
  task_doc_.Resize(0, 0);
  for (const char* item : {"XMFX5", "XMFX6", "XMFX8"}) RunMessage(item, kNoDataMessage);
  // 选址计算 counts data from one row and one column.
  task_doc_.Resize(1, 1);
  RunMessage("XMFX7", kNoDataMessage);
  // One filled cell gets past the no-data check but still makes no selection; two cells in a row
  // make a selection of the wrong width.
  Enter({{"1"}});
  RunMessage("XMFX7", kNoSelectionMessage);
  Enter({{"1", "2"}});
  RunMessage("XMFX7", kThreeColumnsMessage);
  EXPECT_EQ(0, main_.TextReportsShown());
}

TEST_F(NetworkDistanceCommandsTest, DistancesFromTheBaseNode) {
  // Node 4 is isolated, 2-3 counts both ways.
  Enter({{"1", "2", "1.5"}, {"3", "2", "2"}, {"1", "3", "5"}, {"4", "", "7"}});
  // From node 3, node 2 is 2 away and node 1 is 2 + 1.5 = 3.5 by way of node 2, which beats the
  // direct link of 5. The empty end cell is listed as node 0 and gives node 4 no neighbour, so its
  // distance cannot be determined.
  const Lines lines = RunBase("3");
  EXPECT_EQ(lines, (Lines{
                       "               双向最短路径",
                       "     节点数：4         连接线段数：4         基点：3",
                       "原始数据：     开始代码       结束代码        连线长度",
                       "  数据1            1            2               1.5",
                       "  数据2            3            2               2",
                       "  数据3            1            3               5",
                       "  数据4            4            0               7",
                       "                         ",
                       "基点到其它各点的最短距离：      ",
                       "    3----1             3.5",
                       "    3----2             2",
                       "    3----3             0",
                       "    3----4             无法确定",
                   }));
  EXPECT_EQ(tb_.Status().Text(1), "双向最短路径");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

// An answer outside 1..3 moves to the nearest end: 0 and -4 become 1, and 9 becomes 3. An empty
// answer also gives 1.
TEST_F(NetworkDistanceCommandsTest, BaseNodeAnswerIsKeptWithinTheNodes) {
  Enter({{"1", "2", "1"}, {"2", "3", "1"}});
  struct Case {
    std::optional<std::string> answer;
    const char* first_distance;  // to node 1
  } cases[] = {
      {"0", "    1----1             0"},          {"", "    1----1             0"},
      {std::nullopt, "    1----1             0"},  // cancelled: the default 1
      {"-4", "    1----1             0"},         {"9", "    3----1             2"},
      {" 2 ", "    2----1             1"},
  };
  for (const Case& c : cases) {
    const Lines& lines = RunBase(c.answer);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[7], c.first_distance) << c.answer.value_or("(cancel)");
  }
  // A fraction is not rounded or clamped: the conversion error is shown and the run reports
  // failure.
  ui_.ExpectInput(kBaseCaption, kBasePrompt, "1", "1.5");
  ui_.ExpectError(InvalidIntegerMessage("1.5"));
  EXPECT_FALSE(tb_.Run("XMFX5"));
  EXPECT_TRUE(ui_.Verify());
}

// Flow goes from node 1 to the highest node. The first case sends 2 by 1-2-4 and 2 by 1-3-4, so 4
// in all. When no path joins the two ends, 0 is reported as an ordinary result.
TEST_F(NetworkDistanceCommandsTest, MaximumFlowLine) {
  struct Case {
    Texts rows;
    const char* line;
  } cases[] = {
      // The bound min(5, 5) is not reached, but the three rules agree.
      {{{"1", "2", "3"}, {"2", "4", "2"}, {"1", "3", "2"}, {"3", "4", "3"}}, "网络最大流为：    4"},
      // Sending the middle link back finds the second unit.
      {{{"1", "2", "1"}, {"1", "3", "1"}, {"2", "3", "1"}, {"2", "4", "1"}, {"3", "4", "1"}},
       "网络最大流为：    2"},
      {{{"1", "2", "2.5"}, {"2", "3", "4"}}, "网络最大流为：    2.5"},
      {{{"1", "2", "2"}, {"3", "4", "4"}}, "网络最大流为：    0"},
  };
  for (const Case& c : cases) {
    Enter(c.rows);
    const Lines& lines = RunText("XMFX6");
    EXPECT_EQ(lines, Lines{c.line});
  }
  EXPECT_EQ(tb_.Status().Text(1), "网络最大流");
}

TEST_F(NetworkDistanceCommandsTest, FacilityLocationReport) {
  Enter({{"1", "2", "1"}, {"2", "3", "1"}});
  // The sums are 1 + 2 = 3 for node 1, 1 + 1 = 2 for node 2 and 2 + 1 = 3 for node 3, so node 2 is
  // the best site.
  const Lines lines = RunText("XMFX7");
  EXPECT_EQ(lines, (Lines{
                       "               选址计算",
                       "     节点数：3         连接线段数：2         基点：3",
                       "原始数据：     开始代码       结束代码        连线长度",
                       "  数据1            1            2               1",
                       "  数据2            2            3               1",
                       "                         ",
                       "最佳选址点：  节点2             到其它各点的最短距离和=2",
                       "                         ",
                       "各基点到其它各点的最短距离和：      ",
                       "    1----             3",
                       "    2----             2",
                       "    3----             3",
                   }));
  // The selection ends at the last cell entered, row 2 and column 3.
  EXPECT_EQ(tb_.TaskSelRow2, 2);
  EXPECT_EQ(tb_.TaskSelCol2, 3);

  // Equal sums: the last node wins.
  Enter({{"1", "2", "4"}});
  EXPECT_EQ(RunText("XMFX7")[5], "最佳选址点：  节点2             到其它各点的最短距离和=4");
}

TEST_F(NetworkDistanceCommandsTest, FacilityLocationOnABrokenNetwork) {
  // Nodes 4 and 5 are joined only to each other. A sum of distances needs every node to be
  // reachable, so the command refuses, where XMFX5 would mark single distances as undetermined.
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"5", "4", "1"}});
  RunMessage("XMFX7", kBrokenNetworkMessage);
}

TEST_F(NetworkDistanceCommandsTest, TravellingRouteReport) {
  // The ring has the same length 4 in both directions; the expected route fixes which one is
  // reported.
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"3", "4", "1"}, {"4", "1", "1"}});
  const Lines lines = RunText("XMFX8");
  EXPECT_EQ(lines, (Lines{
                       "               最短旅行线路问题",
                       "最短旅行线路长度为     4",
                       "     节点数：4         连接线段数：4",
                       "                  ",
                       "最短旅行线路路径= 1 - 4 - 3 - 2 - 1",
                       "                         ",
                   }));
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

TEST_F(NetworkDistanceCommandsTest, TravellingRouteAtAnyScale) {
  // A triangle's tour is its three links, whatever their size (lengths are
  // kept in single precision).
  for (const char* length : {"1e21", "1e30", "1e-10"}) {
    Enter({{"1", "2", length}, {"2", "3", length}, {"3", "1", length}});
    const Lines lines = RunText("XMFX8");
    ASSERT_EQ(lines.size(), 6u) << length;
    // The expected text rounds the length to float first and adds up in long double. Tripling the
    // typed decimal instead could give other digits.
    EXPECT_EQ(lines[1], "最短旅行线路长度为     " + GeneralText(3.0L * static_cast<float>(StrToFloat(length)))) << length;
    EXPECT_EQ(lines[4], "最短旅行线路路径= 1 - 3 - 2 - 1") << length;
  }
}

TEST_F(NetworkDistanceCommandsTest, TravellingRouteIsTheShortest) {
  // Only one tour uses the links; the short ones lead nowhere else.
  Enter({{"1", "5", "1"}, {"2", "3", "2"}, {"2", "4", "3"}, {"3", "5", "1"}, {"1", "3", "4"}, {"4", "5", "4"}});
  const Lines lines = RunText("XMFX8");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "               最短旅行线路问题");
  EXPECT_EQ(lines[1], "最短旅行线路长度为     14");
  EXPECT_EQ(lines[4], "最短旅行线路路径= 1 - 5 - 4 - 2 - 3 - 1");
}

// Above the exact search's size the tour is the heuristic's, and so said.
TEST_F(NetworkDistanceCommandsTest, TravellingRouteOfManyNodes) {
  // Every pair of 20 nodes linked, the ring 1 - 2 - ... - 20 - 1 shortest.
  Texts rows;
  // This makes 20 * 19 / 2 = 190 links. The 20 ring links cost 2 each, 40 in all, and any other
  // link costs 5.
  for (int i = 1; i <= 20; ++i)
    for (int j = i + 1; j <= 20; ++j)
      rows.push_back({std::to_string(i), std::to_string(j), j == i + 1 || (i == 1 && j == 20) ? "2" : "5"});
  Enter(rows);
  const Lines lines = RunText("XMFX8");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "               最短旅行线路问题（近似解）");
  EXPECT_EQ(lines[1], "最短旅行线路长度为     40");
  EXPECT_EQ(lines[2], "     节点数：20         连接线段数：190");
  std::string ring = "最短旅行线路路径= 1";
  for (int i = 2; i <= 20; ++i) ring += " - " + std::to_string(i);
  EXPECT_EQ(lines[4], ring + " - 1");

  // Two sides of 8 and 9 nodes, every link between them: no tour, but
  // nothing simple proves it; the search gives up.
  rows.clear();
  // A tour would have to alternate between the sides and so needs them equal in size. Each node
  // still has at least 8 links, so there is no dead end to give the answer away.
  for (int a = 1; a <= 8; ++a)
    for (int b = 9; b <= 17; ++b) rows.push_back({std::to_string(a), std::to_string(b), "1"});
  Enter(rows);
  // This message differs from kNoClosedRouteMessage, which is for networks where a tour is ruled
  // out.
  RunMessage("XMFX8", kNoTourFoundMessage);
  EXPECT_EQ(tb_.Status().Text(3), "正在计算中。。。。。。");
}

TEST_F(NetworkDistanceCommandsTest, TravellingRouteFailures) {
  // Node 4 is a dead end: no tour, and the status stays on computing.
  Enter({{"1", "2", "1"}, {"2", "3", "1"}, {"3", "1", "1"}, {"3", "4", "1"}});
  // Node 4 has a single link, so a route that enters it cannot leave by another.
  RunMessage("XMFX8", kNoClosedRouteMessage);
  EXPECT_EQ(tb_.Status().Text(3), "正在计算中。。。。。。");
  // A tour longer than 1e20 is a tour like any other.
  Enter({{"1", "2", "1e25"}, {"2", "3", "1"}, {"3", "1", "1"}});
  EXPECT_EQ(RunText("XMFX8")[1], "最短旅行线路长度为     " + GeneralText(2 + static_cast<long double>(1e25f)));
  // The status left on computing by the failed run does not stick; the next successful run moves
  // it to finished.
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

}  // namespace
}  // namespace numora
