// The UiService of the running program: Qt dialogs, the desktop, the printer
// and the system clipboard.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui_service.h"

class QMessageBox;
class QString;

namespace numora {

class QtUiService : public UiService {
 public:
  QtUiService();
  ~QtUiService() override;

  MsgResult ShowMessageBox(const MessageBoxRequest& request) override;
  void CloseMessageBoxes(std::string_view caption) override;
  std::optional<std::string> ShowInputBox(const InputBoxRequest& request) override;
  std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* owner) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial_rgb, QWidget* owner) override;
  int ShowModal(QWidget* window) override;
  void ShowReport(ReportKind kind, QWidget* window) override;
  bool OpenWithDesktop(const std::string& path) override;
  bool PrinterSetup(QWidget* owner) override;
  void PrintPreview(const PrintJob& job, QWidget* owner) override;
  bool Print(const PrintJob& job) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void SetClipboardImage(const QImage& image) override;
  void Beep() override;
  std::unique_ptr<ProgressDialog> BeginProgress(std::string_view text, QWidget* owner) override;

  // The printer that set-up, preview and print share.
  QPrinter& Printer();

 private:
  std::unique_ptr<QPrinter> printer_;
  std::vector<QMessageBox*> open_boxes_;  // innermost last
};

// "描述|*.a;*.b|..." to Qt's "描述 (*.a *.b);;..." (exposed for tests).
QString QtFileFilter(const std::string& filter);

// Modal result of a window that is not a QDialog: the int value of this
// dynamic property when the window is hidden (0 when unset).
inline constexpr const char* kModalResultProperty = "modalResult";

// A window that is not a QDialog and has this dynamic property set to true is
// shown modal to its parent window only (the windows it opens without a
// parent of their own stay usable); any other one modal to the application.
inline constexpr const char* kModalToParentProperty = "modalToParent";

}  // namespace numora
