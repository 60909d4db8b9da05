/*
 * Runs a command and turns an exception that escapes it into an error box and a false result.
 */
#include "platform/command_runner.h"

#include <exception>

#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast makes UTF-8 bytes from 0x80 up count as greater than '.', also where char is signed.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

void ShowErrorMessage(std::string_view message) {
  Ui().MessageBox(ErrorBoxText(message), kAppTitle, MsgButtons::Ok, MsgIcon::Error);
}

bool RunCommand(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const ConversionError& e) {
    ShowErrorMessage(e.what());
  } catch (const MathError& e) {
    ShowErrorMessage(e.what());
  } catch (const FileError& e) {
    ShowErrorMessage(e.what());
  } catch (const std::bad_alloc&) {
    // Must precede the std::exception handler, its base class, or the library's own wording would
    // be shown.
    ShowErrorMessage("Out of memory");
  } catch (const std::exception& e) {
    // Anything else still ends the command with its message instead of
    // unwinding through the event loop.
    ShowErrorMessage(e.what());
  } catch (...) {
    // Catches thrown values not derived from std::exception, which carry no message to show.
    ShowErrorMessage("Unknown error");
  }
  return false;
}

}  // namespace numora
