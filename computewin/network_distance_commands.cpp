/*
 * Answers four questions about a network whose links run both ways, each from the grid's arc list.
 * The list is turned into distinct links or a symmetric capacity matrix, handed to a numeric
 * routine, and the outcome is written to a text report. A grid that cannot be read has already
 * shown its message when the arc list comes back empty, so the command just returns. Node n, the
 * largest number typed, is also the flow's target.
 */
#include "computewin/network_distance_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "computewin/numeric/network_distances.h"
#include "computewin/numeric/network_flow.h"
#include "computewin/numeric/travel_route.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// The travelling route is longer than a tour can be.
constexpr std::string_view kDataHeader = "原始数据：     开始代码       结束代码        连线长度";
constexpr std::string_view kUndetermined = "无法确定";
constexpr double kDetermined = 1e20;  // distances above are not reported

// Title, the node-count line (with the base node), the data header and one
// line per data row, node numbers and lengths through FormatResult.
TextReport& ReportLinks(TaskBench& tb, std::string_view title, const ArcList<float>& arcs, int base) {
  // The bench keeps the report: callers add their own lines through the returned reference and
  // then call ShowTextReport.
  TextReport& t = tb.NewTextReport();
  t.Add("               " + std::string(title));
  t.Add(Numbered("     节点数：", arcs.nodes) + "         " + Numbered("连接线段数：", arcs.rows) +
        "         " + Numbered("基点：", base));
  t.Add(kDataHeader);
  for (int r = 1; r <= arcs.rows; ++r)
    t.Add(Numbered("  数据", r) + "            " + tb.Format(arcs.start[r]) + "            " +
          tb.Format(arcs.end[r]) + "               " + tb.Format(arcs.value[r]));
  t.Add(kReportBlankLine);
  return t;
}

std::string DistanceText(const TaskBench& tb, double distance) {
  // Exactly 1e20 still prints as a number; a larger distance, or one that is not a number, prints
  // as undetermined.
  return distance <= kDetermined ? tb.Format(distance) : std::string(kUndetermined);
}

// The base node typed into the input box: empty is 0, below 1 is node 1,
// above the last node is the last node.
int AskBaseNode(int nodes) {
  const std::string answer =
      Ui().InputBoxOrDefault("基点对话框", "请选择某一点作为基点!                    ", "1");
  const int typed = answer.empty() ? 0 : StrToInt(answer);
  // std::clamp needs nodes to be at least 1, which holds because a grid with no node above 0 is
  // refused while reading. With 5 nodes, 9 becomes 5 and an empty answer becomes 1.
  return std::clamp(typed, 1, nodes);
}

}  // namespace

void XMFX5Click(TaskBench& tb) {
  const std::optional<ArcList<float>> arcs = ReadNetworkLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes;
  NetworkDistances distances(n, DistinctArcs(ArcRows<double>(*arcs), true));
  const int base = AskBaseNode(n);
  arraysd dist(n + 3);
  tb.BeginComputing("XMFX5");
  distances.From(base, dist);
  tb.EndComputing();
  TextReport& t = ReportLinks(tb, "双向最短路径", *arcs, base);
  t.Add("基点到其它各点的最短距离：      ");
  for (int k = 1; k <= n; ++k)
    t.Add("    " + std::to_string(base) + "----" + std::to_string(k) + "             " +
          DistanceText(tb, dist[k]));
  tb.ShowTextReport();
}

// Tries three search strategies for the flow from node 1 to node n and reports the best value,
// worded by how well it is confirmed.
void XMFX6Click(TaskBench& tb) {
  const std::optional<ArcList<float>> arcs = ReadNetworkLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes;
  arrays first = FillArcMatrix<arrays>(*arcs, n + 3, true);
  // Each search gets its own matrix, copied before the first one runs, so all three start from the
  // typed capacities.
  arrays largest = first, smallest = first;
  tb.BeginComputing("XMFX6");
  // What can leave the source and reach the target bounds the flow.
  double out = 0, in = 0;
  // No flow can exceed the capacity leaving node 1 or entering node n. If 1-2 holds 4, 1-3 holds
  // 3, 2-4 holds 2 and 3-4 holds 3, out is 7, in is 5 and the bound is 5. The loops leave out a
  // link from either end node to itself.
  for (int l = 2; l <= n; ++l)
    if (first[1][l] > 1e-9) out += first[1][l];
  for (int l = 1; l <= n - 1; ++l)
    if (first[l][n] > 1e-9) in += first[l][n];
  const double bound = std::min(out, in);
  arraysd a(2), b(2), c(2);
  MaxFlowFirst(n, first, a);
  MaxFlowLargest(n, largest, b);
  MaxFlowSmallest(n, smallest, c);
  tb.EndComputing();
  const double fa = a[0], fb = b[0], fc = c[0];
  const double best = std::max({fa, fb, fc});
  const bool agree = std::fabs(fa - fb) < 1e-6 && std::fabs(fa - fc) < 1e-6 && std::fabs(fb - fc) < 1e-6;
  TextReport& t = tb.NewTextReport();
  // Reaching the bound proves the flow maximal. A narrower cut inside the network can keep the
  // maximum below the bound, so agreement of the three searches within 1e-6 is accepted too;
  // otherwise the value is reported only as the largest found.
  if (best == bound || agree)
    t.Add("网络最大流为：    " + GeneralText(best));
  else
    t.Add("在规定的搜索次数内找不到最大流，找到较大的数值为：    " + GeneralText(best));
  tb.ShowTextReport();
}

