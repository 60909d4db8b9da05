// Every message, question, caption, prompt and report text the program keeps
// as a constant in a header, beside its literal text: the tests that use a
// constant to check a command's message pass whatever the constant holds, so
// a typo in it (a lost trailing blank, a wrong character) shows up only here.
// A constant kept in the one .cpp that uses it is checked by its literal in
// that command's tests.

#include <gtest/gtest.h>

#include <string_view>

#include "analysis/condition_commands.h"
#include "analysis/correlation_commands.h"
#include "analysis/curve_fitting_commands.h"
#include "analysis/data_processing_commands.h"
#include "analysis/decomposition_commands.h"
#include "analysis/equation_pages.h"
#include "analysis/fit_report.h"
#include "analysis/forecast_commands.h"
#include "analysis/function_pages.h"
#include "analysis/matrix_commands.h"
#include "analysis/regression_messages.h"
#include "analysis/statistics_commands.h"
#include "analysis/two_range_commands.h"
#include "computewin/allocation_commands.h"
#include "computewin/assignment_commands.h"
#include "computewin/decision_commands.h"
#include "computewin/linear_equation_commands.h"
#include "computewin/lp_commands.h"
#include "computewin/lp_formulation.h"
#include "computewin/markov_forecast_command.h"
#include "computewin/network_commands.h"
#include "computewin/network_distance_commands.h"
#include "computewin/network_input_messages.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "core/column_picker.h"
#include "core/formula_plot.h"
#include "core/grid_edit_commands.h"
#include "core/grid_edit_prompts.h"
#include "core/grid_printing.h"
#include "core/info_texts.h"
#include "core/notepad_search.h"
#include "core/parameter_dialogs.h"
#include "core/table_commands.h"
#include "core/word_report.h"
#include "core/workbench.h"
#include "extensions/common/extension_library.h"
#include "extensions/plot2d/fun_timer_window.h"
#include "extensions/plot2d/plot_curve_dialog.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/plot_window.h"
#include "platform/text_pane_room.h"
#include "platform/ui_service.h"
#include "scripthost/engine_host.h"
#include "scripthost/extension_list.h"
#include "scripthost/watchdog.h"

