#include "platform/encoding_guess.h"

#include <uchardet.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/utf16_convert.h"

namespace numora {

namespace {

QByteArrayView View(std::string_view s) { return QByteArrayView(s.data(), static_cast<qsizetype>(s.size())); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Extra cost of a character beyond the one every non-ASCII character pays.
enum : std::uint8_t { kCommon = 0, kLessCommon = 1, kOther = 3, kUnlikely = 6, kUnset = 255 };
constexpr long long kCharacterCost = 2;

// The GB2312 characters by how common they are: level-1 hanzi and the CJK
// punctuation and full-width forms of rows 1 and 3 are common; level-2 hanzi
// and the other symbols (the Latin, Greek and Cyrillic letters among them)
// less so.
const std::array<std::uint8_t, 0x10000>& Gb2312Costs() {
  static const std::array<std::uint8_t, 0x10000> costs = [] {
    std::array<std::uint8_t, 0x10000> table;
    table.fill(kUnset);
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    if (!gb.isValid()) return table;
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const QString c = gb.decode(QByteArrayView(pair, 2));
        if (c.size() != 1) continue;
        const char16_t u = c[0].unicode();
        if (u >= 0xE000 && u <= 0xF8FF) continue;  // unassigned in GB2312
        std::uint8_t cost = kLessCommon;
        if (lead >= 0xB0 && lead <= 0xD7) cost = kCommon;
        if ((lead == 0xA1 || lead == 0xA3) && u >= 0x2000) cost = kCommon;
        table[u] = cost;
      }
    }
    return table;
  }();
  return costs;
}

long long CodePointCost(char32_t cp) {
  if (cp < 0x80) return 0;
  if (cp < 0x10000) {
    const std::uint8_t known = Gb2312Costs()[cp];
    if (known != kUnset) return kCharacterCost + known;
  }
  std::uint8_t extra = kOther;
  if (cp >= 0x10000 || (cp >= 0xE000 && cp <= 0xF8FF) || cp < 0xA0 || cp >= 0xFFFD)
    extra = kUnlikely;
  else if (cp <= 0xFF)
    extra = kLessCommon;
  return kCharacterCost + extra;
}

// The detector's name for the bytes ("" when it has none).
std::string DetectorVerdict(std::string_view bytes) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                    &uchardet_delete);
  if (!detector) return {};
  if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return {};
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? name : "";
}

bool IsGbName(const std::string& name) {
  return name == "GB18030" || name == "GB2312" || name == "GBK" || name == "gb18030" || name == "gbk" ||
         name == "gb2312";
}

// The part of the text scored: at most this many bytes of whole lines (CR
// and LF are never part of a multi-byte character in either encoding).
constexpr std::size_t kScoredBytes = 256 * 1024;

bool IsAsciiBytes(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

bool IsAsciiLetter(char32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

// Letters of the Latin-1 and Latin Extended-A blocks (é, ü, ñ, ł, ...).
bool IsLatinLetter(char32_t cp) {
  return (cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7);
}

// Signs a text of numbers and Western words carries: the Latin-1 signs
// (°, ±, µ, ², ·, £, ¥, §, ½, ×, ÷, the no-break space), the Greek letters,
// and the three-byte punctuation, currency, letter-like, arrow, mathematical
// and technical signs (–, …, €, ™, →, ≤, ∞, ...).
bool IsSign(char32_t cp) {
  return (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) ||
         (cp >= 0x3B1 && cp <= 0x3C9) || (cp >= 0x2010 && cp <= 0x2BFF);
}

bool IsHanzi(char32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF); }

// A UTF-8 reading whose only non-ASCII characters are signs, and Latin
// letters inside words that also have ASCII letters ("Café", "Müller").
bool IsSignText(const std::u32string& cps) {
  std::size_t i = 0;
  while (i < cps.size()) {
    if (cps[i] < 0x80) {
      ++i;
      continue;
    }
    if (IsSign(cps[i])) {
      ++i;
      continue;
    }
    if (!IsLatinLetter(cps[i])) return false;
    // The word of letters around it must have an ASCII letter.
    std::size_t from = i, to = i;
    while (from > 0 && (IsAsciiLetter(cps[from - 1]) || IsLatinLetter(cps[from - 1]))) --from;
    while (to < cps.size() && (IsAsciiLetter(cps[to]) || IsLatinLetter(cps[to]))) ++to;
    if (!std::any_of(cps.begin() + static_cast<std::ptrdiff_t>(from), cps.begin() + static_cast<std::ptrdiff_t>(to),
                     IsAsciiLetter))
      return false;
    i = to;
  }
  return true;
}

bool IsCellEnd(char32_t cp) { return cp == 0 || cp == '\t' || cp == '\r' || cp == '\n'; }

bool IsNumberCharacter(char32_t cp) { return (cp >= '0' && cp <= '9') || cp == '.' || cp == '-' || cp == '+'; }

// A hanzi of GB2312 (the characters of Chinese text; the rest of GBK are
// rarer, and are what the three-byte UTF-8 signs read as).
bool IsGb2312Hanzi(char32_t cp) { return IsHanzi(cp) && Gb2312Costs()[cp] != kUnset; }

// The hanzi whose GB18030 bytes are the UTF-8 of a sign that ends a number
// ("°", "²", "³", "µ", "¹", "¼", "½", "¾"): after digits the sign is what a
// table holds, the hanzi never.
bool IsUnitSignReading(char32_t cp) {
  switch (cp) {
    case U'掳': case U'虏': case U'鲁': case U'碌': case U'鹿': case U'录': case U'陆': case U'戮':
      return true;
    default:
      return false;
  }
}

// A GB18030 reading that looks like Chinese: two hanzi side by side, or a
// hanzi ending a cell that it starts ("女") or that a number starts ("10位").
bool LooksChinese(const QString& text) {
  const auto at = [&](qsizetype k) -> char32_t {
    return k < 0 || k >= text.size() ? 0 : static_cast<char32_t>(text[k].unicode());
  };
  for (qsizetype k = 0; k < text.size(); ++k) {
    if (!IsGb2312Hanzi(at(k))) continue;
    if (IsGb2312Hanzi(at(k + 1))) return true;
    if (!IsCellEnd(at(k + 1))) continue;
    qsizetype start = k;
    while (!IsCellEnd(at(start - 1)) && IsNumberCharacter(at(start - 1))) --start;
    if (start < k && IsUnitSignReading(at(k))) continue;  // "45°", not "45掳"
    if (IsCellEnd(at(start - 1))) return true;
  }
  return false;
}

// Decodes with the converter of that name; false when the bytes hold an
// error for it.
bool Decode(const char* name, std::string_view bytes, QString& out) {
  QStringDecoder decoder(name, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  if (!decoder.isValid()) return false;
  out = decoder.decode(View(bytes));
  return !decoder.hasError();
}

long long Implausibility(const QString& text) {
  return TextImplausibility(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    char32_t cp, least;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, cp = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(p[i + k])) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool IsValidGb18030(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b == 0x80 || b == 0xFF || i + 1 >= n) return false;
    const unsigned char t = p[i + 1];
    if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFE)) {
      i += 2;
    } else if (t >= 0x30 && t <= 0x39) {
      if (i + 3 >= n || p[i + 2] < 0x81 || p[i + 2] > 0xFE || p[i + 3] < 0x30 || p[i + 3] > 0x39) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

long long TextImplausibility(std::u16string_view text) {
  long long total = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    total += CodePointCost(cp);
  }
  return total;
}

void EncodingEvidence::Add(std::string_view bytes) {
  if (!pending_.empty()) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      pending_.append(bytes);
      return;
    }
    pending_.append(bytes.substr(0, lf + 1));
    bytes.remove_prefix(lf + 1);
    const std::string line = std::move(pending_);
    pending_.clear();
    Line(line);
  }
  std::size_t lf;
  while ((lf = bytes.find('\n')) != std::string_view::npos) {
    Line(bytes.substr(0, lf + 1));
    bytes.remove_prefix(lf + 1);
  }
  pending_.assign(bytes);
}

