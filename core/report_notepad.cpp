/*
 * Builds a rich-text editor window that shows a command's text report and doubles as a small
 * notepad. Constant tables tie menu and pop-up items to handlers, and AddReportMenus turns them
 * into actions. A handler works on RichEdit1 itself, on the list from Lines() that SetLines writes
 * back, or through an EditorAccess given to the search functions. The find and replace dialogs are
 * non-modal and call back by signals, so they can act whenever the window is open. Questions, file
 * choices and messages go through Ui() with this window as owner.
 */
#include "core/report_notepad.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "platform/atomic_file.h"
#include "core/editor_file.h"
#include "core/font_choice.h"
#include "core/notepad_editor.h"
#include "core/notepad_find_dialog.h"
#include "core/notepad_search.h"
#include "core/notepad_text.h"
#include "core/rich_text_document.h"
#include "core/rtf_text.h"
#include "core/workbench.h"
#include "platform/code_page.h"
#include "platform/command_runner.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kTextFilter = "*.TXT|*.TXT|*.*|*.*";
constexpr std::string_view kTextExtension = "TXT";
constexpr std::string_view kClearSelectionQuestion = "你是否去掉当前所选择的数据?  ";
constexpr std::string_view kClearAllQuestion = "你是否去掉所有数据?  ";
constexpr std::string_view kConfirmCaption = "Confirm";

// The editor seen by find and replace.
class EditorAccess final : public TextEditorAccess {
 public:
  // Holds a reference only, so it must not outlive the editor; the handlers below make one for a
  // single call.
  explicit EditorAccess(QTextEdit& edit) : edit_(edit) {}
  // Paragraph breaks come out as one '\n' each, so an offset in this string is also a cursor
  // position in the document, which Select and Replace depend on.
  QString Text() const override { return edit_.document()->toPlainText(); }
  int SelStart() const override { return edit_.textCursor().selectionStart(); }
  int SelLength() const override {
    const QTextCursor c = edit_.textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  // The anchor is set first and the caret then moved with KeepAnchor: start 5 and length 3 select
  // positions 5 to 8, with the caret at 8. Working on a separate cursor changes nothing on screen
  // until setTextCursor.
  void Select(int start, int length) override {
    QTextCursor c(edit_.document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_.setTextCursor(c);
    edit_.setFocus();
  }
  // Inserting over a selection replaces it. The editor's own selection is not set here; a caller
  // wanting one calls Select. Text behind the spot shifts by the difference in length: 3
  // characters replaced by 5 move later positions on by 2.
  void Replace(int start, int length, const QString& text) override {
    // Outside a BeginEdit block the cursor is made on first use, and the replacement is then an
    // undo step of its own.
    if (!cursor_) cursor_ = std::make_unique<QTextCursor>(edit_.document());
    cursor_->setPosition(start);
    cursor_->setPosition(start + length, QTextCursor::KeepAnchor);
    cursor_->insertText(text);
  }
  // Replacements made up to EndEdit form one undo step. Each call needs its EndEdit, because the
  // document keeps the block open until then.
  void BeginEdit() override {
    cursor_ = std::make_unique<QTextCursor>(edit_.document());
    cursor_->beginEditBlock();
  }
  void EndEdit() override {
    if (cursor_) cursor_->endEditBlock();
  }

 private:
  QTextEdit& edit_;
  std::unique_ptr<QTextCursor> cursor_;
};

FileDialogRequest TextFileDialog(QWidget* owner) {
  FileDialogRequest request;
  request.filter = std::string(kTextFilter);
  request.default_extension = std::string(kTextExtension);
  request.owner = owner;
  return request;
}

}  // namespace

// BuildEditor runs before PopupMenu1 exists. That works because its pop-up connection reads the
// member only when the menu is asked for, after construction.
TJSB::TJSB(Workbench& workbench, QWidget* parent) : ReportWindowFrame(workbench, parent) {
  setObjectName("JSB");
  setWindowTitle("计算记事本");
  resize(640, 480);
  BuildEditor();
  BuildMenus();
}

TJSB::~TJSB() = default;

void TJSB::BuildEditor() {
  RichEdit1 = new NotepadEditor(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setAcceptRichText(true);
  RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);  // long lines wrap: a vertical scroll bar only
  // A bar that is always there keeps the text width constant, so lines do not wrap anew when the
  // text outgrows the window.
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font = RichEdit1->font();
  // The families are tried in order, so characters the first one lacks, such as Chinese ones, come
  // from a later one.
  font.setFamilies({"MS Sans Serif", "Noto Sans CJK SC", "SimSun"});
  font.setPixelSize(13);
  RichEdit1->setFont(font);
  RichEdit1->document()->setDefaultFont(font);
  // Makes Qt emit customContextMenuRequested instead of opening the editor's built-in menu. The
  // position it carries is relative to the viewport, hence the mapping through viewport() below.
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(RichEdit1);
  connect(RichEdit1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->exec(RichEdit1->viewport()->mapToGlobal(pos)); });

