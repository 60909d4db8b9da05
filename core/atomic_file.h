// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only when everything was written. A
// failed write leaves the previous file as it was.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// Replaces the file with the bytes. Throws FileError when the file cannot be
// created or written.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace numora
