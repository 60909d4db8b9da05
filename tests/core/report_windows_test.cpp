// The result window and the report notepad offscreen: start-up, the report
// protocol, and their menus as a user drives them.
#include "core/report_windows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/grid_printing.h"
#include "core/main_window.h"
#include "core/notepad_find_dialog.h"
#include "core/notepad_text.h"
#include "core/report_notepad.h"
#include "core/result_window.h"
#include "core/startup.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "platform/scripted_ui.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;

class TempFolder {
 public:
  TempFolder() {
    path_ =
        fs::temp_directory_path() /
        ("numora_reports_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(ReportWindowsStartup, CreatedInOrderAndFilledByTheReportProtocol) {
  TempFolder folder;
  SetProgramFolder(folder.path().string());
  std::ofstream(folder / "LP.dll") << "";
  ScriptedUi ui;
  ScopedUi installed(ui);
  BindCommands(MainWindowCommands());
  BindWindowFactories(ReportWindowFactories());
  {
    ProgramWindows windows;
    std::vector<QString> names;
    for (QWidget* w : windows.Created()) names.push_back(w->objectName());
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Form1");
    EXPECT_EQ(names[1], "JSB");
    EXPECT_EQ(names[2], "JG");
    Workbench& wb = windows.Main().Bench();
    auto* jg = dynamic_cast<TJG*>(wb.Window("JG"));
    auto* jsb = dynamic_cast<TJSB*>(wb.Window("JSB"));
    ASSERT_TRUE(jg && jsb);
    EXPECT_EQ(jg->windowTitle(), "计算结果");
    EXPECT_EQ(jsb->windowTitle(), "计算记事本");

    ResultReport& r = wb.NewResultReport(4, 3, "矩阵的秩");
    r.Set(1, 2, "秩");
    r.SetValue(2, 2, 3);
    ui.OnReport([&](const ShownReport& shown) {
      // Filled before it is shown.
      if (shown.window != jg) return;
      EXPECT_EQ(jg->Document().RowCount(), 4);
      EXPECT_EQ(jg->Document().ColCount(), 3);
      EXPECT_EQ(jg->Document().Cell(1, 1), "矩阵的秩");
      EXPECT_EQ(jg->Document().Cell(2, 2), "3");
    });
    wb.ShowResultReport();

    TextReport& t = wb.NewTextReport();
    t.Add("第一行");
    t.Add("  padded  ");
    wb.ShowTextReport();
    ASSERT_EQ(ui.Reports().size(), 2u);
    EXPECT_EQ(ui.Reports()[0].kind, ReportKind::ResultGrid);
    EXPECT_EQ(ui.Reports()[0].window_name, "JG");
    EXPECT_EQ(ui.Reports()[1].kind, ReportKind::Notepad);
    EXPECT_EQ(ui.Reports()[1].window_name, "JSB");
    EXPECT_EQ(jsb->Lines(), (QStringList{"第一行", "  padded  "}));
    ui.OnReport({});

    // "系统" > "结果窗口" and "记事本" show them again as they were left.
    ui.ExpectModal("JG", [&](QWidget*) {
      EXPECT_EQ(jg->Document().Cell(1, 1), "矩阵的秩");
      return 0;
    });
    ui.ExpectModal("JSB", [&](QWidget*) {
      EXPECT_EQ(jsb->Lines(), (QStringList{"第一行", "  padded  "}));
      return 0;
    });
    windows.Main().Action("SXGJ1")->trigger();
    windows.Main().Action("SXGJ2")->trigger();
    EXPECT_TRUE(ui.Verify());
  }
  SetProgramFolder(std::nullopt);
}

// One window over a workbench of its own.
class ReportWindowTest : public ::testing::Test {
 protected:
  ReportWindowTest() : installed_(ui_), wb_(main_grid_, readings_), jg_(wb_), jsb_(wb_) {
    wb_.RegisterWindow("JG", &jg_);
    wb_.RegisterWindow("JSB", &jsb_);
    SetPrinterCheck([] { return true; });
  }
  ~ReportWindowTest() override { SetPrinterCheck({}); }

  void Trigger(QMainWindow& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  // Rows 1..6 by columns 1..4, cell (c, r) holding "r.c".
  void FillJg() {
    ResultReport report;
    report.Reset(7, 5);
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 4; ++c) report.Set(c, r, std::to_string(r) + "." + std::to_string(c));
    jg_.FillReport(report);
  }
  std::vector<std::string> JgColumn1() {
    std::vector<std::string> texts;
    for (int r = 1; r < jg_.Document().RowCount(); ++r) texts.push_back(jg_.Document().Cell(1, r));
    return texts;
  }
  QPoint Centre(int col, int row) {
    GridView* grid = jg_.VqGrid1;
    return grid->visualRect(grid->Model()->index(row - 1, col - 1)).center();
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument main_grid_;
  FixedGridReadings readings_;
  Workbench wb_;
  TJG jg_;
  TJSB jsb_;
  TempFolder folder_;
};

// The menu bars and pop-up menus as the user sees them: the menus in order,
// each item's caption, "-" for a separator.
TEST_F(ReportWindowTest, MenusShowTheirItemsInOrder) {
  auto captions = [](const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    return texts.join(" ");
  };
  const struct {
    QMainWindow* window;
    QMenu* popup;
    std::vector<std::pair<QString, QString>> menus;  // caption, items
    QString popup_items;
  } cases[] = {
      {&jg_,
       jg_.PopupMenu1,
       {{"文件", "新建 打开 另存为 - 输出文本 输出Html 输出Word 输出Excel - 打印预览 打印设置 打印 - 退出"},
        {"编辑", "剪切 复制 粘贴 - 插入行 插入列 删除行 删除列"},
        {"帮助", "教程 关于"}},
       "选择全部 剪切 复制 粘贴 - 插入行 插入列 删除行 删除列 - 设置列宽 设置行高 设置字体"},
      {&jsb_,
       jsb_.PopupMenu1,
       {{"文件", "新建 打开文件 保存 另存为 - 字体设置 背景颜色 打印设置 打印 - 退出"},
        {"编辑", "撤消 剪切 复制 粘贴 - 查找 替换 - 全选 清除"},
        {"工具", "字符统计 汉字统计 - 字符顺排 字符逆排 - 字符归一化"},
        {"帮助", "教程 关于"}},
       "撤消 剪切 复制 粘贴 - 全选 清除 - 字体设置 背景颜色 汉字字数 行数统计"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString());
    const QList<QAction*> bar = c.window->menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(c.menus.size()));
    for (std::size_t i = 0; i < c.menus.size(); ++i) {
      QMenu* menu = bar[static_cast<qsizetype>(i)]->menu();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->title(), c.menus[i].first);
      EXPECT_EQ(menu->objectName(), QString("N%1").arg(i + 1));
      EXPECT_EQ(captions(menu), c.menus[i].second);
    }
    ASSERT_NE(c.popup, nullptr);
    EXPECT_EQ(c.popup->objectName(), "PopupMenu1");
    EXPECT_EQ(captions(c.popup), c.popup_items);
  }
}

// Both report windows: on top while shown, the help items show their windows
// modally after letting go of that, and closing lets go of it too (the
// notepad's find dialogs close with it).
TEST_F(ReportWindowTest, ReportWindowsStayOnTopAndShowTheirHelp) {
  QWidget tutorial;
  QWidget about;
  tutorial.setObjectName("FrmJiaoChen");
  about.setObjectName("frmAbout");
  wb_.RegisterWindow("FrmJiaoChen", &tutorial);
  wb_.RegisterWindow("frmAbout", &about);
  const struct {
    ReportWindowFrame* window;
    const char* tutorial_item;
    const char* about_item;
  } cases[] = {{&jg_, "hlp1", "hlp2"}, {&jsb_, "help1", "help2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString());
    for (const char* item : {c.tutorial_item, c.about_item}) {
      c.window->show();
      EXPECT_EQ(c.window->TopMostOn(), 1);
      ui_.ExpectModal(item == c.tutorial_item ? "FrmJiaoChen" : "frmAbout");
      Trigger(*c.window, item);
      EXPECT_TRUE(ui_.Verify());
      EXPECT_EQ(c.window->TopMostOn(), 0);
      c.window->close();
    }
    c.window->show();
    EXPECT_EQ(c.window->TopMostOn(), 1);
    c.window->close();
    EXPECT_EQ(c.window->TopMostOn(), 0);
  }
  jsb_.show();
  Trigger(jsb_, "view6");  // 查找
  ASSERT_TRUE(jsb_.FindDialog1->isVisible());
  jsb_.close();
  EXPECT_FALSE(jsb_.FindDialog1->isVisible());
}

TEST_F(ReportWindowTest, ResultWindowStaysOnTopUntilItsOwnDialog) {
  FillJg();
  jg_.show();
  QApplication::processEvents();
  EXPECT_EQ(jg_.TopMostOn(), 1);
  jg_.VqGrid1->SetCurrentCell({1, 2});

  // The pop-up's insert keeps the window on top; the menu's lets go first.
  ui_.ExpectInput("插入行", "输入整数", "1", "2");
  Trigger(jg_, "pup6");
  EXPECT_EQ(jg_.TopMostOn(), 1);
  EXPECT_EQ(jg_.Document().RowCount(), 9);
  ui_.ExpectInput("插入列", "输入整数", "1", "20000");
  Trigger(jg_, "view6");
  EXPECT_EQ(jg_.TopMostOn(), 0);
  EXPECT_EQ(jg_.Document().ColCount(), 5 + 10000);
  EXPECT_TRUE(jg_.isVisible());  // letting go of topmost does not close it

  // A text that is not a number: the conversion error, the grid unchanged.
  ui_.ExpectInput("插入行", "输入整数", "1", "x");
  ui_.ExpectError(InvalidIntegerMessage("x"));
  Trigger(jg_, "pup6");
  EXPECT_EQ(jg_.Document().RowCount(), 9);
  ASSERT_TRUE(ui_.Verify());

  jg_.close();
  EXPECT_EQ(jg_.TopMostOn(), 0);
  jg_.show();
  EXPECT_EQ(jg_.TopMostOn(), 1);
  QWidget tutorial;
  tutorial.setObjectName("FrmJiaoChen");
  wb_.RegisterWindow("FrmJiaoChen", &tutorial);
  ui_.ExpectModal("FrmJiaoChen");
  Trigger(jg_, "hlp1");
  EXPECT_EQ(jg_.TopMostOn(), 0);
}

// The result window is sized to its report within the screen and centred on
// it: a report of 22 rows shows its last row; a huge one fills the screen's
// free area and no more.
TEST_F(ReportWindowTest, ResultWindowFitsItsReportWithinTheScreen) {
  const QRect free = jg_.screen()->availableGeometry();
  for (const int rows : {5, 21, 2000}) {
    ResultReport report;
    report.Reset(rows + 1, 4);
    for (int r = 1; r <= rows; ++r) report.Set(1, r, "row " + std::to_string(r));
    bool checked = false;
    ui_.OnReport([&](const ShownReport&) {
      checked = true;
      jg_.show();  // laid out as the modal showing would
      QApplication::processEvents();
      const QRect frame = jg_.frameGeometry();
      EXPECT_TRUE(free.contains(frame)) << rows;
      EXPECT_LE(std::abs(frame.center().x() - free.center().x()), 1) << rows;
      EXPECT_GE(jg_.width(), 640) << rows;
      GridView* grid = jg_.VqGrid1;
      const int last = grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1);
      if (rows < 2000) {
        EXPECT_LE(last, grid->viewport()->height()) << rows;  // the last row is in view
      } else {
        EXPECT_GE(jg_.frameGeometry().height(), free.height() - 40) << rows;
      }
    });
    jg_.ShowReport(report);
    EXPECT_TRUE(checked) << rows;
    jg_.hide();
  }
  ui_.OnReport({});
}

TEST_F(ReportWindowTest, DeleteRowsTakesTheSelectionNotTheLastDrag) {
  FillJg();
  jg_.show();
  QApplication::processEvents();
  QWidget* viewport = jg_.VqGrid1->viewport();

  // A drag upward from row 5 to row 3: the corners as dragged, and the three
  // rows deleted.
  QTest::mousePress(viewport, Qt::LeftButton, {}, Centre(2, 5));
  QTest::mouseMove(viewport, Centre(2, 4));
  QTest::mouseMove(viewport, Centre(2, 3));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, Centre(2, 3));
  EXPECT_EQ(jg_.JGRow1, 5);
  EXPECT_EQ(jg_.JGRow2, 3);
  Trigger(jg_, "view7");
  EXPECT_EQ(JgColumn1(), (std::vector<std::string>{"1.1", "2.1", "6.1"}));

