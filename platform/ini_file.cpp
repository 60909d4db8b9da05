/*
 * Reads and writes INI settings as a list of text lines. Nothing is cached: a lookup loads the
 * file afresh, and a change loads it, edits the lines and writes the whole file back, so lines
 * that were not edited keep their text, comments included. Names match after trimming and without
 * regard to ASCII case, and where a section or key is repeated, lookups take the first.
 * ReadKeysOfEachSection goes over the text in one pass without building the line list.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "platform/blanks.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/number_text.h"

namespace numora {

namespace {

// Bytes outside A to Z pass unchanged, so non-ASCII letters have to match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The form under which names compare equal: trimmed, ASCII letters lowered.
std::string NameKey(std::string_view name) {
  std::string key(Trimmed(name));
  for (char& c : key) c = AsciiLower(c);
  return key;
}

// Must follow the same rule as NameKey: the sets of seen sections use NameKey, lookups use this,
// and both have to agree on what a repeated name is.
bool SameName(std::string_view a, std::string_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The file as lines, with what each line is.
struct Line {
  std::string text;
  enum Kind { Other, Section, Entry } kind = Other;
  std::string name;   // section name or key
  std::string value;  // entry value
};

// The defaults hold for a missing or empty file: CRLF line breaks and a break after the last line.
struct Document {
  std::vector<Line> lines;
  std::string eol = "\r\n";
  bool final_eol = true;
};

// What a line is, as views into its text.
struct LineParts {
  Line::Kind kind = Line::Other;
  std::string_view name, value;
};

// The parts point into text, which must outlive them. A semicolon marks a comment just at the
// start of a line, so "Width = 80 ; px" gives the name "Width" and the value "80 ; px". The split
// is at the first equals sign: "a=b=c" has the value "b=c".
LineParts Parts(std::string_view text) {
  const std::string_view t = Trimmed(text);
  LineParts parts;
  if (t.empty() || t.front() == ';') return parts;
  if (t.front() == '[') {
    const size_t close = t.find(']');
    // A header without its closing bracket is kept as an Other line and starts no section.
    if (close == std::string_view::npos) return parts;
    parts.kind = Line::Section;
    // The second argument is a length: in "[ab]" the bracket is at 3, so 2 characters are taken
    // from index 1.
    parts.name = Trimmed(t.substr(1, close - 1));
    return parts;
  }
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return parts;
  parts.kind = Line::Entry;
  parts.name = Trimmed(t.substr(0, eq));
  parts.value = Trimmed(t.substr(eq + 1));
  return parts;
}

void Classify(Line& line) {
  const LineParts parts = Parts(line.text);
  line.kind = parts.kind;
  // Copied, not kept as views: a Line moves when the vector grows, and views into its text could
  // then dangle.
  line.name = std::string(parts.name);
  line.value = std::string(parts.value);
}

// Calls `f` with each line of the text, without its line break.
template <typename F>
void ForEachLine(std::string_view text, F f) {
  // A break at the end of the text adds no empty line: "a\n" gives one call, "a\n\n" two.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    start = end + 1;
  }
}

Document Load(const std::string& path) {
  Document doc;
  std::error_code ec;
  // A missing file loads as an empty document, so readers fall back to their defaults and
  // WriteString starts from nothing.
  if (!std::filesystem::exists(path, ec)) return doc;
  const std::string text = ReadTextFile(path);
  const size_t first_lf = text.find('\n');
  // The first line break decides the style for the whole file; text without one keeps CRLF.
  if (first_lf != std::string::npos) doc.eol = (first_lf > 0 && text[first_lf - 1] == '\r') ? "\r\n" : "\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    doc.lines.emplace_back().text = std::move(line);
    // Remembers that the last line had no break, so Save does not add one. "a=1\nb=2" loads as two
    // lines with final_eol false.
    if (last) doc.final_eol = false;
    start = end + 1;
  }
  for (Line& line : doc.lines) Classify(line);
  return doc;
}

void Save(const std::string& path, const Document& doc) {
  std::string text;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    text += doc.lines[i].text;
    // Every line gets the same break, so a file with mixed breaks becomes uniform when saved.
    if (i + 1 < doc.lines.size() || doc.final_eol) text += doc.eol;
  }
  WriteTextFile(path, text);
}

// Range of a section: the index of its header, and one past its last line.
struct Range {
  size_t header;
  size_t end;
};

std::optional<Range> FindSection(const Document& doc, std::string_view section) {
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind != Line::Section || !SameName(doc.lines[i].name, section)) continue;
    // The section runs to the next header of whatever name, or to the end of the file.
    size_t end = i + 1;
    while (end < doc.lines.size() && doc.lines[end].kind != Line::Section) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const Document& doc, const Range& r, std::string_view key) {
  for (size_t i = r.header + 1; i < r.end; ++i)
    if (doc.lines[i].kind == Line::Entry && SameName(doc.lines[i].name, key)) return i;
  return std::nullopt;
}

std::string Unquote(std::string_view v) {
  // Takes off one matching outer pair. The size check keeps a lone quote from counting as both
  // ends, and quotes of different kinds stay.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

Line MakeLine(std::string text) {
  Line line;
  line.text = std::move(text);
  // Classified from its text, so the line has the kind and name that loading the saved file would
  // give it.
  Classify(line);
  return line;
}

// A value stays on its line: line breaks inside it become blanks.
std::string OneLine(std::string_view value) {
  // Each break character is replaced by itself, so "\r\n" becomes two blanks. Left in, a break
  // would make the rest of the value a separate line at the next load.
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  const Document doc = Load(path_);
  const auto range = FindSection(doc, section);
  if (!range) return std::string(default_value);
  const auto at = FindKey(doc, *range, key);
  // The default is returned as given, without unquoting. A key that is present with nothing after
  // the equals sign gives an empty string, not the default.
  if (!at) return std::string(default_value);
  return Unquote(doc.lines[*at].value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const std::string text = ReadString(section, key, "");
  const std::string_view t = Trimmed(text);
  // Needs at least one digit after the prefix; a bare "0x" goes on to StrToInt.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    std::uint64_t v = 0;
    for (char c : t.substr(2)) {
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return default_value;
      v = v * 16 + static_cast<std::uint64_t>(digit);
      // Checked at each digit, so v is at most 0xFFFFFFFF before it is multiplied and the 64-bit
      // value cannot overflow, however many digits follow.
      if (v > 0xFFFFFFFFu) return default_value;
    }
    // Keeps the 32-bit pattern: "0x1F" gives 31 and "0xFFFFFFFF" gives -1.
    return static_cast<int>(static_cast<std::uint32_t>(v));
  }
  try {
    return StrToInt(t);
  } catch (const ConversionError&) {
    return default_value;
  }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Document doc = Load(path_);
  const std::string entry = std::string(Trimmed(key)) + "=" + OneLine(value);
  const auto range = FindSection(doc, section);
  // A new section goes to the end of the file, header first, then the entry.
  if (!range) {
    doc.lines.push_back(MakeLine(std::string("[").append(Trimmed(section)).append("]")));
    doc.lines.push_back(MakeLine(entry));
    doc.final_eol = true;
  } else if (const auto at = FindKey(doc, *range, key)) {
    // Keeps the key as the file spells it, but rebuilds the line: "  Width = 80" set to 90 becomes
    // "Width=90".
    doc.lines[*at] = MakeLine(doc.lines[*at].name + "=" + OneLine(value));
  } else {
    // After the section's last entry (or its header), so blank lines and
    // comments that close the section stay below the new key.
    size_t insert_at = range->header + 1;
    // Example: for the lines "[A]", "x=1", a blank one and "[B]", insert_at ends at 2, so the new
    // key lands above the blank line.
    for (size_t i = range->header + 1; i < range->end; ++i)
      if (doc.lines[i].kind == Line::Entry) insert_at = i + 1;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insert_at), MakeLine(entry));
    // The new entry became the last line of the file, so it gets a line break even if the former
    // last line had none.
    if (insert_at == doc.lines.size() - 1) doc.final_eol = true;
  }
  Save(path_, doc);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(Load(path_), section).has_value();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Document doc = Load(path_);
  const auto range = FindSection(doc, section);
  return range && FindKey(doc, *range, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const {
  const Document doc = Load(path_);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  // The insertion fails for a name already seen, so a repeated section is listed once, in its
  // first spelling and place.
  for (const Line& line : doc.lines)
    if (line.kind == Line::Section && seen.insert(NameKey(line.name)).second) names.push_back(line.name);
  return names;
}

std::vector<std::string> IniFile::ReadKeyOfEachSection(std::string_view key,
                                                       std::string_view default_value) const {
  std::vector<std::string> values;
  // One key is asked for, so each section's values hold exactly one element.
  for (SectionValues& section : ReadKeysOfEachSection({std::string(key)}, default_value))
    values.push_back(std::move(section.values[0]));
  return values;
}

std::vector<IniFile::SectionValues> IniFile::ReadKeysOfEachSection(const std::vector<std::string>& keys,
                                                                   std::string_view default_value) const {
  std::vector<SectionValues> sections;
  std::error_code ec;
  // Load is not used here, so a missing file needs its own check.
  if (!std::filesystem::exists(path_, ec)) return sections;
  const std::string text = ReadTextFile(path_);
  std::unordered_set<std::string> seen;
  // Whether the current section is the first of its name (a repeated one
  // is not looked at), and which of its keys were found.
  bool first = false;
  // Entries of sections.back().values and found run parallel to keys, index by index.
  std::vector<bool> found(keys.size());
  ForEachLine(text, [&](std::string_view line) {
    const LineParts parts = Parts(line);
    if (parts.kind == Line::Section) {
      // Stays false until the first header, so entries above it are skipped, and it turns false
      // again at a repeated section.
      first = seen.insert(NameKey(parts.name)).second;
      if (first) {
        // The values start as the default, so keys that never turn up need no later pass.
        sections.push_back({std::string(parts.name), std::vector<std::string>(keys.size(), std::string(default_value))});
        found.assign(keys.size(), false);
      }
    } else if (parts.kind == Line::Entry && first) {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        // The first entry of a name wins, as in FindKey. The loop does not stop at a match, so a
        // name listed twice in keys is filled in both places.
        if (found[k] || !SameName(parts.name, keys[k])) continue;
        sections.back().values[k] = Unquote(parts.value);
        found[k] = true;
      }
    }
  });
  return sections;
}

bool SameIniName(std::string_view a, std::string_view b) { return SameName(a, b); }

// Keys come in file order, and unlike sections in ReadSections, repeated ones are all listed.
std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  const Document doc = Load(path_);
  std::vector<std::string> keys;
  const auto range = FindSection(doc, section);
  if (!range) return keys;
  for (size_t i = range->header + 1; i < range->end; ++i)
    if (doc.lines[i].kind == Line::Entry) keys.push_back(doc.lines[i].name);
  return keys;
}

void IniFile::EraseSection(std::string_view section) {
  Document doc = Load(path_);
  const auto range = FindSection(doc, section);
  // Without a match the file is not rewritten.
  if (!range) return;
  // Takes the header and everything up to the next one, comments and blank lines too. A later
  // section of the same name stays, and lookups will then find that one.
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  Save(path_, doc);
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Document doc = Load(path_);
  const auto range = FindSection(doc, section);
  if (!range) return;
  const auto at = FindKey(doc, *range, key);
  if (!at) return;
  // Removes the first match; if the key is repeated in the section, the next entry becomes the one
  // that is read.
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*at));
  Save(path_, doc);
}

}  // namespace numora