  FindDialog1 = new NotepadFindDialog(NotepadFindDialog::Kind::Find, this);
  connect(FindDialog1, &NotepadFindDialog::FindNext, this, &TJSB::FindNext);
  ReplaceDialog1 = new NotepadFindDialog(NotepadFindDialog::Kind::Replace, this);
  // These signals come from the dialog and not from a menu item, so the drops_top_most flag of the
  // menu tables does not apply. The three replace connections drop stay-on-top themselves before
  // they act.
  connect(ReplaceDialog1, &NotepadFindDialog::FindNext, this, [this](const QString& what) {
    DropTopMost();
    ReplaceFindNext(what);
  });
  connect(ReplaceDialog1, &NotepadFindDialog::Replace, this,
          [this](const QString& what, const QString& with) {
            DropTopMost();
            Replace(what, with);
          });
  connect(ReplaceDialog1, &NotepadFindDialog::ReplaceAll, this,
          [this](const QString& what, const QString& with) {
            DropTopMost();
            ReplaceAll(what, with);
          });
}

void TJSB::BuildMenus() {
  // A row holds name, caption, handler and whether stay-on-top is dropped before the handler runs;
  // a flag left out is false. Handlers that open a dialog or message need true. An empty caption
  // makes a separator. The tables are static because AddReportMenus refers to the items by
  // reference.
  static constexpr ItemSpec kFile[] = {
      {"file1", "新建", &TJSB::FileNew},
      {"file2", "打开文件", &TJSB::FileOpen, true},
      {"file3", "保存"},
      {"file4", "另存为", &TJSB::FileSaveAs, true},
      {"file5", ""},
      {"file7", "字体设置", &TJSB::ChooseFont, true},
      {"file6", "背景颜色", &TJSB::ChooseBackground, true},
      {"file8", "打印设置", &TJSB::PrinterSetup, true},
      {"file9", "打印", &TJSB::Print, true},
      {"file10", ""},
      {"file11", "退出"},  // closes the window, below
  };
  static constexpr ItemSpec kEdit[] = {
      {"view1", "撤消", &TJSB::Undo},
      {"view2", "剪切", &TJSB::Cut},
      {"view3", "复制", &TJSB::Copy},
      {"view4", "粘贴", &TJSB::Paste},
      {"view5", ""},
      {"view6", "查找", &TJSB::ShowFind, true},
      {"view7", "替换", &TJSB::ShowReplace, true},
      {"view8", ""},
      {"view9", "全选", &TJSB::SelectAll},
      {"view10", "清除", &TJSB::Clear},
  };
  static constexpr ItemSpec kTool[] = {
      {"tool1", "字符统计", &TJSB::CountCharacters, true},
      {"tool2", "汉字统计", &TJSB::CountChinese, true},
      {"tool3", ""},
      {"tool4", "字符顺排", &TJSB::SortAscending},
      {"tool5", "字符逆排", &TJSB::SortDescending},
      {"tool6", ""},
      {"tool7", "字符归一化", &TJSB::RemoveRepeated, true},
  };
  static constexpr ItemSpec kHelp[] = {
      {"help1", "教程", &TJSB::ShowTutorial, true},
      {"help2", "关于", &TJSB::ShowAbout, true},
  };
  // Several items repeat handlers of the menu bar under names of their own. Action() searches the
  // whole window by name, so a name used twice would make the lookup ambiguous. Clearing differs
  // from the edit menu: here it asks first.
  static constexpr ItemSpec kPopup[] = {
      {"pup1", "撤消", &TJSB::Undo},
      {"pup2", "剪切", &TJSB::Cut},
      {"pup3", "复制", &TJSB::Copy},
      {"pup4", "粘贴", &TJSB::Paste},
      {"pup5", ""},
      {"pup6", "全选", &TJSB::SelectAll},
      {"pup7", "清除", &TJSB::ClearAsked, true},
      {"pup8", ""},
      {"pup9", "字体设置", &TJSB::ChooseFont, true},
      {"pup10", "背景颜色", &TJSB::ChooseBackground, true},
      {"pup11", "汉字字数", &TJSB::CountChinese, true},
      {"pup12", "行数统计", &TJSB::CountCharacters, true},
  };

  // The order gives the menus their object names, from N1 for the first to N4 for the last.
  PopupMenu1 = AddReportMenus<TJSB>(
      this, TopMost(), {{"文件", kFile}, {"编辑", kEdit}, {"工具", kTool}, {"帮助", kHelp}}, kPopup);
  // Connected apart from the table because QWidget::close returns bool and so does not fit the
  // handler type. It must follow AddReportMenus, which creates the action. Leaving this way still
  // passes through closeEvent.
  connect(Action("file11"), &QAction::triggered, this, &QWidget::close);
}