  // Then a keyboard selection of rows 1..2: those two go, not one row from
  // the last drag's count.
  jg_.VqGrid1->SetSelectionRect({1, 1, 3, 3});
  Trigger(jg_, "pup8");
  EXPECT_EQ(JgColumn1(), (std::vector<std::string>{"6.1"}));
  Trigger(jg_, "pup9");  // columns 1..2
  EXPECT_EQ(jg_.Document().Cell(1, 1), "6.3");

  // "选择全部" then "删除行": everything but one empty row.
  Trigger(jg_, "pup1");
  Trigger(jg_, "pup8");
  EXPECT_EQ(jg_.Document().RowCount(), 2);
  EXPECT_EQ(jg_.Document().Cell(1, 1), "");
}

TEST_F(ReportWindowTest, ResultWindowFileMenu) {
  FillJg();
  // "新建": closing the question changes nothing; Yes gives 100 x 15 empty cells.
  ui_.ExpectConfirm("是否去掉当前表格数据?", "Confirm", MsgResult::Closed);
  Trigger(jg_, "file1");
  EXPECT_EQ(jg_.Document().Cell(1, 1), "1.1");
  ui_.ExpectConfirm("是否去掉当前表格数据?", "Confirm", MsgResult::Yes);
  Trigger(jg_, "file1");
  EXPECT_EQ(jg_.Document().RowCount(), 101);
  EXPECT_EQ(jg_.Document().ColCount(), 16);
  EXPECT_EQ(jg_.Document().Cell(1, 1), "");

  // "打开": the grid keeps its size when the table fits, grows when it does not.
  std::ofstream(folder_ / "small.txt", std::ios::binary) << "a\tb\r\nc\td\r\n";
  ui_.ExpectOpenFile((folder_ / "small.txt").string());
  Trigger(jg_, "file2");
  EXPECT_EQ(jg_.Document().RowCount(), 101);
  EXPECT_EQ(jg_.Document().ColCount(), 16);
  EXPECT_EQ(jg_.Document().Cell(2, 2), "d");
  {
    std::ofstream big(folder_ / "big.txt", std::ios::binary);
    for (int r = 1; r <= 150; ++r) big << r << "\r\n";
  }
  ui_.ExpectOpenFile((folder_ / "big.txt").string());
  Trigger(jg_, "file2");
  EXPECT_EQ(jg_.Document().RowCount(), 151);
  EXPECT_EQ(jg_.Document().Cell(1, 150), "150");
  EXPECT_EQ(jg_.Document().Cell(2, 2), "");
  ui_.ExpectOpenFile(std::nullopt);  // cancelled: nothing changes
  Trigger(jg_, "file2");
  EXPECT_EQ(jg_.Document().RowCount(), 151);

  // "另存为": the used extent.
  jg_.Document().Resize(4, 4);
  ui_.ExpectSaveFile((folder_ / "saved.txt").string());
  Trigger(jg_, "file3");
  EXPECT_EQ(ReadBytes(folder_ / "saved.txt"), "1\r\n2\r\n3\r\n");

  // Printing orders the corners of the last drag and keeps them so.
  jg_.JGRow1 = 3;
  jg_.JGCol1 = 2;
  jg_.JGRow2 = 1;
  jg_.JGCol2 = 1;
  ui_.ExpectPrintPreview((folder_ / "preview.pdf").string());
  Trigger(jg_, "file10");
  EXPECT_EQ(std::vector<int>({jg_.JGRow1, jg_.JGCol1, jg_.JGRow2, jg_.JGCol2}),
            std::vector<int>({1, 1, 3, 2}));
  EXPECT_GT(fs::file_size(folder_ / "preview.pdf"), 0u);
  ASSERT_TRUE(ui_.Verify());
}

