// The script window's file, edit, font, colour, print and help commands, its
// context menus and tool buttons, and the side panel with the reference and
// example lists (see reference_data.h for the data).
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/editor_file.h"
#include "core/workbench.h"
#include "platform/code_page.h"
#include "platform/command_runner.h"
#include "platform/freed_memory.h"
#include "platform/program_folder.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"
#include "scripthost/extension_list.h"
#include "scripthost/reference_texts.h"
#include "scripthost/script_window.h"

namespace numora {

namespace {

constexpr std::string_view kTextFilter = "*.TXT|*.TXT|*.*|*.*";
constexpr std::string_view kClearQuestion = "是否清除掉当前内容?";
constexpr std::string_view kConfirmCaption = "Confirm";
constexpr std::string_view kHelpFile = "tavrix.htm";
constexpr std::string_view kPrintFailed = "打印失败";

// Goes through a fragment because QTextCursor::selectedText() separates paragraphs with U+2029,
// while the fragment's plain text has line feeds, which other programs expect on the clipboard.
std::string SelectedText(const QTextCursor& c) { return S(QTextDocumentFragment(c).toPlainText()); }

// Font sizes are kept in points; a font sized in pixels is converted at 96
// pixels to the inch.
int PointSize(const QFont& font) {
  // QFont reports -1 here when its size was set in pixels.
  if (font.pointSize() > 0) return font.pointSize();
  // Adding 48, half of 96, rounds to the nearest point: 14 pixels give (1008 + 48) / 96 = 11, and
  // 16 pixels give 12. A font with neither size counts as 9 points.
  return font.pixelSize() > 0 ? (font.pixelSize() * 72 + 48) / 96 : 9;
}

QFont ToFont(const FontChoice& choice) {
  QFont font(Q(choice.family));
  // QFont does not accept a point size of zero or less, so such a choice becomes 9, the same
  // fallback as in PointSize.
  font.setPointSize(choice.point_size > 0 ? choice.point_size : 9);
  font.setBold(choice.bold);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strike_out);
  return font;
}

// QColor::rgb() sets the top byte to 0xFF for alpha; the mask leaves 0xRRGGBB, so white is
// 0xFFFFFF. QColor::fromRgb ignores that byte on the way back, so the colour returns opaque.
uint32_t Rgb(const QColor& c) { return static_cast<uint32_t>(c.rgb()) & 0xFFFFFFu; }

QTreeWidget* NewListView(const char* name, const QStringList& columns, int first_width, QWidget* parent) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(name);
  view->setRootIsDecorated(false);
  view->setColumnCount(static_cast<int>(columns.size()));
  view->setHeaderLabels(columns);
  // A lone column keeps the header's own sizing, so the width given for the example list has no
  // effect.
  if (columns.size() > 1) view->setColumnWidth(0, first_width);
  return view;
}

}  // namespace

// --- the side panel ---------------------------------------------------------------

QWidget* TFrmqncom::BuildReferencePanel() {
  // The constructor calls this before FormCreate, and that order matters: ReadExampleList uses
  // PageControl1, ListView3 and their contents without a null test.
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(panel);
  PageControl1->setObjectName("PageControl1");
  ListView1 = NewListView("ListView1", {"关键字", "作用"}, 90, PageControl1);
  ListView2 = NewListView("ListView2", {"函数", "作用"}, 95, PageControl1);
  ListView3 = NewListView("ListView3", {"例子"}, 0, PageControl1);
  PageControl1->addTab(ListView1, "函数");
  PageControl1->addTab(ListView2, "运算符");
  PageControl1->addTab(ListView3, "例子");
  Memo1 = new QPlainTextEdit(panel);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(Q(kReferenceNoteText));
  layout->addWidget(PageControl1, 2);
  layout->addWidget(Memo1, 1);

  // The signal also passes the previous item, which these lambdas leave out. The current item can
  // be null, for instance when a list is emptied, and the three select methods accept that.
  connect(ListView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ListView1SelectItem(item); });
  connect(ListView2, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ListView2SelectItem(item); });
  connect(ListView3, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ListView3SelectItem(item); });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ListView1DblClick(item); });
  connect(ListView2, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ListView2DblClick(item); });
  connect(ListView3, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ListView3DblClick(item); });
  return panel;
}

