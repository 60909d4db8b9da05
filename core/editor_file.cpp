/*
 * Loads text for an editor under two limits: bytes while reading, then characters once decoded and
 * with line breaks normalised.
 */
#include "core/editor_file.h"

#include <string>

#include "core/notepad_text.h"
#include "platform/code_page.h"

namespace numora {

TextTooLongError::TextTooLongError(const std::string& path)
    : FileError("文件太大（超过 " + std::to_string(kMaxEditorCharacters) + " 个字符），无法打开，文本没有改变：" +
                path) {}

std::string ReadEditorFileBytes(const std::string& path) {
  std::optional<std::string> bytes = ReadFileBytesWithin(path, kMaxEditorFileBytes);
  if (!bytes) throw TextTooLongError(path);
  return std::move(*bytes);
}

void CheckEditorLength(const std::string& path, qsizetype characters) {
  if (characters > kMaxEditorCharacters) throw TextTooLongError(path);
}

QString ParagraphedText(QStringView text) {
  QString out;
  out.reserve(text.size());
  qsizetype breaks = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r') {
      out.push_back(c);
      continue;
    }
    // Steps over the LF of a CR LF pair, so "a\r\nb" counts one break, not two.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++breaks;
    // The count runs through the whole text, blank lines included, so its multiples alone end
    // paragraphs.
    out.push_back(breaks % kLinesPerParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator));
  }
  return out;
}

QString EditorTextOfFile(const std::string& path, std::string_view bytes) {
  QString text = ParagraphedText(QString::fromStdString(DecodeText(bytes)));
  // Measured after normalising, so a CR LF pair uses one character of the limit.
  CheckEditorLength(path, text.size());
  return text;
}

}  // namespace numora
