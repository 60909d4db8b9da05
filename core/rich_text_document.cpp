/*
 * Converts the formats of a parsed RtfDocument to Qt's and writes its paragraphs and runs into a
 * QTextDocument through one cursor. Character formats are converted up front and found by the
 * run's index, paragraph formats when first met and then found by hash. The text is converted to
 * UTF-16 in one piece, and a pointer moves through it run by run, so runs must be inserted in the
 * order in which they were joined. For an editor, a separate document is filled first and then
 * exchanged for the present one.
 */
#include "core/rich_text_document.h"

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <string>
#include <vector>
#include <unordered_map>

namespace numora {

namespace {

// An indent of 720 twips becomes 36.
constexpr double kPointsPerTwip = 1.0 / 20.0;

// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
QColor ToQColor(RtfColor rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Sets a property only where the run gives one, since a property left unset falls back to the
// document's default.
QTextCharFormat CharFormatOf(const RtfCharFormat& f) {
  QTextCharFormat format;
  if (f.bold) format.setFontWeight(QFont::Bold);
  if (f.italic) format.setFontItalic(true);
  if (f.underline) format.setFontUnderline(true);
  if (f.strike) format.setFontStrikeOut(true);
  if (f.vertical != 0)
    format.setVerticalAlignment(f.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                               : QTextCharFormat::AlignSubScript);
  if (!f.font.empty()) format.setFontFamilies(QStringList{QString::fromStdString(f.font)});
  // Divided as a double to keep half sizes: 21 half-points are 10.5 points.
  if (f.half_points > 0) format.setFontPointSize(f.half_points / 2.0);
  // Tests whether a colour is present, not its value: black is 0 and still a colour.
  if (f.color) format.setForeground(ToQColor(*f.color));
  if (f.background) format.setBackground(ToQColor(*f.background));
  return format;
}

QTextBlockFormat BlockFormatOf(const RtfParagraphFormat& f) {
  QTextBlockFormat format;
  switch (f.align) {
    case RtfAlign::Left:
      format.setAlignment(Qt::AlignLeft);
      break;
    case RtfAlign::Center:
      format.setAlignment(Qt::AlignHCenter);
      break;
    case RtfAlign::Right:
      format.setAlignment(Qt::AlignRight);
      break;
    case RtfAlign::Justify:
      format.setAlignment(Qt::AlignJustify);
      break;
  }
  if (f.left_twips != 0) format.setLeftMargin(f.left_twips * kPointsPerTwip);
  if (f.right_twips != 0) format.setRightMargin(f.right_twips * kPointsPerTwip);
  // May be negative, which makes a hanging indent: -360 twips give -18.
  if (f.first_line_twips != 0) format.setTextIndent(f.first_line_twips * kPointsPerTwip);
  if (f.space_before_twips != 0) format.setTopMargin(f.space_before_twips * kPointsPerTwip);
  if (f.space_after_twips != 0) format.setBottomMargin(f.space_after_twips * kPointsPerTwip);
  return format;
}

// Equal formats must hash alike, so a field belongs here only if the equality of
// RtfParagraphFormat compares it too.
struct ParagraphFormatHash {
  std::size_t operator()(const RtfParagraphFormat& f) const {
    std::size_t h = static_cast<std::size_t>(f.align);
    for (int v : {f.left_twips, f.right_twips, f.first_line_twips, f.space_before_twips, f.space_after_twips})
      h = h * 1000003u + static_cast<std::size_t>(v);
    return h;
  }
};

}  // namespace

void SetRichText(QTextDocument& document, const RtfDocument& rtf) {
  // Each format made once: the document finds a format it has seen by its
  // hash, which a format keeps once computed.
  std::vector<QTextCharFormat> chars;
  chars.reserve(rtf.formats.size());
  // Keeps the order of rtf.formats, because run.format indexes this vector directly.
  for (const RtfCharFormat& f : rtf.formats) chars.push_back(CharFormatOf(f));
  std::unordered_map<RtfParagraphFormat, QTextBlockFormat, ParagraphFormatHash> blocks;

  // All text converted at once; the runs are inserted as pieces of it.
  std::string utf8;
  std::size_t size = 0;
  for (const RtfParagraph& paragraph : rtf.paragraphs)
    for (const RtfRun& run : paragraph.runs) size += run.text.size();
  utf8.reserve(size);
  for (const RtfParagraph& paragraph : rtf.paragraphs)
    for (const RtfRun& run : paragraph.runs) utf8 += run.text;
  QString all = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  utf8 = std::string();
  // Must precede taking the pointer below, as it changes the string. One unit replaces one unit,
  // so run lengths still fit; a plain newline would make insertText start a new block.
  all.replace(u'\n', QChar::LineSeparator);  // a line break inside its paragraph
  const QChar* next = all.constData();

  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  bool first = true;
  for (const RtfParagraph& paragraph : rtf.paragraphs) {
    auto [block, fresh] = blocks.try_emplace(paragraph.format);
    if (fresh) block->second = BlockFormatOf(paragraph.format);
    // A cleared document still has one empty block. The first paragraph takes it over; inserting a
    // block here would leave an empty line at the top.
    if (first) {
      cursor.setBlockFormat(block->second);
    } else {
      // The empty character format keeps the new block from inheriting that of the run before it.
      cursor.insertBlock(block->second, QTextCharFormat());
    }
    first = false;
    for (const RtfRun& run : paragraph.runs) {
      // The run's length in UTF-16: its UTF-8 bytes less the continuation
      // bytes, and one more for each four-byte character (two units).
      qsizetype length = 0;
      // "a中😀" has 1 + 3 + 4 bytes and counts 1 + 1 + 2 = 4 units. This holds for well-formed UTF-8
      // only; a wrong count would shift the start of every later run.
      for (const char c : run.text) {
        const auto b = static_cast<unsigned char>(c);
        length += (b & 0xC0) != 0x80;
        length += b >= 0xF0;
      }
      // fromRawData does not copy, so the converted string must stay alive and unchanged until the
      // last run is inserted.
      cursor.insertText(QString::fromRawData(next, length), chars[run.format]);
      next += length;
    }
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(true);
}

// On the first load the old document has another parent and is left to Qt; on the next one it is
// the document made here, with the editor as parent, and is deleted. The parent is read before
// setDocument, which may already free the old document.
void LoadRichText(QTextEdit& edit, const RtfDocument& rtf) {
  QTextDocument* old = edit.document();
  auto* fresh = new QTextDocument(&edit);
  fresh->setDefaultFont(old->defaultFont());
  fresh->setDefaultTextOption(old->defaultTextOption());
  fresh->setDocumentMargin(old->documentMargin());
  SetRichText(*fresh, rtf);
  // The editor's first document belongs to the editor's text control, which
  // frees it when it is replaced; a document of ours is freed here.
  const bool ours = old->parent() == &edit;
  edit.setDocument(fresh);
  if (ours) delete old;
  edit.moveCursor(QTextCursor::Start);
}

}  // namespace numora
