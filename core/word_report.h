// The word-processor export: an editable document (ODF text, which Word and
// LibreOffice open) holding one table of the grid's used rows and columns,
// written to the current folder and opened with the desktop.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_document.h"

namespace numora {

inline constexpr std::string_view kWordReportFile = "WordReport.odt";
// Shown when no program opens the document.
inline constexpr std::string_view kNoWordMessage = "Word 2000 可能没有正确安装!";

// The document's bytes: a bordered table of rows 1 .. last used row and
// columns 1 .. last used column, every cell in its place; no table when the
// grid is empty.
std::string WordReportBytes(const GridDocument& grid);

// Writes the document (FileError when it cannot) and opens it; when nothing
// opens it, the error box with kNoWordMessage.
void ExportWord(const GridDocument& grid);

}  // namespace numora