void XMFX7Click(TaskBench& tb) {
  // The arcs are read relative to these corners: the whole data area.
  CornersOverDataArea(tb);
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (rows < 1 && cols < 1) {
    Ui().ShowMessage(kNoDataMessage);
    return;
  }
  // A single cell gives 1 + 1 = 2 and counts as no selection.
  if (rows + cols <= 2) {
    Ui().ShowMessage(kNoSelectionMessage);
    return;
  }
  const std::optional<ArcList<float>> arcs = AcceptedNetwork(ReadArcLengths(tb));
  if (!arcs) return;
  const int n = arcs->nodes;
  arraysd sums(n + 3);
  tb.BeginComputing("XMFX7");
  DistanceSumsFromEveryNode(n, DistinctArcs(ArcRows<double>(*arcs), true), sums);
  double best = 1e100;
  int location = 0, reached = 0;
  // Sums of 12, 9 and 9 choose node 3. Starting best at 1e100 lets even a sum above kDetermined be
  // taken, so reached is counted apart to tell whether any sum is usable.
  for (int k = 1; k <= n; ++k) {
    if (sums[k] <= best) {  // the last of equal sums wins
      location = k;
      best = sums[k];
    }
    if (sums[k] < kDetermined) ++reached;
  }
  tb.EndComputing();
  // Only a network without one usable sum is refused; otherwise nodes with sums above kDetermined
  // are listed as undetermined.
  if (reached == 0) {
    Ui().ShowMessage(kBrokenNetworkMessage);
    return;
  }
  TextReport& t = ReportLinks(tb, "选址计算", *arcs, n);
  t.Add(Numbered("最佳选址点：  节点", location) + "             " +
        "到其它各点的最短距离和=" + GeneralText(best));
  t.Add(kReportBlankLine);
  t.Add("各基点到其它各点的最短距离和：      ");
  for (int k = 1; k <= n; ++k)
    t.Add("    " + std::to_string(k) + "----" + "             " + DistanceText(tb, sums[k]));
  tb.ShowTextReport();
}

void XMFX8Click(TaskBench& tb) {
  const std::optional<ArcList<float>> arcs = ReadNetworkLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes;
  const std::vector<NetworkArc<double>> links = DistinctArcs(ArcRows<double>(*arcs), true);
  tb.BeginComputing("XMFX8");
  const Tour tour = ShortestTour(n, links);
  if (tour.outcome == TourOutcome::kNone) {
    Ui().ShowMessage(kNoClosedRouteMessage);
    return;
  }
  if (tour.outcome == TourOutcome::kNotFound) {
    Ui().ShowMessage(kNoTourFoundMessage);
    return;
  }
  tb.EndComputing();
  // Both failure outcomes have returned by here, so length and route are read only from a tour
  // that was found.
  TextReport& t = tb.NewTextReport();
  // Above kExactTourNodes nodes the tour is the heuristic's, not proven shortest.
  t.Add(tour.outcome == TourOutcome::kShortest ? "               最短旅行线路问题"
                                               : "               最短旅行线路问题（近似解）");
  t.Add("最短旅行线路长度为     " + GeneralText(tour.length));
  t.Add(Numbered("     节点数：", n) + "         " + Numbered("连接线段数：", arcs->rows));
  t.Add("                  ");  // 18 blanks
  // The route is read from index 0 through n, one stop more than there are nodes, as a closed tour
  // needs: 4 nodes print 5 numbers.
  std::string path = "最短旅行线路路径= " + std::to_string(tour.route[0]);
  for (int k = 1; k <= n; ++k) path += " - " + std::to_string(tour.route[k]);
  t.Add(path);
  t.Add(kReportBlankLine);
  tb.ShowTextReport();
}

// Each key repeats the item name its command passes to BeginComputing, so a renamed item has to
// change in both places.
TaskCommandTable NetworkDistanceCommands() {
  return {
      {"XMFX5", XMFX5Click},
      {"XMFX6", XMFX6Click},
      {"XMFX7", XMFX7Click},
      {"XMFX8", XMFX8Click},
  };
}

}  // namespace numora
