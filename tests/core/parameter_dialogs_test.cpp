/*
 * Exercises the dialog logic without any window: a test fills the public fields of a state object
 * as a user would, calls the handler of a button, a show or a close, and reads the fields back.
 * Grids are addressed as column, then row, and row 0 and column 0 are fixed, so a row count is one
 * more than the number of data rows. Messages go to a scripted UI, which must be installed and
 * told what to expect before the handler runs. Conversion failures leave these handlers as
 * exceptions.
 */
#include "core/parameter_dialogs.h"

#include <gtest/gtest.h>

#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

using Items = std::vector<std::string>;

// --- TFrmZD ---------------------------------------------------------------------

TEST(FieldPicker, MovesAppendAndSingleMovesNeedASelection) {
  // Both bounds are included, so 3 to 6 gives four items. The show then clears Tag and the result
  // list but leaves the source list filled, which is why the columns may be set before it.
  FieldPickerState zd;
  zd.FillColumns(3, 6);
  EXPECT_EQ(zd.ListBox1.items, (Items{"3", "4", "5", "6"}));
  zd.Tag = 1;
  zd.ListBox2.Add("old");
  zd.FormShow();
  EXPECT_TRUE(zd.ListBox2.items.empty());
  EXPECT_EQ(zd.Tag, 0);

  zd.SpeedButton2Click();  // nothing selected: nothing moves
  EXPECT_EQ(zd.ListBox1.Count(), 4);

  // Pointers to members let one loop run every button: source names the list whose selection is
  // set, and list1 to list4 are the full contents expected after the click.
  struct Step {
    const char* name;
    int select;  // item of the source list, -1 to leave as is
    void (FieldPickerState::*click)();
    ListBox FieldPickerState::*source;
    Items list1, list2, list3, list4;
  };
  // The steps share one object and build on each other, so their order matters. A returned item is
  // appended, not put back in numeric order: after "x back" the first list reads 5, 4.
  const Step steps[] = {
      {"x := 4",
       1,
       &FieldPickerState::SpeedButton2Click,
       &FieldPickerState::ListBox1,
       {"3", "5", "6"},
       {"4"},
       {},
       {}},
      {"y := 6",
       2,
       &FieldPickerState::SpeedButton5Click,
       &FieldPickerState::ListBox1,
       {"3", "5"},
       {"4"},
       {"6"},
       {}},
      {"test := 3",
       0,
       &FieldPickerState::Button2Click,
       &FieldPickerState::ListBox1,
       {"5"},
       {"4"},
       {"6"},
       {"3"}},
      {"x back",
       0,
       &FieldPickerState::SpeedButton4Click,
       &FieldPickerState::ListBox2,
       {"5", "4"},
       {},
       {"6"},
       {"3"}},
      {"all to x",
       -1,
       &FieldPickerState::SpeedButton1Click,
       &FieldPickerState::ListBox1,
       {},
       {"5", "4"},
       {"6"},
       {"3"}},
      {"all x back",
       -1,
       &FieldPickerState::SpeedButton3Click,
       &FieldPickerState::ListBox2,
       {"5", "4"},
       {},
       {"6"},
       {"3"}},
      {"y back",
       0,
       &FieldPickerState::SpeedButton6Click,
       &FieldPickerState::ListBox3,
       {"5", "4", "6"},
       {},
       {},
       {"3"}},
      {"test back",
       0,
       &FieldPickerState::Button1Click,
       &FieldPickerState::ListBox4,
       {"5", "4", "6", "3"},
       {},
       {},
       {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.select >= 0) (zd.*s.source).item_index = s.select;
    (zd.*s.click)();
    EXPECT_EQ(zd.ListBox1.items, s.list1);
    EXPECT_EQ(zd.ListBox2.items, s.list2);
    EXPECT_EQ(zd.ListBox3.items, s.list3);
    EXPECT_EQ(zd.ListBox4.items, s.list4);
  }
}

TEST(FieldPicker, CancelReturnsXAndYButKeepsTestFields) {
  FieldPickerState zd;
  zd.FillColumns(1, 4);
  zd.FormShow();
  // Index 0 is selected anew on each pass, so 1 goes to X, 2 to Y and 3 to the test fields,
  // leaving 4. Cancel then appends X before Y, which gives 4, 1, 2.
  for (auto [select, click] :
       {std::pair{0, &FieldPickerState::SpeedButton2Click},
        std::pair{0, &FieldPickerState::SpeedButton5Click}, std::pair{0, &FieldPickerState::Button2Click}}) {
    zd.ListBox1.item_index = select;
    (zd.*click)();
  }
  zd.BitBtn2Click();
  EXPECT_EQ(zd.Tag, 1);
  EXPECT_EQ(zd.ListBox1.items, (Items{"4", "1", "2"}));
  EXPECT_TRUE(zd.ListBox2.items.empty());
  EXPECT_TRUE(zd.ListBox3.items.empty());
  EXPECT_EQ(zd.ListBox4.items, (Items{"3"}));
}

// --- TFrmHL -----------------------------------------------------------------------

TEST(TableSize, AnswersCountTheFixedRowAndColumn) {
  struct Case {
    std::string rows, cols;
    int row_count, col_count;
    bool capped;
  };
  const int max_rows = GridDocument::kMaxRowCount, max_cols = GridDocument::kMaxColCount;
  // An answer counts data rows, so 10 becomes 11 with the fixed row. Zero and negative answers
  // still leave one data row, hence 2. The largest uncapped answer is the maximum less one; one
  // more gives the same size but sets the flag.
  const Case cases[] = {
      {"10", "5", 11, 6, false},
      {"", "", 21, 8, false},  // empty: the current counts (20 + 1, 7 + 1)
      {"0", "-3", 2, 2, false},
      {std::to_string(max_rows - 1), "3", max_rows, 4, false},
      {std::to_string(max_rows), "3", max_rows, 4, true},
      {"2000000000", "2000000000", max_rows, max_cols, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows + " x " + c.cols);
    TableSizeState hl;
    hl.Edit1 = c.rows;
    hl.Edit2 = c.cols;
    const TableSize size = TableSizeAnswer(hl, 21, 8);
    EXPECT_EQ(size.row_count, c.row_count);
    EXPECT_EQ(size.col_count, c.col_count);
    EXPECT_EQ(size.capped, c.capped);
  }
}

TEST(TableSize, BadTextChangesNothingAndCapIsAnnounced) {
  GridDocument doc;
  // Resize takes columns first: 5 columns and 6 rows, fixed ones included. The edits therefore
  // show 5 rows and 4 columns.
  doc.Resize(5, 6);
  TableSizeState hl;
  hl.Fill(doc.RowCount() - 1, doc.ColCount() - 1);
  EXPECT_EQ(hl.Edit1, "5");
  EXPECT_EQ(hl.Edit2, "4");
  hl.Edit1 = "8";
  hl.Edit2 = "x";
  EXPECT_THROW(ApplyTableSize(hl, doc), ConversionError);
  // The row text "8" was valid, yet the row count is still 6: both texts must convert before the
  // document is touched.
  EXPECT_EQ(doc.RowCount(), 6);

  ScriptedUi ui;
  ScopedUi installed(ui);
  // Only the column answer is over the limit. The row answer is still "8", so the rows become 9
  // while the columns stop at the maximum.
  hl.Edit2 = "99999999";
  ui.ExpectMessage(std::string(kTableSizeCappedMessage), std::string(kAppTitle));
  ApplyTableSize(hl, doc);
  EXPECT_EQ(doc.RowCount(), 9);
  EXPECT_EQ(doc.ColCount(), GridDocument::kMaxColCount);
}

// --- TForm2 / TFrmcj -------------------------------------------------------------------

TEST(ConditionList, AllDataModeAddsOperatorAndValue) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  ConditionListState f;
  f.Reset({"2", "3"});
  EXPECT_FALSE(f.ColumnControlsVisible());
  f.ComboBox1.text = ">";
  f.Edit1 = "";
  f.Button1Click();  // empty value: 0
  f.ComboBox1.text = "<=";
  // Blanks are dropped inside the number as well as around it, so this is stored as 12.5. That
  // also keeps the item at one blank between its parts.
  f.Edit1 = " 1 2.5 ";
  f.Button1Click();
  f.ComboBox1.text = "";
  ui.ExpectMessage(std::string(kNoConditionOperatorMessage), std::string(kAppTitle));
  f.Button1Click();  // refused: an item without operator cannot be read back
  EXPECT_EQ(f.ListBox1.items, (Items{"> 0", "<= 12.5"}));

  f.FormClose();
  EXPECT_EQ(f.StringGrid1.RowCount(), 3);
  const Items row1 = {f.StringGrid1.Cell(1, 1), f.StringGrid1.Cell(2, 1), f.StringGrid1.Cell(3, 1)};
  const Items row2 = {f.StringGrid1.Cell(1, 2), f.StringGrid1.Cell(2, 2), f.StringGrid1.Cell(3, 2)};
  // In this mode the items carry no column, so the first gets 1 and the second 2, whatever columns
  // Reset was given.
  EXPECT_EQ(row1, (Items{"1", ">", "0"}));  // column := its position
  EXPECT_EQ(row2, (Items{"2", "<=", "12.5"}));
}

