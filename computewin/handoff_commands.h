// The main window's items that hand their block to the computation window.
#pragma once

#include "core/command_registry.h"

namespace numora {

// The thirty launchers' items, each bound to the hand-off of its task.
CommandTable HandOffCommands();

}  // namespace numora
