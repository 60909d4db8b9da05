// The main grid's editing items (menu 编辑, the pop-up menu, the grid's
// appearance in 系统) and their commands.
#pragma once

#include "core/command_registry.h"

namespace numora {

CommandTable GridEditCommands();

}  // namespace numora