TEST_F(ReportWindowTest, ColumnWidthRowHeightAndFont) {
  ui_.ExpectInput("列宽对话框", "输入整数", "", "5000");
  Trigger(jg_, "pup11");
  EXPECT_EQ(jg_.VqGrid1->DefaultColWidth(), 1000);
  ui_.ExpectInput("列宽对话框", "输入整数", "", "-5");
  Trigger(jg_, "pup11");
  EXPECT_EQ(jg_.VqGrid1->DefaultColWidth(), 1000);
  ui_.ExpectInput("行高对话框", "输入整数", "", "40");
  Trigger(jg_, "pup12");
  EXPECT_EQ(jg_.VqGrid1->DefaultRowHeight(), 40);

  FontChoice font;
  font.family = "Noto Sans CJK SC";
  font.point_size = 14;
  font.bold = true;
  font.color = 0xFF0000;
  ui_.ExpectFont(font);
  Trigger(jg_, "pup13");
  EXPECT_TRUE(jg_.VqGrid1->font().bold());
  EXPECT_EQ(jg_.VqGrid1->font().pointSize(), 14);
  ASSERT_TRUE(ui_.Verify());
}

TEST_F(ReportWindowTest, NotepadClearAsksAndClosingMeansNo) {
  jsb_.SetLines({"alpha", "beta"});
  ui_.ExpectConfirm("你是否去掉所有数据?  ", "Confirm", MsgResult::Closed);
  Trigger(jsb_, "pup7");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"alpha", "beta"}));

  QTextCursor cursor = jsb_.RichEdit1->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(6, QTextCursor::KeepAnchor);  // "alpha\n"
  jsb_.RichEdit1->setTextCursor(cursor);
  ui_.ExpectConfirm("你是否去掉当前所选择的数据?  ", "Confirm", MsgResult::Yes);
  Trigger(jsb_, "pup7");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"beta"}));

  // The menu's "清除" asks nothing.
  Trigger(jsb_, "view10");
  EXPECT_TRUE(jsb_.Lines().isEmpty());
  ASSERT_TRUE(ui_.Verify());
}

