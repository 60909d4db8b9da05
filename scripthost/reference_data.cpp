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
    int slot = 1;
    for (std::string_view field : Enclosed(record_text, '$')) {
      if (field.empty()) continue;
      if (slot >= kRecordFields) break;
      record.fields[slot++] = std::string(field);
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<std::string> ParseExamples(std::string_view first, std::string_view second) {
  const std::string joined = TrimText(first) + TrimText(second);
  std::vector<std::string> examples;
  for (std::string_view example : Enclosed(joined, '$')) {
    if (example.empty()) continue;
    if (static_cast<int>(examples.size()) >= kMaxExamples) break;
    examples.emplace_back(example);
  }
  return examples;
}

bool ExampleIndex::Exists() const {
  std::error_code error;
  return std::filesystem::is_regular_file(path_, error);
}

std::vector<std::string> ExampleIndex::Captions() const {
  // One reading of the file, however many sections it has.
  return IniFile(path_).ReadKeyOfEachSection("s1", "");
}

std::string ExampleIndex::Hint(std::string_view section) const {
  return IniFile(path_).ReadString(section, "s3", "");
}

std::optional<int> ExampleIndex::ExampleNumber(std::string_view section) const {
  const std::string text = IniFile(path_).ReadString(section, "s2", "");
  try {
    return StrToInt(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

void ExampleIndex::Write(std::string_view text) const { WriteTextFile(path_, text); }

std::optional<std::string> ExampleText(const std::vector<std::string>& examples, std::optional<int> number) {
  if (!number || *number < 1 || *number > static_cast<int>(examples.size())) return std::nullopt;
  return examples[static_cast<size_t>(*number) - 1];
}

}  // namespace numora
