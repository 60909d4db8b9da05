// The reference data of the script window: the function and operator records
// shown in its lists, the example scripts, and the example index file
// "lzINI". Qt-free.
//
// Record texts: a record is the text between a pair of '@' (the first opens,
// the next closes; text between a closing and the next opening '@' is
// ignored); inside it, the fields are the texts between pairs of '$' in the
// same way, kept with the tabs around them. Field 1 is the keyword, 2 the
// short and 3 the long description.
//
// Example texts: the trimmed texts of the two example sources joined, and
// each non-empty text between a pair of '$' is one example, numbered from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"

namespace numora {

inline constexpr std::string_view kExampleIndexFile = "lzINI";
inline constexpr int kMaxReferenceRecords = 1000;
inline constexpr int kMaxExamples = 9999;
inline constexpr int kRecordFields = 6;  // field 0 stays empty; fields 1 to 5 are read

struct ReferenceRecord {
  std::array<std::string, kRecordFields> fields;
  const std::string& Keyword() const { return fields[1]; }
  const std::string& Short() const { return fields[2]; }
  const std::string& Long() const { return fields[3]; }
};

// At most kMaxReferenceRecords records; at most 5 fields each, empty fields
// skipped.
std::vector<ReferenceRecord> ParseReferenceRecords(std::string_view text);

// At most kMaxExamples examples; example k is element k - 1.
std::vector<std::string> ParseExamples(std::string_view first, std::string_view second);

// The largest example index file read. The program writes a few KB; the
// file is held whole in memory while it is read. As for the settings file,
// a larger one is neither read nor written.
inline constexpr std::uintmax_t kMaxExampleIndexBytes = 64 * 1024;

// An example index file larger than kMaxExampleIndexBytes.
class ExampleIndexTooLargeError : public FileError {
 public:
  explicit ExampleIndexTooLargeError(const std::string& path);
};

// The example index file: one section per example with the keys s1 (the
// caption in the list), s2 (the example's number) and s3 (the hint shown on
// selection). Read once, by Read(); the lookups take what it read.
class ExampleIndex {
 public:
  explicit ExampleIndex(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  bool Exists() const;
  // Reads the file whole, once: ExampleIndexTooLargeError, nothing read,
  // beyond kMaxExampleIndexBytes; FileError when it cannot be read.
  void Read();
  bool IsRead() const { return read_; }
  // The s1 value of every section, in file order.
  std::vector<std::string> Captions() const;
  // The hint of the section named `section`.
  std::string Hint(std::string_view section) const;
  // The example number of the section named `section`; nothing when it is
  // missing or not a number.
  std::optional<int> ExampleNumber(std::string_view section) const;
  // Writes the text as the whole file (in the system code page); Read()
  // again to see it. Throws FileError.
  void Write(std::string_view text) const;

 private:
  // The first section of the name, as the INI lookups find it.
  const IniFile::SectionValues* Section(std::string_view name) const;

  std::string path_;
  bool read_ = false;
  std::vector<IniFile::SectionValues> sections_;  // s1, s2, s3 of each
};

// The example with the 1-based number, nothing when there is no such example.
std::optional<std::string> ExampleText(const std::vector<std::string>& examples, std::optional<int> number);

}  // namespace numora