TEST_F(ReportWindowTest, NotepadToolsThroughTheMenus) {
  jsb_.show();
  jsb_.SetLines({"x", " x ", "y", "", "x"});
  ui_.ExpectMessage("总行数：5  字符总数：6", "Numora", MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  Trigger(jsb_, "tool1");
  EXPECT_EQ(jsb_.TopMostOn(), 0);
  ui_.ExpectMessage("归一化前文件为5个  归一化后文件为2个", "Numora");
  Trigger(jsb_, "tool7");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"x", "y"}));

  jsb_.SetLines({"b", "a", "C"});
  Trigger(jsb_, "tool5");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"C", "b", "a"}));
  Trigger(jsb_, "tool4");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"a", "b", "C"}));

  jsb_.SetLines({"中文，abc"});
  ui_.ExpectMessage("共有2个汉字", "Numora");
  Trigger(jsb_, "pup11");
  jsb_.RichEdit1->selectAll();
  ui_.ExpectMessage("开始字符数：0  所选字符数：6", "Numora");
  Trigger(jsb_, "pup12");

  jsb_.RichEdit1->clear();  // an empty text: nothing happens, no message
  Trigger(jsb_, "tool7");
  ASSERT_TRUE(ui_.Verify());
}

TEST_F(ReportWindowTest, NotepadReplaceDialog) {
  jsb_.SetLines({"aaa", "and a"});
  jsb_.show();
  Trigger(jsb_, "view7");
  EXPECT_TRUE(jsb_.ReplaceDialog1->isVisible());
  jsb_.ReplaceDialog1->FindEdit()->setText("a");
  jsb_.ReplaceDialog1->ReplaceEdit()->setText("aa");
  jsb_.ReplaceDialog1->findChild<QPushButton*>("FindButton")->click();
  EXPECT_EQ(jsb_.RichEdit1->textCursor().selectionStart(), 0);
  jsb_.ReplaceDialog1->findChild<QPushButton*>("ReplaceAllButton")->click();
  EXPECT_EQ(jsb_.Lines(), (QStringList{"aaaaaa", "aand aa"}));
  EXPECT_EQ(jsb_.RichEdit1->textCursor().selectedText(), "aa");
  // Undo takes the whole replace-all back.
  Trigger(jsb_, "view1");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"aaa", "and a"}));

  // An empty find text cannot be replaced: the buttons wait for one.
  jsb_.ReplaceDialog1->FindEdit()->clear();
  EXPECT_FALSE(jsb_.ReplaceDialog1->findChild<QPushButton*>("ReplaceAllButton")->isEnabled());
  jsb_.ReplaceAll("", "x");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"aaa", "and a"}));
}

