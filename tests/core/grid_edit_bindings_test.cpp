// The editing commands run through their menu items on a real grid view.
#include "core/grid_edit_bindings.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <string>

#include "core/command_registry.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

// Runs each command by its item name through the workbench, with a scripted UI answering the
// dialogs, so a test covers the binding and the command together. Data cells start as row * 100 +
// column, which shows where a text came from after a move: "302" began in row 3, column 2.
class GridEditBindingsTest : public ::testing::Test {
 protected:
  GridEditBindingsTest() : installed_(ui_), view_(document_), wb_(document_, view_) {
    BindCommands(GridEditCommands());
    view_.resize(600, 400);
    find_.setObjectName("FrmCZTHuan");
    size_.setObjectName("FrmHL");
    // The commands reach the dialogs under these names, so the State a test edits inside a
    // scripted modal is the one the command reads back.
    wb_.RegisterWindow("FrmCZTHuan", &find_);
    wb_.RegisterWindow("FrmHL", &size_);
    for (int r = 1; r < document_.RowCount(); ++r)
      for (int c = 1; c < document_.ColCount(); ++c) document_.SetCell(c, r, std::to_string(r * 100 + c));
  }

  // The order of these members matters: installed_ takes ui_, view_ takes document_, and wb_ takes
  // both document and view, so each must be constructed before its user. Destruction runs the
  // other way and keeps ui_ alive until installed_ is gone.
  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument document_;  // 20 x 40 data cells
  GridView view_;
  Workbench wb_;
  TFrmCZTHuan find_;
  TFrmHL size_;
};

// The items the other tests leave out: each does its own job on the view.
TEST_F(GridEditBindingsTest, CopyCutPasteSelectAllAndFontRunFromTheirItems) {
  view_.SetSelectionRect({2, 3, 4, 5});  // rows 3..4, columns 2..3
  EXPECT_TRUE(wb_.Run("view2"));
  EXPECT_EQ(ui_.ClipboardText(), "302\t303\r\n402\t403\r\n");
  EXPECT_EQ(document_.Cell(2, 3), "302");

  EXPECT_TRUE(wb_.Run("view1"));
  EXPECT_TRUE(document_.IsEmpty(2, 3) && document_.IsEmpty(3, 4));
  EXPECT_EQ(document_.Cell(1, 3), "301");

  view_.SetSelectionRect({5, 7, 6, 8});
  EXPECT_TRUE(wb_.Run("view3"));
  EXPECT_EQ(document_.Cell(5, 7), "302");
  EXPECT_EQ(document_.Cell(6, 8), "403");

  EXPECT_TRUE(wb_.Run("view10"));
  // Right and bottom are exclusive: 21 and 41 take in columns 1..20 and rows 1..40, while header
  // row 0 and header column 0 stay outside.
  EXPECT_EQ(view_.SelectionRect(), (GridRect{1, 1, 21, 41}));

  ui_.ExpectFont(FontChoice{"Serif", 13, false, true, false, false, 0});
  EXPECT_TRUE(wb_.Run("pup12"));
  EXPECT_EQ(view_.font().pointSize(), 13);
  EXPECT_TRUE(view_.font().italic());
}

TEST_F(GridEditBindingsTest, SelectAllThenDeleteRowsEmptiesTheGridToOneRow) {
  // The press in row 5 and release in row 3 leave mouse corners that cover only rows 3..5. A
  // delete that went by them would leave 38 rows instead of the 2 expected below.
  wb_.VqGrid1MouseDown({2, 5});
  wb_.VqGrid1MouseUp({2, 3});
  view_.SetCurrentCell({4, 7});
  EXPECT_TRUE(wb_.Run("pup0"));
  EXPECT_EQ(view_.SelectionRect(), (GridRect{1, 1, 21, 41}));
  EXPECT_EQ(view_.CurrentCell(), (GridCell{4, 7}));
  EXPECT_EQ(wb_.MouseCorners(), (Block{5, 2, 3, 2}));  // untouched
  EXPECT_TRUE(wb_.Run("view7"));
  EXPECT_EQ(document_.RowCount(), 2);
  EXPECT_TRUE(document_.IsEmpty(1, 1));
}

TEST_F(GridEditBindingsTest, DeleteColumnsTakesTheVisibleSelection) {
  view_.SetSelectionRect({3, 2, 5, 4});  // columns 3..4, made without the mouse
  EXPECT_TRUE(wb_.Run("view8"));
  // Two of 21 columns go, and the old column 5 moves into column 3, bringing its row 1 text, 105.
  EXPECT_EQ(document_.ColCount(), 19);
  EXPECT_EQ(document_.Cell(3, 1), "105");
}

TEST_F(GridEditBindingsTest, InsertRowsAtTheCurrentRowAndConversionErrorBox) {
  view_.SetCurrentCell({1, 3});
  ui_.ExpectInput("插入行", "输入整数            ", "1", "2");
  EXPECT_TRUE(wb_.Run("view5"));
  // Two rows join the 41, and the current row 3 moves down to row 5 with its 301.
  EXPECT_EQ(document_.RowCount(), 43);
  EXPECT_TRUE(document_.IsEmpty(1, 3));
  EXPECT_EQ(document_.Cell(1, 5), "301");

  ui_.ExpectInput("插入列", "输入整数          ", "1", "x");
  // The conversion error ends in an error box and a false result from Run; it does not reach the
  // caller as an exception.
  ui_.ExpectError(InvalidIntegerMessage("x"));
  EXPECT_FALSE(wb_.Run("view6"));
  EXPECT_EQ(document_.ColCount(), 21);
}

