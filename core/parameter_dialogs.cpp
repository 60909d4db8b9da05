/*
 * Works out what the dialogs' clicks do to their plain fields, without touching a control. Field
 * picking and column choice move items between list boxes through two shared helpers, so an item
 * sits in one box at a time. Typed conditions are kept as text items and split into CellGrid cells
 * by FormClose, so that grid holds the answer after the close; range conditions go straight into
 * their grid. Table sizes and decimals are converted from text before anything is changed, and
 * refusals and cut-down sizes are reported through Ui().
 */
#include "core/parameter_dialogs.h"

#include <algorithm>
#include <cctype>

#include "platform/field_text.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Moves the selected item of `from` to the end of `to`; nothing without a
// selection.
void MoveSelected(ListBox& from, ListBox& to) {
  if (from.item_index < 0 || from.item_index >= from.Count()) return;
  to.items.push_back(from.items[from.item_index]);
  from.items.erase(from.items.begin() + from.item_index);
  // The index would now point at the next item, and a second click would move that one unasked.
  from.item_index = -1;
}

void MoveAll(ListBox& from, ListBox& to) {
  // Appends in the source's order and leaves the target's selection alone. Items that come back
  // land at the end, not at their former place. The two boxes must be different objects, since the
  // source is emptied afterwards.
  to.items.insert(to.items.end(), from.items.begin(), from.items.end());
  from.Clear();
}

}  // namespace

// --- CellGrid ----------------------------------------------------------------

CellGrid::CellGrid(int col_count, int row_count)
    : col_count_(col_count), row_count_(row_count), cells_(static_cast<std::size_t>(col_count) * row_count) {}

void CellGrid::SetRowCount(int row_count) {
  row_count_ = std::max(row_count, 0);
  // Cells are stored row after row and the column count is fixed, so a resize adds or drops whole
  // rows at the end and the kept cells stay at their places.
  cells_.resize(static_cast<std::size_t>(col_count_) * row_count_);
}

const std::string& CellGrid::Cell(int col, int row) const {
  // The result is a reference, so a cell outside the grid needs a string that outlives the call.
  // References to real cells stop being valid once SetRowCount reallocates.
  static const std::string empty;
  if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return empty;
  return cells_[static_cast<std::size_t>(row) * col_count_ + col];
}

void CellGrid::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return;
  cells_[static_cast<std::size_t>(row) * col_count_ + col] = std::string(text);
}

void CellGrid::ClearCells() {
  for (int r = 1; r < row_count_; ++r)
    for (int c = 1; c < col_count_; ++c) SetCell(c, r, "");
}

// --- TFrmZD --------------------------------------------------------------------

void FieldPickerState::FillColumns(int col1, int col2) {
  ListBox1.Clear();
  // Both ends are included: 2 and 4 give "2", "3", "4". A col1 above col2 leaves the box empty.
  for (int c = col1; c <= col2; ++c) ListBox1.Add(std::to_string(c));
}

void FieldPickerState::FormShow() {
  // ListBox1 is left as it is, because the caller has already filled it before the show.
  ListBox2.Clear();
  ListBox3.Clear();
  ListBox4.Clear();
  Tag = 0;
}

void FieldPickerState::SpeedButton1Click() { MoveAll(ListBox1, ListBox2); }
void FieldPickerState::SpeedButton2Click() { MoveSelected(ListBox1, ListBox2); }
void FieldPickerState::SpeedButton3Click() { MoveAll(ListBox2, ListBox1); }
void FieldPickerState::SpeedButton4Click() { MoveSelected(ListBox2, ListBox1); }
void FieldPickerState::SpeedButton5Click() { MoveSelected(ListBox1, ListBox3); }
void FieldPickerState::SpeedButton6Click() { MoveSelected(ListBox3, ListBox1); }
void FieldPickerState::Button2Click() { MoveSelected(ListBox1, ListBox4); }
void FieldPickerState::Button1Click() { MoveSelected(ListBox4, ListBox1); }

void FieldPickerState::BitBtn2Click() {
  MoveAll(ListBox2, ListBox1);
  MoveAll(ListBox3, ListBox1);
  Tag = 1;
}

// --- TFrmHL ----------------------------------------------------------------------

void TableSizeState::Fill(int row_count, int col_count) {
  Edit1 = std::to_string(row_count);
  Edit2 = std::to_string(col_count);
}

