// The main window's data-processing items (menu 数据处理).
#pragma once

#include "core/command_registry.h"

namespace numora {

CommandTable DataProcessingCommands();

}  // namespace numora
