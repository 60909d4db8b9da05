// Which encoding a text file is in: UTF-8, written by this program on most
// systems, or GB18030 (GBK), written by the Windows-era program and on
// Chinese systems; any other encoding only when a file is neither.
//
// Many short GBK texts are valid UTF-8 as well (930 of the 6,763 GB2312
// characters are valid two-byte UTF-8 sequences on their own), so validity
// alone does not decide; the whole file is looked at, line by line. When both
// decodings are valid:
// - a UTF-8 reading whose only non-ASCII characters are signs (°, ±, µ, ²,
//   ·, £, §, ½, Greek letters, dashes, arrows, ...) and Latin letters inside
//   words with ASCII letters ("Café", "Müller") is UTF-8, unless the GB18030
//   reading looks like Chinese too (two hanzi side by side, or one ending a
//   cell that it or a number starts): such a file, "°" alone in a cell
//   against "掳", or "10λ" against "10位", is read as GB18030, Chinese being
//   the likelier there;
// - otherwise the charset detector's verdict for GB18030 wins, and then each
//   decoding is scored by how plausible its characters are in a table of
//   Chinese text and numbers (common hanzi and punctuation cheap, rare hanzi
//   and symbols dearer, private use and supplementary planes dear, every
//   non-ASCII character counting), the cheaper one winning and a tie going
//   to the system code page.
// The program's own files read back as written whatever the guess: a writer
// adds a UTF-8 byte-order mark where the text alone would be guessed wrong
// (code_page.h).
#pragma once

#include <string>
#include <string_view>

namespace numora {

struct EncodingGuess {
  // The name the converters know ("UTF-8", "GB18030", or the detector's).
  std::string name;
  // Bytes of a UTF-8 byte-order mark to skip (3 or 0; only for UTF-8).
  std::size_t bom = 0;
};

// `prefer_gb`: the system code page is a GB one (ties go to GB18030).
EncodingGuess GuessEncoding(std::string_view bytes, bool prefer_gb);

// The same decision for a file made piece by piece: Add() the pieces in
// order, then Guess() once. Holds at most a few hundred kilobytes (and the
// longest line).
class EncodingEvidence {
 public:
  void Add(std::string_view bytes);
  EncodingGuess Guess(bool prefer_gb);

 private:
  void Line(std::string_view line);

  std::string pending_;   // a line not yet ended
  std::string head_;      // the first lines, for the detector when neither decoding is valid
  std::string evidence_;  // the first lines with non-ASCII bytes while both decodings are valid
  bool first_line_ = true;
  bool mark_ = false;   // starts with a UTF-8 byte-order mark
  bool ascii_ = true;   // nothing but ASCII
  bool utf8_ = true;    // valid UTF-8
  bool gb_ = true;      // valid GB18030
  bool signs_ = true;   // the UTF-8 reading has only signs (IsSignText)
  bool chinese_ = false;  // the GB18030 reading looks like Chinese somewhere
};

// The parts of the decision, for tests: whether the bytes are valid UTF-8 and
// valid GB18030, and the plausibility score of a UTF-8 text (lower is likelier).
bool IsValidUtf8(std::string_view bytes);
bool IsValidGb18030(std::string_view bytes);
long long TextImplausibility(std::u16string_view text);

}  // namespace numora