TEST_F(ReportWindowTest, NotepadFiles) {
  // Plain text in GB18030, as the Windows-era program wrote it.
  std::ofstream(folder_ / "gbk.txt", std::ios::binary) << "\xD6\xD0\xCE\xC4\r\nline 2\r\n";
  ui_.ExpectOpenFile((folder_ / "gbk.txt").string());
  Trigger(jsb_, "file2");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"中文", "line 2"}));

  std::ofstream(folder_ / "doc.rtf", std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 Arial;}}\\f0 \\'bd\\'e1\\'b9\\'fb\\par\\qc\\b second\\par}";
  ui_.ExpectOpenFile((folder_ / "doc.rtf").string());
  Trigger(jsb_, "file2");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"结果", "second"}));
  // Read as rich text: the formatting is there, the caret at the start.
  const QTextBlock second = jsb_.RichEdit1->document()->lastBlock();
  EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(second.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(jsb_.RichEdit1->document()->firstBlock().begin().fragment().charFormat().fontFamilies().toStringList(),
            QStringList{"Arial"});
  EXPECT_EQ(jsb_.RichEdit1->textCursor().position(), 0);

  // A file that cannot be read: the error box, the text unchanged.
  const std::string missing = (folder_ / "missing.txt").string();
  ui_.ExpectOpenFile(missing);
  ui_.ExpectError(FileError::CannotOpen(missing, ENOENT).what());
  Trigger(jsb_, "file2");
  EXPECT_EQ(jsb_.Lines(), (QStringList{"结果", "second"}));

  // Saved as plain text, every line ended by CR LF.
  ui_.ExpectSaveFile((folder_ / "out.txt").string(),
                     [](const FileDialogRequest& r) { EXPECT_EQ(r.filter, "*.TXT|*.TXT|*.*|*.*"); });
  Trigger(jsb_, "file4");
  EXPECT_EQ(ReadBytes(folder_ / "out.txt"), "结果\r\nsecond\r\n");

  ui_.ExpectPrinterSetup(true);
  ui_.ExpectPrint(true, (folder_ / "notepad.pdf").string());
  Trigger(jsb_, "file9");
  EXPECT_GT(fs::file_size(folder_ / "notepad.pdf"), 0u);
  ASSERT_TRUE(ui_.Verify());
}

