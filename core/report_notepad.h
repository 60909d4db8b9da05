// The report notepad "计算记事本" (JSB): the text window in which commands
// with a text report show it, and a small notepad: files, find and replace,
// counts, line sorts and removing repeated lines, fonts, colours, printing.
// Shown modally, and above the other windows while shown.
#pragma once

#include <QStringList>
#include <string>
#include <string_view>

#include "core/report.h"
#include "core/report_menu_items.h"
#include "core/report_window_frame.h"

class QAction;
class QMenu;
class QTextEdit;

namespace numora {

class NotepadFindDialog;
class Workbench;

class TJSB : public ReportWindowFrame {
  Q_OBJECT

 public:
  explicit TJSB(Workbench& workbench, QWidget* parent = nullptr);
  ~TJSB() override;

  // The report protocol: the lines replaced by the report's, then the window
  // shown modally through Ui().
  void FillReport(const TextReport& report);
  void ShowReport(const TextReport& report);

  QTextEdit* RichEdit1 = nullptr;
  QMenu* PopupMenu1 = nullptr;

  // The editor's lines (paragraphs), and replacing them all.
  QStringList Lines() const;
  void SetLines(const QStringList& lines);

  // The dialogs' events (the dialogs are non-modal).
  void FindNext(const QString& what);
  void ReplaceFindNext(const QString& what);
  void Replace(const QString& what, const QString& with);
  void ReplaceAll(const QString& what, const QString& with);
  NotepadFindDialog* FindDialog1 = nullptr;
  NotepadFindDialog* ReplaceDialog1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using ItemSpec = ReportMenuItem<TJSB>;
  void BuildEditor();
  void BuildMenus();
  void Inform(const QString& text);

  // Menu and pop-up handlers.
  void FileNew();
  void FileOpen();
  void FileSaveAs();
  void ChooseFont();
  void ChooseBackground();
  void PrinterSetup();
  void Print();
  void Undo();
  void Cut();
  void Copy();
  void Paste();
  void ShowFind();
  void ShowReplace();
  void SelectAll();
  void Clear();
  void ClearAsked();
  void CountCharacters();
  void CountChinese();
  void SortAscending();
  void SortDescending();
  void RemoveRepeated();
};

}  // namespace numora
