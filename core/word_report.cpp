#include "core/word_report.h"

#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "core/table_file.h"
#include "core/zip_writer.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// The page: B5 (JIS, 182 x 257 mm, the word processor's paper size 11),
// landscape; margins 72 pt above and below, 30 pt left and right. Lengths in
// twentieths of a point. The document names the paper by the printer's code
// for the same sheet, which is 13.
constexpr int kPageLongSide = 14570;
constexpr int kPageShortSide = 10318;
constexpr int kPrinterPaperB5 = 13;
constexpr int kMarginTopBottom = 72 * 20;
constexpr int kMarginLeftRight = 30 * 20;
// Every column starts 40 pt wide.
constexpr int kColumnWidth = 40 * 20;

constexpr const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/docProps/core.xml\" "
    "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
    "</Types>";

constexpr const char* kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
    "Target=\"docProps/core.xml\"/>"
    "</Relationships>";

std::string CoreProperties() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
         "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         std::string(kWordReportTitle) + "</dc:title></cp:coreProperties>";
}

// Text as XML character data. Characters XML cannot hold (control
// characters other than TAB, LF and CR, U+FFFE and U+FFFF) become U+FFFD.
void AppendXmlText(std::string& out, std::string_view utf8) {
  std::size_t plain = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != 0xEF) continue;
    if (c == '\t' || c == '\n' || c == '\r') continue;
    const char* replacement = nullptr;
    std::size_t length = 1;
    switch (c) {
      case '&': replacement = "&amp;"; break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      case 0xEF:
        if (i + 2 < utf8.size() && utf8[i + 1] == '\xBF' && (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
          replacement = "\xEF\xBF\xBD";
          length = 3;
        }
        break;
      default: replacement = "\xEF\xBF\xBD"; break;
    }
    if (!replacement) continue;
    out.append(utf8, plain, i - plain);
    out += replacement;
    i += length - 1;
    plain = i + 1;
  }
  out.append(utf8, plain, utf8.size() - plain);
}

// Word drops blanks at either end of a run unless told to keep them.
bool HasOuterBlank(std::string_view utf8) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return blank(utf8.front()) || blank(utf8.back());
}

constexpr std::string_view kCellOpen = "<w:tc><w:p><w:r><w:t>";
constexpr std::string_view kCellOpenKeepingBlanks = "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">";
constexpr std::string_view kCellClose = "</w:t></w:r></w:p></w:tc>";

// A text of printable ASCII without blanks or the characters XML escapes, as
// most cells hold: it goes into the XML unchanged.
bool IsPlainAscii(std::u16string_view text) {
  for (const char16_t c : text)
    if (c <= u' ' || c > u'~' || c == u'&' || c == u'<' || c == u'>') return false;
  return true;
}

// Hands the document's XML to take in pieces of about kPiece bytes, so that
// no more than a piece is held at a time.
constexpr std::size_t kPiece = std::size_t{1} << 16;

template <class Take>
void FormatDocumentXml(const GridDocument& grid, Take&& take) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  std::string out;
  out.reserve(2 * kPiece);
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  if (extent.last_row > 0 && extent.last_col > 0) {
    // A bordered table of fixed columns; its first row is the heading row
    // the word processor repeats at the top of every page.
    out += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
      out += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    out += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    const std::string column = "<w:gridCol w:w=\"" + std::to_string(kColumnWidth) + "\"/>";
    for (int c = 1; c <= extent.last_col; ++c) {
      if (out.size() >= kPiece) take(out), out.clear();
      out += column;
    }
    out += "</w:tblGrid>";
    std::string utf8;
    for (int r = 1; r <= extent.last_row; ++r) {
      out += r == 1 ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>";
      for (int c = 1; c <= extent.last_col; ++c) {
        if (out.size() >= kPiece) take(out), out.clear();
        const std::u16string_view text = grid.CellView(c, r);
        if (text.empty()) {
          out += "<w:tc><w:p/></w:tc>";
          continue;
        }
        if (IsPlainAscii(text)) {
          out += kCellOpen;
          const std::size_t at = out.size();
          out.resize(at + text.size());
          for (std::size_t k = 0; k < text.size(); ++k) out[at + k] = static_cast<char>(text[k]);
          out += kCellClose;
          continue;
        }
        utf8.clear();
        Utf16ToUtf8(text, utf8);
        out += HasOuterBlank(utf8) ? kCellOpenKeepingBlanks : kCellOpen;
        AppendXmlText(out, utf8);
        out += kCellClose;
      }
      out += "</w:tr>";
    }
    out += "</w:tbl>";
  }
  out += "<w:p/><w:sectPr><w:pgSz w:w=\"" + std::to_string(kPageLongSide) + "\" w:h=\"" +
         std::to_string(kPageShortSide) + "\" w:orient=\"landscape\" w:code=\"" + std::to_string(kPrinterPaperB5) +
         "\"/><w:pgMar w:top=\"" + std::to_string(kMarginTopBottom) + "\" w:right=\"" +
         std::to_string(kMarginLeftRight) + "\" w:bottom=\"" + std::to_string(kMarginTopBottom) + "\" w:left=\"" +
         std::to_string(kMarginLeftRight) +
         "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  take(out);
}

}  // namespace

std::string WordReportBytes(const GridDocument& grid) {
  // Level 1: the document's XML repeats itself so much that more effort
  // saves little.
  ZipWriter zip(1);
  zip.Add("[Content_Types].xml", kContentTypes);
  zip.Add("_rels/.rels", kRelationships);
  zip.Add("docProps/core.xml", CoreProperties());
  zip.Begin("word/document.xml");
  FormatDocumentXml(grid, [&](std::string_view piece) { zip.Write(piece); });
  return zip.Finish();
}

void ExportWord(const GridDocument& grid) {
  const std::string path = (std::filesystem::current_path() / std::string(kWordReportFile)).string();
  WriteFileAtomically(path, WordReportBytes(grid));
  if (!Ui().OpenWithDesktop(path)) Ui().MessageBox(kNoWordMessage, kAppTitle, MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace numora
