// Text files for the editors: the size refused before reading, the
// characters after decoding, and the text several lines to a paragraph.
#include "core/editor_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/notepad_text.h"
#include "platform/code_page.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ScratchFolder;

TEST(EditorFileTest, LineBreaksOfEveryKindBecomeTheEditorsOwn) {
  const QString ls(QChar::LineSeparator);
  const struct {
    const char* text;
    QString editor;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"a\n", "a" + ls},  // the last break is kept: the text comes back as it was
      {"a\r\nb\rc\n\nd", "a" + ls + "b" + ls + "c" + ls + ls + "d"},
      {"\r\r\n\n", ls + ls + ls},
      {"中\r\n文", QString::fromUtf8("中") + ls + QString::fromUtf8("文")},
  };
  for (const auto& c : cases) EXPECT_EQ(ParagraphedText(QString::fromUtf8(c.text)), c.editor) << c.text;

  // Every kLinesPerParagraph-th break ends a paragraph, as EditorText has it.
  QStringList lines;
  QString crlf;
  for (int i = 0; i < 3 * kLinesPerParagraph + 5; ++i) {
    lines.push_back(QStringLiteral("行%1").arg(i));
    crlf += lines.back() + "\r\n";
  }
  EXPECT_EQ(ParagraphedText(crlf), EditorText(lines) + ls);
}

// The limit counts the editor's characters: a CR LF is one, a Chinese
// character in UTF-8 one, whatever its bytes.
TEST(EditorFileTest, TextsUpToTheLimitAreTakenAndLongerOnesRefused) {
  const std::string path = "/some/file.txt";
  const std::string message =
      "文件太大（超过 10000000 个字符），无法打开，文本没有改变：/some/file.txt";
  const auto n = static_cast<std::size_t>(kMaxEditorCharacters);
  std::string fits(n - 1, 'x');
  fits += "\r\n";
  EXPECT_EQ(EditorTextOfFile(path, fits).size(), kMaxEditorCharacters);
  std::string chinese;
  for (std::size_t i = 0; i < n / 2; ++i) chinese += "中";  // 15,000,000 bytes, 5,000,000 characters
  EXPECT_EQ(EditorTextOfFile(path, chinese).size(), kMaxEditorCharacters / 2);
  for (const std::string& longer : {std::string(n + 1, 'x'), fits + "y"}) {
    try {
      EditorTextOfFile(path, longer);
      ADD_FAILURE() << "taken";
    } catch (const TextTooLongError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// A file larger than any text the editor can hold is refused by its size:
// none of it is read.
TEST(EditorFileTest, AFileTooLargeForAnyFittingTextIsNotRead) {
  ScratchFolder dir;
  const std::string big = dir.File("big.txt");
  testing::WriteBytes(big, "");
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxEditorFileBytes + 1)), 0);  // sparse
  const std::string small = dir.File("small.txt");
  testing::WriteBytes(small, "f(x)=x;\n");
  std::vector<std::string> read;
  SetReadStartHookForTests([&](const std::string& path) { read.push_back(path); });
  EXPECT_THROW(ReadEditorFileBytes(big), TextTooLongError);
  EXPECT_EQ(ReadEditorFileBytes(small), "f(x)=x;\n");
  SetReadStartHookForTests({});
  EXPECT_EQ(read, std::vector<std::string>{small});
}

}  // namespace
}  // namespace numora
