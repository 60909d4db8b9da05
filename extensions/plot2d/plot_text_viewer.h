// DlgShowTxt "QN2D 数据": a read-only text (CR LF line breaks) in a modal
// box over `owner`.
#pragma once

#include <QString>

class QWidget;

namespace numora::plot2d {

void ShowPlotTextViewer(QWidget* owner, const QString& text);

}  // namespace numora::plot2d
