// The UiService of the tests. A test lists the calls it expects, in order,
// each with its answer; every call is checked against the next expectation
// (text and caption exactly, trailing blanks included) and answered. Reports,
// desktop openings, the clipboard and beeps are recorded instead of shown.
// A call nobody expected, a mismatch, or an expectation left over when the
// service is verified or destroyed is reported as a test failure.
//
//   ScriptedUi ui;
//   ScopedUi installed(ui);
//   ui.ExpectInput("插入行", "输入整数", "1", "3");
//   ui.ExpectConfirm("是否去掉当前表格数据?", "Confirm", MsgResult::No);
//   RunTheCommand();
//   EXPECT_EQ(ui.Reports().size(), 1u);
#pragma once

#include <QImage>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_service.h"

namespace numora {

struct ShownReport {
  ReportKind kind;
  QWidget* window;  // may be null when the caller has no window
  std::string window_name;
};

class ScriptedUi : public UiService {
 public:
  using FailureHandler = std::function<void(const std::string& message)>;

  // Failures go to the handler; by default they are GoogleTest failures.
  explicit ScriptedUi(FailureHandler on_failure = {});
  ~ScriptedUi() override;  // verifies
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  // --- expectations, consumed in order ---------------------------------------
  // A message box with this text and caption (any buttons and icon).
  ScriptedUi& ExpectMessage(std::string text, std::string caption, MsgResult answer = MsgResult::Ok);
  // A message box with these buttons and icon as well.
  ScriptedUi& ExpectMessage(std::string text, std::string caption, MsgButtons buttons, MsgIcon icon,
                            MsgResult answer);
  // A Yes/No message box (any icon).
  ScriptedUi& ExpectConfirm(std::string text, std::string caption, MsgResult answer);
  // The box the command wrapper shows for an error with this message (the
  // text as ErrorBoxText makes it, caption "Numora", error icon).
  ScriptedUi& ExpectError(std::string message);
  // An input box; nullopt answers Cancel.
  ScriptedUi& ExpectInput(std::string caption, std::string prompt, std::string default_text,
                          std::optional<std::string> answer);
  // File dialogs; `check` (optional) inspects the request.
  ScriptedUi& ExpectOpenFile(std::optional<std::string> answer,
                             std::function<void(const FileDialogRequest&)> check = {});
  ScriptedUi& ExpectSaveFile(std::optional<std::string> answer,
                             std::function<void(const FileDialogRequest&)> check = {});
  ScriptedUi& ExpectFont(std::optional<FontChoice> answer);
  ScriptedUi& ExpectColor(std::optional<std::uint32_t> answer);
  // ShowModal of the window with this objectName; `act` plays the user (sets
  // fields, presses buttons) and returns the modal result.
  ScriptedUi& ExpectModal(std::string window_name, std::function<int(QWidget*)> act = {});
  ScriptedUi& ExpectPrinterSetup(bool answer);
  // Preview and print call the job's painter on a PDF printer writing to
  // `pdf_path` when one is given.
  ScriptedUi& ExpectPrintPreview(std::string pdf_path = {});
  ScriptedUi& ExpectPrint(bool answer, std::string pdf_path = {});

  // --- records -----------------------------------------------------------------
  const std::vector<ShownReport>& Reports() const { return reports_; }
  std::vector<ShownReport> TakeReports();
  // Called at each ShowReport, while the window still holds the report.
  void OnReport(std::function<void(const ShownReport&)> callback) { on_report_ = std::move(callback); }
  const std::vector<std::string>& OpenedFiles() const { return opened_; }
  // What OpenWithDesktop answers (true by default).
  void SetDesktopAnswer(bool answer) { desktop_answer_ = answer; }
  const QImage& ClipboardImage() const { return clipboard_image_; }
  int Beeps() const { return beeps_; }
  // Progress dialogs are never shown; every Advance() is counted, across
  // dialogs, and from the n-th on (1-based) it answers that the user
  // cancelled (0: never).
  void CancelProgressAt(int advance) { cancel_at_ = advance; }
  int ProgressAdvances() const { return advances_; }
  // The texts of the progress dialogs begun, in order.
  const std::vector<std::string>& ProgressTexts() const { return progress_texts_; }
  // Every call as a line of text, for failure messages and debugging.
  const std::vector<std::string>& Log() const { return log_; }

  // Reports every expectation not yet used and clears them; true when nothing
  // was left over and nothing failed so far.
  bool Verify();
  const std::vector<std::string>& Failures() const { return failures_; }

  // --- UiService -----------------------------------------------------------------
  MsgResult ShowMessageBox(const MessageBoxRequest& request) override;
  void CloseMessageBoxes(std::string_view) override {}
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
  std::string ClipboardText() override { return clipboard_text_; }
  void SetClipboardText(const std::string& text) override { clipboard_text_ = text; }
  void SetClipboardImage(const QImage& image) override { clipboard_image_ = image; }
  void Beep() override { ++beeps_; }
  std::unique_ptr<ProgressDialog> BeginProgress(std::string_view text, QWidget* owner) override;

 private:
  enum class Kind { Message, Input, OpenFile, SaveFile, Font, Color, Modal, PrinterSetup, Preview, Print };
  struct Expectation {
    explicit Expectation(Kind k) : kind(k) {}
    Kind kind;
    std::string text;  // message text, input prompt, window name
    std::string caption;
    std::string default_text;
    bool check_buttons = false;
    MsgButtons buttons = MsgButtons::Ok;
    bool check_icon = false;
    MsgIcon icon = MsgIcon::None;
    MsgResult message_answer = MsgResult::Ok;
    std::optional<std::string> text_answer;
    std::function<void(const FileDialogRequest&)> file_check;
    std::optional<FontChoice> font_answer;
    std::optional<std::uint32_t> color_answer;
    std::function<int(QWidget*)> act;
    bool bool_answer = true;
    std::string pdf_path;
  };

  ScriptedUi& Push(Expectation e);
  // The next expectation when it is of this kind; otherwise a failure and
  // nullopt. `call` describes the call for the messages.
  std::optional<Expectation> Next(Kind kind, const std::string& call);
  void Fail(const std::string& message);
  void CheckText(const char* what, const std::string& expected, const std::string& actual,
                 const std::string& call);
  static void PaintToPdf(const PrintJob& job, const std::string& pdf_path);

  FailureHandler on_failure_;
  std::deque<Expectation> expected_;
  std::vector<ShownReport> reports_;
  std::function<void(const ShownReport&)> on_report_;
  std::vector<std::string> opened_;
  bool desktop_answer_ = true;
  std::string clipboard_text_;
  QImage clipboard_image_;
  int beeps_ = 0;
  int cancel_at_ = 0;
  int advances_ = 0;
  std::vector<std::string> progress_texts_;
  std::vector<std::string> log_;
  std::vector<std::string> failures_;
};

// A text in brackets with its length, so trailing blanks show in messages.
std::string Shown(const std::string& text);

}  // namespace numora
