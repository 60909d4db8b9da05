// INI files with the semantics of the Windows profile functions: sections and
// keys looked up without regard to ASCII case, names (Chinese ones included)
// written as they are, every other line of the file kept. The file is read
// (UTF-8 or GB18030) at every call and rewritten, in the system code page, at
// every write, so several objects on one file always agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace numora {

// Whether two section or key names are the same name: blanks around them
// ignored, ASCII letters compared without regard to case.
bool SameIniName(std::string_view a, std::string_view b);

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // The value with blanks around it removed and one pair of enclosing double
  // or single quotes taken off; `default_value` when the key is missing
  // (also when the file is missing).
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // The value as a decimal integer (optional sign) or "0x" hexadecimal;
  // `default_value` when missing or not such a number.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;

  // Writes `key=value`: an existing key is rewritten in place (its spelling
  // kept), a new key goes after the section's last entry, a new section at the
  // end of the file. Creates the file when missing. Throws FileError.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names in file order; keys of one section in file order.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  // For every section, as ReadSections lists them, what ReadString(section,
  // key, default_value) gives: one reading, linear, and nothing else kept.
  std::vector<std::string> ReadKeyOfEachSection(std::string_view key, std::string_view default_value) const;
  // The same for several keys: every section's name and, for each of
  // `keys`, its value as ReadString gives it.
  struct SectionValues {
    std::string name;
    std::vector<std::string> values;  // one per key
  };
  std::vector<SectionValues> ReadKeysOfEachSection(const std::vector<std::string>& keys,
                                                   std::string_view default_value) const;

  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  std::string path_;
};

}  // namespace numora
