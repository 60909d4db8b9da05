/*
 * Plays the user in tests. The Expect methods queue the calls a test foresees, each with its
 * answer; a dialog or print method then takes the front of the queue through Next, compares what
 * was asked with what was expected and returns the scripted answer. Differences go to Fail, which
 * notes them and calls the failure handler. Reports, desktop openings and progress are recorded
 * without needing an expectation. Verify, also run by the destructor, reports what was left over.
 */
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "platform/command_runner.h"

namespace numora {

namespace {

// Indexed by the numeric value of Kind, so the names must stand in the order of its enumerators,
// and a new kind needs its name at the same position.
const char* KindName(int kind) {
  static const char* const names[] = {
      "message box",   "input box",    "open-file dialog", "save-file dialog", "font dialog",
      "colour dialog", "modal window", "printer set-up",   "print preview",    "print"};
  return names[kind];
}

const char* ButtonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok:
      return "Ok";
    case MsgButtons::OkCancel:
      return "OkCancel";
    case MsgButtons::YesNo:
      return "YesNo";
    case MsgButtons::YesNoCancel:
      return "YesNoCancel";
  }
  return "?";
}

const char* IconName(MsgIcon i) {
  switch (i) {
    case MsgIcon::None:
      return "None";
    case MsgIcon::Information:
      return "Information";
    case MsgIcon::Warning:
      return "Warning";
    case MsgIcon::Question:
      return "Question";
    case MsgIcon::Error:
      return "Error";
  }
  return "?";
}

std::string NameOf(QWidget* window) { return window ? window->objectName().toStdString() : std::string(); }

}  // namespace

// Brackets and a length make stray blanks visible in a failure message. Characters are counted by
// skipping UTF-8 continuation bytes (10xxxxxx): "确定" has six bytes, two of them leading, and gives
// "[确定] (2 chars)".
std::string Shown(const std::string& text) {
  size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return "[" + text + "] (" + std::to_string(chars) + " chars)";
}

ScriptedUi::ScriptedUi(FailureHandler on_failure) : on_failure_(std::move(on_failure)) {
  if (!on_failure_) on_failure_ = [](const std::string& message) { ADD_FAILURE() << message; };
}

// May call the failure handler, so what the handler refers to must outlive this object.
ScriptedUi::~ScriptedUi() { Verify(); }

// The order of pushing is the order in which the calls must come.
ScriptedUi& ScriptedUi::Push(Expectation e) {
  expected_.push_back(std::move(e));
  return *this;
}

