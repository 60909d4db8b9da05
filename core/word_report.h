// The word-processor export: a word-processor document (Office Open XML)
// holding one table of the grid's used rows and columns on a B5 landscape
// page, written to the current folder and opened with the desktop.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_document.h"

namespace numora {

inline constexpr std::string_view kWordReportFile = "WordReport.docx";
// The document's title.
inline constexpr std::string_view kWordReportTitle = "—Word2000报表";
// Shown when no program opens the document.
inline constexpr std::string_view kNoWordMessage = "Word 2000 可能没有正确安装!";

// The document's bytes: a bordered table of rows 1 .. last used row and
// columns 1 .. last used column, every cell in its place, columns 40 pt wide,
// the first row a heading row repeated on every page; no table when the grid
// is empty. Page B5 landscape, margins 72 pt above and below, 30 pt left and
// right.
std::string WordReportBytes(const GridDocument& grid);

// Writes the document (FileError when it cannot) and opens it; when nothing
// opens it, the error box with kNoWordMessage.
void ExportWord(const GridDocument& grid);

}  // namespace numora
