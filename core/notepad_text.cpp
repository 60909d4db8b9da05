/*
 * Converts between the editor's text and a list of lines, and computes counts, sorting and
 * deduplication on such lists. Nothing here touches a widget: SplitLines gives the list the tools
 * take, EditorText joins one again, and the message functions only format results. SortLines
 * changes its list in place, while RemoveRepeatedLines builds a new one.
 */
#include "core/notepad_text.h"

#include <QSet>
#include <QStringEncoder>
#include <algorithm>
#include <vector>

#include "platform/blanks.h"
#include "platform/code_page.h"
#include "platform/text_order.h"

namespace numora {

namespace {

QString TrimBlanks(const QString& s) {
  qsizetype first = 0, last = s.size();
  while (first < last && IsBlank(s[first].unicode())) ++first;
  while (last > first && IsBlank(s[last - 1].unicode())) --last;
  if (first == 0 && last == s.size()) return s;
  return s.mid(first, last - first);
}

}  // namespace

QStringList SplitLines(const QString& text) {
  if (text.isEmpty()) return {};
  QStringList lines = text.split(u'\n');
  // Only one empty piece is dropped, so blank lines before the end survive: "a\n\n" gives "a" and
  // "".
  if (lines.back().isEmpty()) lines.removeLast();
  return lines;
}

QString EditorText(const QStringList& lines) {
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 1;
  QString text;
  text.reserve(size);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back(i % kLinesPerParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator));
    text += lines[i];
  }
  return text;
}

QString SelectionCountMessage(int sel_start, int sel_length) {
  return QStringLiteral("开始字符数：%1  所选字符数：%2").arg(sel_start).arg(sel_length);
}

QString TextCountMessage(const QStringList& lines) {
  long long bytes = 0;
  for (const QString& line : lines) bytes += GbkByteCount(line.toStdString());
  return QStringLiteral("总行数：%1  字符总数：%2").arg(lines.size()).arg(bytes);
}

int ChineseCharacterCount(const QStringList& lines) {
  QStringEncoder encoder("GB18030");
  int count = 0;
  for (const QString& line : lines) {
    // Lines end with CR LF, which never pairs with a lead byte: each line can
    // be scanned on its own.
    const QByteArray t = encoder.encode(line);
    const auto* b = reinterpret_cast<const unsigned char*>(t.constData());
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
      // Four-byte GB18030 codes have a digit (0x30 to 0x39) as second and fourth byte, so they
      // fail this test at every byte and are not counted.
      if (b[i] >= 0x81 && b[i] <= 0xFE && i + 1 < n && b[i + 1] >= 0x40 && b[i + 1] <= 0xFE) {
        if (b[i] < 0xA1 || b[i] > 0xA9) ++count;
        // The pair is passed as a whole; otherwise its second byte could be taken for the lead
        // byte of another pair.
        i += 2;
      } else {
        ++i;
      }
    }
  }
  return count;
}

QString ChineseCountMessage(int count) { return QStringLiteral("共有%1个汉字").arg(count); }

void SortLines(QStringList& lines, bool descending) {
  SortByTextOrder(lines);
  if (descending) std::reverse(lines.begin(), lines.end());
}

Deduplicated RemoveRepeatedLines(const QStringList& lines) {
  // Equivalent to emptying, for each line in turn, every later line equal to
  // it: the first of each set of equal lines stays.
  Deduplicated result;
  result.before = static_cast<int>(lines.size());
  QSet<QString> seen;
  seen.reserve(lines.size());
  for (const QString& line : lines) {
    // Lines are compared after trimming, so "a " and "a" are equal but "A" differs: "a ", " ",
    // "a", "A" gives before 4 and after 2, with "a" and "A" kept.
    QString trimmed = TrimBlanks(line);
    if (trimmed.isEmpty() || seen.contains(trimmed)) continue;
    // Must come before the move below, which gives the string away.
    seen.insert(trimmed);
    result.lines.push_back(std::move(trimmed));
  }
  result.after = static_cast<int>(result.lines.size());
  return result;
}

QString DeduplicatedMessage(const Deduplicated& result) {
  return QStringLiteral("归一化前文件为%1个  归一化后文件为%2个").arg(result.before).arg(result.after);
}

}  // namespace numora