// The notepad opens text up to its limit of 10,000,000 characters (CR LF
// counting one) several lines to a paragraph; a longer text, plain or rich,
// or a file whose size alone is too large (not read at all), is refused
// with a message and the text stays.
TEST_F(ReportWindowTest, NotepadOpensTextUpToItsLimit) {
  const std::string line = "25.5\t3.141\t第三列\t";
  constexpr int kLines = 625'000;  // 16 characters and a break each: 10,000,000
  ASSERT_EQ(QString::fromStdString(line).size(), 15);
  std::string bytes;
  for (int i = 0; i < kLines; ++i) bytes += line + "\r\n";
  const fs::path fits = folder_ / "fits.txt";
  std::ofstream(fits, std::ios::binary) << bytes;
  ui_.ExpectOpenFile(fits.string());
  Trigger(jsb_, "file2");
  ASSERT_TRUE(ui_.Verify());
  {
    const QStringList lines = jsb_.Lines();
    EXPECT_EQ(lines.size(), kLines);
    EXPECT_EQ(lines.front().toStdString(), line);
    EXPECT_EQ(lines.back().toStdString(), line);
  }
  EXPECT_LT(jsb_.RichEdit1->document()->blockCount(), kLines / 16);

  jsb_.SetLines({"kept"});
  const fs::path longer = folder_ / "longer.txt";
  std::ofstream(longer, std::ios::binary) << bytes << "x";
  const fs::path rich = folder_ / "longer.rtf";
  std::ofstream(rich, std::ios::binary) << "{\\rtf1\\ansi " << std::string(10'000'001, 'r') << "}";
  const fs::path huge = folder_ / "huge.txt";
  std::ofstream(huge, std::ios::binary) << "x";
  fs::resize_file(huge, 59'000'000);  // sparse
  bytes.clear();
  std::vector<std::string> read;
  SetReadStartHookForTests([&](const std::string& path) { read.push_back(path); });
  for (const fs::path& path : {longer, rich, huge}) {
    ui_.ExpectOpenFile(path.string());
    ui_.ExpectError("文件太大（超过 10000000 个字符），无法打开，文本没有改变：" + path.string());
    Trigger(jsb_, "file2");
    EXPECT_TRUE(jsb_.Lines() == QStringList{"kept"}) << path;
  }
  SetReadStartHookForTests({});
  EXPECT_EQ(read, (std::vector<std::string>{longer.string(), rich.string()}));
  ASSERT_TRUE(ui_.Verify());
}

