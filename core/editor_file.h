// Text files opened into the program's editors, the notepad and the script
// editor, which hold at most kMaxEditorCharacters characters each. A file
// is refused before it is read when its size alone shows that it cannot
// fit, and after decoding when its characters do not; either way the editor
// keeps its text. What fits goes to the editor several lines to a paragraph
// (kLinesPerParagraph), which the editor takes in far faster and in far
// less memory than a paragraph per line.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace numora {

inline constexpr qsizetype kMaxEditorCharacters = 10'000'000;

// No encoding the program reads takes more than four bytes for one of the
// editor's characters (GB18030's four-byte sequences); a UTF-8 byte-order
// mark adds three. A larger file cannot fit, whatever it holds. Rich text
// is held to the same size.
inline constexpr std::uint64_t kMaxEditorFileBytes = 4 * static_cast<std::uint64_t>(kMaxEditorCharacters) + 3;

// A file beyond the editor's limit: "文件太大（超过 10000000 个字符），无法打开，
// 文本没有改变：" and the path.
class TextTooLongError : public FileError {
 public:
  explicit TextTooLongError(const std::string& path);
};

// The file's bytes: TextTooLongError, before anything is read, when the file
// is larger than kMaxEditorFileBytes. FileError as ReadFileBytes.
std::string ReadEditorFileBytes(const std::string& path);

// TextTooLongError when `characters` is beyond kMaxEditorCharacters.
void CheckEditorLength(const std::string& path, qsizetype characters);

// A plain text as the editor takes it: LF, CR LF and CR each one line break
// (a break at the end kept), every kLinesPerParagraph-th break a paragraph's
// end ('\n') and the others line separators (U+2028). The editor gives the
// text back with every break a '\n'.
QString ParagraphedText(QStringView text);

// The file's bytes decoded (code_page.h) as ParagraphedText gives them;
// TextTooLongError when the editor cannot hold them.
QString EditorTextOfFile(const std::string& path, std::string_view bytes);

}  // namespace numora