void EncodingEvidence::Line(std::string_view line) {
  if (first_line_) {
    first_line_ = false;
    mark_ = line.starts_with("\xEF\xBB\xBF");
  }
  if (head_.size() + line.size() <= kScoredBytes || head_.empty()) head_.append(line);
  if (IsAsciiBytes(line)) return;
  ascii_ = false;
  if (utf8_ && !IsValidUtf8(line)) utf8_ = false;
  if (gb_ && !IsValidGb18030(line)) gb_ = false;
  if (!utf8_ || !gb_) return;
  // Valid both ways so far: what each reading makes of the line.
  if (signs_ && !IsSignText(Utf8ToUtf32(line))) signs_ = false;
  if (signs_ && !chinese_) {
    QString as_gb;
    Decode("GB18030", line, as_gb);
    chinese_ = LooksChinese(as_gb);
  }
  if (evidence_.size() + line.size() <= kScoredBytes || evidence_.empty()) evidence_.append(line);
}

EncodingGuess EncodingEvidence::Guess(bool prefer_gb) {
  if (!pending_.empty()) {
    const std::string line = std::move(pending_);
    pending_.clear();
    Line(line);
  }
  if (ascii_) return {"UTF-8", 0};
  if (mark_ && utf8_) return {"UTF-8", 3};
  if (utf8_ && !gb_) return {"UTF-8", 0};
  if (gb_ && !utf8_) return {"GB18030", 0};
  if (!gb_ && !utf8_) {
    // Neither: the detector's encoding when the converters know it, else
    // GB18030 with what it cannot read replaced.
    const std::string name = DetectorVerdict(head_);
    if (!name.empty() && name != "ASCII" && name != "UTF-8" && QStringDecoder(name.c_str()).isValid())
      return {name, 0};
    return {"GB18030", 0};
  }
  // Valid both ways. A UTF-8 reading of signs only is the text unless the
  // GB18030 reading looks like Chinese as well, which is then likelier.
  if (signs_) return {chinese_ ? "GB18030" : "UTF-8", 0};
  QString as_utf8, as_gb;
  if (!Decode("GB18030", evidence_, as_gb)) return {"UTF-8", 0};
  Decode("UTF-8", evidence_, as_utf8);
  if (IsGbName(DetectorVerdict(evidence_))) return {"GB18030", 0};
  const long long cost_gb = Implausibility(as_gb), cost_utf8 = Implausibility(as_utf8);
  if (cost_gb != cost_utf8) return {cost_gb < cost_utf8 ? "GB18030" : "UTF-8", 0};
  return {prefer_gb ? "GB18030" : "UTF-8", 0};
}

EncodingGuess GuessEncoding(std::string_view bytes, bool prefer_gb) {
  EncodingEvidence evidence;
  evidence.Add(bytes);
  return evidence.Guess(prefer_gb);
}

}  // namespace numora
