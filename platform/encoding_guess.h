// Which encoding a text file is in: UTF-8, written by this program on most
// systems, or GB18030 (GBK), written by the Windows-era program and on
// Chinese systems; any other encoding only when a file is neither.
//
// Many short GBK texts are valid UTF-8 as well (930 of the 6,763 GB2312
// characters are valid two-byte UTF-8 sequences on their own), so validity
// alone does not decide. When both decodings are valid, the charset
// detector's verdict for GB18030 wins; otherwise each decoding is scored by
// how plausible its characters are in a table of Chinese text and numbers
// (common hanzi and punctuation cheap, rare hanzi and symbols dearer, private
// use and supplementary planes dear, every non-ASCII character counting), and
// the cheaper one wins; a tie goes to the system code page.
//
// What stays ambiguous are the few texts whose only non-ASCII content is one
// or two characters of the kind "掳" (GBK C2 B0), which is also UTF-8 "°":
// they are read as GB18030, as hanzi are likelier than a lone Latin-1 or
// Greek sign in such a file.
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

// The parts of the decision, for tests: whether the bytes are valid UTF-8 and
// valid GB18030, and the plausibility score of a UTF-8 text (lower is likelier).
bool IsValidUtf8(std::string_view bytes);
bool IsValidGb18030(std::string_view bytes);
long long TextImplausibility(std::u16string_view text);

}  // namespace numora
