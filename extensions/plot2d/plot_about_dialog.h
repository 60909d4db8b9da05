// DlgAbout "关于 QN2D": the library's name and version, modal over `owner`.
#pragma once

class QWidget;

namespace numora::plot2d {

void ShowPlotAboutDialog(QWidget* owner);

}  // namespace numora::plot2d
