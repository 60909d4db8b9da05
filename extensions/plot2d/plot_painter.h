// Painting the plot state with a QPainter: scales, frame, texts, the items
// as lines or dots, the legend and the selection cross.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <optional>

#include "extensions/plot2d/plot_layout.h"
#include "extensions/plot2d/plot_polylines.h"
#include "extensions/plot2d/plot_state.h"

class QPainter;

namespace numora::plot2d {

// A point marked by the data-selection dialog, in plot coordinates.
struct SelectionMark {
  double x = 0, y = 0;
};

// Applies the automatic ranges, then paints into the client rectangle with
// the painter's font. Nothing is painted when the layout leaves no room.
// Items are drawn at the window's resolution unless `detail` asks for every
// point (the same picture, slower).
void PaintPlot(QPainter& painter, PlotState& state, const QRect& client,
               const std::optional<SelectionMark>& mark = std::nullopt,
               PlotDetail detail = PlotDetail::kPixels);

// How many times painting has worked out an item's pixels from its points
// since the program started; a repaint that changes nothing adds none.
uint64_t PixelBuilds();

// The plot rectangle painting uses for this client rectangle and font.
std::optional<PlotFrame> PlotFrameFor(const PlotState& state, const QRect& client,
                                      const QFontMetrics& metrics);

// A Windows colour value 0x00BBGGRR.
QColor ColorOf(uint32_t bgr);

// One dot of a shape (0..12) at cx, cy with half size s.
void DrawDot(QPainter& painter, int shape, int cx, int cy, int s);

}  // namespace numora::plot2d
