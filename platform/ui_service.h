// Every modal thing the program does goes through one UiService: message and
// input boxes, file, font and colour dialogs, modal windows, reports, the
// desktop, printing and the clipboard. The program installs the Qt service;
// tests install a scripted one (platform/scripted_ui.h) that answers expected
// calls and records reports, so a command runs end to end without a display.
//
// Texts are UTF-8 std::strings, passed on exactly as given (trailing blanks
// included). The Qt service may be called from any thread: a call from
// another thread is run on the GUI thread, and the caller waits for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QImage;
class QPrinter;
class QWidget;

namespace numora {

// The application title: caption of ShowMessage and of the error boxes.
inline constexpr std::string_view kAppTitle = "Numora";

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Question, Error };
// Closed: the box was closed without pressing a button (Escape or the
// title bar's close button).
enum class MsgResult { Ok, Cancel, Yes, No, Closed };

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  QWidget* owner = nullptr;  // no owner: centred on the screen
};

struct InputBoxRequest {
  std::string caption;
  std::string prompt;
  std::string default_text;
  QWidget* owner = nullptr;
};

struct FileDialogRequest {
  std::string title;
  // Filter in the "描述|*.txt;*.dat|所有文件|*.*" form: description and
  // patterns alternate, separated by '|'.
  std::string filter;
  int filter_index = 1;  // 1-based, as the filter lists them
  std::string initial_dir;
  std::string file_name;          // proposed name
  std::string default_extension;  // without dot; appended when the name has none
  QWidget* owner = nullptr;
};

struct FontChoice {
  std::string family;
  int point_size = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::uint32_t color = 0;  // 0xRRGGBB

  bool operator==(const FontChoice&) const = default;
};

// The two report windows a command fills and then shows modally.
enum class ReportKind { ResultGrid, Notepad };

struct PrintJob {
  std::string title;                     // document name in the print queue
  std::function<void(QPrinter&)> paint;  // paints every page on the printer
};

// One of our dialogs as the UI service sees it: a window that shows a state
// in its controls (Refresh) and leaves the user's answer in it.
class DialogWindow {
 public:
  virtual ~DialogWindow() = default;
  // The controls show the state again.
  virtual void Refresh() = 0;
};

// A dialog over a state of type State (the dialogs' states are window-free,
// core/parameter_dialogs.h).
template <class State>
class StateDialog : public DialogWindow {
 public:
  virtual State& DialogState() = 0;
};

// The window as one of our dialogs; nullptr when it is none.
DialogWindow* AsDialogWindow(QWidget* window);

// A progress dialog of long work (opening or saving a large file), with a
// cancel button. It appears only once the work has lasted about a second,
// and goes when the object is destroyed.
class ProgressDialog {
 public:
  virtual ~ProgressDialog() = default;
  // How far the work is, 0 .. 1. False once the user has asked to cancel.
  virtual bool Advance(double fraction) = 0;
};

class UiService {
 public:
  virtual ~UiService() = default;

  // Message box; returns the button pressed (Closed when dismissed).
  virtual MsgResult ShowMessageBox(const MessageBoxRequest& request) = 0;
  // Dismisses the message boxes with this caption that are showing, as their
  // Escape would; nothing when none is (a box answered at once never is).
  virtual void CloseMessageBoxes(std::string_view caption) = 0;
  // Input box; nullopt when cancelled. Callers decide what cancel means
  // (InputBoxOrDefault gives the classic "cancel returns the default").
  virtual std::optional<std::string> ShowInputBox(const InputBoxRequest& request) = 0;
  // File dialogs; the chosen absolute path, nullopt when cancelled. The save
  // dialog asks before overwriting an existing file.
  virtual std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) = 0;
  // Font and colour dialogs; nullopt when cancelled.
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* owner) = 0;
  virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial_rgb, QWidget* owner) = 0;
  // Shows one of our windows modally and returns its modal result (the
  // window's objectName identifies it to the scripted service).
  virtual int ShowModal(QWidget* window) = 0;
  // Shows a filled report window (result grid or notepad) modally.
  virtual void ShowReport(ReportKind kind, QWidget* window) = 0;
  // Opens a file with the desktop's default program; false when that failed.
  virtual bool OpenWithDesktop(const std::string& path) = 0;
  // Printer set-up dialog; false when cancelled.
  virtual bool PrinterSetup(QWidget* owner) = 0;
  // Print preview of a job (modal).
  virtual void PrintPreview(const PrintJob& job, QWidget* owner) = 0;
  // Prints a job on the current printer; false when printing failed.
  virtual bool Print(const PrintJob& job) = 0;
  // Clipboard: plain text (grid transfer text) and pictures.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void SetClipboardImage(const QImage& image) = 0;
  // The system's warning sound.
  virtual void Beep() = 0;
  // A progress dialog with this text for work about to start on the calling
  // thread. A service without one gives a dialog never shown nor cancelled.
  virtual std::unique_ptr<ProgressDialog> BeginProgress(std::string_view text, QWidget* owner);

  // Shorthands over the calls above.
  MsgResult MessageBox(std::string_view text, std::string_view caption, MsgButtons buttons = MsgButtons::Ok,
                       MsgIcon icon = MsgIcon::None, QWidget* owner = nullptr);
  // Yes/No question with the question icon: Yes, No or Closed.
  MsgResult Confirm(std::string_view text, std::string_view caption, QWidget* owner = nullptr);
  // Plain message with the application title as caption.
  void ShowMessage(std::string_view text);
  std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                      std::string_view default_text, QWidget* owner = nullptr);
  // The input box that answers its default text when cancelled.
  std::string InputBoxOrDefault(std::string_view caption, std::string_view prompt,
                                std::string_view default_text, QWidget* owner = nullptr);
  // Asks one of our dialogs, `window`, a StateDialog<State>: `prepare` (when
  // given) sets its state, which otherwise stays as its last use left it, and
  // the controls show it; the window is shown modally, and the state the user
  // leaves is the answer. Nullopt when `window` is no such dialog. The window
  // goes through ShowModal, so the scripted service answers it as any modal
  // window.
  template <class State>
  std::optional<State> AskDialog(QWidget* window, const std::function<void(State&)>& prepare = {});
};

template <class State>
std::optional<State> UiService::AskDialog(QWidget* window, const std::function<void(State&)>& prepare) {
  auto* dialog = dynamic_cast<StateDialog<State>*>(AsDialogWindow(window));
  if (!dialog) return std::nullopt;
  if (prepare) {
    prepare(dialog->DialogState());
    dialog->Refresh();
  }
  ShowModal(window);
  return dialog->DialogState();
}

// The process-wide service. Ui() aborts with a message when none is
// installed: the program installs the Qt service in main(), tests the
// scripted one.
UiService& Ui();
// Installs a service (nullptr uninstalls) and returns the previous one; the
// caller keeps ownership.
UiService* SetUi(UiService* service);

// Installs a service for the lifetime of a scope and restores the previous one.
class ScopedUi {
 public:
  explicit ScopedUi(UiService& service) : previous_(SetUi(&service)) {}
  ~ScopedUi() { SetUi(previous_); }
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  UiService* previous_;
};

}  // namespace numora
