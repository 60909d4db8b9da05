// The script window's file, edit, font, colour, print and help commands and
// its reference and example lists, offscreen with the scripted UI service.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/workbench.h"
#include "host_fixture.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/command_runner.h"
#include "platform/errors.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/scripted_ui.h"
#include "scripthost/reference_data.h"
#include "scripthost/reference_texts.h"
#include "scripthost/script_window.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ReadBytes;

// The anchor goes to `from` and the caret to `to`, so the characters from..to-1 are selected. With
// from == to nothing is selected and only the caret moves, which the font test uses.
void Select(QPlainTextEdit* edit, int from, int to) {
  QTextCursor c = edit->textCursor();
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  edit->setTextCursor(c);
}

// Members are destroyed in reverse order of declaration: the window goes first, while the UI
// service is still installed and the folder still exists. Keep window_ last and ui_ before
// installed_, which is built from it.
class ScriptWindowCommandsTest : public ::testing::Test {
 protected:
  ScriptWindowCommandsTest() : installed_(ui_) { folder_.AddEngine(); }
  ~ScriptWindowCommandsTest() override {
    // The pointer is null when a test created no window. Closing here comes before the members are
    // destroyed, so what closing does still finds the UI service and the folder.
    if (window_) window_->close();
  }

  // Creates the window; shows it (engine loaded, lists filled) unless told not to.
  TFrmqncom& Window(bool show = true, Workbench* wb = nullptr) {
    // A second call builds the new window first and then destroys the old one, so a reference from
    // an earlier call must not be used afterwards.
    window_ = std::make_unique<TFrmqncom>(wb);
    if (show) window_->show();
    return *window_;
  }
  std::filesystem::path IndexFile() const { return folder_.Path() / "lzINI"; }

  hosttest::ProgramFolder folder_;
  ScriptedUi ui_;
  ScopedUi installed_;
  std::unique_ptr<TFrmqncom> window_;
};

