// Every menu command runs inside RunCommand: an error that ends a command is
// shown the way the application's default error handler shows it, and no
// exception ever reaches Qt's event loop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace numora {

// Runs the command; returns true when it ran to its end, false when an error
// ended it (its message has then been shown through Ui()).
bool RunCommand(const std::function<void()>& command);

// The text the default error handler shows for an error message: the message
// with a full stop appended unless it is empty or already ends in '.' or in a
// character that sorts before it (a blank, '!', ')', ...).
std::string ErrorBoxText(std::string_view message);

// Shows an error message as the default error handler does: a message box
// with the error icon, the OK button and the application title as caption.
void ShowErrorMessage(std::string_view message);

}  // namespace numora
