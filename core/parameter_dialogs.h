// The logic of the ten parameter dialogs, free of windows: each dialog's
// controls as plain fields, its buttons as methods. The thin windows
// (core/parameter_dialog_windows.h) mirror these fields on screen; commands
// fill the fields before ShowModal and read them (OkFlag, Tag or the
// controls) afterwards, never the modal result.
//
// Texts are UTF-8. List, combo and grid indices follow the controls: items
// from 0, grid cells addressed (column, row) with row 0 and column 0 fixed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class GridDocument;

// The operators of the condition dialogs, in this order.
inline constexpr std::array<std::string_view, 6> kConditionOperators = {"=", ">", "<", ">=", "<=", "<>"};

inline constexpr std::string_view kNoConditionColumnMessage = "你还没选择条件所在列，请重新选择！";
inline constexpr std::string_view kNoConditionOperatorMessage = "你还没选择要计算列的条件，请重新选择！";
// Shown when a table size beyond what the grid holds is asked for.
inline constexpr std::string_view kTableSizeCappedMessage =
    "设置的行数或列数超过了表格能容纳的大小，已按最大值设置！";

struct ListBox {
  std::vector<std::string> items;
  int item_index = -1;  // the selected item, -1 for none

  void Clear() {
    items.clear();
    item_index = -1;
  }
  void Add(std::string_view item) { items.emplace_back(item); }
  int Count() const { return static_cast<int>(items.size()); }
};

struct ComboBox {
  std::vector<std::string> items;
  std::string text;

  void Clear() {
    items.clear();
    text.clear();
  }
};

// A string grid's cells, (column, row), row 0 and column 0 included.
class CellGrid {
 public:
  CellGrid(int col_count, int row_count);
  int ColCount() const { return col_count_; }
  int RowCount() const { return row_count_; }
  // Growing adds empty rows; shrinking drops the rows beyond.
  void SetRowCount(int row_count);
  const std::string& Cell(int col, int row) const;        // empty outside
  void SetCell(int col, int row, std::string_view text);  // ignored outside
  // Empties the cells of rows and columns from 1 (the fixed row and column stay).
  void ClearCells();

 private:
  int col_count_;
  int row_count_;
  std::vector<std::string> cells_;
};

// ---------------------------------------------------------------------------
// TFrmZD "选择框": all fields (ListBox1) into X (ListBox2), Y (ListBox3) and
// test fields (ListBox4).
class FieldPickerState {
 public:
  ListBox ListBox1, ListBox2, ListBox3, ListBox4;
  // 1 after "取消", 0 after "确定" or any other close.
  std::int32_t Tag = 0;

  // Caller before: ListBox1 := the column numbers col1..col2.
  void FillColumns(int col1, int col2);
  void FormShow();           // result lists emptied, Tag := 0
  void SpeedButton1Click();  // "》" all of ListBox1 to ListBox2
  void SpeedButton2Click();  // "〉" selected of ListBox1 to ListBox2
  void SpeedButton3Click();  // "《" all of ListBox2 to ListBox1
  void SpeedButton4Click();  // "〈" selected of ListBox2 to ListBox1
  void SpeedButton5Click();  // "〉" selected of ListBox1 to ListBox3
  void SpeedButton6Click();  // "〈" selected of ListBox3 to ListBox1
  void Button2Click();       // "〈" selected of ListBox1 to ListBox4
  void Button1Click();       // "〉" selected of ListBox4 to ListBox1
  void BitBtn2Click();       // "取消": X and Y back to ListBox1, Tag := 1
};

// ---------------------------------------------------------------------------
// TFrmHL "表格设置": rows and columns of a grid.
struct TableSizeState {
  std::string Edit1;  // rows
  std::string Edit2;  // columns

  // Caller before: the grid's rows and columns without the fixed ones.
  void Fill(int row_count, int col_count);
};

struct TableSize {
  int row_count = 0;
  int col_count = 0;
  bool capped = false;  // a count was cut down to what the grid holds
};

// Caller after: an empty edit keeps the current count; a number n gives
// n + 1 (2 when n <= 0), at most the grid's limits. A text that is not a
// whole number raises the conversion error before anything changes.
TableSize TableSizeAnswer(const TableSizeState& state, int row_count, int col_count);
// The answer applied to a grid document; kTableSizeCappedMessage is shown
// when a count was cut down.
void ApplyTableSize(const TableSizeState& state, GridDocument& document);

// ---------------------------------------------------------------------------
// TFrmFangcha "双因素方差分析": the layout of a two-factor analysis.
struct TwoFactorLayoutState {
  ComboBox ComboBox1;
};

// ---------------------------------------------------------------------------
// TForm2 and TFrmcj "条件选择": a list of conditions parsed into a hidden grid.
class ConditionListState {
 public:
  ConditionListState();

  // TForm2's mode: "全部数据" (true) or "列选数据" (false); TFrmcj always
  // works on chosen columns.
  bool RadioButton1 = true;
  ComboBox ComboBox1;    // operator
  ComboBox ComboBox2;    // condition column
  ComboBox ComboBox3;    // sum column (TForm2)
  std::string Edit1;     // comparison value
  ListBox ListBox1;      // the conditions
  CellGrid StringGrid1;  // row k: column, operator, value in cells 1..3

