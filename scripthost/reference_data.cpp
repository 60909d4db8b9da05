/*
 * Turns marked-up reference texts into records and examples, and looks up example numbers and
 * hints in an INI file. Both parsers rest on Enclosed, which cuts out the text between pairs of a
 * mark; records apply it twice, first for '@' and then for '$'. For the index, Read has to come
 * before the lookups, which search the sections it stored and find nothing until then. A number
 * from ExampleNumber can go straight to ExampleText, which accepts a missing one and checks the
 * range.
 */
#include "scripthost/reference_data.h"

#include <filesystem>

#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "scripthost/extension_list.h"

namespace numora {

namespace {

// The texts between pairs of `mark`, empty ones included.
std::vector<std::string_view> Enclosed(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  size_t at = 0;
  for (;;) {
    const size_t open = text.find(mark, at);
    if (open == std::string_view::npos) break;
    const size_t close = text.find(mark, open + 1);
    if (close == std::string_view::npos) break;
    parts.push_back(text.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return parts;
}

}  // namespace

std::vector<ReferenceRecord> ParseReferenceRecords(std::string_view text) {
  std::vector<ReferenceRecord> records;
  for (std::string_view record_text : Enclosed(text, '@')) {
    if (static_cast<int>(records.size()) >= kMaxReferenceRecords) break;
    ReferenceRecord record;
    // Slots start at 1, leaving field 0 empty. A skipped empty field doesn't use up a slot, so
    // "$sin$$$$long$" puts "long" into field 2, not field 3. Fields after the fifth are ignored.
    int slot = 1;
    for (std::string_view field : Enclosed(record_text, '$')) {
      if (field.empty()) continue;
      if (slot >= kRecordFields) break;
      record.fields[slot++] = std::string(field);
    }
    // A record without any usable field is still added, with all its fields empty, and counts
    // towards the limit.
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<std::string> ParseExamples(std::string_view first, std::string_view second) {
  // The texts are joined with nothing between them, so the first must hold an even number of '$'.
  // An unpaired one would pair with the first '$' of the second text and shift the examples after
  // it. The joined string is a named variable because the views in the loop point into it.
  const std::string joined = TrimText(first) + TrimText(second);
  std::vector<std::string> examples;
  for (std::string_view example : Enclosed(joined, '$')) {
    if (example.empty()) continue;
    if (static_cast<int>(examples.size()) >= kMaxExamples) break;
    examples.emplace_back(example);
  }
  return examples;
}

// The error_code form makes a failed query return false instead of throwing. A directory at the
// path also gives false.
bool ExampleIndex::Exists() const {
  std::error_code error;
  return std::filesystem::is_regular_file(path_, error);
}

ExampleIndexTooLargeError::ExampleIndexTooLargeError(const std::string& path)
    : FileError("例子索引文件太大（超过 " + std::to_string(kMaxExampleIndexBytes / 1024) +
                " KB），没有读取其中的例子，也没有改写它：" + path) {}

// Exactly 65536 bytes are still accepted. If the size can't be determined, reading goes ahead and
// any failure is left to it. An exception leaves sections_ and read_ as they were, because both
// are assigned only after the read succeeds.
void ExampleIndex::Read() {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  if (!error && size > kMaxExampleIndexBytes) throw ExampleIndexTooLargeError(path_);
  // The order of the keys fixes the positions used by the lookups: values[0] is s1, values[1] is
  // s2 and values[2] is s3.
  sections_ = IniFile(path_).ReadKeysOfEachSection({"s1", "s2", "s3"}, "");
  read_ = true;
}

// The pointer leads into sections_ and holds only until the next Read. If several sections match,
// the first in file order wins; without a match the result is null, which callers must test.
const IniFile::SectionValues* ExampleIndex::Section(std::string_view name) const {
  for (const IniFile::SectionValues& section : sections_)
    if (SameIniName(section.name, name)) return &section;
  return nullptr;
}

std::vector<std::string> ExampleIndex::Captions() const {
  std::vector<std::string> captions;
  captions.reserve(sections_.size());
  for (const IniFile::SectionValues& section : sections_) captions.push_back(section.values[0]);
  return captions;
}

// An unknown section gives an empty string rather than an error.
std::string ExampleIndex::Hint(std::string_view section) const {
  const IniFile::SectionValues* s = Section(section);
  return s ? s->values[2] : std::string();
}

// A value that StrToInt rejects is treated like a missing section. The number is not compared with
// the examples that exist; ExampleText does that.
std::optional<int> ExampleIndex::ExampleNumber(std::string_view section) const {
  const IniFile::SectionValues* s = Section(section);
  if (!s) return std::nullopt;
  try {
    return StrToInt(s->values[1]);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

void ExampleIndex::Write(std::string_view text) const { WriteTextFile(path_, text); }

// Example k is element k - 1: of 35 examples, number 35 gives element 34, while 0 and 36 give
// nothing. The lower bound is tested before the cast to size_t, which would turn a negative number
// into a huge index.
std::optional<std::string> ExampleText(const std::vector<std::string>& examples, std::optional<int> number) {
  if (!number || *number < 1 || *number > static_cast<int>(examples.size())) return std::nullopt;
  return examples[static_cast<size_t>(*number) - 1];
}

}  // namespace numora
