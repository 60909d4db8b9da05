/*
 * Packs the shorthand calls into request structs and passes them to the virtual methods a concrete
 * service implements. It also holds the process-wide service pointer, which SetUi swaps and Ui
 * reads. A service has to be installed before the first Ui call.
 */
#include "platform/ui_service.h"

#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace numora {

// A cross-cast: QWidget and DialogWindow are unrelated, so it succeeds only for an object deriving
// from both; null gives null.
DialogWindow* AsDialogWindow(QWidget* window) { return dynamic_cast<DialogWindow*>(window); }

MsgResult UiService::MessageBox(std::string_view text, std::string_view caption, MsgButtons buttons,
                                MsgIcon icon, QWidget* owner) {
  return ShowMessageBox({std::string(text), std::string(caption), buttons, icon, owner});
}

MsgResult UiService::Confirm(std::string_view text, std::string_view caption, QWidget* owner) {
  return MessageBox(text, caption, MsgButtons::YesNo, MsgIcon::Question, owner);
}

void UiService::ShowMessage(std::string_view text) { MessageBox(text, kAppTitle); }

std::optional<std::string> UiService::InputBox(std::string_view caption, std::string_view prompt,
                                               std::string_view default_text, QWidget* owner) {
  return ShowInputBox({std::string(caption), std::string(prompt), std::string(default_text), owner});
}

namespace {

class SilentProgress : public ProgressDialog {
 public:
  bool Advance(double) override { return true; }
};

}  // namespace

std::unique_ptr<ProgressDialog> UiService::BeginProgress(std::string_view, QWidget*) {
  return std::make_unique<SilentProgress>();
}

std::string UiService::InputBoxOrDefault(std::string_view caption, std::string_view prompt,
                                         std::string_view default_text, QWidget* owner) {
  auto answer = InputBox(caption, prompt, default_text, owner);
  // Tests for an answer, not for text: an empty string the user confirmed is returned empty, and
  // only a cancel yields the default.
  return answer ? *answer : std::string(default_text);
}

namespace {
// Not owned, so the installed service must outlive its installation. The atomic covers the pointer
// alone, not calls made through it.
std::atomic<UiService*> g_ui{nullptr};
}  // namespace

UiService& Ui() {
  UiService* ui = g_ui.load();
  if (!ui) {
    std::fputs("numora: no UiService installed (SetUi)\n", stderr);
    std::abort();
  }
  return *ui;
}

UiService* SetUi(UiService* service) { return g_ui.exchange(service); }

}  // namespace numora
