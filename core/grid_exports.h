// The grid's text and HTML exports: the used extent of the grid (nothing when
// every data cell is empty) written to a fixed file in the current folder,
// which the desktop then opens.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_document.h"

namespace numora {

inline constexpr std::string_view kTextExportFile = "Text.Txt";
inline constexpr std::string_view kHtmlExportFile = "HtmlReport.html";

// Text export: per used row one line of the cell texts, each followed by a
// TAB, ending with CR LF. A TAB, CR or LF inside a cell is written as a blank.
// UTF-8.
std::string TextExportText(const GridDocument& grid);

// The HTML report as UTF-8 text declaring `charset`: the heading is cell
// (1, 1), one table row per used row. Cell texts are escaped; a text that
// compares at most equal to one blank (empty, a blank, or starting with a
// control character) is written as "&nbsp;".
std::string HtmlReportText(const GridDocument& grid, std::string_view charset);

// `& < > "` as entities.
std::string HtmlEscape(std::string_view utf8);

// The charset name a page declares for text in this code page ("gb2312" for
// the GB code pages).
std::string HtmlCharsetOf(std::string_view code_page);

// The report's bytes in the system code page, declaring the charset they are
// actually in (UTF-8 when the code page cannot hold the text).
std::string HtmlReportBytes(const GridDocument& grid);

// Writes the file in the current folder, replacing it whole, and opens it
// with the desktop. Throws FileError when it cannot be written (nothing is
// opened then); a failed opening is not reported.
void ExportText(const GridDocument& grid);
void ExportHtml(const GridDocument& grid);

}  // namespace numora
