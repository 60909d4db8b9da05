// DlgPlotSelectDot "Plot 选择数据": lists the points of one item (x strictly
// increasing), marks the chosen one on the plot, and keeps a list of
// selected points in ascending x. Modeless.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "extensions/plot2d/plot_painter.h"
#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace numora::plot2d {

class PlotSelectDialog : public QDialog {
  Q_OBJECT

 public:
  // show_text: the data text viewer; repaint: the plot window repaints.
  PlotSelectDialog(PlotState& state, ScriptEngine& engine, std::function<void(const QString&)> show_text,
                   std::function<void()> repaint, QWidget* parent);
  ~PlotSelectDialog() override;

  QComboBox* sources = nullptr;        // 471
  QLineEdit* current = nullptr;        // 474
  QListWidget* data = nullptr;         // 475
  QListWidget* chosen = nullptr;       // 476
  QPushButton* choose = nullptr;       // 477
  QPushButton* remove = nullptr;       // 478
  QPushButton* clear = nullptr;        // 479
  QPushButton* show_data = nullptr;    // 480
  QPushButton* show_chosen = nullptr;  // 481

  void SelectSource(int index);
  // The point of the data list nearest to plot x value v (a double click).
  void Pick(double v);
  // The point the plot marks with its cross, when one is selected.
  std::optional<SelectionMark> Mark() const;

 private:
  bool ListPoints(int index, bool asking);
  void DataRowChanged(int row);
  void ChosenRowChanged(int row);
  void Choose();
  void ClearChosen();
  void ShowAll(const QListWidget* list);

  PlotState& state_;
  ScriptEngine& engine_;
  std::function<void(const QString&)> show_text_;
  std::function<void()> repaint_;
};

}  // namespace numora::plot2d