// Gives a new index object on each call, with nothing read yet. ReadExampleList keeps one as
// example_index_; WriteExampleIndex uses a temporary one and leaves the kept index alone.
ExampleIndex TFrmqncom::ExampleIndexFile() const { return ExampleIndex(KeptFilePath(kExampleIndexFile)); }

// The index is read here, once; selecting and double-clicking look in what
// was read.
void TFrmqncom::ReadExampleList() {
  PageControl1->setCurrentIndex(0);
  ListView3->clear();
  example_index_ = ExampleIndexFile();
  // With no file the list stays empty, and Tag asks ShowReferenceData to write the default index
  // once the engine has loaded.
  if (!example_index_.Exists()) {
    Tag = 1;
    return;
  }
  Tag = 0;
  // The index that is too large is handled inside; any other exception leaves the lambda and is
  // RunCommand's to deal with.
  RunCommand([&] {
    try {
      example_index_.Read();
    } catch (const ExampleIndexTooLargeError& e) {
      // Neither read nor written: the list stays empty.
      Ui().ShowMessage(e.what());
      return;
    }
    // The items are gathered first and added in one call, so the view is updated once and not per
    // caption. The view then owns them.
    QList<QTreeWidgetItem*> items;
    for (const std::string& caption : example_index_.Captions()) items.append(new QTreeWidgetItem({Q(caption)}));
    ListView3->addTopLevelItems(items);
  });
}

void TFrmqncom::ShowReferenceData() {
  // Runs from FormShow after the engine has loaded. The file must be written before FormCreate,
  // which reads the list again and also sets the time limit back to 10 seconds.
  if (Tag == 1) {
    WriteExampleIndex();
    FormCreate();
    // FormCreate sets Tag to 1 again if the file is still missing. Clearing it afterwards means
    // that a failed write is not tried again the next time the window is shown.
    Tag = 0;
  }
  ParseReferenceData();
  FillReferenceLists();
}

void TFrmqncom::WriteExampleIndex() {
  RunCommand([&] { ExampleIndexFile().Write(kDefaultExampleIndexText); });
}

void TFrmqncom::ParseReferenceData() {
  // Must run before FillReferenceLists: the rows are made from these records and are matched to
  // them by position. Replacing the vectors also ends the life of any pointer that RecordOf gave
  // out.
  function_records_ = ParseReferenceRecords(kFunctionRecordsText);
  operator_records_ = ParseReferenceRecords(kOperatorRecordsText);
  examples_ = ParseExamples(kExamplesText, kMoreExamplesText);
}

void TFrmqncom::FillReferenceLists() {
  const auto fill = [](QTreeWidget* view, const std::vector<ReferenceRecord>& records) {
    // Clearing first lets the window be shown repeatedly without doubling the entries. Row n must
    // stay record n, since RecordOf finds the record by row.
    view->clear();
    // The constructor appends the item to the view, which owns it from then on.
    for (const ReferenceRecord& r : records) new QTreeWidgetItem(view, {Q(r.Keyword()), Q(r.Short())});
  };
  fill(ListView1, function_records_);
  fill(ListView2, operator_records_);
}

namespace {

// Finds the record behind a row by its index, so the lists must not be sorted or filtered without
// changing this lookup. Returns null for no item, for an item that is not at the top level (row
// -1) and for a row past the records.
const ReferenceRecord* RecordOf(QTreeWidget* view, QTreeWidgetItem* item,
                                const std::vector<ReferenceRecord>& records) {
  if (!item) return nullptr;
  const int row = view->indexOfTopLevelItem(item);
  if (row < 0 || row >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(row)];
}

}  // namespace

