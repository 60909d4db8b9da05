#include "computewin/network_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "computewin/network_input_messages.h"
#include "computewin/numeric/network_routines.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kDataHeader =
    "原始数据：     开始代码       结束代码        连线长度      关键线路";
constexpr std::string_view kUndetermined = "无法确定";

// Title, node-count line, data header and one line per data row; `marked`
// tells whether a row's arc belongs to the result.
template <class Marked>
TextReport& ReportArcs(TaskBench& tb, std::string_view title, const ArcList<float>& arcs, Marked marked) {
  TextReport& t = tb.NewTextReport();
  t.Add("               " + std::string(title));
  t.Add(Numbered("     节点数：", arcs.nodes) + "         " + Numbered("连接线段数：", arcs.rows));
  t.Add(kDataHeader);
  for (int r = 1; r <= arcs.rows; ++r) {
    std::string line = Numbered("  数据", r) + "            " + GeneralText(arcs.start[r]) + "            " +
                       GeneralText(arcs.end[r]) + "               " +
                       tb.Format(static_cast<long double>(arcs.value[r]));
    if (marked(arcs.start[r], arcs.end[r])) line += "           是";
    t.Add(line);
  }
  t.Add(kReportBlankLine);
  return t;
}

// The route from node 1 in the order it is walked.
std::string RouteLine(std::string_view head, const std::vector<int>& route) {
  std::string line(head);
  line += "      1";
  for (std::size_t k = 1; k < route.size(); ++k) line += "--" + std::to_string(route[k]);
  return line;
}

using OneWayRoutine = OneWayPath (*)(int, const std::vector<NetworkArc<double>>&);

void RunOneWayPath(TaskBench& tb, std::string_view item, std::string_view title, bool longest,
                   OneWayRoutine routine) {
  const std::optional<ArcList<float>> arcs = ReadNetworkLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes;
  const std::vector<NetworkArc<double>> network = DistinctArcs(ArcRows<double>(*arcs), false);
  tb.BeginComputing(item);
  const OneWayPath path = routine(n, network);
  tb.EndComputing();
  // next[i]: the node after i on the route.
  std::vector<int> next(n + 1, 0);
  for (std::size_t k = 0; k + 1 < path.nodes.size(); ++k) next[path.nodes[k]] = path.nodes[k + 1];
  TextReport& r =
      ReportArcs(tb, title, *arcs, [&next](int s, int e) { return s > 0 && e > 0 && next[s] == e; });
  const bool determined = std::fabs(path.length) < static_cast<double>(kNetworkDetermined);
  if (longest) {
    if (determined) r.Add(RouteLine("最长路径线路：", path.nodes));
    r.Add(determined ? "最长路径的总长度：    " + tb.Format(path.length) : std::string(kClosedLoopMessage));
  } else {
    r.Add(determined ? "最短路径的总长度：    " + tb.Format(path.length) : std::string(kClosedLoopMessage));
    if (determined) r.Add(RouteLine("最短路径线路：", path.nodes));
  }
  tb.ShowTextReport();
}

// A time as reported: rounded like the event times (the markers of an
// undetermined time are kept as they are).
long double Rounded(long double x, int prec) {
  return std::fabs(x) < kNetworkDetermined ? RoundResult(-prec, x) : x;
}

// The event times as reported; `undetermined` counts the others.
arraydd RoundTimes(int n, const arraydd& times, int prec, int& undetermined) {
  arraydd rounded(times.size(), 0);
  for (int j = 1; j <= n; ++j) {
    rounded[j] = Rounded(times[j], prec);
    if (std::fabs(times[j]) >= kNetworkDetermined) ++undetermined;
  }
  return rounded;
}

// A float (or the late start) a - b - c of the exact times, rounded like
// them; what is left of the terms' rounding (a float that is 0 comes out
// within a few units of the last place of the times) is 0.
long double Float(long double a, long double b, long double c, int prec) {
  const long double f = a - b - c;
  if (std::fabs(f) >= kNetworkDetermined) return f;
  if (std::fabs(f) <= 1e-14L * (std::fabs(a) + std::fabs(b) + std::fabs(c))) return 0;
  return Rounded(f, prec);
}

}  // namespace

