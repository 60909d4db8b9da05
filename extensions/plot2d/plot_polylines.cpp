#include "extensions/plot2d/plot_polylines.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace numora::plot2d {

namespace {

// Collects one run of joined points and hands it on in chunks. At kPixels the
// points of one pixel column in a row are held back as a column stroke (its
// first, lowest, highest and last point) and only those are added.
class RunBuilder {
 public:
  RunBuilder(PlotDetail detail, const std::function<void(std::span<const PixelPoint>)>& draw)
      : detail_(detail), draw_(draw) {
    run_.reserve(detail == PlotDetail::kPixels ? 1024 : kPolylineChunk + 4);
  }

  void Add(PixelPoint p) {
    ++points_;
    if (detail_ == PlotDetail::kEveryPoint) {
      Push(p, false);
      return;
    }
    if (column_open_ && p.x == first_.x) {
      ++seen_;
      if (p.y < low_.y) low_ = p, low_seen_ = seen_;
      if (p.y > high_.y) high_ = p, high_seen_ = seen_;
      last_ = p;
      return;
    }
    CloseColumn();
    column_open_ = true;
    first_ = low_ = high_ = last_ = p;
    seen_ = low_seen_ = high_seen_ = 0;
  }

  // Ends the run: what it holds is drawn.
  void Finish() {
    CloseColumn();
    // Points all on one pixel still draw that pixel.
    if (run_.size() == 1 && points_ >= 2 && !drawn_) run_.push_back(run_.front());
    if (run_.size() >= 2) draw_(run_);
    run_.clear();
    points_ = 0;
    drawn_ = false;
  }

 private:
  void CloseColumn() {
    if (!column_open_) return;
    column_open_ = false;
    Push(first_, true);
    if (low_seen_ <= high_seen_) {
      Push(low_, true);
      Push(high_, true);
    } else {
      Push(high_, true);
      Push(low_, true);
    }
    Push(last_, true);
  }

  void Push(PixelPoint p, bool skip_repeat) {
    if (skip_repeat && !run_.empty() && run_.back() == p) return;
    run_.push_back(p);
    if (run_.size() >= kPolylineChunk) {
      draw_(run_);
      drawn_ = true;
      run_.erase(run_.begin(), run_.end() - 1);
    }
  }

  const PlotDetail detail_;
  const std::function<void(std::span<const PixelPoint>)>& draw_;
  std::vector<PixelPoint> run_;
  std::size_t points_ = 0;  // points added since the run began
  bool drawn_ = false;      // a chunk of the run was drawn
  bool column_open_ = false;
  PixelPoint first_, low_, high_, last_;
  std::size_t seen_ = 0, low_seen_ = 0, high_seen_ = 0;
};

}  // namespace

void ForEachPolyline(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                     const std::function<void(std::span<const PixelPoint>)>& draw, PlotDetail detail) {
  RunBuilder run(detail, draw);
  bool empty = true;
  for (std::size_t i = 0; i < item.Count(); ++i) {
    const double x = item.x[i], y = item.y[i];
    if (!std::isfinite(x) || !std::isfinite(y)) {
      run.Finish();
      empty = true;
      continue;
    }
    const MappedPoint m = MapPoint(state, plot, x, y);
    if (!empty && item.cut && m.outside) run.Finish();
    run.Add({m.x, m.y});
    empty = false;
  }
  run.Finish();
}

PixelKey PixelKeyOf(const PlotState& state, const PixelRect& plot, const PlotItem& item, PlotDetail detail) {
  PixelKey key;
  key.x = item.x.data();
  key.y = item.y.data();
  key.count = item.Count();
  key.generation = item.generation;
  key.xmin = state.xmin, key.xmax = state.xmax, key.ymin = state.ymin, key.ymax = state.ymax;
  key.plot = plot;
  key.line = item.line;
  key.cut = item.cut;
  key.detail = detail;
  return key;
}

void ForEachDot(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                const std::function<void(PixelPoint)>& draw, PlotDetail detail) {
  // Mapped points are clamped to the rectangle, its edges included.
  const std::size_t columns = static_cast<std::size_t>(std::max(plot.Width(), 0)) + 1;
  const std::size_t rows = static_cast<std::size_t>(std::max(plot.Height(), 0)) + 1;
  std::vector<bool> dotted;
  if (detail == PlotDetail::kPixels) dotted.assign(columns * rows, false);
  for (std::size_t i = 0; i < item.Count(); ++i) {
    if (!std::isfinite(item.x[i]) || !std::isfinite(item.y[i])) continue;  // no place to draw it
    const MappedPoint m = MapPoint(state, plot, item.x[i], item.y[i]);
    if (item.cut && m.outside) continue;
    if (detail == PlotDetail::kPixels) {
      const std::size_t at =
          static_cast<std::size_t>(m.y - plot.top) * columns + static_cast<std::size_t>(m.x - plot.left);
      if (dotted[at]) continue;
      dotted[at] = true;
    }
    draw({m.x, m.y});
  }
}

}  // namespace numora::plot2d
