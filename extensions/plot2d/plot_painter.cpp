/*
 * Paints a plot in layers, from the scales and frame through the items to the legend and the
 * selection cross, so later layers cover earlier ones. PaintPlot settles the ranges first, because
 * both the layout and the point mapping depend on them. Each item's pixels are cached on the item
 * under a key, and PaintItem replays them while the key matches or rebuilds them from the points.
 * Helpers set the pen they need before drawing, so none relies on the pen left by another.
 */
#include "extensions/plot2d/plot_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_keywords.h"
#include "extensions/plot2d/plot_polylines.h"
#include "platform/qt_text.h"

namespace numora::plot2d {

namespace {

Qt::PenStyle LineStyleOf(int shape) {
  switch (shape) {
    case kVdash:
      return Qt::DashLine;
    case kVdot:
      return Qt::DotLine;
    case kVdashdot:
      return Qt::DashDotLine;
    case kVdashdotdot:
      return Qt::DashDotDotLine;
    case kVnull:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

// For dots, only kVsdot puts the size into the pen width, since it is drawn as a single point. The
// other shapes get their size from DrawDot and use a pen of width 0, which Qt draws one pixel
// wide.
QPen ItemPen(const PlotItem& item) {
  if (item.line) return QPen(ColorOf(item.color), item.thickness, LineStyleOf(item.shape));
  const int s = item.thickness == 0 ? 5 : item.thickness;
  return QPen(ColorOf(item.color), item.shape == kVsdot ? s : 0, Qt::SolidLine);
}

int DotSize(const PlotItem& item) { return item.thickness == 0 ? 5 : item.thickness; }

void PaintScales(QPainter& p, const PlotState& s, const PlotFrame& f) {
  const PixelRect& r = f.plot;
  const int n = f.intervals;
  const QFontMetrics fm = p.fontMetrics();
  p.setPen(s.grid ? QPen(Qt::black, 0, Qt::DotLine) : QPen(Qt::black, 0));
  const int vertical = s.grid ? r.Height() : 10;
  const int horizontal = s.grid ? r.Width() : 10;
  for (int i = 0; i <= n; ++i) {
    // Multiplying before dividing, in 64 bits, avoids both overflow and accumulated rounding: the
    // last mark lands exactly on r.right. For a width of 401 and 4 intervals, mark 1 is 100 pixels
    // from the left.
    const int x = r.left + static_cast<int>(static_cast<long long>(i) * r.Width() / n);
    p.drawLine(x, r.bottom, x, r.bottom - vertical);
    const QString xt = Q(ScaleText(s.ratio_x, s.xmin, s.xmax, i, n, s.axis_digits));
    const int xh = fm.height();
    p.drawText(x - fm.horizontalAdvance(xt) / 2, r.bottom + xh / 2 + fm.ascent(), xt);

    const int y = r.bottom - static_cast<int>(static_cast<long long>(i) * r.Height() / n);
    p.drawLine(r.left, y, r.left + horizontal, y);
    const QString yt = Q(ScaleText(s.ratio_y, s.ymin, s.ymax, i, n, s.axis_digits));
    const int yh = fm.height();
    p.drawText(r.left - yh / 2 - fm.horizontalAdvance(yt), y - yh / 2 + fm.ascent(), yt);
  }
}

void PaintFrameAndTexts(QPainter& p, const PlotState& s, const PlotFrame& f) {
  const PixelRect& r = f.plot;
  p.setPen(QPen(Qt::black, 0));
  p.drawLine(r.left, r.top, r.right, r.top);
  p.drawLine(r.right, r.top, r.right, r.bottom);
  p.drawLine(r.right, r.bottom, r.left, r.bottom);
  p.drawLine(r.left, r.bottom, r.left, r.top);
  const QFontMetrics fm = p.fontMetrics();
  const int centre = (r.left + r.right) / 2;
  if (!s.title.empty()) {
    const QString t = Q(s.title);
    p.drawText(centre - fm.horizontalAdvance(t) / 2, r.top - fm.height() * 3 / 2 + fm.ascent(), t);
  }
  if (!s.x_label.empty()) {
    const QString t = Q(s.x_label);
    p.drawText(centre - fm.horizontalAdvance(t) / 2, r.bottom + 2 * fm.height() + fm.ascent(), t);
  }
  if (!s.y_label.empty()) {
    // Rotated by 90 degrees, reading upward, centred on the plot's height.
    const QString t = Q(s.y_label);
    const int x = r.left - 2 * f.scale_height - f.scale_width;
    // After the rotation the text runs upward from its origin, so the origin lies half a text
    // length below the middle.
    const int y = (r.top + r.bottom) / 2 + fm.horizontalAdvance(t) / 2;
    // Saving and restoring confines the shifted, rotated coordinates to this label; the items and
    // the legend are drawn later in plain window pixels.
    p.save();
    p.translate(x, y);
    p.rotate(-90);
    p.drawText(0, fm.ascent(), t);
    p.restore();
  }
}

uint64_t pixel_builds = 0;

// Draws the item's pixels, kept from the last paint while their key holds,
// else worked out from the points (and kept unless there are too many).
void PaintItem(QPainter& p, const PlotState& s, const PixelRect& r, PlotItem& item, PlotDetail detail) {
  p.setPen(ItemPen(item));
  std::vector<QPoint> points;
  const auto draw_run = [&](std::span<const PixelPoint> run) {
    points.clear();
    for (const PixelPoint& q : run) points.emplace_back(q.x, q.y);
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  };
  const int size = DotSize(item);
  const auto draw_dot = [&](PixelPoint m) { DrawDot(p, item.shape, m.x, m.y, size); };

  const PixelKey key = PixelKeyOf(s, r, item, detail);
  if (item.pixels && item.pixels->key == key) {
    const ItemPixels& kept = *item.pixels;
    if (item.line) {
      std::size_t begin = 0;
      // Each entry is the end, exclusive, of one run in the shared point list. Ends of 3 and 7
      // mean points 0 to 2 and 3 to 6, drawn as two separate polylines.
      for (const std::size_t end : kept.run_ends) {
        draw_run(std::span(kept.points).subspan(begin, end - begin));
        begin = end;
      }
    } else {
      for (const PixelPoint& m : kept.points) draw_dot(m);
    }
    return;
  }

  ++pixel_builds;
  // The outdated pixels are let go before the new ones are gathered, and the item stays without
  // any if the result is not kept.
  item.pixels.reset();
  auto built = std::make_shared<ItemPixels>();
  built->key = key;
  // Only pixels built at window resolution are candidates for keeping; a paint that asks for all
  // points works them out afresh.
  bool keep = detail == PlotDetail::kPixels;
  // Once the limit would be passed, keeping is given up for the rest of this item and the gathered
  // part is dropped, because a partial cache would replay an incomplete picture. Drawing goes on,
  // as the callbacks draw before they ask for room.
  const auto kept_room = [&](std::size_t more) {
    if (keep && built->points.size() + more > kMaxKeptPixels) {
      keep = false;
      built->points = {};
      built->run_ends = {};
    }
    return keep;
  };
  if (item.line) {
    // One polyline per run of joined points, so dashes and dots run on.
    ForEachPolyline(
        s, r, item,
        [&](std::span<const PixelPoint> run) {
          draw_run(run);
          if (!kept_room(run.size())) return;
          built->points.insert(built->points.end(), run.begin(), run.end());
          built->run_ends.push_back(built->points.size());
        },
        detail);
  } else {
    ForEachDot(
        s, r, item,
        [&](PixelPoint m) {
          draw_dot(m);
          if (kept_room(1)) built->points.push_back(m);
        },
        detail);
  }
  if (keep) item.pixels = std::move(built);
}

void PaintLegend(QPainter& p, const PlotState& s, const PixelRect& r) {
  const LegendRows rows = LegendRowsOf(s);
  if (rows.rows == 0) return;
  const QFontMetrics fm = p.fontMetrics();
  int row_height = 0, sample = 50, text_width = 0;
  // All rows are measured before anything is drawn, because the box needs the largest row height,
  // sample width and text width.
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    if (rows.row_of_item[i] < 0) continue;
    const PlotItem& item = *s.items[i];
    row_height = std::max({row_height, fm.height(), 2 * item.thickness});
    sample = std::max(sample, 3 * item.thickness);
    text_width = std::max(text_width, fm.horizontalAdvance(Q(item.legend)));
  }
  const int right = r.right - s.legend_dx;
  const int top = r.top + s.legend_dy;
  // The 15 pixels are three gaps of 5: before the sample, between sample and text, and after the
  // text.
  const int left = right - sample - text_width - 15;
  const int bottom = top + rows.rows * row_height + 10;
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::white);
  p.drawRect(left, top, right - left - 1, bottom - top - 1);
  // Without this reset, the circles and polygons that DrawDot outlines would be filled white.
  p.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    const int row = rows.row_of_item[i];
    if (row < 0) continue;
    const PlotItem& item = *s.items[i];
    // Centre line of the row, below a top margin of 5. With rows 20 high, row 1 is centred 35
    // pixels below the top of the box. Items that share a row draw their samples over each other.
    const int cy = top + row * row_height + row_height / 2 + 5;
    p.setPen(QPen(Qt::black, 0));
    p.drawText(right - text_width - 5, cy - fm.height() / 2 + fm.ascent(), Q(item.legend));
    p.setPen(ItemPen(item));
    if (item.line)
      p.drawLine(left + item.thickness / 2 + 5, cy, left + sample - item.thickness / 2 + 5, cy);
    else
      DrawDot(p, item.shape, left + sample / 2 + 5, cy, DotSize(item));
  }
}

void PaintMark(QPainter& p, const PlotState& s, const PixelRect& r, const SelectionMark& mark) {
  // MapPoint clamps to the plot rectangle, so a mark outside the current ranges shows at the edge.
  // The arms are cut at the frame as well.
  const MappedPoint m = MapPoint(s, r, mark.x, mark.y);
  const int a = s.mark_size;
  p.setPen(QPen(ColorOf(s.mark_color), 0));
  p.drawLine(std::max(m.x - a, r.left), m.y, std::min(m.x + a, r.right), m.y);
  p.drawLine(m.x, std::max(m.y - a, r.top), m.x, std::min(m.y + a, r.bottom));
}

}  // namespace