void TFrmqncom::ListView1SelectItem(QTreeWidgetItem* item) {
  // Without a record the description pane keeps what it shows.
  if (const ReferenceRecord* r = RecordOf(ListView1, item, function_records_))
    Memo1->setPlainText(Q(r->Long()));
}

void TFrmqncom::ListView2SelectItem(QTreeWidgetItem* item) {
  if (const ReferenceRecord* r = RecordOf(ListView2, item, operator_records_))
    Memo1->setPlainText(Q(r->Long()));
}

void TFrmqncom::ListView3SelectItem(QTreeWidgetItem* item) {
  if (!item) return;
  // Examples are looked up by their trimmed caption and not by row, unlike functions and
  // operators, so the order of this list does not matter here.
  if (example_index_.IsRead()) Memo1->setPlainText(Q(example_index_.Hint(TrimText(S(item->text(0))))));
}

// The keyword goes to the clipboard and from there into the editor.
void TFrmqncom::InsertKeyword(QTreeWidgetItem* item) {
  if (!item) return;
  // Whatever the user had on the clipboard is replaced, even though the keyword is meant for the
  // editor.
  Ui().SetClipboardText(TrimText(S(item->text(0))));
  // textCursor() returns a copy, but inserting through it changes the document itself. A selection
  // in the editor is replaced by the keyword.
  RichEdit1->textCursor().insertText(Q(Ui().ClipboardText()));
}

void TFrmqncom::ListView1DblClick(QTreeWidgetItem* item) { InsertKeyword(item); }
void TFrmqncom::ListView2DblClick(QTreeWidgetItem* item) { InsertKeyword(item); }

// An entry whose example number is missing or names no example does nothing.
void TFrmqncom::ListView3DblClick(QTreeWidgetItem* item) {
  if (!item) return;
  RunCommand([&] {
    if (!example_index_.IsRead()) return;
    // Two lookups: the caption gives an example number from the index file, and the number picks
    // the text from the examples built into the program. Both panes stay untouched until the text
    // has been found.
    const std::optional<std::string> example =
        ExampleText(examples_, example_index_.ExampleNumber(TrimText(S(item->text(0)))));
    if (!example) return;
    // Replaces the editor's text without asking, and clear() drops its undo history, so the old
    // script cannot be brought back with undo. The results go as well.
    RichEdit1->clear();
    RichEdit2->clear();
    RichEdit1->setPlainText(Q(*example));
  });
}

// --- menus, tool buttons and context menus -------------------------------------------

