/*
 * Carries out a grid window's commands by asking the user through Ui() and then passing the grid
 * to the file, export or print code. Open and save follow one path: a dialog, a move of the
 * current folder, then the work under a progress dialog whose answer can cancel it. The print
 * commands build their job before they look for a printer. The grid pointer must be set for every
 * command and the four corner pointers for printing, while view may be null.
 */
#include "core/table_commands.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/grid_exports.h"
#include "core/grid_printing.h"
#include "core/word_report.h"
#include "platform/grid_selection.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

FileDialogRequest TableFileDialog(const TableWindow& window, bool save) {
  FileDialogRequest request;
  request.filter = std::string(kTableFileFilter);
  std::error_code error;
  // The dialog starts in the process's current folder, which MoveCurrentFolderTo sets after each
  // choice, so the next dialog opens where the last file was. If the folder cannot be read, the
  // text is empty.
  request.initial_dir = std::filesystem::current_path(error).string();
  if (save) request.default_extension = std::string(kTableFileExtension);
  request.owner = window.owner;
  return request;
}

// The file dialogs move the process's current folder to the chosen file's.
void MoveCurrentFolderTo(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // A bare file name has no parent folder and changes nothing. A failed move is ignored, and the
  // command goes on with the chosen path.
  if (!folder.empty()) std::filesystem::current_path(folder, error);
}

PrintJob PrintJobOf(TableWindow& window) {
  const PrintArea area = PrintBlock(*window.grid, *window.row1, *window.col1, *window.row2, *window.col2);
  const GridReadings* view = window.view;
  auto width = [view](int col) { return view ? view->ColWidth(col) : kGridDefaultColWidth; };
  const int row_height = view ? view->DefaultRowHeight() : kGridDefaultRowHeight;
  const int point_size = view ? view->FontPointSize() : kGridDefaultFontPointSize;
  // The sheet is built now, and the paint function shares its ownership, so the job stays usable
  // after this function returns and after its copies are made.
  auto sheet = std::make_shared<PrintSheet>(BuildPrintSheet(*window.grid, area, width, row_height, point_size));
  PrintJob job;
  job.title = std::string(kAppTitle);
  job.paint = [sheet](QPrinter& printer) { PaintSheet(*sheet, printer); };
  return job;
}

bool CheckPrinter() {
  if (PrinterAvailable()) return true;
  Ui().MessageBox(kNoPrinterMessage, kAppTitle, MsgButtons::Ok, MsgIcon::Error);
  return false;
}

}  // namespace

void NewTable(TableWindow& window) {
  // Only Yes empties the grid: closing the box keeps the data, like No.
  if (Ui().Confirm(kNewTableQuestion, kNewTableCaption, window.owner) != MsgResult::Yes) return;
  GridDocument::UpdateScope batch(*window.grid);
  window.grid->Clear();
  window.grid->Resize(window.new_col_count, window.new_row_count);
}

void OpenTable(TableWindow& window) {
  const auto path = Ui().GetOpenFileName(TableFileDialog(window, false));
  if (!path) return;
  MoveCurrentFolderTo(*path);
  try {
    // Declared inside the try block, so it is destroyed before a handler shows its message and
    // before after_open runs.
    const std::unique_ptr<ProgressDialog> progress = Ui().BeginProgress("正在打开文件：" + *path, window.owner);
    OpenTableFile(*window.grid, *path, window.open_sizing,
                  [&](double fraction) { return progress->Advance(fraction); });
  } catch (const TableTooLargeError& e) {
    Ui().MessageBox(e.what(), kAppTitle, MsgButtons::Ok, MsgIcon::Error, window.owner);
    return;
  } catch (const NotATextFileError& e) {
    Ui().MessageBox(e.what(), kAppTitle, MsgButtons::Ok, MsgIcon::Error, window.owner);
    return;
  } catch (const TableFileCancelled&) {
    return;  // the grid as it was
  }
  // Reached only after a successful load: the handlers above return, and other exceptions pass to
  // the caller.
  if (window.after_open) window.after_open();
}

void SaveTable(TableWindow& window) {
  const auto path = Ui().GetSaveFileName(TableFileDialog(window, true));
  if (!path) return;
  MoveCurrentFolderTo(*path);
  try {
    const std::unique_ptr<ProgressDialog> progress = Ui().BeginProgress("正在保存文件：" + *path, window.owner);
    // When Advance answers false, the writer throws TableFileCancelled, which ends the command
    // without a message.
    SaveTableFile(*window.grid, *path, [&](double fraction) { return progress->Advance(fraction); });
  } catch (const TableFileCancelled&) {
    // the previous file as it was
  }
}

void ExportTableText(TableWindow& window) { ExportText(*window.grid); }

void ExportTableHtml(TableWindow& window) { ExportHtml(*window.grid); }

void ExportTableWord(TableWindow& window) { ExportWord(*window.grid); }

void PreviewTable(TableWindow& window) {
  const PrintJob job = PrintJobOf(window);
  if (!CheckPrinter()) return;
  Ui().PrintPreview(job, window.owner);
}

void SetUpPrinter(TableWindow& window) {
  // The returned job is dropped; the call matters for its effect on the corners, which happens
  // even when no printer is found.
  PrintJobOf(window);  // the corners are put in order, as for printing
  if (!CheckPrinter()) return;
  Ui().PrinterSetup(window.owner);
}

void PrintTable(TableWindow& window) {
  const PrintJob job = PrintJobOf(window);
  if (!CheckPrinter()) return;
  // The set-up dialog comes before each printout, and declining it prints nothing.
  if (!Ui().PrinterSetup(window.owner)) return;
  Ui().Print(job);
}

}  // namespace numora