// This shorter form does not turn on the checks for buttons and icon; text and caption are
// compared.
ScriptedUi& ScriptedUi::ExpectMessage(std::string text, std::string caption, MsgResult answer) {
  Expectation e(Kind::Message);
  e.text = std::move(text);
  e.caption = std::move(caption);
  e.message_answer = answer;
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectMessage(std::string text, std::string caption, MsgButtons buttons, MsgIcon icon,
                                      MsgResult answer) {
  Expectation e(Kind::Message);
  e.text = std::move(text);
  e.caption = std::move(caption);
  e.check_buttons = true;
  e.buttons = buttons;
  e.check_icon = true;
  e.icon = icon;
  e.message_answer = answer;
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectConfirm(std::string text, std::string caption, MsgResult answer) {
  Expectation e(Kind::Message);
  e.text = std::move(text);
  e.caption = std::move(caption);
  e.check_buttons = true;
  e.buttons = MsgButtons::YesNo;
  e.message_answer = answer;
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectError(std::string message) {
  return ExpectMessage(ErrorBoxText(message), std::string(kAppTitle), MsgButtons::Ok, MsgIcon::Error,
                       MsgResult::Ok);
}

// The prompt is kept in e.text, where ShowInputBox and Verify look for it. An answer of nullopt
// plays a cancelled box.
ScriptedUi& ScriptedUi::ExpectInput(std::string caption, std::string prompt, std::string default_text,
                                    std::optional<std::string> answer) {
  Expectation e(Kind::Input);
  e.text = std::move(prompt);
  e.caption = std::move(caption);
  e.default_text = std::move(default_text);
  e.text_answer = std::move(answer);
  return Push(std::move(e));
}

// check, when given, sees the request before the answer is returned. It is the only test of the
// title, filter or folder, which are not compared otherwise.
ScriptedUi& ScriptedUi::ExpectOpenFile(std::optional<std::string> answer,
                                       std::function<void(const FileDialogRequest&)> check) {
  Expectation e(Kind::OpenFile);
  e.text_answer = std::move(answer);
  e.file_check = std::move(check);
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectSaveFile(std::optional<std::string> answer,
                                       std::function<void(const FileDialogRequest&)> check) {
  Expectation e(Kind::SaveFile);
  e.text_answer = std::move(answer);
  e.file_check = std::move(check);
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectFont(std::optional<FontChoice> answer) {
  Expectation e(Kind::Font);
  e.font_answer = std::move(answer);
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectColor(std::optional<std::uint32_t> answer) {
  Expectation e(Kind::Color);
  e.color_answer = answer;
  return Push(std::move(e));
}

// The window is known by its object name. act plays the user's work on it, and its return value
// becomes the modal result.
ScriptedUi& ScriptedUi::ExpectModal(std::string window_name, std::function<int(QWidget*)> act) {
  Expectation e(Kind::Modal);
  e.text = std::move(window_name);
  e.act = std::move(act);
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectPrinterSetup(bool answer) {
  Expectation e(Kind::PrinterSetup);
  e.bool_answer = answer;
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectPrintPreview(std::string pdf_path) {
  Expectation e(Kind::Preview);
  e.pdf_path = std::move(pdf_path);
  return Push(std::move(e));
}

ScriptedUi& ScriptedUi::ExpectPrint(bool answer, std::string pdf_path) {
  Expectation e(Kind::Print);
  e.bool_answer = answer;
  e.pdf_path = std::move(pdf_path);
  return Push(std::move(e));
}

std::vector<ShownReport> ScriptedUi::TakeReports() {
  std::vector<ShownReport> taken;
  taken.swap(reports_);
  return taken;
}

void ScriptedUi::Fail(const std::string& message) {
  failures_.push_back(message);
  on_failure_(message);
}

bool ScriptedUi::Verify() {
  for (const Expectation& e : expected_) {
    std::string what = std::string("expected ") + KindName(static_cast<int>(e.kind)) + " was never shown";
    if (!e.text.empty()) what += ": " + Shown(e.text);
    if (!e.caption.empty()) what += " caption " + Shown(e.caption);
    Fail(what);
  }
  // Clearing the queue keeps a later call, the destructor's included, from reporting the same
  // leftovers twice. failures_ is kept, so the result stays false once anything has failed.
  expected_.clear();
  return failures_.empty();
}

// Returns the front expectation if its kind fits; nullopt tells the caller to give a neutral
// answer. A mismatch uses up the expectation too: with a message box and then an input box queued,
// an early input box drops the message box, and the queued input box remains for the next call.
std::optional<ScriptedUi::Expectation> ScriptedUi::Next(Kind kind, const std::string& call) {
  log_.push_back(call);
  if (expected_.empty()) {
    Fail("unexpected " + call);
    return std::nullopt;
  }
  // Moved out and popped before the caller uses it, so an act function may open further dialogs,
  // which then find their own expectations at the front.
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != kind) {
    Fail("unexpected " + call + "; the next expected call is the " + KindName(static_cast<int>(e.kind)) +
         (e.text.empty() ? std::string() : std::string(" ").append(Shown(e.text))));
    return std::nullopt;
  }
  return e;
}

void ScriptedUi::CheckText(const char* what, const std::string& expected, const std::string& actual,
                           const std::string& call) {
  if (expected != actual)
    Fail(std::string(what) + " differs in " + call + "\n  expected " + Shown(expected) + "\n  actual   " +
         Shown(actual));
}

MsgResult ScriptedUi::ShowMessageBox(const MessageBoxRequest& r) {
  const std::string call = std::string("message box ") + Shown(r.text) + " caption " + Shown(r.caption) +
                           " " + ButtonsName(r.buttons) + "/" + IconName(r.icon);
  auto e = Next(Kind::Message, call);
  // An unexpected box gets OK only where OK is the only button; a question counts as closed, so no
  // consent is made up.
  if (!e) return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Closed;
  CheckText("text", e->text, r.text, call);
  CheckText("caption", e->caption, r.caption, call);
  if (e->check_buttons && e->buttons != r.buttons)
    Fail(std::string("buttons differ in ") + call + ": expected " + ButtonsName(e->buttons));
  if (e->check_icon && e->icon != r.icon)
    Fail(std::string("icon differs in ") + call + ": expected " + IconName(e->icon));
  return e->message_answer;
}

std::optional<std::string> ScriptedUi::ShowInputBox(const InputBoxRequest& r) {
  const std::string call = "input box caption " + Shown(r.caption) + " prompt " + Shown(r.prompt) +
                           " default " + Shown(r.default_text);
  auto e = Next(Kind::Input, call);
  if (!e) return std::nullopt;
  CheckText("caption", e->caption, r.caption, call);
  CheckText("prompt", e->text, r.prompt, call);
  CheckText("default text", e->default_text, r.default_text, call);
  return e->text_answer;
}

std::optional<std::string> ScriptedUi::GetOpenFileName(const FileDialogRequest& r) {
  auto e = Next(Kind::OpenFile, "open-file dialog " + Shown(r.title) + " filter " + Shown(r.filter));
  if (!e) return std::nullopt;
  if (e->file_check) e->file_check(r);
  return e->text_answer;
}

std::optional<std::string> ScriptedUi::GetSaveFileName(const FileDialogRequest& r) {
  auto e = Next(Kind::SaveFile, "save-file dialog " + Shown(r.title) + " filter " + Shown(r.filter));
  if (!e) return std::nullopt;
  if (e->file_check) e->file_check(r);
  return e->text_answer;
}

std::optional<FontChoice> ScriptedUi::ChooseFont(const FontChoice& initial, QWidget*) {
  auto e = Next(Kind::Font, "font dialog " + Shown(initial.family));
  if (!e) return std::nullopt;
  return e->font_answer;
}

std::optional<std::uint32_t> ScriptedUi::ChooseColor(std::uint32_t initial_rgb, QWidget*) {
  auto e = Next(Kind::Color, "colour dialog " + std::to_string(initial_rgb));
  if (!e) return std::nullopt;
  return e->color_answer;
}

int ScriptedUi::ShowModal(QWidget* window) {
  const std::string name = NameOf(window);
  auto e = Next(Kind::Modal, "modal window " + Shown(name));
  if (!e) return 0;
  CheckText("window", e->text, name, "modal window");
  // No event loop runs here: act works on the window directly. A null window has an empty name and
  // reaches act as null.
  return e->act ? e->act(window) : 0;
}

void ScriptedUi::ShowReport(ReportKind kind, QWidget* window) {
  log_.push_back(std::string("report ") + (kind == ReportKind::ResultGrid ? "result grid" : "notepad"));
  reports_.push_back({kind, window, NameOf(window)});
  if (on_report_) on_report_(reports_.back());
}

bool ScriptedUi::OpenWithDesktop(const std::string& path) {
  log_.push_back("open with desktop " + Shown(path));
  opened_.push_back(path);
  return desktop_answer_;
}

bool ScriptedUi::PrinterSetup(QWidget*) {
  auto e = Next(Kind::PrinterSetup, "printer set-up");
  return e ? e->bool_answer : false;
}

// Paints into a PDF through a printer of its own, so a test can look at the pages without a real
// one. An empty path or a job without paint does nothing.
void ScriptedUi::PaintToPdf(const PrintJob& job, const std::string& pdf_path) {
  if (pdf_path.empty() || !job.paint) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf_path));
  printer.setDocName(QString::fromStdString(job.title));
  job.paint(printer);
}

void ScriptedUi::PrintPreview(const PrintJob& job, QWidget*) {
  auto e = Next(Kind::Preview, "print preview " + Shown(job.title));
  if (e) PaintToPdf(job, e->pdf_path);
}

bool ScriptedUi::Print(const PrintJob& job) {
  auto e = Next(Kind::Print, "print " + Shown(job.title));
  if (!e) return false;
  // A refused print paints nothing, so no PDF appears.
  if (e->bool_answer) PaintToPdf(job, e->pdf_path);
  return e->bool_answer;
}

namespace {

// Counts the advances and cancels on schedule: with cancel_at 3 the first two calls return true,
// the third and later ones false; 0 never cancels. The counter is held by reference, so a second
// dialog counts on from the first.
class ScriptedProgress : public ProgressDialog {
 public:
  ScriptedProgress(int& advances, int cancel_at) : advances_(advances), cancel_at_(cancel_at) {}
  bool Advance(double) override { return ++advances_ < cancel_at_ || cancel_at_ == 0; }

 private:
  int& advances_;
  int cancel_at_;
};

}  // namespace

// The dialog refers to advances_, so it must not outlive this object; cancel_at_ is copied, so a
// later change affects only dialogs begun afterwards.
std::unique_ptr<ProgressDialog> ScriptedUi::BeginProgress(std::string_view text, QWidget*) {
  progress_texts_.emplace_back(text);
  log_.push_back("BeginProgress(" + std::string(text) + ")");
  return std::make_unique<ScriptedProgress>(advances_, cancel_at_);
}

}  // namespace numora