TableSize TableSizeAnswer(const TableSizeState& state, int row_count, int col_count) {
  // The counts passed in include the fixed row and column while the edits leave them out, hence
  // the n + 1 below. An edit of "12" gives 13, and "0" gives 2, one fixed and one for data.
  TableSize size{row_count, col_count, false};
  const auto count = [&size](const std::string& text, int current, int limit) {
    if (text.empty()) return current;
    const std::int32_t n = StrToInt(text);
    if (n <= 0) return 2;
    // Compared before adding 1, so the largest int cannot overflow. With n one below the limit the
    // result is exactly the limit and does not count as capped.
    if (n >= limit) {
      size.capped = true;
      return limit;
    }
    return n + 1;
  };
  // Both texts are converted before either count is taken.
  const int rows = count(state.Edit1, row_count, GridDocument::kMaxRowCount);
  const int cols = count(state.Edit2, col_count, GridDocument::kMaxColCount);
  size.row_count = rows;
  size.col_count = cols;
  return size;
}

void ApplyTableSize(const TableSizeState& state, GridDocument& document) {
  const TableSize size = TableSizeAnswer(state, document.RowCount(), document.ColCount());
  // Resize takes columns first, the reverse of TableSizeAnswer. A conversion error leaves before
  // this call, so the document keeps its size.
  document.Resize(size.col_count, size.row_count);
  if (size.capped) Ui().ShowMessage(kTableSizeCappedMessage);
}

// --- TForm2 / TFrmcj ------------------------------------------------------------

ConditionListState::ConditionListState() : StringGrid1(4, 2) {
  for (std::string_view op : kConditionOperators) ComboBox1.items.emplace_back(op);
}

void ConditionListState::Reset(const std::vector<std::string>& columns) {
  ListBox1.Clear();
  StringGrid1.ClearCells();
  // Clearing also drops the chosen text, so a column picked for an earlier table cannot be used
  // with the new list. The operator, value and mode stay as they were.
  ComboBox2.Clear();
  ComboBox3.Clear();
  ComboBox2.items = columns;
  ComboBox3.items = columns;
}

void ConditionListState::Button1Click() {
  std::string value = WithoutBlanks(Edit1);
  if (value.empty()) value = "0";
  if (RadioButton1) {
    const std::string op = WithoutBlanks(ComboBox1.text);
    // Without an operator the item could not be read back on close.
    if (op.empty()) {
      Ui().ShowMessage(kNoConditionOperatorMessage);
      return;
    }
    // No column is written here, so the item begins with its operator, as in ">= 5". In column
    // mode it begins with the column number, as in "3 >= 5", and FormClose tells the two apart by
    // that first character.
    ListBox1.Add(op + " " + value);
    return;
  }
  if (ComboBox2.text.empty()) {
    Ui().ShowMessage(kNoConditionColumnMessage);
    return;
  }
  if (WithoutBlanks(ComboBox1.text).empty()) {
    Ui().ShowMessage(kNoConditionOperatorMessage);
    return;
  }
  ListBox1.Add(ComboBox2.text + " " + ComboBox1.text + " " + value);
}

void ConditionListState::Button2Click() {
  if (ListBox1.item_index < 0 || ListBox1.item_index >= ListBox1.Count()) return;
  ListBox1.items.erase(ListBox1.items.begin() + ListBox1.item_index);
  // Without this a second click would delete the item that moved up.
  ListBox1.item_index = -1;
}

void ConditionListState::FormClose() {
  // Rows that survive the resize would otherwise keep the cells of an earlier close.
  StringGrid1.ClearCells();
  StringGrid1.SetRowCount(ListBox1.Count() + 1);
  int k = 0;
  for (const std::string& item : ListBox1.items) {
    const std::string text = Trim(item);
    if (text.empty()) continue;
    // Counted before the completeness check, so an incomplete item still takes up its row, while a
    // blank one takes none.
    ++k;
    // Words separated by blanks: [column] operator value.
    const bool has_column = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    // An item without a column gets its own row number instead. "> 10" as first item fills row 1
    // with "1", ">", "10"; "3 >= 5" as second fills row 2 with "3", ">=", "5".
    std::string column = std::to_string(k), rest = text;
    if (has_column) {
      const std::size_t blank = rest.find(' ');
      column = WithoutBlanks(rest.substr(0, blank));
      rest = blank == std::string::npos ? std::string() : Trim(rest.substr(blank));
    }
    const std::size_t blank = rest.find(' ');
    const std::string op = WithoutBlanks(rest.substr(0, blank));
    const std::string value = blank == std::string::npos ? std::string() : WithoutBlanks(rest.substr(blank));
    // Each item stands on its own: an incomplete one leaves its row empty
    // rather than borrowing the previous item's fields.
    if (op.empty() || value.empty()) continue;
    StringGrid1.SetCell(1, k, column);
    StringGrid1.SetCell(2, k, op);
    StringGrid1.SetCell(3, k, value);
  }
}

void ConditionProductState::Reset(const std::vector<std::string>& columns) {
  // Reset is not virtual, so a call through a ConditionListState reference empties the conditions
  // but leaves both column lists untouched.
  ConditionListState::Reset(columns);
  ListBox2.Clear();
  ListBox3.Clear();
  ListBox2.items = columns;
}

