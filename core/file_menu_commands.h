// The main window's "文件" menu on the main grid.
#pragma once

#include "core/command_registry.h"

namespace numora {

CommandTable FileMenuCommands();

}  // namespace numora
