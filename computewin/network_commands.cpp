#include "computewin/network_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "computewin/network_input.h"
#include "computewin/numeric/network_routines.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kDataHeader =
    "原始数据：     开始代码       结束代码        连线长度      关键线路";
constexpr std::string_view kUndetermined = "无法确定";

std::optional<ArcList<float>> ReadLengths(TaskBench& tb) {
  return ReadNetwork<float>(tb, [&tb](int r) { return ArcLength(tb, r); });
}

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

std::string RouteLine(std::string_view head, int nodes, const arrayi& on_path) {
  std::string line(head);
  line += "      1";
  for (int k = 2; k <= nodes; ++k)
    if (on_path[k] > 0) line += "--" + std::to_string(k);
  return line;
}

template <class Routine>
void RunOneWayPath(TaskBench& tb, std::string_view item, std::string_view title, bool longest,
                   Routine routine) {
  const std::optional<ArcList<float>> arcs = ReadLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes, size = n + 3;
  arrays w = FillArcMatrix<arrays>(*arcs, size, false);
  arrayi on_path(size, 0);
  arrayid t(size, size);
  tb.BeginComputing(item);
  routine(n, w, on_path, t);
  tb.EndComputing();
  TextReport& r = ReportArcs(tb, title, *arcs, [&t](int s, int e) { return t[s][e] == 1; });
  const double length = w[0][0];
  const bool determined = std::fabs(length) < static_cast<double>(kNetworkDetermined);
  if (longest) {
    if (determined) r.Add(RouteLine("最长路径线路：", n, on_path));
    r.Add(determined ? "最长路径的总长度：    " + tb.Format(length) : std::string(kClosedLoopMessage));
  } else {
    r.Add(determined ? "最短路径的总长度：    " + tb.Format(length) : std::string(kClosedLoopMessage));
    if (determined) r.Add(RouteLine("最短路径线路：", n, on_path));
  }
  tb.ShowTextReport();
}

// The event times as reported: rounded when determined; `undetermined`
// counts the others.
arraydd RoundTimes(int n, const arraydd& times, int prec, int& undetermined) {
  arraydd rounded(times.size(), 0);
  for (int j = 1; j <= n; ++j) {
    if (std::fabs(times[j]) < kNetworkDetermined) {
      rounded[j] = RoundResult(-prec, times[j]);
    } else {
      rounded[j] = times[j];
      ++undetermined;
    }
  }
  return rounded;
}

}  // namespace

void XMFX1Click(TaskBench& tb) {
  int prec = std::abs(tb.DecimalPlaces());
  if (prec < 1 || prec > 6) prec = 4;
  const std::optional<ArcList<long double>> arcs = ReadNetwork<long double>(tb, [&tb](int r) -> long double {
    if (tb.Document().Cell(3, r).empty()) return 0;  // no arc
    const long double d = tb.Value(3, r);
    return d == 0 ? 1e-9L : d;  // a typed 0 is a dummy activity
  });
  if (!arcs) return;
  const int n = arcs->nodes, rows = arcs->rows;
  long double largest = 0;
  for (int r = 1; r <= rows; ++r) largest = std::max(largest, std::fabs(arcs->value[r]));
  if (largest < 1e-5L) Ui().ShowMessage(kSmallDurationsMessage);

  arrayss a = FillArcMatrix<arrayss>(*arcs, n + 3, false);
  arraydd e(n + 3, 0), l(n + 3, 0);
  tb.BeginComputing("XMFX1");
  PertForwardPass(n, a, e);
  int undetermined = 0;
  const arraydd es = RoundTimes(n, e, prec, undetermined);
  if (std::fabs(a[0][0]) >= kNetworkDetermined) Ui().ShowMessage(kClosedLoopMessage);
  PertBackwardPass(n, a, l);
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
  int row = 3;
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) {
      const long double d = a[j][k];
      if (!(d > 0)) continue;
      long double early_finish = 0, late_start = 0, late_finish = 0;
      long double total_float = 0, free_float = 0, interfering_float = 0;
      bool critical = false;
      if (d > 1e-5L) {
        late_finish = ls[k];
        early_finish = es[j] + d;
        late_start = ls[k] - d;
        total_float = late_finish - early_finish;
        free_float = es[k] - early_finish;
        interfering_float = ls[k] - es[k];
        critical = es[j] == late_start;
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
  }
  tb.ShowResultReport();
}

void XMFX2Click(TaskBench& tb) {
  const std::optional<ArcList<float>> arcs = ReadLengths(tb);
  if (!arcs) return;
  const int n = arcs->nodes, size = std::max(n, arcs->rows) + 5;
  arrays w = FillArcMatrix<arrays>(*arcs, size, true);
  arrayid t(size, size);
  tb.BeginComputing("XMFX2");
  MinSpanningTree(n, w, t);
  tb.EndComputing();
  TextReport& r =
      ReportArcs(tb, "最小部分树", *arcs, [&t](int s, int e) { return t[s][e] == 1 || t[e][s] == 1; });
  r.Add("最小部分树的总长度：    " + tb.Format(w[0][0]));
  tb.ShowTextReport();
}

void XMFX3Click(TaskBench& tb) { RunOneWayPath(tb, "XMFX3", "单向最短路径", false, ShortestPathDirected); }

void XMFX4Click(TaskBench& tb) { RunOneWayPath(tb, "XMFX4", "单向最长路径", true, LongestPathDirected); }

namespace {

const TaskCommandBinding kBindings[] = {
    {"XMFX1", XMFX1Click},
    {"XMFX2", XMFX2Click},
    {"XMFX3", XMFX3Click},
    {"XMFX4", XMFX4Click},
};

}  // namespace

}  // namespace numora