void TFrmqncom::BuildCommandMenus(QMenu* file, QAction* exit_item, QMenu* tool) {
  // Creates an action, names it and places it in front of `before`; with a null `before`,
  // insertAction appends it. The handler is captured by value because it is called long after this
  // function has returned.
  const auto item = [this](QMenu* menu, QAction* before, const char* text, const char* name,
                           void (TFrmqncom::*handler)()) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    menu->insertAction(before, action);
    if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  // The exit entry is already in the menu. Inserting each entry and separator in front of it keeps
  // them in the order written here, with exit last.
  item(file, exit_item, "新建", "file1", &TFrmqncom::file1Click);
  item(file, exit_item, "打开文件", "file2", &TFrmqncom::file2Click);
  item(file, exit_item, "另存为", "file4", &TFrmqncom::file4Click);
  item(file, exit_item, "保存", "file3", nullptr);
  file->insertSeparator(exit_item);
  item(file, exit_item, "字体设置", "file7", &TFrmqncom::file7Click);
  item(file, exit_item, "背景颜色", "file6", &TFrmqncom::file6Click);
  file->insertSeparator(exit_item);
  item(file, exit_item, "打印设置", "file8", &TFrmqncom::file8Click);
  item(file, exit_item, "打印", "file9", &TFrmqncom::file9Click);
  file->insertSeparator(exit_item);

  auto* edit = new QMenu("编辑", this);
  // Placed in front of the tool menu, so the bar reads file, edit, tool; the help menu added
  // further down comes last.
  menuBar()->insertMenu(tool->menuAction(), edit);
  item(edit, nullptr, "撤消", "view1", &TFrmqncom::view1Click);
  edit->addSeparator();
  item(edit, nullptr, "剪切", "view2", &TFrmqncom::view2Click);
  item(edit, nullptr, "复制", "view3", &TFrmqncom::view3Click);
  item(edit, nullptr, "粘贴", "view4", &TFrmqncom::view4Click);
  item(edit, nullptr, "全选", "view9", &TFrmqncom::view9Click);
  item(edit, nullptr, "清除", "view10", &TFrmqncom::view10Click);
  edit->addSeparator();
  item(edit, nullptr, "查找", "view11", nullptr);
  item(edit, nullptr, "替换", "view12", nullptr);

  QMenu* help = menuBar()->addMenu("帮助");
  item(help, nullptr, "帮助", "help1", &TFrmqncom::help1Click);
  item(help, nullptr, "教程", "help2", &TFrmqncom::help2Click);
  item(help, nullptr, "关于", "help3", &TFrmqncom::help3Click);

  // The bar is found by its object name, so BuildMenus must name it before calling this method.
  if (auto* bar = findChild<QToolBar*>("ToolBar1")) {
    // The compute button is the one action on the bar so far and serves as the anchor: the buttons
    // made by `button` go to its left in the order written, those made by `after` to its right.
    QAction* compute = bar->actions().isEmpty() ? nullptr : bar->actions().first();
    const auto button = [&](const char* text, void (TFrmqncom::*handler)()) {
      auto* action = new QAction(text, bar);
      action->setObjectName(QString("ToolButton") + text);
      bar->insertAction(compute, action);
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    button("新建", &TFrmqncom::file1Click);
    button("打开", &TFrmqncom::file2Click);
    button("保存", &TFrmqncom::file4Click);
    button("打印", &TFrmqncom::file9Click);
    bar->insertSeparator(compute);
    button("撤消", &TFrmqncom::view1Click);
    button("剪切", &TFrmqncom::view2Click);
    button("复制", &TFrmqncom::view3Click);
    button("粘贴", &TFrmqncom::view4Click);
    button("全选", &TFrmqncom::view9Click);
    bar->insertSeparator(compute);
    button("文字设置", &TFrmqncom::file7Click);
    button("颜色设置", &TFrmqncom::file6Click);
    bar->insertSeparator(compute);
    // addAction appends, so these two come after the compute button and the separator.
    const auto after = [&](const char* text, void (TFrmqncom::*handler)()) {
      auto* action = bar->addAction(text);
      action->setObjectName(QString("ToolButton") + text);
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    bar->addSeparator();
    after("帮助", &TFrmqncom::help1Click);
    after("退出", &TFrmqncom::file11Click);
  }
  BuildPopupMenus();
}

// The editors' fonts (16 pixels; the system's fallback stands in for a
// family it lacks) and their context menus.
void TFrmqncom::BuildPopupMenus() {
  QFont editor_font("MS Sans Serif");
  // A font sized in pixels reports no point size; PointSize turns these 16 pixels into 12 points
  // when such a font reaches the font dialog.
  editor_font.setPixelSize(16);
  RichEdit1->setFont(editor_font);
  QFont result_font("华文中宋");
  result_font.setPixelSize(16);
  RichEdit2->setFont(result_font);
  struct Entry {
    const char* text;
    void (TFrmqncom::*handler)();
  };
  const auto build = [this](QPlainTextEdit* edit, const char* name, std::initializer_list<Entry> entries) {
    // The edit is the menu's parent and deletes it, so the menu cannot outlive the edit that its
    // popup handler uses.
    auto* menu = new QMenu(edit);
    menu->setObjectName(name);
    for (const Entry& e : entries) {
      // An entry without text stands for a separator; its handler is not looked at.
      if (!e.text) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(e.text);
      // Copies the handler out of the entry, since the entry list is gone by the time the action
      // is triggered.
      connect(action, &QAction::triggered, this, [this, handler = e.handler] { (this->*handler)(); });
    }
    // Without this policy the edit would show its own standard menu and would not emit
    // customContextMenuRequested.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to the edit, while exec wants screen coordinates, hence
    // the mapping.
    connect(edit, &QWidget::customContextMenuRequested, menu,
            [edit, menu](const QPoint& at) { menu->exec(edit->mapToGlobal(at)); });
    return menu;
  };
  PopupMenu1 = build(RichEdit1, "PopupMenu1",
                     {{"撤消", &TFrmqncom::view1Click},
                      {nullptr, nullptr},
                      {"剪切", &TFrmqncom::view2Click},
                      {"复制", &TFrmqncom::view3Click},
                      {"粘贴", &TFrmqncom::view4Click},
                      {"全选", &TFrmqncom::view9Click},
                      {"清除", &TFrmqncom::view10Click},
                      {nullptr, nullptr},
                      {"字体设置", &TFrmqncom::pup9Click},
                      {"背景颜色", &TFrmqncom::pup10Click},
                      {nullptr, nullptr},
                      {"字符统计", &TFrmqncom::pup11Click},
                      {"行数统计", &TFrmqncom::pup12Click}});
  // The edit, font and colour entries here use the MenuItem handlers, which act on RichEdit2,
  // where the view and pup handlers of the first menu act on RichEdit1.
  PopupMenu2 = build(RichEdit2, "PopupMenu2",
                     {{"撤消", &TFrmqncom::MenuItem1Click},
                      {nullptr, nullptr},
                      {"剪切", &TFrmqncom::MenuItem2Click},
                      {"复制", &TFrmqncom::MenuItem3Click},
                      {"粘贴", &TFrmqncom::MenuItem4Click},
                      {"全选", &TFrmqncom::MenuItem6Click},
                      {"清除", &TFrmqncom::MenuItem7Click},
                      {nullptr, nullptr},
                      {"字体设置", &TFrmqncom::MenuItem9Click},
                      {"背景颜色", &TFrmqncom::MenuItem10Click},
                      {nullptr, nullptr},
                      {"字符统计", &TFrmqncom::pup11Click},
                      {"行数统计", &TFrmqncom::pup12Click}});
}

// --- file commands ------------------------------------------------------------------

void TFrmqncom::file1Click() {
  // Only Yes empties the editor: a box closed without an answer counts as No.
  if (Ui().Confirm(kClearQuestion, kConfirmCaption, this) == MsgResult::Yes) EmptyEditor();
}

// A new document in place of the old one, which goes whole, and the memory
// it held given back: emptying a large document in place keeps much of it.
void TFrmqncom::EmptyEditor() {
  // The editor is the parent, so it deletes the new document with itself. The undo history belongs
  // to the old document and is lost with it.
  auto* fresh = new QTextDocument(RichEdit1);
  // QPlainTextEdit accepts only a document that has this kind of layout, so it must be set before
  // setDocument.
  fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
  // A new document starts with the application's default font; copying the old one keeps the font
  // the user chose.
  fresh->setDefaultFont(RichEdit1->document()->defaultFont());
  // QPointer turns null if setDocument deletes the old document, and deleting null does nothing,
  // so both outcomes are covered.
  const QPointer<QTextDocument> old = RichEdit1->document();
  // The switch comes before the delete, so the editor does not point to a destroyed document.
  RichEdit1->setDocument(fresh);
  delete old.data();  // the editor may have let it go already
  // Has to follow the delete, as the old text's memory is not free before it.
  GiveFreedMemoryBack();
}

void TFrmqncom::file2Click() {
  RunCommand([&] {
    FileDialogRequest request;
    request.filter = kTextFilter;
    request.owner = this;
    const std::optional<std::string> path = Ui().GetOpenFileName(request);
    // A cancelled dialog leaves the text as it is.
    if (!path) return;
    // Refused beyond the editor's limit, the text unchanged.
    const std::string bytes = ReadEditorFileBytes(*path);
    // The file's text is worked out before setPlainText runs, so an exception in that step leaves
    // the editor unchanged too. Success replaces the text and resets the undo history.
    RichEdit1->setPlainText(EditorTextOfFile(*path, bytes));
  });
}

void TFrmqncom::file4Click() {
  RunCommand([&] {
    FileDialogRequest request;
    request.filter = kTextFilter;
    request.owner = this;
    const std::optional<std::string> path = Ui().GetSaveFileName(request);
    if (!path) return;
    // The text is written as plain text: fonts and colours set in the editor are not saved.
    WriteTextFile(*path, S(RichEdit1->toPlainText()));
  });
}

// The file menu, the tool buttons and the editor's context menu all end in the same two methods
// with RichEdit1.
void TFrmqncom::file6Click() { ChooseBackground(RichEdit1); }
void TFrmqncom::file7Click() { ChooseFont(RichEdit1); }
void TFrmqncom::pup9Click() { ChooseFont(RichEdit1); }
void TFrmqncom::pup10Click() { ChooseBackground(RichEdit1); }

void TFrmqncom::file8Click() { Ui().PrinterSetup(this); }

void TFrmqncom::file9Click() {
  RunCommand([&] {
    // The printer dialog comes up before each print, and cancelling it ends the command without a
    // message.
    if (!Ui().PrinterSetup(this)) return;
    // Prints a copy, so later edits do not reach the job. The copy has no parent; the paint
    // function shares its ownership and keeps it alive for as long as the job needs it.
    std::shared_ptr<QTextDocument> document(RichEdit1->document()->clone());
    PrintJob job;
    job.title = S(windowTitle());
    job.paint = [document](QPrinter& printer) { document->print(&printer); };
    if (!Ui().Print(job)) ShowErrorMessage(kPrintFailed);
  });
}

// The dialog starts from the selection's attributes; the text colour is the
// edit's own and changes only when the dialog is confirmed. The font (the
// dialog's, or the one it started from when cancelled) goes to the
// selection, or becomes the edit's default font when nothing is selected.
void TFrmqncom::ChooseFont(QPlainTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  // With a selection of mixed fonts the dialog starts from one format, that at the cursor's
  // position.
  const QFont current = cursor.charFormat().font();
  FontChoice initial;
  initial.family = S(current.family());
  initial.point_size = PointSize(current);
  initial.bold = current.bold();
  initial.italic = current.italic();
  initial.underline = current.underline();
  initial.strike_out = current.strikeOut();
  initial.color = Rgb(edit->palette().color(QPalette::Text));
  const std::optional<FontChoice> chosen = Ui().ChooseFont(initial, this);
  // A cancelled dialog still passes through ToFont below, so a starting font of 16 pixels is
  // applied as 12 points.
  const FontChoice& font = chosen ? *chosen : initial;
  if (chosen) {
    // The palette belongs to the whole edit, so the colour applies to all text without a colour of
    // its own, even when the font goes to a selection.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(chosen->color));
    edit->setPalette(palette);
  }
  if (cursor.hasSelection()) {
    QTextCharFormat format;
    format.setFont(ToFont(font));
    // Merging changes the font properties and leaves the other character attributes of the
    // selection as they were.
    cursor.mergeCharFormat(format);
  } else {
    // Text that was given a font through a selection earlier keeps it, because a character's own
    // format goes before the default font.
    edit->setFont(ToFont(font));
  }
}

void TFrmqncom::ChooseBackground(QPlainTextEdit* edit) {
  const std::optional<uint32_t> color = Ui().ChooseColor(Rgb(edit->palette().color(QPalette::Base)), this);
  if (!color) return;
  QPalette palette = edit->palette();
  // Base is the palette role that text edits paint behind their text. The palette is copied,
  // changed and set again because the edit gives out a constant reference.
  palette.setColor(QPalette::Base, QColor::fromRgb(*color));
  edit->setPalette(palette);
}

// --- edit commands --------------------------------------------------------------------

void TFrmqncom::Undo(QPlainTextEdit* edit) {
  if (edit->document()->isUndoAvailable()) edit->undo();
}

void TFrmqncom::Cut(QPlainTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  // Leaving here keeps the clipboard's contents when there is nothing to cut; Copy does the same.
  if (!cursor.hasSelection()) return;
  // Must come before the removal, which empties the selection the text is taken from.
  Ui().SetClipboardText(SelectedText(cursor));
  cursor.removeSelectedText();
}

void TFrmqncom::Copy(QPlainTextEdit* edit) {
  const QTextCursor cursor = edit->textCursor();
  if (cursor.hasSelection()) Ui().SetClipboardText(SelectedText(cursor));
}

// Inserts plain text at the caret, in place of the selection if there is one.
void TFrmqncom::Paste(QPlainTextEdit* edit) { edit->textCursor().insertText(Q(Ui().ClipboardText())); }

void TFrmqncom::SelectAll(QPlainTextEdit* edit) { edit->selectAll(); }

// The selection, or the whole text when nothing is selected.
void TFrmqncom::ClearText(QPlainTextEdit* edit) {
  // The two ways differ for undo: removing a selection can be undone, while clear() also drops the
  // undo history.
  QTextCursor cursor = edit->textCursor();
  if (cursor.hasSelection())
    cursor.removeSelectedText();
  else
    edit->clear();
}

// These act on RichEdit1 whichever pane has the focus, because the menu bar and the tool buttons
// call them too.
void TFrmqncom::view1Click() { Undo(RichEdit1); }
void TFrmqncom::view2Click() { Cut(RichEdit1); }
void TFrmqncom::view3Click() { Copy(RichEdit1); }
void TFrmqncom::view4Click() { Paste(RichEdit1); }
void TFrmqncom::view9Click() { SelectAll(RichEdit1); }
void TFrmqncom::view10Click() { ClearText(RichEdit1); }

// The same operations for the result pane, reached from its context menu.
void TFrmqncom::MenuItem1Click() { Undo(RichEdit2); }
void TFrmqncom::MenuItem2Click() { Cut(RichEdit2); }
void TFrmqncom::MenuItem3Click() { Copy(RichEdit2); }
void TFrmqncom::MenuItem4Click() { Paste(RichEdit2); }
void TFrmqncom::MenuItem6Click() { SelectAll(RichEdit2); }
void TFrmqncom::MenuItem7Click() { ClearText(RichEdit2); }
void TFrmqncom::MenuItem9Click() { ChooseFont(RichEdit2); }
void TFrmqncom::MenuItem10Click() { ChooseBackground(RichEdit2); }

// --- help -----------------------------------------------------------------------------

// The help page beside the program with the desktop's program; the tutorial
// window when the page is missing or cannot be opened.
void TFrmqncom::help1Click() {
  const std::string page = ProgramFilePath(kHelpFile);
  std::error_code error;
  // The error_code overload returns false for a missing or unreadable path and does not throw. The
  // file test comes first, so the desktop is not asked to open a page that is not there.
  if (std::filesystem::is_regular_file(page, error) && Ui().OpenWithDesktop(page)) return;
  // Without a workbench, as in tests, the three help commands open no window of the program.
  if (wb_) wb_->ShowWindowModal("FrmJiaoChen");
}

void TFrmqncom::help2Click() {
  if (wb_) wb_->ShowWindowModal("FrmZCFA");
}

void TFrmqncom::help3Click() {
  if (wb_) wb_->ShowWindowModal("frmAbout");
}

}  // namespace numora
