/*
 * Builds the text from the extents stored in each item, hidden items included, without going
 * through their points.
 */
#include "extensions/plot2d/plot_texts.h"

#include "extensions/common/format_real.h"

namespace numora::plot2d {

std::u16string ItemRangesText(const PlotState& state) {
  std::u16string text;
  // Only a capacity estimate; longer text still fits by growing.
  text.reserve(230 * state.items.size());
  for (const auto& item : state.items) {
    text += item->name;
    text += u"：\r\n  Xmin：" + ext::FormatReal(16, item->xlo) + u"，Xmax：" + ext::FormatReal(16, item->xhi);
    text += u"\r\n  Ymin：" + ext::FormatReal(16, item->ylo) + u"，Ymax：" + ext::FormatReal(16, item->yhi);
    text += u"\r\n\r\n";
  }
  return text;
}

}  // namespace numora::plot2d