TEST_F(ScriptWindowCommandsTest, MenusHoldEveryCommand) {
  // The menus, tabs and column headers are there after construction, so this test needs no show
  // and loads no engine.
  TFrmqncom& w = Window(false);
  QStringList menus;
  for (QAction* a : w.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"文件", "编辑", "工具", "帮助"}));
  // Takes a menu by its position, 0 for 文件 to 3 for 帮助, and leaves out separators, so regrouping
  // the items does not fail the test but reordering them does.
  const auto texts = [&](int menu) {
    QStringList items;
    for (QAction* a : w.menuBar()->actions()[menu]->menu()->actions())
      if (!a->isSeparator()) items << a->text();
    return items;
  };
  EXPECT_EQ(texts(0), (QStringList{"新建", "打开文件", "另存为", "保存", "字体设置", "背景颜色", "打印设置",
                                   "打印", "退出"}));
  EXPECT_EQ(texts(1), (QStringList{"撤消", "剪切", "复制", "粘贴", "全选", "清除", "查找", "替换"}));
  EXPECT_EQ(texts(3), (QStringList{"帮助", "教程", "关于"}));
  EXPECT_EQ(w.PageControl1->count(), 3);
  EXPECT_EQ(w.PageControl1->tabText(0), "函数");
  EXPECT_EQ(w.PageControl1->tabText(1), "运算符");
  EXPECT_EQ(w.PageControl1->tabText(2), "例子");
  EXPECT_EQ(w.ListView1->headerItem()->text(0), "关键字");
  EXPECT_EQ(w.ListView1->columnWidth(0), 90);
  EXPECT_EQ(w.ListView2->headerItem()->text(0), "函数");
  EXPECT_EQ(w.ListView2->columnWidth(0), 95);
  EXPECT_EQ(w.ListView3->headerItem()->text(0), "例子");
  EXPECT_TRUE(w.Memo1->isReadOnly());

  // "保存", "查找" and "替换" do nothing and ask nothing.
  w.RichEdit1->setPlainText("abc");
  // The actions are found by object name. findChild gives null for a name that no action has, and
  // trigger() would then crash the test instead of failing it.
  for (const char* name : {"file3", "view11", "view12"}) w.findChild<QAction*>(name)->trigger();
  EXPECT_EQ(w.RichEdit1->toPlainText(), "abc");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, NewEmptiesTheEditorOnlyWhenAnsweredYes) {
  TFrmqncom& w = Window(false);
  // A box closed without an answer must count as No. The text is set again in each round because
  // the Yes round, in the middle, empties it.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes, MsgResult::Closed}) {
    w.RichEdit1->setPlainText("f(x)=x;");
    ui_.ExpectConfirm("是否清除掉当前内容?", "Confirm", answer);
    w.file1Click();
    EXPECT_EQ(w.RichEdit1->toPlainText(), answer == MsgResult::Yes ? "" : "f(x)=x;");
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, OpenAndSaveRoundTripAnyTextFile) {
  TFrmqncom& w = Window(false);
  const std::filesystem::path in = folder_.Path() / "script.dat";  // the *.* filter: any name
  const std::string text = "// 求根\nf(x) = x^2 - 2;\nqnopt::isolve(@f);\n";
  { std::ofstream(in, std::ios::binary) << text; }
  // Called with the request when a dialog is asked for, so opening and saving are held to the same
  // filter.
  const auto filter = [](const FileDialogRequest& r) { EXPECT_EQ(r.filter, "*.TXT|*.TXT|*.*|*.*"); };
  ui_.ExpectOpenFile(in.string(), filter);
  w.file2Click();
  EXPECT_EQ(w.RichEdit1->toPlainText().toStdString(), text);

  const std::filesystem::path out = folder_.Path() / "saved.txt";
  // insertPlainText writes at the caret, so the caret is moved first; otherwise the added call
  // could land before the loaded text and the comparison of the saved bytes would fail.
  w.RichEdit1->moveCursor(QTextCursor::End);
  w.RichEdit1->insertPlainText("f(3);");
  ui_.ExpectSaveFile(out.string(), filter);
  w.file4Click();
  // The expected bytes come from EncodeText, so the test holds saving to the program's own text
  // encoding and not to the encoding of this source file.
  EXPECT_EQ(ReadBytes(out), EncodeText(text + "f(3);"));

  // Cancelled dialogs change nothing; a missing file is reported.
  ui_.ExpectOpenFile(std::nullopt);
  w.file2Click();
  EXPECT_EQ(w.RichEdit1->toPlainText().toStdString(), text + "f(3);");
  const std::string missing = (folder_.Path() / "missing.txt").string();
  ui_.ExpectOpenFile(missing);
  ui_.ExpectError(FileError::CannotOpen(missing, ENOENT).what());
  w.file2Click();
  EXPECT_TRUE(ui_.Verify());
}

// A save on a full disk: the error box, and the previous script as it was,
// also when the saved text holds signs (read back as they were written).
TEST_F(ScriptWindowCommandsTest, AFailedSaveKeepsThePreviousScript) {
  TFrmqncom& w = Window(false);
  const std::filesystem::path out = folder_.Path() / "saved.txt";
  { std::ofstream(out, std::ios::binary) << "previous();\n"; }
  w.RichEdit1->setPlainText(QString(100000, 'x'));
  ui_.ExpectSaveFile(out.string());
  ui_.ExpectError("Write error on file \"" + out.string() + "\". No space left on device");
  // Just this one save runs under the limit: 100,000 characters cannot fit in 4096 bytes. The
  // limit is lifted right after it, because the second save below has to succeed.
  SetDiskSpaceForTests(4096);
  w.file4Click();
  SetDiskSpaceForTests(std::nullopt);
  EXPECT_EQ(ReadBytes(out), "previous();\n");

  w.RichEdit1->setPlainText("// T(°C), 1µg, α\nf(x) = x;");
  ui_.ExpectSaveFile(out.string());
  w.file4Click();
  // Emptied before the file is opened again, so that the text compared below can only have come
  // from the file.
  w.RichEdit1->clear();
  ui_.ExpectOpenFile(out.string());
  w.file2Click();
  EXPECT_EQ(w.RichEdit1->toPlainText(), "// T(°C), 1µg, α\nf(x) = x;");
  EXPECT_TRUE(ui_.Verify());
}