// Plain text only: fonts and colours of single passages are not in the list, so a round trip
// through SetLines loses them.
QStringList TJSB::Lines() const { return SplitLines(RichEdit1->document()->toPlainText()); }

// setPlainText also resets the undo history, so filling a report, sorting and removing repeated
// lines cannot be taken back with Undo.
void TJSB::SetLines(const QStringList& lines) { RichEdit1->setPlainText(EditorText(lines)); }

void TJSB::FillReport(const TextReport& report) {
  // All lines in one go: appending them one by one lays the text out again
  // each time.
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(report.Lines().size()));
  // The report's texts are UTF-8, which fromStdString decodes.
  for (const std::string& line : report.Lines()) lines.push_back(QString::fromStdString(line));
  SetLines(lines);
}

// The text has to be in place first, since the window is shown modally and the call returns only
// after it is closed.
void TJSB::ShowReport(const TextReport& report) {
  FillReport(report);
  Ui().ShowReport(ReportKind::Notepad, this);
}

// The dialogs are separate non-modal windows and would otherwise stay on screen without their
// editor. They are hidden, not destroyed, so the next showing can use them again. The base class
// then drops stay-on-top.
void TJSB::closeEvent(QCloseEvent* event) {
  FindDialog1->hide();
  ReplaceDialog1->hide();
  ReportWindowFrame::closeEvent(event);
}

void TJSB::Inform(const QString& text) {
  Ui().MessageBox(text.toStdString(), kAppTitle, MsgButtons::Ok, MsgIcon::Information, this);
}

// --- file menu ------------------------------------------------------------------------

void TJSB::FileNew() { RichEdit1->clear(); }