// "另存为" then "打开文件": the text comes back as it was in either code page,
// signs included ("1µg" is not "1碌g", "Café" not "Caf茅").
TEST_F(ReportWindowTest, NotepadTextsWithSignsOpenAsTheyWereSaved) {
  const QStringList texts[] = {{"T(°C)", "25"}, {"1µg", "Café"}, {"±0.5 x² m³ a·b"}, {"α Ω £5 ¥100 §3 ½"},
                               {"°"},           {"位"},          {"Müller", "ü"}};
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (const QStringList& lines : texts) {
      jsb_.SetLines(lines);
      ui_.ExpectSaveFile((folder_ / "signs.txt").string());
      Trigger(jsb_, "file4");
      Trigger(jsb_, "file1");
      ui_.ExpectOpenFile((folder_ / "signs.txt").string());
      Trigger(jsb_, "file2");
      EXPECT_EQ(jsb_.Lines(), lines) << code_page;
    }
  }
  SetSystemCodePage(std::nullopt);
  ASSERT_TRUE(ui_.Verify());
}

// The notepad's and the result window's saves on a full disk: the error box,
// and the previous file as it was.
TEST_F(ReportWindowTest, AFullDiskKeepsThePreviousFileOfEachWindow) {
  jsb_.SetLines({QString(5000, 'n')});
  FillJg();
  const struct {
    QMainWindow* window;
    const char* item;
  } saves[] = {{&jsb_, "file4"}, {&jg_, "file3"}};
  for (const auto& save : saves) {
    const std::string path = (folder_ / "previous.txt").string();
    std::ofstream(path, std::ios::binary) << "previous";
    ui_.ExpectSaveFile(path);
    ui_.ExpectError("Write error on file \"" + path + "\". No space left on device");
    SetDiskSpaceForTests(100);
    Trigger(*save.window, save.item);
    SetDiskSpaceForTests(std::nullopt);
    EXPECT_TRUE(ui_.Verify()) << save.item;
    EXPECT_EQ(ReadBytes(path), "previous") << save.item;
  }
}

TEST_F(ReportWindowTest, NotepadFontGoesToTheSelection) {
  jsb_.SetLines({"plain bold"});
  QTextCursor cursor = jsb_.RichEdit1->textCursor();
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  jsb_.RichEdit1->setTextCursor(cursor);
  FontChoice font;
  font.family = "Noto Sans CJK SC";
  font.point_size = 12;
  font.bold = true;
  font.color = 0x0000FF;
  ui_.ExpectFont(font);
  Trigger(jsb_, "file7");
  QTextCursor probe(jsb_.RichEdit1->document());
  probe.setPosition(8);
  EXPECT_TRUE(probe.charFormat().font().bold());
  EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0, 0, 255));
  probe.setPosition(2);
  EXPECT_FALSE(probe.charFormat().font().bold());

  ui_.ExpectColor(0xFFFFE0);
  Trigger(jsb_, "file6");
  EXPECT_EQ(jsb_.RichEdit1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
  ASSERT_TRUE(ui_.Verify());
}

