// The UI service of the headless script runner: nobody is there to answer,
// so every message box is written to standard error (caption and text) and
// answered with its first button, and every dialog is cancelled.
#pragma once

#include "platform/ui_service.h"

namespace numora {

class ConsoleUi : public UiService {
 public:
  MsgResult ShowMessageBox(const MessageBoxRequest& request) override;
  void CloseMessageBoxes(std::string_view) override {}
  std::optional<std::string> ShowInputBox(const InputBoxRequest&) override { return std::nullopt; }
  std::optional<std::string> GetOpenFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> GetSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<FontChoice> ChooseFont(const FontChoice&, QWidget*) override { return std::nullopt; }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t, QWidget*) override { return std::nullopt; }
  int ShowModal(QWidget*) override { return 0; }
  void ShowReport(ReportKind, QWidget*) override {}
  bool OpenWithDesktop(const std::string&) override { return false; }
  bool PrinterSetup(QWidget*) override { return false; }
  void PrintPreview(const PrintJob&, QWidget*) override {}
  bool Print(const PrintJob&) override { return false; }
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(const std::string&) override {}
  void SetClipboardImage(const QImage&) override {}
  void Beep() override {}
};

}  // namespace numora