void XMFX1Click(TaskBench& tb) {
  int prec = std::abs(tb.DecimalPlaces());
  if (prec < 1 || prec > 6) prec = 4;
  if (!NetworkSelected(tb)) return;
  const std::optional<ArcList<long double>> arcs = AcceptedNetwork(ReadActivityDurations(tb));
  if (!arcs) return;
  const int n = arcs->nodes, rows = arcs->rows;
  long double largest = 0;
  for (int r = 1; r <= rows; ++r) largest = std::max(largest, std::fabs(arcs->value[r]));
  if (largest < 1e-5L) Ui().ShowMessage(kSmallDurationsMessage);

  const std::vector<NetworkArc<long double>> network = DistinctArcs(ArcRows<long double>(*arcs), false);
  arraydd e(n + 3, 0), l(n + 3, 0);
  tb.BeginComputing("XMFX1");
  const bool forward = PertEarliest(n, network, e);
  const bool backward = PertLatest(n, network, e[n], l);
  if (!forward || !backward) {
    // A loop of activities leaves the times it touches without an end.
    tb.EndComputing();
    Ui().ShowMessage(kClosedLoopMessage);
    return;
  }
  int undetermined = 0;
  const arraydd es = RoundTimes(n, e, prec, undetermined);
  if (std::fabs(e[n]) >= kNetworkDetermined) Ui().ShowMessage(kClosedLoopMessage);
  const arraydd ls = RoundTimes(n, l, prec, undetermined);
  if (undetermined > 0) Ui().ShowMessage(kSeveralTargetsMessage);
  tb.EndComputing();

  ResultReport& r = tb.NewResultReport(rows + 4, 15, "网络计划PERT");
  static constexpr std::string_view kHeads[] = {
      "工序",     "开始代码", "结束代码", "作业时间", "末节点最早时间", "最早开始", "最早结束",
      "最迟开始", "最迟结束", "总时差",   "活动时差", "相干时差",       "关键工序"};
  for (int c = 0; c < 13; ++c) r.Set(c + 1, 2, kHeads[c]);
  for (int i = 1; i <= rows; ++i) r.Set(1, i + 2, std::to_string(i));
  auto set_bounded = [&r](int col, int row, long double v) {
    if (v <= kNetworkDetermined)
      r.SetValue(col, row, v);
    else
      r.Set(col, row, kUndetermined);
  };
  // Every time and float is worked out from the exact event times and
  // rounded once, like the event times, so a critical activity has the float
  // 0 and no float is negative.
  int row = 3;
  for (const NetworkArc<long double>& arc : network) {
    const int j = arc.tail, k = arc.head;
    const long double d = arc.value;
    if (!(d > 0)) continue;
    long double early_finish = 0, late_start = 0, late_finish = 0;
    long double total_float = 0, free_float = 0, interfering_float = 0;
    bool critical = false;
    if (d > 1e-5L) {
      late_finish = ls[k];
      early_finish = Rounded(e[j] + d, prec);
      late_start = Float(l[k], d, 0, prec);
      total_float = Float(l[k], e[j], d, prec);
      free_float = Float(e[k], e[j], d, prec);
      interfering_float = Float(l[k], e[k], 0, prec);
      critical = total_float == 0;
    }
    r.Set(2, row, std::to_string(j));
    r.Set(3, row, std::to_string(k));
    if (d <= 1e-8L)
      r.Set(4, row, "0");
    else
      r.SetValue(4, row, d);
    r.SetValue(5, row, es[k]);
    r.SetValue(6, row, es[j]);
    r.SetValue(7, row, early_finish);
    set_bounded(8, row, late_start);
    set_bounded(9, row, late_finish);
    set_bounded(10, row, total_float);
    set_bounded(11, row, free_float);
    set_bounded(12, row, interfering_float);
    r.Set(13, row, critical ? "是" : "否");
    ++row;
  }
  tb.ShowResultReport();
}

void XMFX2Click(TaskBench& tb) {
  const std::optional<ArcList<float>> arcs = ReadNetworkLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes;
  const std::vector<NetworkArc<double>> links = DistinctArcs(ArcRows<double>(*arcs), true);
  tb.BeginComputing("XMFX2");
  const SpanningTree tree = MinimumSpanningTree(n, links);
  tb.EndComputing();
  const std::vector<int>& parent = tree.parent;
  TextReport& r = ReportArcs(tb, "最小部分树", *arcs, [&parent](int s, int e) {
    return s > 0 && e > 0 && (parent[e] == s || parent[s] == e);
  });
  r.Add("最小部分树的总长度：    " + tb.Format(tree.total));
  tb.ShowTextReport();
}

void XMFX3Click(TaskBench& tb) { RunOneWayPath(tb, "XMFX3", "单向最短路径", false, ShortestOneWayPath); }

void XMFX4Click(TaskBench& tb) { RunOneWayPath(tb, "XMFX4", "单向最长路径", true, LongestOneWayPath); }

TaskCommandTable NetworkCommands() {
  return {
      {"XMFX1", XMFX1Click},
      {"XMFX2", XMFX2Click},
      {"XMFX3", XMFX3Click},
      {"XMFX4", XMFX4Click},
  };
}

}  // namespace numora