void ConditionProductState::Button4Click() { MoveAll(ListBox2, ListBox3); }
void ConditionProductState::Button5Click() { MoveSelected(ListBox2, ListBox3); }
void ConditionProductState::Button6Click() { MoveSelected(ListBox3, ListBox2); }
void ConditionProductState::Button7Click() { MoveAll(ListBox3, ListBox2); }

// --- TFrmSZXZ --------------------------------------------------------------------

RangeConditionsState::RangeConditionsState() : StringGrid1(6, 2) {
  // The leading empty item lets a condition go without one of its two operators.
  for (ComboBox* box : {&ComboBox1, &ComboBox2}) {
    box->items.emplace_back();
    for (std::string_view op : kConditionOperators) box->items.emplace_back(op);
  }
}

void RangeConditionsState::Button1Click() {
  // Column 3 receives a fixed text in each row written here, so an empty cell there marks a free
  // row even when bounds or operators were left blank. Row 0 is fixed and so can stand for "none
  // found".
  int target = 0;
  for (int r = 1; r < StringGrid1.RowCount(); ++r)
    if (StringGrid1.Cell(3, r).empty()) {
      target = r;
      break;
    }
  if (target == 0) {
    StringGrid1.SetRowCount(StringGrid1.RowCount() + 1);
    target = StringGrid1.RowCount() - 1;
  }
  StringGrid1.SetCell(1, target, Edit1);
  StringGrid1.SetCell(2, target, ComboBox1.text);
  StringGrid1.SetCell(3, target, "所选择数据");
  StringGrid1.SetCell(4, target, ComboBox2.text);
  StringGrid1.SetCell(5, target, Edit2);
}

void RangeConditionsState::Button2Click() {
  const int rows = StringGrid1.RowCount();
  if (Row < 1 || Row >= rows) return;
  // Rows below move up by one, column 0 included, and the last row is then emptied. One row under
  // the fixed row is kept even when no condition is left.
  for (int r = Row; r + 1 < rows; ++r)
    for (int c = 0; c < StringGrid1.ColCount(); ++c) StringGrid1.SetCell(c, r, StringGrid1.Cell(c, r + 1));
  for (int c = 0; c < StringGrid1.ColCount(); ++c) StringGrid1.SetCell(c, rows - 1, "");
  if (rows > 2) StringGrid1.SetRowCount(rows - 1);
  // Deleting the last of 4 rows leaves 3, so Row goes from 3 to 2; deleting row 2 leaves Row on
  // the condition that moved up.
  Row = std::min(Row, StringGrid1.RowCount() - 1);
}

// --- TFrmSZCL ----------------------------------------------------------------------

void DataParametersState::RadioButton1Click() {
  RadioButton1 = true;
  RadioButton2 = false;
  Edit1Enabled = true;
  Edit2Enabled = false;
}

void DataParametersState::RadioButton2Click() {
  RadioButton1 = false;
  RadioButton2 = true;
  Edit1Enabled = false;
  Edit2Enabled = true;
}

void DataParametersState::CheckSeries(int which) {
  // Sets the four flags together so that one is on at most; the enabled flags are the callers'
  // business.
  RadioButton8 = which == 8;
  RadioButton9 = which == 9;
  RadioButton10 = which == 10;
  RadioButton11 = which == 11;
}

void DataParametersState::RadioButton10Click() {
  CheckSeries(10);
  // CheckSeries has just set RadioButton10, so both edits end up disabled.
  Edit7Enabled = Edit8Enabled = !RadioButton10;
}

void DataParametersState::RadioButton11Click() {
  CheckSeries(11);
  Edit7Enabled = Edit8Enabled = !RadioButton11;
}

void DataParametersState::CheckBox1Click(bool checked) {
  CheckBox1 = checked;
  // Series 10 and 11 are disabled below, so the choice is first moved off them. Unchecking enables
  // them and the edits again but keeps the choice.
  if (checked) CheckSeries(8);
  RadioButton10Enabled = RadioButton11Enabled = !checked;
  Edit7Enabled = Edit8Enabled = !checked;
}

// --- TFrmXTSZ ------------------------------------------------------------------------

void SettingsState::FormShow(std::int32_t decimal_places) { Edit1 = std::to_string(decimal_places); }

bool SettingsState::Button2Click(const std::vector<std::function<void(std::int32_t)>>& targets) const {
  if (Edit1.empty()) return true;
  // Converted once, ahead of the loop, so a bad text reaches no target. "20" becomes 15 and "-3"
  // becomes 0.
  const std::int32_t places = std::clamp<std::int32_t>(StrToInt(Edit1), 0, 15);
  for (const auto& target : targets)
    if (target) target(places);
  return true;
}

}  // namespace numora
