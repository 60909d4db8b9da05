// The tips of the tips window, in order, and how "下一条" walks them.
#pragma once

#include <array>
#include <string_view>

namespace numora {

inline constexpr std::array<std::string_view, 6> kTips{
    "    "
    "要使用本软件，在输入完数据后，一定要用鼠标选择所需要计算的数据，然后才能调用菜单上相应的功能进行计算！",
    "    "
    "本软件采用类电子表格控件，数据输入象操作电子表格一样方便！本表格数据可与电子表格数据互相复制、粘贴。",
    "     "
    "数据块的定义最通用的方法是将鼠标位置移到数据块的块首，按下左按钮并拖动鼠标到数据块的块尾位置，然后松开按"
    "钮，即可完成数据块的定义。",
    "      如果要选定某行或列的连续数据区域，还可单击区域的第一个或最后一个单元格，然后按下 SHIFT "
    "键，并双击与选定单元格区域方向一致的单元格。",
    "      大范围的单元格区域\t单击单元格区域的第一个单元格，按下 SHIFT "
    "键再单击区域的最后一个单元格。可以滚动工作表到最后一单元格",
    "      本软件提供一百多个计算模块，可在当前流行的中文Windows "
    "98、Windows2000、WindowsXP环境下运行,"
    "系统集数据全屏幕编辑制表、数模设计及数值计算、统计分析和运筹模型分析等多项功能为一体，可广泛适用于教学、"
    "科研和生产各个领域。",
};

// What the tips window shows before the first "下一条": the last tip with
// one leading blank less.
inline constexpr std::string_view InitialTipText() { return kTips[5].substr(1); }

// "下一条": the tip at `index` (taken modulo the count) and the index after it.
struct TipStep {
  std::string_view text;
  int next = 0;
};
inline TipStep NextTip(int index) {
  const int count = static_cast<int>(kTips.size());
  index = ((index % count) + count) % count;
  return {kTips[index], index + 1 < count ? index + 1 : 0};
}

}  // namespace numora
