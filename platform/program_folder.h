// Where the program's files are. The one place that builds such paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numora {

// The folder of the executable (absolute, no trailing '/'), or the folder a
// test set.
std::string ProgramFolder();

// Path of a file the program keeps "beside the program" (its INI files):
// in the program folder when that folder is writable, otherwise in
// $XDG_CONFIG_HOME/numora (default ~/.config/numora), which is created when
// missing. `name` is a plain file name.
std::string KeptFilePath(std::string_view name);

// Path of a file shipped beside the program (libraries, help pages, the
// "dll" folder): always in the program folder.
std::string ProgramFilePath(std::string_view name);

// Tests: use this folder as the program folder (nullopt: the executable's).
void SetProgramFolder(std::optional<std::string> folder);

}  // namespace numora