// Lines compared one by one, the first difference shown readably.
void ExpectLines(const QStringList& got, const QStringList& want) {
  EXPECT_EQ(got.size(), want.size());
  for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
    if (got[i] != want[i]) {
      ADD_FAILURE() << "line " << i << ": " << got[i].toStdString() << " instead of " << want[i].toStdString();
      return;
    }
}

// A long text as the notepad holds it, several lines to a paragraph: every
// line comes back, and find, editing, the triple click, sorting and saving
// see lines, wherever the paragraphs end.
TEST_F(ReportWindowTest, NotepadLongTextKeepsItsLines) {
  QStringList lines;
  for (int i = 0; i < 1000; ++i)
    lines.push_back(i % 9 == 4 ? QString() : QStringLiteral("第%1行 word%2").arg(i).arg(i % 50));
  TextReport report;
  for (const QString& line : lines) report.Add(line.toStdString());
  jsb_.resize(600, 400);
  jsb_.show();
  jsb_.FillReport(report);
  ExpectLines(jsb_.Lines(), lines);
  QTextEdit& edit = *jsb_.RichEdit1;
  const auto position_of_line = [&](int line) {
    int position = 0;
    for (int i = 0; i < line; ++i) position += lines[i].size() + 1;
    return position;
  };
  const auto put_cursor = [&](int position) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
  };

  // Find: the first whole word "word20" is on line 20; the next, line 70, in
  // another paragraph.
  put_cursor(0);
  jsb_.FindNext("word20");
  EXPECT_EQ(edit.textCursor().selectionStart(), position_of_line(20) + lines[20].indexOf(u'w'));
  jsb_.FindNext("word20");
  EXPECT_EQ(edit.textCursor().selectionStart(), position_of_line(70) + lines[70].indexOf(u'w'));
  EXPECT_EQ(edit.textCursor().selectedText(), "word20");

  // Copied, lines 30 to 34 (across a paragraph's end) reach the clipboard
  // as lines.
  QTextCursor across = edit.textCursor();
  across.setPosition(position_of_line(30));
  across.setPosition(position_of_line(35) - 1, QTextCursor::KeepAnchor);
  edit.setTextCursor(across);
  Trigger(jsb_, "view3");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), lines.mid(30, 5).join(u'\n').toStdString());

  // A triple click selects the line under the mouse and its line break, in
  // the middle of a paragraph as at its end.
  for (const int line : {41, 63, 999}) {
    SCOPED_TRACE(line);
    put_cursor(position_of_line(line) + 2);
    edit.ensureCursorVisible();
    const QPoint at = edit.cursorRect().center();
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, at);
    QString selected = edit.textCursor().selectedText();
    selected.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    EXPECT_EQ(selected.toStdString(), (line == 999 ? lines[line] : lines[line] + u'\n').toStdString());
  }

  // Backspace at a line's start joins it to the line before, Return splits
  // one, at paragraph ends and inside paragraphs alike.
  for (const int line : {64, 50, 1}) {
    put_cursor(position_of_line(line));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    lines[line - 1] += lines[line];
    lines.removeAt(line);
  }
  ASSERT_GT(lines[102].size(), 3);
  put_cursor(position_of_line(102) + 3);
  QTest::keyClick(&edit, Qt::Key_Return);
  lines.insert(103, lines[102].mid(3));
  lines[102].truncate(3);
  ExpectLines(jsb_.Lines(), lines);

  // Sorted, the same lines in order; saved, every line ended by CR LF.
  Trigger(jsb_, "tool4");
  SortLines(lines, false);
  ExpectLines(jsb_.Lines(), lines);
  ui_.ExpectSaveFile((folder_ / "long.txt").string());
  Trigger(jsb_, "file4");
  std::string saved;
  for (const QString& line : lines) saved += EncodeText(line.toStdString()) + "\r\n";
  EXPECT_EQ(ReadBytes(folder_ / "long.txt"), saved);
  ASSERT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
