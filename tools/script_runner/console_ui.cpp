/*
 * Prints a message box, then answers from its button set alone, without waiting for input.
 */
#include "tools/script_runner/console_ui.h"

#include <cstdio>

namespace numora {

MsgResult ConsoleUi::ShowMessageBox(const MessageBoxRequest& request) {
  std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  std::fflush(stderr);
  switch (request.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
      return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
      return MsgResult::Yes;
  }
  // A button value that no case lists ends here, answered as Ok.
  return MsgResult::Ok;
}

}  // namespace numora