namespace numora {
namespace {

// One row of a pin table: a constant's spelling, the constant itself and the text it must hold.
// Templated on the character type so that the narrow and the UTF-16 tables share one row layout
// and one checking loop. The rows are filled by brace initialisation in member order, so
// reordering these members means changing PIN as well. The views own nothing; they point at string
// literals and header constants, which must outlive the table that holds them.
template <typename Char>
struct PinnedText {
  // The constant's name as written in the table, with any qualifier, such as
  // "plot2d::kPlotCaption". Every mismatch is raised from the same line in ExpectPinned, so the
  // reported file and line don't tell the rows apart; this name does. It stays plain char in the
  // UTF-16 table too, because it comes from the preprocessor and not from the text.
  const char* name;
  // Taken through the implicit conversion to a view of Char. A constant of the other character
  // type has no such conversion, so a row put in the wrong table fails to compile instead of
  // comparing badly.
  std::basic_string_view<Char> constant;
  // The expected text, typed out by hand in the row. It has to stay independent of the header: a
  // row that repeated the constant here would compare it with itself and pass whatever it held.
  // The view is made from a plain string literal, so its length runs to the first null character,
  // and blanks or a line break before that count.
  std::basic_string_view<Char> literal;
};

// Builds one PinnedText row. This has to be a macro because `#constant` needs the argument's
// spelling, which a function would never see. For example, PIN(kAppTitle, "Numora") becomes
// {"kAppTitle", kAppTitle, "Numora"}. Commas inside the quoted text are harmless, but a bare comma
// outside quotes or parentheses would be taken as the start of another argument.
#define PIN(constant, literal) {#constant, constant, literal}

// Checks a whole table. Taking the array by reference keeps its bound, so both Char and N are
// deduced from the argument and the range-for can walk it; as a pointer parameter the length would
// be lost. Rows can therefore be added or removed without a count to keep in step.
template <typename Char, size_t N>
void ExpectPinned(const PinnedText<Char> (&texts)[N]) {
  // The views are equal when their lengths and all their code units agree, so one blank too few at
  // the end is enough to fail. EXPECT rather than ASSERT keeps the loop going, and a single run
  // lists every row that differs. The comparison is wrapped in EXPECT_TRUE, so a failure names the
  // constant but does not print the two texts; look them up in the header and in the table.
  for (const PinnedText<Char>& t : texts) EXPECT_TRUE(t.constant == t.literal) << t.name;
}

// Pins the char constants, grouped by the header that declares them. Nothing here scans those
// headers: a new constant stays unchecked until it gets a row, while renaming or removing a pinned
// one stops this file compiling. A deliberate change of wording has to be made twice, in the
// header and in its row. Constants with the same text still need a row each; kDirectionCaption,
// kGridClearCaption and kNewTableCaption are all "Confirm", yet any of them could change alone.
TEST(MessageTexts, NarrowTextsAreTheirLiterals) {
  // The bound is left out so that it follows the rows. Blanks at the end of a literal are part of
  // the expected text and must survive editing: kMainInsertRowsPrompt and kIntegerPrompt show the
  // same words and differ just in the blanks after them. Where a message is kept in pieces, as
  // with kReshapeCountMessageHead and kReshapeCountMessageTail, each piece is pinned by itself;
  // how a command joins them, and what it puts between, is not checked here.
  const PinnedText<char> texts[] = {
      // analysis/condition_commands.h
      PIN(kNoSumColumnMessage, "你还没选择要计算的列，请重新选择！"),
      PIN(kTooFewProductColumnsMessage, "要计算的列不能少过2列，请重新选择后再计算！"),
      PIN(kNotIntegerMessage, "你输入的不是整数"),
      PIN(kOverflowMessage, "呵呵！你输入的数据太大了，造成溢出错误"),
      // analysis/correlation_commands.h
      PIN(kTooFewLayoutColumnsMessage, "你所选择的数据列数不够，请重新选择！"),
      // analysis/curve_fitting_commands.h
      PIN(kFitDegreeCaption, "拟合次数对话框"),
      PIN(kFitDegreePrompt, "请输入拟合的最高次数！                         "),
      PIN(kPolyDegreeCaption, "回归次数对话框"),
      PIN(kPolyDegreePrompt, "请输入整数！                             "),
      PIN(kThroughDegreeCaption, "输入次数"),
      PIN(kThroughDegreePrompt, "要求输入的必须为整数                         "),
      PIN(kThroughPointCaption, "对话框"),
      PIN(kThroughPointPrompt, "请输入经过的坐标（X，Y），中间用逗号隔开！                               "),
      PIN(kFitTitle, "               最小二乘拟合"),
      PIN(kPolyTitle, "               最小二乘多项式回归"),
      PIN(kLadTitle, "               绝对值偏差最小回归"),
      PIN(kDegreeLine, "所选最高次数：  "),
      // analysis/data_processing_commands.h
      PIN(kReshapeCountMessageHead, "呵呵!按你给的"),
      PIN(kReshapeCountMessageTail, "数没法调整啊，请你重新调整。"),
      PIN(kBlockBeyondGridMessage, "调整后的数据超出了表格能容纳的最大行数或列数，数据没有改变。"),
      PIN(kRowSortTooLargeMessage, "要排序的单元格太多，请先用鼠标选择一个较小的区域再排序。"),
      PIN(kRowSortQuestion, "若按升序排序则按是，按否则降序排序"),
      PIN(kRowSortQuestionCaption, "排序对话诓"),
      PIN(kRowSortKeyCaption, "排序对话框"),
      PIN(kRowSortKeyPrompt, "选择要排序的列                 "),
      // analysis/decomposition_commands.h
      PIN(kDecompositionNotSquareMessage, "你选择的行列数不相等，请重新选择！"),
      PIN(kNotSymmetricMessage, "你选择的不是对称矩阵，请重新选择！"),
      PIN(kDecompositionNoSolution, "无解"),
      PIN(kEigenFailedMessage, "求解失败！"),
      PIN(kDecompositionTooLargeMessage, "结果矩阵太大，结果表格容纳不下，请选择一个较小的区域！"),
      PIN(kMagicCaption, "魔方阶数对话框"),
      PIN(kMagicPrompt, "输入整数"),
      PIN(kMagicOrderMessage, "魔方阶数必须是不大于999的奇数，请重新输入！"),
      // analysis/equation_pages.h
      PIN(kNotAnIntegerMessage, "你输入的不是整数，请重新输入       "),
      PIN(kEquationHeaderShown, "方程表达式（只写左边，右边默认为0）"),
      PIN(kEquationHeaderChanged, "方程表达式"),
      PIN(kStartValueHeader, "方程组初值"),
      PIN(kSolutionHeader, "方程组的解"),
      PIN(kEquationMissingMessage, "你还没有输入完方程式呢！"),
      PIN(kSystemSolvedMessage, "已经找到一解，满足给定的精度要求！"),
      PIN(kSystemBudgetMessage, "达到最大迭代次数，精度未达到要求，求解失败！"),
      PIN(kSystemSingularMessage, "高斯消元失败，求解失败！"),
      PIN(kSystemFailedMessage, "方程求解失败！"),
      PIN(kEmptyEquationMessage, "方程为空!"),
      PIN(kToleranceNotPositiveMessage, "精度控制必须是大于0的数！"),
      // analysis/fit_report.h
      PIN(kDataHeading, "原始数据：               "),
      PIN(kCurveLine, "预测曲线：                         "),
      PIN(kUnsupportedDegreeMessage, "这些数据确定不了这么高次数的多项式，请降低次数后再计算！"),
      PIN(kBeyondPrecisionDegreeMessage, "这么高次数的多项式系数超出了计算精度，请降低次数后再计算！"),
      // analysis/forecast_commands.h
      PIN(kAlphaCaption, "平滑系数 α值输入框   "),
      PIN(kAlphaPrompt, "0<α<1           "),
      PIN(kAlphaEmptyMessage, "α值不能为空"),
      PIN(kSmoothingPeriodsCaption, "时段值输入框    "),
      PIN(kSmoothingPeriodsPrompt, "输入整数             "),
      PIN(kMovingPeriodsCaption, "预测期数输入框"),
      PIN(kMovingPeriodsPrompt, "输入期数                   "),
      PIN(kForecastDegreeCaption, "输入框"),
      PIN(kForecastDegreePrompt, "输入回归次数                  "),
      PIN(kNonPositiveDataMessage, "发现有数据<=0,请修正后再计算"),
      // analysis/function_pages.h
      PIN(kIntegralNotSettledMessage, "呵呵！积分计算达不到精度要求，无法给出可靠的结果！"),
      // analysis/matrix_commands.h
      PIN(kSplitNotSquareMessage, "你选择的行列数不相等，请重新选择！"),
      PIN(kNoInverseMessage, "本矩阵的逆不存在！"),
      PIN(kPowerCaption, "输入框"),
      PIN(kPowerPrompt, "输入幂的次数              "),
      // analysis/regression_messages.h
      PIN(kTooFewObservationsMessage, "数据的组数少于回归系数的个数，无法回归！"),
      // analysis/statistics_commands.h
      PIN(kGroupCountTooLargeMessage, "你输入组数已经超过了你选择的数据个数，将按数据个数来分组！"),
      PIN(kEmptySampleCountMessage, "输入的数据不能为空      "),
      PIN(kNegativeSampleCountMessage, "抽样个数不能为负数！"),
      PIN(kSampleCountCappedMessage, "抽样个数超过了结果窗口能显示的个数，将只抽取1000000个！"),
      // analysis/two_range_commands.h
      PIN(kNoDataSelectedMessage, "你还没选择数据！"),
      PIN(kDivideNoSolutionMessage, "无解"),
      // computewin/allocation_commands.h
      PIN(kAmountNotPositiveMessage, "输入数必须大于零！"),
      PIN(kInvestmentTooLargeMessage, "投资总额太大，超出了本软件的计算能力！"),
      PIN(kThreeKnapsackColumnsMessage, "列数必须为3，左为重量，中为件数，右为价值       "),
      PIN(kTwoKnapsackColumnsMessage, "列数必须为2，左为重量，右为价值       "),
      PIN(kWeightNotIntegerMessage, "呵呵！第一列必须为整数   "),
      PIN(kCountNotIntegerMessage, "呵呵！第二列必须为整数   "),
      PIN(kWeightBelowOneMessage, "呵呵！第一列的重量必须大于零   "),
      PIN(kCountNegativeMessage, "呵呵！第二列的件数不能为负数   "),
      PIN(kKnapsackTooLargeMessage, "总重量或货物重量太大，超出了本软件的计算能力！"),
      // computewin/assignment_commands.h
      PIN(kAssignmentTooLargeMessage, "在规定次数内找不到有用的解！"),
      // computewin/decision_commands.h
      PIN(kInputOutputShapeMessage, "投入产出表的列数必须等于行数加2！"),
      PIN(kInputOutputSingularMessage, "矩阵(I-A)是奇异矩阵，无法求列昂节夫逆矩阵，请检查投入产出表！"),
      // computewin/linear_equation_commands.h
      PIN(kUnknownsNotEquationsMessage, "未知数与方程个数不相等！本程序无法计算        "),
      PIN(kMoreEquationsMessage, "你所选的数据方程数比未知数多，本程序无法解答，请重新选择数据！"),
      PIN(kTryIncompleteMessage, "找不到方程的解，请使用解残缺方程组方法试试！"),
      PIN(kTryIllConditionedMessage, "找不到方程的解，请使用解病态方程组方法试试！"),
      PIN(kEquationsNoSolutionMessage, "本问题无解！"),
      PIN(kNoGeneralisedSolutionMessage, "无解"),
      // computewin/lp_commands.h
      PIN(kTooManyConstraintsMessage, "约束条件不得超过100个！"),
      PIN(kTooManyVariablesMessage, "变量不得超过300个！"),
      PIN(kTransportRowsWithLibraryMessage, "不得超过70行！"),
      PIN(kTransportColsWithLibraryMessage, "不得超过70列！"),
      PIN(kTransportRowsMessage, "不得超过40行！"),
      PIN(kTransportColsMessage, "不得超过40列！"),
      PIN(kTooManyStrategiesMessage, "任务不得超过200个！"),
      // computewin/lp_formulation.h
      PIN(kMaximumQuestion, "你要求最大值吗？否则求最小值！      "),
      PIN(kTargetMaximumQuestion, "你要求目标最大吗？否则求最小值！      "),
      PIN(kDirectionCaption, "Confirm"),
      PIN(kArtificialStuckMessage, "人工变量不为零！"),
      PIN(kInfeasibleMessage, "没有可行解！"),
      PIN(kTooManyStepsMessage, "规划求解在规定的次数内找不到有用的解！"),
      // computewin/markov_forecast_command.h
      PIN(kMarkovShapeMessage, "列数必须比行数多1                    "),
      PIN(kMarkovStepsCaption, "Input Box"),
      PIN(kMarkovStepsPrompt, "输入决定矩阵转移次数                 "),
      // computewin/network_commands.h
      PIN(kSmallDurationsMessage, "你选择的数据均小于0.00001，由于内部使用单精度运算，计算结果可能不准确！"),
      PIN(kClosedLoopMessage, "网络中存在闭环，无法确定路径的总长度. "),
      PIN(kSeveralTargetsMessage, "网络中存在多个目标，本软件不适用于多目标网络，计算结果可能不准确. "),
      // computewin/network_distance_commands.h
      PIN(kBrokenNetworkMessage, "网络中存在断路，请重新检查后再计算！     "),
      PIN(kNoClosedRouteMessage, "网络中存在断路或独路!"),
      PIN(kNoTourFoundMessage, "在规定次数内找不到有用的解！"),
      // computewin/network_input_messages.h
      PIN(kThreeColumnsMessage, "列数必须等于3！"),
      PIN(kNoNodesMessage, "你的节点数为零，请重新选择数据！"),
      PIN(kNegativeNodeMessage, "节点编号不能是负数，请重新输入数据！"),
      PIN(kTooManyNodesMessage, "节点编号太大，超出了本软件的计算能力！"),
      // computewin/task_bench.h
      PIN(kNoDataMessage, "你还没有选择数据！"),
      // computewin/task_command_steps.h
      PIN(kReportBlankLine, "                         "),
      // core/column_picker.h
      PIN(kNoXColumnMessage, "自变量不能为空"),
      PIN(kManyXColumnsMessage, "自变量不能多于1，请重新选择"),
      PIN(kNoYColumnMessage, "因变量不能为空"),
      PIN(kManyYColumnsMessage, "因变量不能多于1，请重新选择"),
      // core/formula_plot.h
      PIN(kStepNotPositiveMessage, "步长必须大于0"),
      PIN(kTooManyPointsMessage, "绘图点数太多，请加大步长或缩小范围"),
      // core/grid_edit_commands.h
      PIN(kGridClearSelectionQuestion, "是否清除当前表格所选的数据?"),
      PIN(kGridClearAllQuestion, "是否清除当前表格全部数据?"),
      PIN(kGridClearCaption, "Confirm"),
      // core/grid_edit_prompts.h
      PIN(kInsertRowsCaption, "插入行"),
      PIN(kInsertColsCaption, "插入列"),
      PIN(kColWidthCaption, "列宽对话框"),
      PIN(kRowHeightCaption, "行高对话框"),
      PIN(kMainInsertRowsPrompt, "输入整数            "),
      PIN(kMainInsertColsPrompt, "输入整数          "),
      PIN(kMainColWidthPrompt, "输入整数           "),
      PIN(kMainRowHeightPrompt, "输入整数            "),
      PIN(kIntegerPrompt, "输入整数"),
      // core/grid_printing.h
      PIN(kNoPrinterMessage, "本机没有安装打印机。"),
      // core/info_texts.h
      PIN(kAboutProduct, "Numora 数值计算工作台"),
      PIN(kAboutVersion, "版本 1.0"),
      PIN(kAboutNote, "本软件为免费软件，欢迎使用和传播。"),
      // core/notepad_search.h
      PIN(kEndOfFileMessage, "文件已经到结尾！"),
      PIN(kNotFoundMessage, "找不到指定的字符串！"),
      // core/parameter_dialogs.h
      PIN(kNoConditionColumnMessage, "你还没选择条件所在列，请重新选择！"),
      PIN(kNoConditionOperatorMessage, "你还没选择要计算列的条件，请重新选择！"),
      PIN(kTableSizeCappedMessage, "设置的行数或列数超过了表格能容纳的大小，已按最大值设置！"),
      // core/table_commands.h
      PIN(kNewTableQuestion, "是否去掉当前表格数据?"),
      PIN(kNewTableCaption, "Confirm"),
      PIN(kTableFileFilter, "Text File|*.TXT|All File|*.*"),
      // core/word_report.h
      PIN(kWordReportTitle, "—Word2000报表"),
      PIN(kNoWordMessage, "Word 2000 可能没有正确安装!"),
      // core/workbench.h
      PIN(kNoSelectionMessage, "呵呵！你还没选择数据呢，请先用鼠标选择数据后再计算吧。             "),
      PIN(kComputingText, "正在计算中。。。。。。"),
      PIN(kComputedText, "计算结束！"),
      // extensions/plot2d/fun_timer_window.h
      PIN(plot2d::kFunTimerCaption, "QN2D::FunTimer"),
      PIN(plot2d::kWorkspaceBusy, "Tavrix工作区被占用或程序即将关闭，无法执行这项操作！"),
      // extensions/plot2d/plot_curve_dialog.h
      PIN(plot2d::kTooManyPoints, "绘图点数不能超过1000000！"),
      // extensions/plot2d/plot_texts.h
      PIN(plot2d::kEvaluationInterrupted, "脚本函数运行超过了时间限制，已被中断！"),
      PIN(plot2d::kTimerInterrupted, "脚本函数运行超过了时间限制，已被中断，计时器已停止！"),
      // extensions/plot2d/plot_window.h
      PIN(plot2d::kPlotCaption, "QN2D::Plot"),
      PIN(plot2d::kItemsRemoved, "删除了一些不存在或不符合要求的项目！"),
      // platform/ui_service.h
      PIN(kAppTitle, "Numora"),
      // scripthost/engine_host.h
      PIN(kEnginesMissing, "找不到动态库Tavrix32W.dll和MTavrix32W.dll，请将这两个库放到Windows的搜索路径内！"),
      PIN(kKernelExportsMissing, "tavrix32.dll中没有有效的输出函数！"),
      PIN(kKernelInitFailed, "tavrix32.dll初始化失败！"),
      PIN(kModuleLibraryInitFailed, "MTavrix32W.dll初始化失败！"),
      // scripthost/extension_list.h
      PIN(extension_list::kLoaded, "加载成功"),
      PIN(extension_list::kLoadFailed, "加载失败"),
      PIN(extension_list::kNotALibrary, "不是动态库"),
      PIN(extension_list::kInitFailed, "初始化失败"),
      PIN(extension_list::kNameHeader, "动态库名称"),
      PIN(extension_list::kParameterHeader, "加载参数"),
      PIN(extension_list::kStatusHeader, "是否成功加载"),
      // scripthost/watchdog.h
      PIN(kWatchdogText, "程序还在运行，是否终止计算？"),
      PIN(kWatchdogCaption, "程序运行监视器！"),
  };
  // The table checks nothing by itself: without this call the test would still compile and pass.
  // Pass the array itself, since a pointer to its first row would not match the parameter.
  ExpectPinned(texts);
}

// The char16_t constants need a table of their own because all rows of an array share one Char.
// PIN and ExpectPinned serve both tests unchanged.
TEST(MessageTexts, WideTextsAreTheirLiterals) {
  // Each literal here needs the u prefix; a plain or L literal does not convert to a view of
  // char16_t and is rejected by the compiler. Lengths are counted in UTF-16 units. The line break
  // that ends kPaneTrimmedNote belongs to the text, so dropping it from either side fails the row.
  const PinnedText<char16_t> texts[] = {
      // extensions/common/extension_library.h
      PIN(ext::kNeedsDataExtension, u"该库需要QnData32W.dll的支持！请先加载QnData32W.dll。"),
      // platform/text_pane_room.h
      PIN(kPaneTrimmedNote, u"（结果窗口已满，较早的输出已删除。）\n"),
      // scripthost/engine_host.h
      PIN(kInterruptName, u"用户中断了Tavrix运行。"),
  };
  // Instantiates the same loop with Char as char16_t and N as 3, both deduced from the table
  // above.
  ExpectPinned(texts);
}

#undef PIN

}  // namespace
}  // namespace numora