TEST_F(GridEditBindingsTest, WidthHeightFontAndColourReachTheView) {
  ui_.ExpectInput("列宽对话框", "输入整数           ", "", "5000");
  ui_.ExpectInput("行高对话框", "输入整数            ", "", "30");
  EXPECT_TRUE(wb_.Run("pup10"));
  EXPECT_TRUE(wb_.Run("pup11"));
  // The answer 5000 is capped at 1000, while 30 is taken as it is.
  EXPECT_EQ(view_.ColWidth(5), 1000);
  EXPECT_EQ(view_.RowHeight(5), 30);

  ui_.ExpectFont(FontChoice{"Serif", 15, true, false, false, false, 0x0000ff});
  ui_.ExpectColor(0x336699);
  EXPECT_TRUE(wb_.Run("SXGJ5"));
  EXPECT_TRUE(wb_.Run("SXGJ6"));
  EXPECT_EQ(view_.font().pointSize(), 15);
  EXPECT_TRUE(view_.font().bold());
  // Colours are packed as 0xRRGGBB, so 0x0000ff must come out blue; with the bytes swapped it
  // would be red.
  EXPECT_EQ(view_.palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(view_.palette().color(QPalette::Base), QColor(0x33, 0x66, 0x99));
}

TEST_F(GridEditBindingsTest, FindAndReplaceUseTheirPagesOfTheDialog) {
  document_.SetCell(2, 2, " 7 ");
  document_.SetCell(3, 3, "7");
  // The callback plays the user while the dialog is open. The command must have chosen the page by
  // then: 0 for finding with Edit1, 1 for replacing with Edit2 and Edit3.
  ui_.ExpectModal("FrmCZTHuan", [this](QWidget*) {
    EXPECT_EQ(find_.State().ActivePage, 0);
    find_.FormShow();
    find_.State().Edit1 = std::string(" 7");
    find_.State().OkClick();
    return 1;
  });
  // Cell texts and the typed " 7" are both trimmed before they are compared, so " 7 " and "7"
  // count. The generated texts start at 101 and add no match.
  ui_.ExpectMessage("查找到 7 共 2 个", "Numora");
  EXPECT_TRUE(wb_.Run("view12"));
  EXPECT_EQ(document_.Cell(2, 2), " 7 ");  // finding changes nothing

  ui_.ExpectModal("FrmCZTHuan", [this](QWidget*) {
    EXPECT_EQ(find_.State().ActivePage, 1);
    find_.FormShow();
    find_.State().Edit2 = std::string("7");
    find_.State().Edit3 = std::string("seven");
    find_.State().OkClick();
    return 1;
  });
  ui_.ExpectMessage("共替换了 2 处", "Numora");
  EXPECT_TRUE(wb_.Run("view13"));
  EXPECT_EQ(document_.Cell(2, 2), "seven");
  EXPECT_EQ(document_.Cell(3, 3), "seven");

  ui_.ExpectModal("FrmCZTHuan", [this](QWidget*) {
    find_.FormShow();
    find_.State().CancelClick();
    return 0;
  });
  EXPECT_TRUE(wb_.Run("view13"));  // cancelled: no message, nothing replaced
}

TEST_F(GridEditBindingsTest, TableSizeShowsTheCountsAndAppliesHoweverClosed) {
  ui_.ExpectModal("FrmHL", [this](QWidget*) {
    EXPECT_EQ(size_.State().Edit1, "40");
    EXPECT_EQ(size_.State().Edit2, "20");
    size_.State().Edit1 = std::string("0");
    return 0;  // closed with the title bar
  });
  EXPECT_TRUE(wb_.Run("SXGJ4"));
  // The 0 is raised to one data row, which makes 2 with the header, although the dialog returned
  // 0.
  EXPECT_EQ(document_.RowCount(), 2);
  EXPECT_EQ(document_.ColCount(), 21);

  ui_.ExpectModal("FrmHL", [this](QWidget*) {
    size_.State().Edit2 = std::string("many");
    return 1;
  });
  ui_.ExpectError(InvalidIntegerMessage("many"));
  EXPECT_FALSE(wb_.Run("SXGJ4"));
  EXPECT_EQ(document_.ColCount(), 21);
}

TEST_F(GridEditBindingsTest, ClearWithOneCellSelectedEmptiesTheWholeGrid) {
  // A lone current cell is a one-cell selection, which the clear command takes to mean the whole
  // grid, as its question says.
  view_.SetCurrentCell({5, 5});
  ui_.ExpectConfirm("是否清除当前表格全部数据?", "Confirm", MsgResult::Yes);
  EXPECT_TRUE(wb_.Run("view11"));
  EXPECT_TRUE(document_.IsEmpty(1, 1) && document_.IsEmpty(20, 40));
  EXPECT_EQ(document_.RowCount(), 41);
}

}  // namespace
}  // namespace numora
