#include "core/grid_exports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/atomic_file.h"
#include "core/table_file.h"
#include "platform/code_page.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"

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

namespace {

// Text is handed on in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 1 << 20;

// Collects text and hands it to `take` whenever a piece is full, and at the end.
template <class Take>
class Pieces {
 public:
  explicit Pieces(Take& take) : take_(take) { text.reserve(kPieceBytes + 4096); }
  ~Pieces() = default;
  void EndLine() {
    text += "\r\n";
    if (text.size() >= kPieceBytes) Flush();
  }
  void Flush() {
    if (!text.empty()) take_(std::string_view(text));
    text.clear();
  }
  std::string text;

 private:
  Take& take_;
};

template <class Take>
void FormatTextExport(const GridDocument& grid, Take&& take) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  Pieces out(take);
  for (int r = 1; r <= extent.last_row; ++r) {
    for (int c = 1; c <= extent.last_col; ++c) {
      AppendCellText(grid.CellView(c, r), out.text);
      out.text += '\t';
    }
    out.EndLine();
  }
  out.Flush();
}

}  // namespace

std::string TextExportText(const GridDocument& grid) {
  std::string text;
  FormatTextExport(grid, [&](std::string_view piece) { text += piece; });
  return text;
}

namespace {

void AppendEscaped(std::string_view utf8, std::string& out) {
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
}

// A table cell: "&nbsp;" for a text that compares at most equal to one blank
// in byte order (empty, one blank, or starting with a control character),
// otherwise the escaped text.
void AppendHtmlCell(std::u16string_view text, std::string& out, std::string& scratch) {
  if (text.empty() || text[0] < u' ' || text == u" ") {
    out += "&nbsp;";
    return;
  }
  const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x80; });
  if (ascii) {
    scratch.assign(text.begin(), text.end());
  } else {
    Utf16ToUtf8(text, scratch);
  }
  AppendEscaped(scratch, out);
}

}  // namespace

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendEscaped(utf8, out);
  return out;
}

namespace {

template <class Take>
void FormatHtml(const GridDocument& grid, std::string_view charset, Take&& take) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  Pieces out(take);
  std::string scratch;
  out.text += kHtmlHeadBefore;
  out.text += charset;
  out.text += kHtmlHeadAfter;
  out.text += HtmlEscape(grid.Cell(1, 1));
  out.text += kHtmlTableOpen;
  out.EndLine();
  for (int r = 1; r <= extent.last_row; ++r) {
    out.text += "<TR>";
    for (int c = 1; c <= extent.last_col; ++c) {
      out.text += "<TD>";
      AppendHtmlCell(grid.CellView(c, r), out.text, scratch);
      out.text += "</TD>";
    }
    out.text += "</TR>";
    out.EndLine();
  }
  out.text += kHtmlEnd;
  out.EndLine();
  out.Flush();
}

// Writes the pieces straight to the file, in the current folder, and opens it.
template <class Format>
void StreamAndOpen(std::string_view name, Format&& format) {
  const std::string path = CurrentFolderFile(name);
  WriteUtf8TextAtomically(path, format);
  Ui().OpenWithDesktop(path);  // no associated program: not reported
}

}  // namespace

std::string HtmlReportText(const GridDocument& grid, std::string_view charset) {
  std::string page;
  FormatHtml(grid, charset, [&](std::string_view piece) { page += piece; });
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
  // unchanged bytes (after a byte-order mark or not) mean the text was kept
  // as UTF-8.
  const bool kept_utf8 = std::string_view(bytes).substr(bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0) == text;
  if (declared != "utf-8" && kept_utf8) return Utf8FileBytes(HtmlReportText(grid, "utf-8"));
  return bytes;
}

// In the UTF-8 code page the text is written as it is made; another code
// page needs the whole text (it stays UTF-8 when the code page cannot hold it).
void ExportText(const GridDocument& grid) {
  if (SystemCodePage() != "UTF-8") return WriteAndOpen(kTextExportFile, EncodeText(TextExportText(grid)));
  StreamAndOpen(kTextExportFile, [&](auto&& take) { FormatTextExport(grid, take); });
}

void ExportHtml(const GridDocument& grid) {
  if (SystemCodePage() != "UTF-8") return WriteAndOpen(kHtmlExportFile, HtmlReportBytes(grid));
  StreamAndOpen(kHtmlExportFile, [&](auto&& take) { FormatHtml(grid, "utf-8", take); });
}

}  // namespace numora