uint64_t PixelBuilds() { return pixel_builds; }

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ColorOf(uint32_t bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

// Shapes extend s pixels from the centre in the current pen. kVsdot ignores s, so its size has to
// be in the pen, as ItemPen arranges.
void DrawDot(QPainter& p, int shape, int cx, int cy, int s) {
  switch (shape) {
    case kVsdot:
      p.drawPoint(cx, cy);
      break;
    case kVcircle:
      p.drawEllipse(QRect(cx - s, cy - s, 2 * s, 2 * s));
      break;
    case kVfork:
      p.drawLine(cx - s, cy - s, cx + s, cy + s);
      p.drawLine(cx - s, cy + s, cx + s, cy - s);
      break;
    case kVcross:
      p.drawLine(cx - s, cy, cx + s, cy);
      p.drawLine(cx, cy - s, cx, cy + s);
      break;
    case kVpozi:
      p.drawLine(cx - s, cy - s, cx + s, cy + s);
      p.drawLine(cx - s, cy + s, cx + s, cy - s);
      p.drawLine(cx - s, cy, cx + s, cy);
      p.drawLine(cx, cy - s, cx, cy + s);
      break;
    case kVsquare:
      p.drawPolygon(QPolygon(
          {QPoint(cx - s, cy - s), QPoint(cx + s, cy - s), QPoint(cx + s, cy + s), QPoint(cx - s, cy + s)}));
      break;
    case kVdiamond:
      p.drawPolygon(
          QPolygon({QPoint(cx, cy - s), QPoint(cx + s, cy), QPoint(cx, cy + s), QPoint(cx - s, cy)}));
      break;
    case kVupt:
      p.drawPolygon(QPolygon({QPoint(cx, cy - s), QPoint(cx + s, cy + s), QPoint(cx - s, cy + s)}));
      break;
    case kVdpt:
      p.drawPolygon(QPolygon({QPoint(cx, cy + s), QPoint(cx + s, cy - s), QPoint(cx - s, cy - s)}));
      break;
    case kVrpt:  // apex on the left
      p.drawPolygon(QPolygon({QPoint(cx - s, cy), QPoint(cx + s, cy - s), QPoint(cx + s, cy + s)}));
      break;
    case kVlpt:  // apex on the right
      p.drawPolygon(QPolygon({QPoint(cx + s, cy), QPoint(cx - s, cy - s), QPoint(cx - s, cy + s)}));
      break;
    default:  // the pentagram and the hexagram draw nothing
      break;
  }
}

std::optional<PlotFrame> PlotFrameFor(const PlotState& state, const QRect& client, const QFontMetrics& fm) {
  // Right and bottom are built from width and height because QRect::right() and bottom() give the
  // last pixel inside, one less than PixelRect needs for its Width and Height.
  const PixelRect c{client.left(), client.top(), client.left() + client.width(),
                    client.top() + client.height()};
  return PlotLayout(state, c, [&](const std::u16string& text) {
    return TextExtent{fm.horizontalAdvance(Q(text)), fm.height()};
  });
}

void PaintPlot(QPainter& p, PlotState& s, const QRect& client, const std::optional<SelectionMark>& mark,
               PlotDetail detail) {
  // This has to come before the layout: the ranges determine the scale texts, whose widths set the
  // left margin. It also changes the state, one reason why the parameter is not const.
  ApplyAutomaticRanges(s);
  const std::optional<PlotFrame> frame = PlotFrameFor(s, client, p.fontMetrics());
  if (!frame) return;
  PaintScales(p, s, *frame);
  PaintFrameAndTexts(p, s, *frame);
  for (const auto& item : s.items)
    if (item->visible && item->has_arrays && item->Count() > 0) PaintItem(p, s, frame->plot, *item, detail);
  PaintLegend(p, s, frame->plot);
  if (mark) PaintMark(p, s, frame->plot, *mark);
}

}  // namespace numora::plot2d