  // "全部数据" / "列选数据": the column controls show only in column mode.
  void RadioButton1Click() { RadioButton1 = true; }
  void RadioButton2Click() { RadioButton1 = false; }
  bool ColumnControlsVisible() const { return !RadioButton1; }

  // Caller before: conditions and grid emptied, the columns offered.
  void Reset(const std::vector<std::string>& columns);
  // "添加条件": appends the condition typed, or shows why it cannot. An item
  // without an operator is refused in either mode.
  void Button1Click();
  // "删除条件": deletes the selected condition.
  void Button2Click();
  // On close: the conditions parsed into StringGrid1, each on its own; an
  // item without operator or value leaves its row empty.
  void FormClose();
};

class ConditionProductState : public ConditionListState {
 public:
  ConditionProductState() { RadioButton1 = false; }

  ListBox ListBox2;  // columns not yet chosen
  ListBox ListBox3;  // chosen columns

  void Reset(const std::vector<std::string>& columns);
  void Button4Click();  // "》" all of ListBox2 to ListBox3
  void Button5Click();  // "〉" selected of ListBox2 to ListBox3
  void Button6Click();  // "〈" selected of ListBox3 to ListBox2
  void Button7Click();  // "《" all of ListBox3 to ListBox2
};

// ---------------------------------------------------------------------------
// TFrmSZXZ "条件选择": range conditions kept from one use to the next.
class RangeConditionsState {
 public:
  RangeConditionsState();

  std::string Edit1;     // lower bound
  ComboBox ComboBox1;    // first operator (an empty item first)
  ComboBox ComboBox2;    // second operator (an empty item first)
  std::string Edit2;     // upper bound
  CellGrid StringGrid1;  // 6 columns; cells 1..5 of each condition row
  int Row = 1;           // the grid's current row

  void Button1Click();  // "添加条件"
  void Button2Click();  // "删除条件"
};

// ---------------------------------------------------------------------------
// The dialogs answering through OkFlag: 1 after "确定", 0 after "取消" or
// any other close (set 0 on every show).
struct OkFlagState {
  std::int32_t OkFlag = 0;
  int ActivePage = 0;

  void FormShow() { OkFlag = 0; }
  void OkClick() { OkFlag = 1; }
  void CancelClick() { OkFlag = 0; }
};

// TFrmCZTHuan "查找和替换": page 0 find, page 1 replace.
struct FindReplaceState : OkFlagState {
  std::string Edit1;  // find
  std::string Edit2;  // find (replace page)
  std::string Edit3;  // replace with
};

// TFrmSZDH "对话框": page 0 add or subtract Edit2, page 1 multiply or divide by Edit1.
struct ConstantArithmeticState : OkFlagState {
  std::string Edit1;
  std::string Edit2;
  bool RadioButton1 = true;   // 乘以
  bool RadioButton2 = false;  // 除以
  bool RadioButton3 = true;   // 加上
  bool RadioButton4 = false;  // 减去
};

// TFrmSZCL "数据参数设置": reshape (page 0), random range (page 1), series (page 2).
struct DataParametersState : OkFlagState {
  // Page 0.
  bool RadioButton1 = false;  // 行调整成
  bool RadioButton2 = true;   // 列调整成
  std::string Edit1, Edit2;
  bool Edit1Enabled = false, Edit2Enabled = true;
  // Page 1.
  bool RadioButton3 = true, RadioButton4 = false, RadioButton5 = false;  // 整数, 小数, 实数
  std::string Edit3, Edit4, Edit5, Edit6;
  // Page 2.
  bool RadioButton8 = true, RadioButton9 = false, RadioButton10 = false, RadioButton11 = false;
  bool RadioButton6 = false, RadioButton7 = true;  // hidden group "序列产生在"
  bool CheckBox1 = false;                          // 预测趋势
  std::string Edit7, Edit8;                        // step, stop value
  bool RadioButton10Enabled = true, RadioButton11Enabled = true;
  bool Edit7Enabled = true, Edit8Enabled = true;  // the edits with their labels

  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton8Click() { CheckSeries(8); }
  void RadioButton9Click() { CheckSeries(9); }
  // "线性序列", "自动填充": checked, then both edits disabled.
  void RadioButton10Click();
  void RadioButton11Click();
  // "预测趋势" toggled to `checked`.
  void CheckBox1Click(bool checked);

 private:
  void CheckSeries(int which);
};

// ---------------------------------------------------------------------------
// TFrmXTSZ "系统设置": the decimals of the reports.
class SettingsState {
 public:
  std::string Edit1;

  void FormShow(std::int32_t decimal_places);
  // "确定": false leaves the dialog open. An empty edit closes without
  // change; otherwise the whole number (the conversion error for any other
  // text, the dialog staying open), limited to 0..15, goes to every target.
  bool Button2Click(const std::vector<std::function<void(std::int32_t)>>& targets) const;
};

}  // namespace numora
