#include "platform/encoding_guess.h"

#include <uchardet.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <cstdint>
#include <memory>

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

// The leading part of the text scored, ended at a line end (CR and LF are
// never part of a multi-byte character in either encoding).
constexpr std::size_t kScoredBytes = 256 * 1024;

std::string_view ScoredPart(std::string_view bytes) {
  if (bytes.size() <= kScoredBytes) return bytes;
  const std::size_t end = bytes.substr(0, kScoredBytes).find_last_of("\r\n");
  return end == std::string_view::npos ? bytes : bytes.substr(0, end + 1);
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

EncodingGuess GuessEncoding(std::string_view bytes, bool prefer_gb) {
  const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (bom && IsValidUtf8(bytes.substr(3))) return {"UTF-8", 3};
  const bool utf8 = IsValidUtf8(bytes);
  const bool gb = IsValidGb18030(bytes);
  if (utf8 && !gb) return {"UTF-8", 0};
  if (gb && !utf8) return {"GB18030", 0};
  if (!gb && !utf8) {
    // Neither: the detector's encoding when the converters know it, else
    // GB18030 with what it cannot read replaced.
    const std::string name = DetectorVerdict(ScoredPart(bytes));
    if (!name.empty() && name != "ASCII" && name != "UTF-8" && QStringDecoder(name.c_str()).isValid())
      return {name, 0};
    return {"GB18030", 0};
  }
  // Valid both ways (plain ASCII among them).
  const std::string_view part = ScoredPart(bytes);
  QString as_utf8, as_gb;
  if (!Decode("GB18030", part, as_gb)) return {"UTF-8", 0};
  Decode("UTF-8", part, as_utf8);
  if (as_gb == as_utf8) return {"UTF-8", 0};  // ASCII
  if (IsGbName(DetectorVerdict(part))) return {"GB18030", 0};
  const long long cost_gb = Implausibility(as_gb), cost_utf8 = Implausibility(as_utf8);
  if (cost_gb != cost_utf8) return {cost_gb < cost_utf8 ? "GB18030" : "UTF-8", 0};
  return {prefer_gb ? "GB18030" : "UTF-8", 0};
}

}  // namespace numora