// Resident memory of the test process, in bytes.
std::int64_t ResidentBytes() {
  // statm gives its sizes in pages, the total first and the resident part second; the total is
  // read just to get past it. With pages of 4096 bytes, 1000 resident pages give 4,096,000. If the
  // file cannot be read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// The editor takes a file up to its limit of 10,000,000 characters (CR LF
// counting one), several lines to a paragraph; a longer one, or one whose
// size alone is too large (not read at all), is refused with a message and
// the text stays. "新建" gives the memory of a large text back.
TEST_F(ScriptWindowCommandsTest, OpensTextUpToTheEditorsLimitAndNewGivesItsMemoryBack) {
  TFrmqncom& w = Window(false);
  const std::filesystem::path fits = folder_.Path() / "fits.txt";
  const std::string line = "f(x) = x^2 + 2*x - 1; // one line, 39 c";
  // With its one line break a line counts 40 characters, so 250,000 of them reach the limit
  // exactly and one character more is too long. A change to the line that alters its length would
  // move the file off that edge, and this stops the test.
  ASSERT_EQ(line.size() + 1, 40u);
  constexpr int kLines = 250'000;  // 10,000,000 characters, 10,250,000 bytes
  {
    // The inner block ends before the first memory reading, so this string of some 10 MB is
    // released by then and the stream has written its file out.
    std::string bytes;
    bytes.reserve(kLines * (line.size() + 2));
    for (int i = 0; i < kLines; ++i) bytes += line + "\r\n";
    std::ofstream(fits, std::ios::binary) << bytes;
  }
  const std::int64_t before = ResidentBytes();
  ui_.ExpectOpenFile(fits.string());
  w.file2Click();
  ASSERT_TRUE(ui_.Verify());
  // Read before toPlainText() below makes a second copy of the text, about 20 MB at two bytes a
  // character, which would otherwise count as the editor's own memory.
  const std::int64_t loaded = ResidentBytes();
  {
    const QString text = w.RichEdit1->toPlainText();
    EXPECT_EQ(text.size(), kLines * 40);
    EXPECT_EQ(text.count(u'\n'), kLines);
    EXPECT_EQ(text.left(80).toStdString(), line + "\n" + line + "\n");
  }
  // 250,000 / 16 is 15,625, so a block has to hold more than 16 lines on average. One block for
  // each line would give 250,000 and fail.
  EXPECT_LT(w.RichEdit1->document()->blockCount(), kLines / 16);

  w.RichEdit1->setPlainText("kept();");
  const std::filesystem::path longer = folder_.Path() / "longer.txt";
  std::filesystem::copy_file(fits, longer);
  { std::ofstream(longer, std::ios::binary | std::ios::app) << "x"; }
  const std::filesystem::path huge = folder_.Path() / "huge.txt";
  { std::ofstream(huge, std::ios::binary) << "x"; }
  std::filesystem::resize_file(huge, 59'000'000);  // sparse
  std::vector<std::string> read;
  // longer.txt has 10,250,001 bytes, and only reading it shows that it holds 10,000,001
  // characters, one too many. It is therefore expected in this list, while huge.txt is not.
  SetReadStartHookForTests([&](const std::string& path) { read.push_back(path); });
  for (const std::filesystem::path& path : {longer, huge}) {
    ui_.ExpectOpenFile(path.string());
    ui_.ExpectError("文件太大（超过 10000000 个字符），无法打开，文本没有改变：" + path.string());
    w.file2Click();
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print the whole text, which
    // could be ten million characters here.
    EXPECT_TRUE(w.RichEdit1->toPlainText() == "kept();");
  }
  // The hook holds a reference to the local list, so it is removed before the list goes out of
  // scope.
  SetReadStartHookForTests({});
  EXPECT_EQ(read, std::vector<std::string>{longer.string()});

  ui_.ExpectOpenFile(fits.string());
  w.file2Click();
  ui_.ExpectConfirm("是否清除掉当前内容?", "Confirm", MsgResult::Yes);
  w.file1Click();
  const std::int64_t emptied = ResidentBytes();
  EXPECT_TRUE(w.RichEdit1->toPlainText().isEmpty());
  EXPECT_TRUE(ui_.Verify());
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer keeps freed blocks in its quarantine on purpose.
  constexpr bool kFreedMemoryIsKept = true;
#else
  constexpr bool kFreedMemoryIsKept = false;
#endif
  if (!kFreedMemoryIsKept) {
    // Loading must have added more than 20,971,520 bytes, or the comparison below would say
    // little. After emptying, less than a quarter of the growth may remain: of 80 MB gained, less
    // than 20 MB.
    ASSERT_GT(loaded - before, 20 << 20);
    EXPECT_LT(emptied - before, (loaded - before) / 4) << "resident bytes after 新建";
  }

  // The editor is as it was: its font, and it takes text.
  w.RichEdit1->insertPlainText("g(x)=x;");
  EXPECT_EQ(w.RichEdit1->toPlainText(), "g(x)=x;");
  EXPECT_EQ(w.RichEdit1->document()->defaultFont().pixelSize(), 16);
}

TEST_F(ScriptWindowCommandsTest, EditCommandsWorkOnTheirOwnPane) {
  TFrmqncom& w = Window(false);
  w.RichEdit1->setPlainText("alpha beta");
  w.RichEdit2->setPlainText("result");

  Select(w.RichEdit1, 0, 5);
  w.view3Click();  // copy
  EXPECT_EQ(ui_.ClipboardText(), "alpha");
  Select(w.RichEdit1, 6, 10);
  // Characters 6 to 9 are "beta", so the space before them stays and the caret is left behind it.
  // That is why the paste below restores the text exactly.
  w.view2Click();  // cut
  EXPECT_EQ(ui_.ClipboardText(), "beta");
  EXPECT_EQ(w.RichEdit1->toPlainText(), "alpha ");
  w.view4Click();  // paste at the caret
  EXPECT_EQ(w.RichEdit1->toPlainText(), "alpha beta");
  // One undo takes back the whole paste and leaves the cut before it in place.
  w.view1Click();  // undo the paste
  EXPECT_EQ(w.RichEdit1->toPlainText(), "alpha ");

  // Clear: the selection, or everything when nothing is selected.
  w.RichEdit1->setPlainText("one two");
  Select(w.RichEdit1, 3, 7);
  // The selection is " two" with its space. Removing it leaves a caret and no selection, so the
  // same command, called again below, empties the editor.
  w.view10Click();
  EXPECT_EQ(w.RichEdit1->toPlainText(), "one");
  w.view10Click();
  EXPECT_EQ(w.RichEdit1->toPlainText(), "");

  // The result pane's menu acts on the result pane only.
  w.RichEdit1->setPlainText("editor");
  w.MenuItem6Click();  // select all
  w.MenuItem3Click();  // copy
  EXPECT_EQ(ui_.ClipboardText(), "result");
  // The selection made by select all is still there after the copy, so this removes the whole
  // text, and the clipboard keeps "result" for the paste.
  w.MenuItem7Click();  // clear the selection
  EXPECT_EQ(w.RichEdit2->toPlainText(), "");
  w.MenuItem4Click();  // paste
  EXPECT_EQ(w.RichEdit2->toPlainText(), "result");
  EXPECT_EQ(w.RichEdit1->toPlainText(), "editor");

  // The counts of either context menu are about the editor.
  ui_.ExpectMessage("总行数：1  字符总数：6", "Numora");
  // The counts command is taken as the last entry of the menu; an entry added after it would be
  // triggered instead.
  w.PopupMenu2->actions().back()->trigger();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, FontGoesToTheSelectionOrTheDefaultAndColoursToThePane) {
  TFrmqncom& w = Window(false);
  w.RichEdit1->setPlainText("abcdef");
  Select(w.RichEdit1, 1, 3);
  FontChoice big;
  big.family = "Noto Sans CJK SC";
  big.point_size = 20;
  big.bold = true;
  // Colours are red, green, blue from the high byte down, so this is blue and 0xFF0000 further
  // down is red.
  big.color = 0x0000FF;
  ui_.ExpectFont(big);
  w.file7Click();
  QTextCursor c(w.RichEdit1->document());
  // charFormat() describes the character before the position: 2 reads the "b", inside the
  // selection of "bc", and 5 reads the "e", outside it.
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().font().pointSize(), 20);
  EXPECT_TRUE(c.charFormat().font().bold());
  c.setPosition(5);
  EXPECT_FALSE(c.charFormat().font().bold());
  // rgb() carries the alpha value in its top byte, and the mask removes it. The colour is looked
  // up in the palette because it applies to the whole pane, unlike the font, which went to the
  // selection.
  EXPECT_EQ(w.RichEdit1->palette().color(QPalette::Text).rgb() & 0xFFFFFF, 0x0000FFu);

  // Nothing selected: the editor's own font. Cancel keeps the colour.
  Select(w.RichEdit1, 4, 4);
  FontChoice small = big;
  small.point_size = 7;
  small.bold = false;
  small.color = 0xFF0000;
  ui_.ExpectFont(small);
  w.pup9Click();
  EXPECT_EQ(w.RichEdit1->font().pointSize(), 7);
  ui_.ExpectFont(std::nullopt);
  w.file7Click();
  EXPECT_EQ(w.RichEdit1->palette().color(QPalette::Text).rgb() & 0xFFFFFF, 0xFF0000u);

  ui_.ExpectColor(0x102030);
  w.file6Click();
  EXPECT_EQ(w.RichEdit1->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0x102030u);
  // The two panes get different colours, so a command that painted the wrong pane, or both, would
  // show in the next two checks.
  ui_.ExpectColor(0x405060);
  w.MenuItem10Click();
  EXPECT_EQ(w.RichEdit2->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0x405060u);
  EXPECT_EQ(w.RichEdit1->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0x102030u);
  ui_.ExpectColor(std::nullopt);
  w.pup10Click();
  EXPECT_EQ(w.RichEdit1->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0x102030u);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, PrintsTheEditorAfterThePrintDialog) {
  TFrmqncom& w = Window(false);
  w.RichEdit1->setPlainText("f(x) = x;\nf(2);");
  ui_.ExpectPrinterSetup(false);
  w.file9Click();  // cancelled: nothing printed
  const std::string pdf = (folder_.Path() / "printed.pdf").string();
  ui_.ExpectPrinterSetup(true);
  ui_.ExpectPrint(true, pdf);
  w.file9Click();
  // file_size throws when there is no such file, so this also fails if nothing was printed.
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // The setup command accepts the same dialog as printing does, but no print is expected after it.
  ui_.ExpectPrinterSetup(true);
  w.file8Click();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, HelpOpensThePageOrFallsBackToTheTutorial) {
  GridDocument document(5, 5);
  FixedGridReadings readings;
  Workbench wb(document, readings);
  QWidget tutorial, support, about;
  tutorial.setObjectName("FrmJiaoChen");
  support.setObjectName("FrmZCFA");
  about.setObjectName("frmAbout");
  // Each widget has the same name as object name and as registered name. The expectations below
  // use that name to tell which window a help command asks to show.
  wb.RegisterWindow("FrmJiaoChen", &tutorial);
  wb.RegisterWindow("FrmZCFA", &support);
  wb.RegisterWindow("frmAbout", &about);
  TFrmqncom& w = Window(false, &wb);

  ui_.ExpectModal("FrmJiaoChen");
  w.help1Click();  // no tavrix.htm
  const std::filesystem::path page = folder_.Path() / "tavrix.htm";
  { std::ofstream(page) << "<html></html>"; }
  w.help1Click();
  // Just one file after two clicks: the first click found no page and asked the desktop for
  // nothing.
  ASSERT_EQ(ui_.OpenedFiles().size(), 1u);
  EXPECT_EQ(ui_.OpenedFiles()[0], page.string());
  ui_.SetDesktopAnswer(false);  // no program for it: the tutorial again
  ui_.ExpectModal("FrmJiaoChen");
  w.help1Click();
  ui_.ExpectModal("FrmZCFA");
  w.help2Click();
  ui_.ExpectModal("frmAbout");
  w.help3Click();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, ReferenceListsAreFilledOncePerShow) {
  TFrmqncom& w = Window(false);
  EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
  w.show();
  // The expected numbers are taken from the same record texts the window shows, so adding a record
  // needs no change here.
  const int functions = static_cast<int>(ParseReferenceRecords(kFunctionRecordsText).size());
  const int operators = static_cast<int>(ParseReferenceRecords(kOperatorRecordsText).size());
  // Round 0 checks the show above; the other two close the window and show it again. A fill that
  // only appended would give twice the number in round 1.
  for (int showing = 0; showing < 3; ++showing) {
    if (showing) {
      w.close();
      w.show();
    }
    EXPECT_EQ(w.ListView1->topLevelItemCount(), functions);
    EXPECT_EQ(w.ListView2->topLevelItemCount(), operators);
  }
  EXPECT_EQ(w.ListView2->topLevelItem(0)->text(0), "F()");
  EXPECT_EQ(w.ListView2->topLevelItem(0)->text(1), "没有使用任何变量，称无参表达式");

  // Selecting shows the long description; double-clicking puts the keyword
  // on the clipboard and pastes it over the editor's selection.
  w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
  EXPECT_EQ(w.Memo1->toPlainText().toStdString(), ParseReferenceRecords(kFunctionRecordsText)[0].Long());
  ui_.SetClipboardText("earlier");
  w.RichEdit1->setPlainText("y = XX(1);");
  // Characters 4 and 5 are the "XX", so the paste has to replace just these and leave "(1);"
  // behind the keyword.
  Select(w.RichEdit1, 4, 6);
  w.ListView1DblClick(w.ListView1->topLevelItem(0));
  EXPECT_EQ(ui_.ClipboardText(), "sin");
  EXPECT_EQ(w.RichEdit1->toPlainText(), "y = sin(1);");
  w.ListView2DblClick(w.ListView2->topLevelItem(1));
  EXPECT_EQ(ui_.ClipboardText(), "F(a,b)");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, ExampleIndexIsWrittenAtTheFirstShowAndLoadsExamples) {
  // The test depends on a folder without an index; with a file there, the window would read it at
  // construction, as the second half shows.
  ASSERT_FALSE(std::filesystem::exists(IndexFile()));
  TFrmqncom& w = Window(false);
  // Tag is 1 while the window has found no index file, and 0 once there is one: after the first
  // show has written it, or from construction when it was there before.
  EXPECT_EQ(w.Tag, 1);
  EXPECT_EQ(w.ListView3->topLevelItemCount(), 0);
  w.show();
  ASSERT_TRUE(std::filesystem::exists(IndexFile()));
  EXPECT_EQ(w.Tag, 0);
  // The captions are read back from the file just written, so the list and the file are checked
  // against each other without repeating the captions here.
  ExampleIndex index(IndexFile().string());
  index.Read();
  const std::vector<std::string> captions = index.Captions();
  ASSERT_EQ(w.ListView3->topLevelItemCount(), static_cast<int>(captions.size()));
  EXPECT_EQ(w.ListView3->topLevelItem(0)->text(0), "函数定义");

  // Selecting shows the hint; double-clicking replaces both panes' texts.
  w.ListView3->setCurrentItem(w.ListView3->topLevelItem(0));
  EXPECT_EQ(w.Memo1->toPlainText(), "双击可以使用该例子");
  w.RichEdit1->setPlainText("old");
  w.RichEdit2->setPlainText("old result");
  w.ListView3DblClick(w.ListView3->topLevelItem(0));
  EXPECT_EQ(w.RichEdit1->toPlainText(), "//1\nf(x,y)=x+y;\nf(2,3);\n");
  EXPECT_EQ(w.RichEdit2->toPlainText(), "");

  // A window created with the file there reads it at once; an entry whose
  // number names no example changes nothing.
  WriteTextFile(IndexFile().string(), "[甲]\ns1=甲\ns2=99\ns3=提示\n[乙]\ns1=乙\ns2=2\n");
  // This destroys the first window, so `w` must not be used from here on.
  TFrmqncom& again = Window(false);
  EXPECT_EQ(again.Tag, 0);
  ASSERT_EQ(again.ListView3->topLevelItemCount(), 2);
  again.show();
  again.RichEdit1->setPlainText("kept");
  again.ListView3DblClick(again.ListView3->topLevelItem(0));
  EXPECT_EQ(again.RichEdit1->toPlainText(), "kept");
  again.ListView3DblClick(again.ListView3->topLevelItem(1));
  EXPECT_TRUE(again.RichEdit1->toPlainText().startsWith("//2\n"));
  EXPECT_TRUE(ui_.Verify());
}

