// The main window's data-processing items and their commands.
#include "analysis/data_processing_bindings.h"

#include "analysis/data_processing_commands.h"

namespace numora {

// Builds, afresh on each call, the table that pairs item names with handlers taking a Workbench; a
// new handler needs its own row here to be part of it.
CommandTable DataProcessingCommands() {
  // The numbers skip 5, 10, 11 and 16 because data_processing_commands.h declares no handlers for
  // them.
  return {
      {"SZCLI1", SZCLI1Click},   {"SZCLI2", SZCLI2Click},   {"SZCLI3", SZCLI3Click},
      {"SZCLI4", SZCLI4Click},   {"SZCLI6", SZCLI6Click},   {"SZCLI7", SZCLI7Click},
      {"SZCLI8", SZCLI8Click},   {"SZCLI9", SZCLI9Click},   {"SZCLI12", SZCLI12Click},
      {"SZCLI13", SZCLI13Click}, {"SZCLI14", SZCLI14Click}, {"SZCLI15", SZCLI15Click},
      {"SZCLI17", SZCLI17Click}, {"SZCLI18", SZCLI18Click},
  };
}

}  // namespace numora
