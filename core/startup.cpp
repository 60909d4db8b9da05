/*
 * Keeps a table of window classes and a registry of factories keyed by class name, and builds the
 * windows from the two. Factories have to be bound before ProgramWindows is constructed, because
 * its constructor looks each one up once. The main window comes first, since its workbench is
 * handed to every factory.
 */
#include "core/startup.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <map>
#include <string>

#include "core/main_window.h"
#include "core/tip_window.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

constexpr WindowSpec kWindows[] = {
    {"TForm1", "Form1", "Mathorium-numora"},
    {"TJSB", "JSB", "计算记事本"},
    {"TJG", "JG", "计算结果"},
    {"TPlot", "Plot", "图表"},
    {"TFrmZD", "FrmZD", "选择框"},
    {"TFrmTip", "FrmTip", "日积月累"},
    {"TFrmHL", "FrmHL", "表格设置"},
    {"TfrmAbout", "frmAbout", "关于"},
    {"TFrmFangcha", "FrmFangcha", "双因素方差分析"},
    {"TForm2", "Form2", "条件选择"},
    {"TFrmcj", "Frmcj", "条件选择"},
    {"TFrmXTSZ", "FrmXTSZ", "系统设置"},
    {"TFrmJiaoChen", "FrmJiaoChen", "教程"},
    {"TFrmXieYi", "FrmXieYi", "声明"},
    {"TFrmHelp", "FrmHelp", "帮助"},
    {"TFrmZCFA", "FrmZCFA", "技术支持"},
    {"TFrmSZXZ", "FrmSZXZ", "条件选择"},
    {"TFrmCZTHuan", "FrmCZTHuan", "查找和替换"},
    {"TFrmSZDH", "FrmSZDH", "对话框"},
    {"TFrmSZCL", "FrmSZCL", "数据参数设置"},
    {"TFrmHSFC", "FrmHSFC", "函数窗口"},
    {"TFrmHTY", "FrmHTY", "单独计算窗口"},
    {"TFrmqncom", "Frmqncom", "tavrix应用窗口"},
    {"TFrmKZK", "FrmKZK", "加载扩展动态库"},
    {"TFrmXTXI", "FrmXTXI", "系统信息"},
};

// Local static, so the map exists by the first binding, however early that runs. std::less<> lets
// find take a string_view without building a string.
std::map<std::string, WindowFactory, std::less<>>& Factories() {
  static std::map<std::string, WindowFactory, std::less<>> factories;
  return factories;
}

}  // namespace

std::span<const WindowSpec> StartupWindowList() { return kWindows; }

// Binding a class name again replaces its earlier factory, so in a table with duplicates the last
// entry wins.
void BindWindowFactory(std::string_view class_name, WindowFactory factory) {
  Factories()[std::string(class_name)] = std::move(factory);
}

void BindWindowFactories(const WindowFactoryTable& table) {
  for (const WindowFactoryBinding& binding : table) BindWindowFactory(binding.class_name, binding.factory);
}

// An empty std::function counts as not bound.
bool HasWindowFactory(std::string_view class_name) {
  const auto it = Factories().find(class_name);
  return it != Factories().end() && it->second;
}

ProgramWindows::ProgramWindows() {
  // Fallback for the tips window; a factory bound earlier is kept.
  if (!HasWindowFactory("TFrmTip")) BindWindowFactory("TFrmTip", [](Workbench&) { return new TFrmTip; });

  main_ = new TForm1;
  created_.push_back(main_);
  Workbench& wb = main_->Bench();
  for (const WindowSpec& spec : kWindows) {
    // Already created above, so its row's instance and caption are not applied here.
    if (spec.class_name == "TForm1") continue;
    const auto it = Factories().find(spec.class_name);
    if (it == Factories().end() || !it->second) continue;
    QWidget* window = it->second(wb);
    // A factory may decline by returning null; the window is then neither registered nor listed.
    if (!window) continue;
    window->setObjectName(Q(spec.instance));
    if (window->windowTitle().isEmpty()) window->setWindowTitle(Q(spec.caption));
    wb.RegisterWindow(spec.instance, window);
    created_.push_back(window);
  }
}

ProgramWindows::~ProgramWindows() {
  // QPointer turns null when its widget dies, so a window already destroyed along with another is
  // not deleted twice. The main window goes last.
  std::vector<QPointer<QWidget>> windows(created_.begin(), created_.end());
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) delete it->data();
}

void ProgramWindows::ShowMain() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // For an 829 x 611 window in a 1920 x 1040 area at the origin: (959, 519) - (414, 305) = (545,
    // 214).
    main_->move(area.center() - QPoint(main_->width() / 2, main_->height() / 2));
  }
  main_->showMaximized();
}

}  // namespace numora