// The example index is read once, when the list is filled: selecting and
// double-clicking entries read nothing. Beyond its cap it is refused with a
// message, as the settings file is, and neither read nor rewritten.
TEST_F(ScriptWindowCommandsTest, TheExampleIndexIsReadOnceAndCapped) {
  WriteTextFile(IndexFile().string(), "[甲]\ns1=甲\ns2=1\ns3=提示甲\n[乙]\ns1=乙\ns2=2\ns3=提示乙\n");
  std::vector<std::string> read;
  SetReadStartHookForTests([&](const std::string& path) {
    // Showing the window may read other files too, so the hook records the index file alone, told
    // by its name.
    if (std::filesystem::path(path).filename() == "lzINI") read.push_back(path);
  });
  TFrmqncom& w = Window();
  EXPECT_EQ(read.size(), 1u);
  ASSERT_EQ(w.ListView3->topLevelItemCount(), 2);
  for (int round = 0; round < 3; ++round) {
    // Going 1, 0, 1, 0 makes each setCurrentItem a real change. Setting the item that is already
    // current would send no signal and so would not test the hint.
    for (int i : {1, 0}) {
      QTreeWidgetItem* item = w.ListView3->topLevelItem(i);
      w.ListView3->setCurrentItem(item);
      EXPECT_EQ(w.Memo1->toPlainText(), i == 0 ? "提示甲" : "提示乙");
      w.ListView3DblClick(item);
      EXPECT_TRUE(w.RichEdit1->toPlainText().startsWith(i == 0 ? "//1\n" : "//2\n"));
    }
  }
  // Three rounds of two entries, each selected and double-clicked, are twelve actions, and the one
  // read at the first show is still the only one.
  EXPECT_EQ(read.size(), 1u);
  SetReadStartHookForTests({});
  // Window() replaces the old window without closing it, so that is done here.
  w.close();

  std::string large = "[A]\ns1=A\ns2=1\n";
  // The file is one byte over the cap and begins with a valid entry, so an empty list below shows
  // that it was refused and not that it had nothing to offer.
  large.resize(kMaxExampleIndexBytes + 1, ';');
  WriteTextFile(IndexFile().string(), large);
  ui_.ExpectMessage("例子索引文件太大（超过 64 KB），没有读取其中的例子，也没有改写它：" + IndexFile().string(),
                    "Numora");
  TFrmqncom& again = Window();
  EXPECT_EQ(again.ListView3->topLevelItemCount(), 0);
  EXPECT_EQ(ReadBytes(IndexFile()), large);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ScriptWindowCommandsTest, AnExampleRunsFromTheList) {
  TFrmqncom& w = Window();
  // In the index written at the first show, position 0 holds the example "//1" and position 5 the
  // example "//6".
  w.ListView3DblClick(w.ListView3->topLevelItem(5));  // the sum of 1 to 100
  EXPECT_TRUE(w.RichEdit1->toPlainText().startsWith("//6\n"));
  // The spy must exist before the run starts, or the signal could be missed. wait() runs an event
  // loop for up to 20 seconds, so the window can handle the run's output and its end meanwhile.
  QSignalSpy finished(&w, &TFrmqncom::RunFinished);
  w.tool2Click();
  ASSERT_TRUE(finished.wait(20000));
  // 100 * 101 / 2 is 5050. The break before it makes sure that the number stands alone on the last
  // line and is not the end of a longer one.
  EXPECT_TRUE(w.RichEdit2->toPlainText().endsWith("\n5050")) << w.RichEdit2->toPlainText().toStdString();
}

}  // namespace
}  // namespace numora