// A cancelled dialog changes nothing. Reading and length checks come before the editor is touched,
// so an error thrown by them leaves the old text.
void TJSB::FileOpen() {
  const auto path = Ui().GetOpenFileName(TextFileDialog(this));
  if (!path) return;
  // FileError, TextTooLongError: the text stays.
  const std::string bytes = ReadEditorFileBytes(*path);
  // The content decides and not the file name's extension, so rich text stored as .TXT is still
  // loaded with its formatting.
  if (LooksLikeRtf(bytes)) {
    const RtfDocument rtf = ReadRtf(bytes);
    // The length is measured on the visible text in UTF-16 units, without the markup, and before
    // loading.
    CheckEditorLength(*path, QString::fromStdString(RtfDocumentText(rtf)).size());
    LoadRichText(*RichEdit1, rtf);
  } else {
    RichEdit1->setPlainText(EditorTextOfFile(*path, bytes));
  }
}

void TJSB::FileSaveAs() {
  const auto path = Ui().GetSaveFileName(TextFileDialog(this));
  if (!path) return;
  // Plain text: every line ended by CR LF, in the system code page.
  QString text;
  // The last line gets its ending too: the lines "a" and "b" are written as "a\r\nb\r\n". Fonts
  // and colours are not saved.
  for (const QString& line : Lines()) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  // The text is encoded completely before the write starts, so a failure in encoding leaves the
  // target file as it was.
  WriteFileAtomically(*path, EncodeText(text.toStdString()));
}

void TJSB::ChooseFont() {
  QTextCursor cursor = RichEdit1->textCursor();
  // This is the format of the character before the caret; when a selection mixes fonts, the dialog
  // starts from that one.
  const QTextCharFormat start_format = cursor.charFormat();
  const QFont start_font = start_format.font();
  // Text without a colour of its own has no foreground brush, and asking for one would give a
  // default, so the palette's text colour, the one actually seen, is used.
  const QColor start_color = start_format.hasProperty(QTextFormat::ForegroundBrush)
                                 ? start_format.foreground().color()
                                 : RichEdit1->palette().color(QPalette::Text);
  const FontChoice start = ToFontChoice(start_font, start_color);
  const auto chosen = Ui().ChooseFont(start, this);
  if (chosen) {
    // The palette colours all text that has no colour of its own, even when only a selection is
    // being changed. It is left alone when the dialog is cancelled.
    QPalette palette = RichEdit1->palette();
    palette.setColor(QPalette::Text, ToQColor(chosen->color));
    RichEdit1->setPalette(palette);
  }
  // The dialog's font, the chosen or the unchanged starting one, goes to the
  // selection, or to the editor's default attributes without one.
  const FontChoice& applied = chosen ? *chosen : start;
  const QFont font = ToQFont(applied, start_font);
  if (cursor.hasSelection()) {
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(ToQColor(applied.color));
    // Merging overwrites just the properties set in format, so others, such as a background behind
    // the text, survive.
    cursor.mergeCharFormat(format);
  } else {
    // The default font reaches existing text that has no font of its own, while setTextColor
    // affects what is typed next.
    RichEdit1->document()->setDefaultFont(font);
    RichEdit1->setFont(font);
    RichEdit1->setTextColor(ToQColor(applied.color));
  }
}

// The colour lives in the widget's palette and not in the document, so it is neither saved nor
// undone by Undo.
void TJSB::ChooseBackground() {
  const QColor current = RichEdit1->palette().color(QPalette::Base);
  const auto chosen = Ui().ChooseColor(ToRgb(current), this);
  if (!chosen) return;
  QPalette palette = RichEdit1->palette();
  palette.setColor(QPalette::Base, ToQColor(*chosen));
  RichEdit1->setPalette(palette);
}

void TJSB::PrinterSetup() { Ui().PrinterSetup(this); }

void TJSB::Print() {
  if (!Ui().PrinterSetup(this)) return;
  PrintJob job;
  job.title = windowTitle().toStdString();
  // The job prints a copy, so later edits cannot change what is painted. The shared pointer held
  // by the paint function keeps that copy alive as long as the job needs it.
  std::shared_ptr<QTextDocument> copy(RichEdit1->document()->clone());
  job.paint = [copy](QPrinter& printer) { copy->print(&printer); };
  Ui().Print(job);
}

