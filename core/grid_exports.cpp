#include "core/grid_exports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/atomic_file.h"
#include "core/table_file.h"
#include "platform/code_page.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kHtmlHeadBefore =
    "<html> <head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
constexpr std::string_view kHtmlHeadAfter =
    "\"><title>数据浏览器Html报表</title></head><body><p align=\"center\"><b><font size=\"5\" face=\"宋体\" "
    "color=\"#000000\">";
constexpr std::string_view kHtmlTableOpen =
    "</font></b></p><TABLE WIDTH=100% BORDER=1 cellspacing=\"0\" bordercolorlight=\"#808000\" "
    "bordercolordark=\"#FFFFFF\"  >";
constexpr std::string_view kHtmlEnd = "</TABLE></body></html>";

std::string CurrentFolderFile(std::string_view name) {
  return (std::filesystem::current_path() / std::filesystem::path(std::string(name))).string();
}

void WriteAndOpen(std::string_view name, std::string_view bytes) {
  const std::string path = CurrentFolderFile(name);
  WriteFileAtomically(path, bytes);
  Ui().OpenWithDesktop(path);  // no associated program: not reported
}

}  // namespace

std::string TextExportText(const GridDocument& grid) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  std::string text;
  std::string cell;
  for (int r = 1; r <= extent.last_row; ++r) {
    for (int c = 1; c <= extent.last_col; ++c) {
      cell = grid.Cell(c, r);
      std::replace_if(
          cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
      text += cell;
      text += '\t';
    }
    text += "\r\n";
  }
  return text;
}

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string HtmlReportText(const GridDocument& grid, std::string_view charset) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  std::string page;
  page += kHtmlHeadBefore;
  page += charset;
  page += kHtmlHeadAfter;
  page += HtmlEscape(grid.Cell(1, 1));
  page += kHtmlTableOpen;
  page += "\r\n";
  for (int r = 1; r <= extent.last_row; ++r) {
    page += "<TR>";
    for (int c = 1; c <= extent.last_col; ++c) {
      const std::string text = grid.Cell(c, r);
      page += "<TD>";
      // Byte order, as unsigned bytes: the empty text, one blank, or a text
      // starting with a control character.
      page += text.compare(" ") <= 0 ? std::string("&nbsp;") : HtmlEscape(text);
      page += "</TD>";
    }
    page += "</TR>\r\n";
  }
  page += kHtmlEnd;
  page += "\r\n";
  return page;
}

std::string HtmlCharsetOf(std::string_view code_page) {
  std::string name(code_page);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (name.starts_with("gb") || name == "cp936" || name == "windows-936") return "gb2312";
  return name;
}

std::string HtmlReportBytes(const GridDocument& grid) {
  const std::string code_page = SystemCodePage();
  const std::string declared = HtmlCharsetOf(code_page);
  const std::string text = HtmlReportText(grid, declared);
  const std::string bytes = EncodeText(text);
  // The page's own Chinese texts differ in every code page but UTF-8, so
  // unchanged bytes mean the text was kept as UTF-8.
  if (declared != "utf-8" && bytes == text) return HtmlReportText(grid, "utf-8");
  return bytes;
}

void ExportText(const GridDocument& grid) { WriteAndOpen(kTextExportFile, EncodeText(TextExportText(grid))); }

void ExportHtml(const GridDocument& grid) { WriteAndOpen(kHtmlExportFile, HtmlReportBytes(grid)); }

}  // namespace numora