TEST(ConditionList, ColumnModeChecksColumnThenOperator) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  ConditionListState f;
  f.Reset({"2", "3"});
  f.RadioButton2Click();
  EXPECT_TRUE(f.ColumnControlsVisible());
  // The column is checked before the operator and the first failure ends the click, so only one
  // message appears at a time and nothing is added.
  ui.ExpectMessage(std::string(kNoConditionColumnMessage), std::string(kAppTitle));
  f.Button1Click();
  f.ComboBox2.text = "3";
  ui.ExpectMessage(std::string(kNoConditionOperatorMessage), std::string(kAppTitle));
  f.Button1Click();
  f.ComboBox1.text = "<>";
  f.Edit1 = "-4";
  f.Button1Click();
  EXPECT_EQ(f.ListBox1.items, (Items{"3 <> -4"}));
  EXPECT_TRUE(ui.Verify());
}

TEST(ConditionList, CloseParsesEachItemOnItsOwn) {
  ConditionListState f;
  f.Reset({});
  // Items as a caller or an earlier version may have left them.
  f.ListBox1.items = {"4 > 7", "", "12", "= 3", "5 <"};
  f.FormClose();
  EXPECT_EQ(f.StringGrid1.RowCount(), 6);
  struct Row {
    int k;
    Items cells;
  };
  const Row rows[] = {
      {1, {"4", ">", "7"}}, {2, {"", "", ""}},  // "12": no operator, not the previous item's
      {3, {"3", "=", "3"}}, {4, {"", "", ""}},  // "5 <": no value
      {5, {"", "", ""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    EXPECT_EQ((Items{f.StringGrid1.Cell(1, r.k), f.StringGrid1.Cell(2, r.k), f.StringGrid1.Cell(3, r.k)}),
              r.cells);
  }
  f.ListBox1.item_index = 0;
  f.Button2Click();
  EXPECT_EQ(f.ListBox1.Count(), 4);
}

TEST(ConditionProduct, MoversAndResetFillTheColumnLists) {
  ConditionProductState f;
  EXPECT_TRUE(f.ColumnControlsVisible());
  f.Reset({"1", "2", "3"});
  // Index 1 picks "2", and moving all the rest appends 1 and 3 behind it. The same happens on the
  // way back, so the original order is not restored.
  f.ListBox2.item_index = 1;
  f.Button5Click();
  EXPECT_EQ(f.ListBox3.items, (Items{"2"}));
  f.Button4Click();
  EXPECT_EQ(f.ListBox3.items, (Items{"2", "1", "3"}));
  f.ListBox3.item_index = 0;
  f.Button6Click();
  EXPECT_EQ(f.ListBox2.items, (Items{"2"}));
  f.Button7Click();
  EXPECT_EQ(f.ListBox2.items, (Items{"2", "1", "3"}));
  EXPECT_TRUE(f.ListBox3.items.empty());
  // The moves touch the two lists only; the column choice of the combo box still offers all that
  // Reset supplied.
  EXPECT_EQ(f.ComboBox2.items, (Items{"1", "2", "3"}));
}

// --- TFrmSZXZ ----------------------------------------------------------------------------

TEST(RangeConditions, AddFillsFirstFreeRowAndDeleteShiftsUp) {
  RangeConditionsState f;
  EXPECT_EQ(f.ComboBox1.items.front(), "");
  const auto add = [&f](std::string lo, std::string op1, std::string op2, std::string hi) {
    f.Edit1 = lo;
    f.ComboBox1.text = op1;
    f.ComboBox2.text = op2;
    f.Edit2 = hi;
    f.Button1Click();
  };
  // A new grid already has one empty data row, so the first add leaves the count at 2. The next
  // two find no free row and grow it to 4.
  add("1", "<", "<=", "5");
  EXPECT_EQ(f.StringGrid1.RowCount(), 2);
  add("10", "<=", "<", "20");
  add("30", "<", "", "");
  EXPECT_EQ(f.StringGrid1.RowCount(), 4);
  EXPECT_EQ(f.StringGrid1.Cell(3, 3), "所选择数据");

  // Row is the selected grid row. Removing row 1 moves 10 up from row 2 and 30 up from row 3.
  f.Row = 1;
  f.Button2Click();
  EXPECT_EQ(f.StringGrid1.RowCount(), 3);
  EXPECT_EQ(f.StringGrid1.Cell(1, 1), "10");
  EXPECT_EQ(f.StringGrid1.Cell(1, 2), "30");
  // A freed row is used again before the grid grows.
  f.StringGrid1.SetCell(3, 1, "");
  // Only column 3 was emptied and column 1 still held "10", yet the row is overwritten: the text
  // in column 3 decides whether a row is free.
  add("7", "=", "", "");
  EXPECT_EQ(f.StringGrid1.Cell(1, 1), "7");
  EXPECT_EQ(f.StringGrid1.RowCount(), 3);
}

TEST(RangeConditions, DeletingTheOnlyRowEmptiesItAndKeepsTwoRows) {
  RangeConditionsState f;
  f.Edit1 = "1";
  f.Button1Click();
  f.Row = 1;
  f.Button2Click();
  // The last data row is blanked rather than removed, so the grid keeps its fixed row and one free
  // row for the next add.
  EXPECT_EQ(f.StringGrid1.RowCount(), 2);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(f.StringGrid1.Cell(c, 1), "") << c;
}

// --- OkFlag dialogs ----------------------------------------------------------------------

TEST(OkFlag, ShowResetsSoAnyOtherCloseIsCancel) {
  FindReplaceState find;
  ConstantArithmeticState constant;
  DataParametersState params;
  // The casts give the list one element type, so the three dialogs run through the handlers of
  // their common base.
  for (OkFlagState* s : {static_cast<OkFlagState*>(&find), static_cast<OkFlagState*>(&constant),
                         static_cast<OkFlagState*>(&params)}) {
    s->FormShow();
    s->OkClick();
    EXPECT_EQ(s->OkFlag, 1);
    s->FormShow();  // the next use, closed with the title bar
    EXPECT_EQ(s->OkFlag, 0);
    // OK is clicked again first, so the zero after the cancel cannot be left over from the show.
    s->OkClick();
    s->CancelClick();
    EXPECT_EQ(s->OkFlag, 0);
  }
}

TEST(DataParameters, ControlsEnableAsTheChoicesChange) {
  DataParametersState p;
  EXPECT_FALSE(p.Edit1Enabled);
  p.RadioButton1Click();
  EXPECT_TRUE(p.Edit1Enabled && !p.Edit2Enabled && !p.RadioButton2);
  p.RadioButton2Click();
  EXPECT_TRUE(!p.Edit1Enabled && p.Edit2Enabled);

  p.RadioButton10Click();
  EXPECT_TRUE(p.RadioButton10 && !p.Edit7Enabled && !p.Edit8Enabled);
  p.RadioButton8Click();  // only their own buttons enable the edits again
  EXPECT_FALSE(p.Edit7Enabled);
  p.RadioButton11Click();
  // Ticking the box moves the choice from button 11 to button 8 and locks both other buttons and
  // both edits. Unticking enables all four again.
  p.CheckBox1Click(true);
  EXPECT_TRUE(p.RadioButton8 && !p.RadioButton11);
  EXPECT_FALSE(p.RadioButton10Enabled || p.RadioButton11Enabled || p.Edit7Enabled || p.Edit8Enabled);
  p.CheckBox1Click(false);
  EXPECT_TRUE(p.RadioButton10Enabled && p.RadioButton11Enabled && p.Edit7Enabled && p.Edit8Enabled);
}

// --- TFrmXTSZ ------------------------------------------------------------------------------

TEST(Settings, DecimalsAreLimitedAndWrittenToEveryTarget) {
  struct Case {
    std::string text;
    int written;  // -1: nothing written
  };
  // Values are limited to 0 to 15, so 20 is written as 15 and -3 as 0. Empty text is accepted but
  // writes nothing, and a leading blank is ignored.
  const Case cases[] = {{"6", 6}, {"20", 15}, {"-3", 0}, {"", -1}, {" 15", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SettingsState s;
    s.FormShow(4);
    EXPECT_EQ(s.Edit1, "4");
    s.Edit1 = c.text;
    int main = -1, task = -1;
    EXPECT_TRUE(s.Button2Click({[&](std::int32_t v) { main = v; }, [&](std::int32_t v) { task = v; }}));
    EXPECT_EQ(main, c.written);
    EXPECT_EQ(task, c.written);
  }
  SettingsState s;
  s.Edit1 = "4.5";
  int main = -1;
  // A fraction is not an integer, so the conversion throws before any target is called and main
  // keeps its -1.
  EXPECT_THROW(s.Button2Click({[&](std::int32_t v) { main = v; }}), ConversionError);
  EXPECT_EQ(main, -1);
}

}  // namespace
}  // namespace numora
