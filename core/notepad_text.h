// The report notepad's text tools, on its lines: character and Chinese
// character counts, sorting the lines and removing repeated lines. Lines are
// the editor's text split at its line breaks (paragraph ends and line
// separators alike); a text that ends with a line break has no empty last
// line, and an empty text has no lines.
#pragma once

#include <QString>
#include <QStringList>

namespace numora {

QStringList SplitLines(const QString& text);

// The lines as one text for the editor: every kLinesPerParagraph lines make
// a paragraph, ended by '\n', and the lines inside one are ended by a line
// separator (U+2028), which the editor shows and edits as a line break and
// gives back as '\n' in its plain text. No break after the last line.
// A paragraph per line would cost the editor a block each, far more than the
// text itself: 100,000 lines took it a quarter of a second to take in.
inline constexpr int kLinesPerParagraph = 32;
QString EditorText(const QStringList& lines);

// "字符统计" and "行数统计". With a selection: its start and length. Without
// one: the number of lines and the characters of all lines counted in GBK
// bytes (a Chinese character counts 2; line breaks not at all).
QString SelectionCountMessage(int sel_start, int sel_length);
QString TextCountMessage(const QStringList& lines);

// "汉字统计" and "汉字字数": the double-byte characters of the text (lines
// joined with CR LF, one after the last) in GBK, full-width punctuation and
// symbols (lead bytes 0xA1..0xA9) not counted.
int ChineseCharacterCount(const QStringList& lines);
QString ChineseCountMessage(int count);

// "字符顺排" and "字符逆排": the lines sorted without regard to case in the
// system locale's order (equal lines keep their order), ascending or
// descending.
void SortLines(QStringList& lines, bool descending);

// "字符归一化": every line with blanks removed at both ends; the first of each
// set of equal (case-sensitive) lines kept in its place, the later ones and
// every empty line dropped.
struct Deduplicated {
  QStringList lines;
  int before = 0;  // lines before
  int after = 0;   // lines kept
};
Deduplicated RemoveRepeatedLines(const QStringList& lines);
QString DeduplicatedMessage(const Deduplicated& result);

}  // namespace numora