// --- edit menu --------------------------------------------------------------------------

void TJSB::Undo() {
  if (RichEdit1->document()->isUndoAvailable()) RichEdit1->undo();
}
void TJSB::Cut() { RichEdit1->cut(); }
void TJSB::Copy() { RichEdit1->copy(); }
void TJSB::Paste() { RichEdit1->paste(); }
void TJSB::SelectAll() { RichEdit1->selectAll(); }

void TJSB::ShowFind() {
  // show() does nothing for a dialog already open, so raise() is what brings it back to the front.
  FindDialog1->show();
  FindDialog1->raise();
}

void TJSB::ShowReplace() {
  ReplaceDialog1->show();
  ReplaceDialog1->raise();
}

void TJSB::Clear() {
  QTextCursor cursor = RichEdit1->textCursor();
  if (cursor.hasSelection()) {
    // Removing a selection can be undone, whereas clear() in the other branch also erases the undo
    // history.
    cursor.removeSelectedText();
    // textCursor() returned a copy; setting it back puts the caret where the removed text was.
    RichEdit1->setTextCursor(cursor);
  } else {
    RichEdit1->clear();
  }
}

// The selection decides which question is asked and what is removed. Any answer but Yes leaves the
// text unchanged.
void TJSB::ClearAsked() {
  QTextCursor cursor = RichEdit1->textCursor();
  if (cursor.hasSelection()) {
    if (Ui().Confirm(kClearSelectionQuestion, kConfirmCaption, this) != MsgResult::Yes) return;
    cursor.removeSelectedText();
    RichEdit1->setTextCursor(cursor);
  } else {
    if (Ui().Confirm(kClearAllQuestion, kConfirmCaption, this) != MsgResult::Yes) return;
    RichEdit1->clear();
  }
}

void TJSB::FindNext(const QString& what) {
  EditorAccess editor(*RichEdit1);
  FindWholeWordNext(editor, what);
}

// The replace dialog searches with a different function from the find dialog's FindNext, so the
// two need not stop at the same places.
void TJSB::ReplaceFindNext(const QString& what) {
  EditorAccess editor(*RichEdit1);
  FindExactNext(editor, what);
}

void TJSB::Replace(const QString& what, const QString& with) {
  EditorAccess editor(*RichEdit1);
  ReplaceSelected(editor, what, with);
}

void TJSB::ReplaceAll(const QString& what, const QString& with) {
  EditorAccess editor(*RichEdit1);
  ReplaceAllFrom(editor, what, with);
}

// --- tool menu ----------------------------------------------------------------------------

void TJSB::CountCharacters() {
  const QTextCursor cursor = RichEdit1->textCursor();
  if (cursor.hasSelection()) {
    // Passes the start, counted from 0 at the beginning of the document, and the length: a
    // selection from 5 to 9 gives 5 and 4.
    Inform(SelectionCountMessage(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
  } else {
    Inform(TextCountMessage(Lines()));
  }
}

// Counts over the whole text even when part of it is selected.
void TJSB::CountChinese() { Inform(ChineseCountMessage(ChineseCharacterCount(Lines()))); }

// Sorts all lines, whatever is selected; the flag given to SortLines is what separates this from
// the descending order.
void TJSB::SortAscending() {
  QStringList lines = Lines();
  SortLines(lines, false);
  SetLines(lines);
}

void TJSB::SortDescending() {
  QStringList lines = Lines();
  SortLines(lines, true);
  SetLines(lines);
}

void TJSB::RemoveRepeated() {
  const QStringList lines = Lines();
  if (lines.isEmpty()) return;
  const Deduplicated result = RemoveRepeatedLines(lines);
  // The text is replaced before the message appears, so the user sees the result while reading it.
  SetLines(result.lines);
  Inform(DeduplicatedMessage(result));
}

}  // namespace numora
