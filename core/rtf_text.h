// Reading a rich-text (RTF) file: its paragraphs as runs of text with their
// character formatting (bold, italic, underline, font, size, colours) and
// each paragraph's alignment and indents. Tables come as lines of cells
// separated by TABs; pictures, objects, headers and footers are left out.
// Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// A rich-text file starts with "{\rtf" (blanks and a UTF-8 byte-order mark
// before it allowed).
bool LooksLikeRtf(std::string_view text);

// A colour as 0xRRGGBB.
using RtfColor = std::uint32_t;

struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int vertical = 0;         // 1 superscript, -1 subscript
  std::string font;         // face name, UTF-8; empty: the reader's default
  int half_points = 0;      // font size in half points; 0: the reader's default
  std::optional<RtfColor> color;       // none: automatic
  std::optional<RtfColor> background;  // none: no highlight
  bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraphFormat {
  RtfAlign align = RtfAlign::Left;
  int left_twips = 0;
  int right_twips = 0;
  int first_line_twips = 0;
  int space_before_twips = 0;
  int space_after_twips = 0;
  bool operator==(const RtfParagraphFormat&) const = default;
};

// Text of one format, UTF-8. '\n' is a line break inside the paragraph
// (\line), '\t' a TAB or the end of a table cell.
struct RtfRun {
  std::string text;
  int format = 0;  // its place in RtfDocument::formats
};

struct RtfParagraph {
  RtfParagraphFormat format;
  std::vector<RtfRun> runs;
};

struct RtfDocument {
  std::vector<RtfCharFormat> formats;    // the character formats the runs use
  std::vector<RtfParagraph> paragraphs;  // at least one
  const RtfCharFormat& FormatOf(const RtfRun& run) const { return formats[run.format]; }
};

// Reads a rich-text document. \'hh bytes are read in the code page of the
// current font (its \cpg, else its \fcharset: 0 is Windows-1252, 134 GBK),
// else of the document (\ansicpg), Windows-1252 when neither is given or
// known; \uN is the character N and skips the
// \ucN replacement characters that follow it. Destinations that are not
// text (font and colour tables, style sheets, document information,
// pictures, fields' instructions, every unknown {\* ...} group) and unknown
// control words are skipped; groups nested deeper than a fixed bound are
// read as part of the group around them. Malformed input never fails: what
// can be read is returned.
RtfDocument ReadRtf(std::string_view rtf);

// The text of a document: paragraphs ended by '\n' (no break after the last
// one).
std::string RtfDocumentText(const RtfDocument& document);

// The plain text of a rich-text document, as above.
std::string RtfToText(std::string_view rtf);

}  // namespace numora
