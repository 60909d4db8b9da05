#include "core/rtf_text.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/code_page_decoder.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// Groups nested deeper than this are read as part of the group around them,
// so a hostile file cannot make the reader's state grow without end.
constexpr std::size_t kMaxDepth = 512;

// The code page of \'hh bytes when the document names none: the ANSI code
// page of the format, Western European.
constexpr int kDefaultCodePage = 1252;

// The Windows code page of a font character set (\fcharset); 0 for the
// document's own (the default set, symbol and unknown sets).
int CodePageOfCharset(long charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI, Western European
    case 77: return 10000;   // Mac Roman
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB2312 (GBK)
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Central European
    case 255: return 437;    // OEM
    default: return 0;
  }
}

long Clamp(long value, long lo, long hi) { return std::min(std::max(value, lo), hi); }

// ASCII classes, whatever the C locale says.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Destination { Text, FontTable, ColorTable, Skip };

// What a control word does for this reader.
enum class WordKind {
  Other,
  FontTable, ColorTable, Skipped, Bin,
  Font, FontCharset, FontCodePage, Red, Green, Blue,
  AnsiCodePage, DefaultFont, UnicodeSkip, Unicode,
  Paragraph, Row, Line, Tab, Special,
  Plain, Bold, Italic, Strike, Underline, UnderlineNone, Super, Sub, NoSuperSub,
  FontSize, Color, Background, Highlight,
  ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify,
  LeftIndent, RightIndent, FirstLineIndent, SpaceBefore, SpaceAfter,
};

// Groups whose contents are not document text.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info",       "pict",      "object",    "fldinst",  "header",    "footer",
    "headerl",    "headerr",    "headerf",   "footerl",   "footerr",  "footerf",   "footnote",
    "annotation", "listtable",  "listoverridetable",      "rsidtbl",  "themedata", "xmlnstbl",
    "shp",        "nonshppict", "xe",        "tc",        "txe",      "revtbl",    "filetbl"};

// Control words that stand for a character.
constexpr std::pair<std::string_view, std::string_view> kSpecialCharacters[] = {
    {"emdash", "\u2014"},    {"endash", "\u2013"},    {"lquote", "\u2018"}, {"rquote", "\u2019"},
    {"ldblquote", "\u201C"}, {"rdblquote", "\u201D"}, {"bullet", "\u2022"}, {"enspace", "\u2002"},
    {"emspace", "\u2003"},   {"qmspace", "\u2005"},
};

// Control words are short: a plain multiplicative hash serves.
struct WordHash {
  std::size_t operator()(std::string_view word) const {
    std::size_t h = word.size();
    for (const char c : word) h = h * 131 + static_cast<unsigned char>(c);
    return h;
  }
};

WordKind KindOf(std::string_view word) {
  using Kinds = std::unordered_map<std::string_view, WordKind, WordHash>;
  static const Kinds kKinds = [] {
    Kinds kinds = {
        {"fonttbl", WordKind::FontTable},  {"colortbl", WordKind::ColorTable}, {"bin", WordKind::Bin},
        {"f", WordKind::Font},             {"fcharset", WordKind::FontCharset}, {"cpg", WordKind::FontCodePage},
        {"red", WordKind::Red},            {"green", WordKind::Green},         {"blue", WordKind::Blue},
        {"ansicpg", WordKind::AnsiCodePage}, {"deff", WordKind::DefaultFont}, {"uc", WordKind::UnicodeSkip},
        {"u", WordKind::Unicode},          {"par", WordKind::Paragraph},       {"sect", WordKind::Paragraph},
        {"page", WordKind::Paragraph},     {"row", WordKind::Row},             {"nestrow", WordKind::Row},
        {"line", WordKind::Line},          {"tab", WordKind::Tab},             {"cell", WordKind::Tab},
        {"nestcell", WordKind::Tab},       {"plain", WordKind::Plain},         {"b", WordKind::Bold},
        {"i", WordKind::Italic},           {"strike", WordKind::Strike},       {"striked", WordKind::Strike},
        {"ulnone", WordKind::UnderlineNone}, {"super", WordKind::Super},      {"sub", WordKind::Sub},
        {"nosupersub", WordKind::NoSuperSub}, {"fs", WordKind::FontSize},     {"cf", WordKind::Color},
        {"cb", WordKind::Background},      {"chcbpat", WordKind::Background},  {"highlight", WordKind::Highlight},
        {"pard", WordKind::ParagraphDefault}, {"ql", WordKind::AlignLeft},    {"qc", WordKind::AlignCenter},
        {"qr", WordKind::AlignRight},      {"qj", WordKind::AlignJustify},     {"qd", WordKind::AlignJustify},
        {"li", WordKind::LeftIndent},      {"lin", WordKind::LeftIndent},      {"ri", WordKind::RightIndent},
        {"rin", WordKind::RightIndent},    {"fi", WordKind::FirstLineIndent},  {"sb", WordKind::SpaceBefore},
        {"sa", WordKind::SpaceAfter},
    };
    for (std::string_view word : kSkippedDestinations) kinds.emplace(word, WordKind::Skipped);
    for (const auto& special : kSpecialCharacters) kinds.emplace(special.first, WordKind::Special);
    // Every kind of underline (single, double, dotted, wavy, ...) but its colour.
    for (std::string_view word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                                  "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                                  "ululdbwave", "ulw", "ulwave"})
      kinds.emplace(word, WordKind::Underline);
    return kinds;
  }();
  const auto it = kKinds.find(word);
  return it == kKinds.end() ? WordKind::Other : it->second;
}

// The character formatting of the reader, with the font as its number.
struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int vertical = 0;
  long font = -1;  // -1: the document's default font
  int half_points = 0;
  int color = -1;  // colour table index; -1: automatic
  int background = -1;
  bool operator==(const CharState&) const = default;
};

struct CharStateHash {
  std::size_t operator()(const CharState& c) const {
    std::size_t h = static_cast<std::size_t>(c.bold | c.italic << 1 | c.underline << 2 | c.strike << 3) |
                    static_cast<std::size_t>(c.vertical + 1) << 4;
    for (long v : {c.font, static_cast<long>(c.half_points), static_cast<long>(c.color), static_cast<long>(c.background)})
      h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
  }
};

struct State {
  Destination destination = Destination::Text;
  int uc = 1;  // replacement characters after \uN
  CharState chars;
  RtfParagraphFormat paragraph;
};

struct Font {
  std::string name;
  int code_page = 0;  // 0: the document's
  bool own_code_page = false;  // named by \cpg, which its character set does not override
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  RtfDocument Read() {
    states_.push_back({});
    document_.paragraphs.emplace_back();
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          OpenGroup();
          break;
        case '}':
          CloseGroup();
          break;
        case '\\':
          ControlSymbolOrWord();
          break;
        case '\r':
        case '\n':
          break;  // line breaks of the file itself mean nothing
        default:
          if (pending_skip_ == 0 && Where() == Destination::Text) {
            TextBytes();
          } else {
            Byte(static_cast<unsigned char>(c));
          }
      }
    }
    FlushBytes();
    // A final paragraph mark does not open an empty paragraph of its own.
    auto& paragraphs = document_.paragraphs;
    if (paragraphs.size() > 1 && paragraphs.back().runs.empty()) paragraphs.pop_back();
    return std::move(document_);
  }

 private:
  State& Current() { return states_.back(); }
  Destination Where() const { return states_.back().destination; }

  void OpenGroup() {
    FlushBytes();
    if (states_.size() >= kMaxDepth) {
      ++overflow_depth_;
      return;
    }
    states_.push_back(states_.back());
  }

  void CloseGroup() {
    FlushBytes();
    pending_skip_ = 0;
    if (overflow_depth_ > 0) {
      --overflow_depth_;
      return;
    }
    if (states_.size() <= 1) return;
    if (Where() == Destination::FontTable) EndFont();
    states_.pop_back();
  }

  // --- text ----------------------------------------------------------------------------

  // A byte of text: gathered, so multi-byte characters decode together.
  void Byte(unsigned char b) {
    if (pending_skip_ > 0) {
      --pending_skip_;
      return;
    }
    switch (Where()) {
      case Destination::Skip:
        return;
      case Destination::ColorTable:
        if (b == ';') EndColor();
        return;
      case Destination::FontTable:
        if (b == ';') {
          EndFont();
        } else {
          font_bytes_.push_back(static_cast<char>(b));
        }
        return;
      case Destination::Text:
        if (bytes_.empty()) bytes_state_ = Current().chars;
        bytes_.push_back(static_cast<char>(b));
        return;
    }
  }

  // Plain text bytes from the one before pos_ on, up to the next character
  // that means more than itself.
  void TextBytes() {
    const std::size_t begin = pos_ - 1;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
      ++pos_;
    }
    if (bytes_.empty()) bytes_state_ = Current().chars;
    bytes_.append(in_.data() + begin, pos_ - begin);
  }

  CodePageDecoder& Decoder(int code_page) {
    auto it = decoders_.find(code_page);
    if (it == decoders_.end()) it = decoders_.emplace(code_page, CodePageDecoder(code_page)).first;
    return it->second;
  }

  // The decoder of text in this formatting's font; the last one is kept,
  // until the tables or the document's code page change.
  CodePageDecoder& DecoderOf(const CharState& chars) {
    if (last_decoder_ && chars.font == last_decoder_font_) return *last_decoder_;
    const long id = chars.font >= 0 ? chars.font : default_font_;
    const auto font = fonts_.find(id);
    const int code_page = font != fonts_.end() && font->second.code_page != 0 ? font->second.code_page : code_page_;
    last_decoder_font_ = chars.font;
    last_decoder_ = &Decoder(code_page);
    return *last_decoder_;
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    DecoderOf(bytes_state_).Append(bytes_, RunText(bytes_state_));
    bytes_.clear();
  }

  // Text already decoded, in the current formatting. A TAB or a line break
  // joins the bytes waiting to be decoded: they mean the same in every code
  // page.
  void Text(std::string_view utf8) {
    if (Where() != Destination::Text) return;
    if (utf8.size() == 1 && (utf8[0] == '\t' || utf8[0] == '\n')) {
      if (bytes_.empty()) bytes_state_ = Current().chars;
      bytes_ += utf8;
      return;
    }
    FlushBytes();
    AppendText(utf8, Current().chars);
  }

  void AppendText(std::string_view utf8, const CharState& chars) { RunText(chars) += utf8; }

  // The text of the paragraph's run in this formatting: its last run, or a
  // new one.
  std::string& RunText(const CharState& chars) {
    RtfParagraph& paragraph = document_.paragraphs.back();
    paragraph.format = Current().paragraph;
    if (paragraph.runs.empty() || !(last_run_state_ == chars)) {
      paragraph.runs.push_back({std::string(), FormatIndex(chars)});
      last_run_state_ = chars;
    }
    return paragraph.runs.back().text;
  }

  // The document's number of the formatting, each one listed once.
  int FormatIndex(const CharState& chars) {
    auto [it, fresh] = format_index_.try_emplace(chars, static_cast<int>(document_.formats.size()));
    if (fresh) document_.formats.push_back(Resolve(chars));
    return it->second;
  }

  RtfCharFormat Resolve(const CharState& chars) const {
    RtfCharFormat format;
    format.bold = chars.bold;
    format.italic = chars.italic;
    format.underline = chars.underline;
    format.strike = chars.strike;
    format.vertical = chars.vertical;
    const long id = chars.font >= 0 ? chars.font : default_font_;
    if (const auto font = fonts_.find(id); font != fonts_.end()) format.font = font->second.name;
    format.half_points = chars.half_points;
    format.color = TableColor(chars.color);
    format.background = TableColor(chars.background);
    return format;
  }

  // An entry of the colour table; none for an automatic or missing one.
  std::optional<RtfColor> TableColor(int index) const {
    if (index < 0 || index >= static_cast<int>(colors_.size())) return std::nullopt;
    return colors_[index];
  }

  // Ends the paragraph in the paragraph formatting at its mark; a table
  // row's last cell leaves no TAB behind.
  void EndParagraph(bool row_end = false) {
    FlushBytes();
    RtfParagraph& paragraph = document_.paragraphs.back();
    paragraph.format = Current().paragraph;
    if (row_end && !paragraph.runs.empty()) {
      std::string& text = paragraph.runs.back().text;
      if (!text.empty() && text.back() == '\t') text.pop_back();
      if (text.empty()) paragraph.runs.pop_back();
    }
    document_.paragraphs.emplace_back();
  }

  // --- font and colour tables ------------------------------------------------------------

  void EndFont() {
    if (font_id_ >= 0) {
      Font& font = fonts_[font_id_];
      std::string name;
      Decoder(font.code_page != 0 ? font.code_page : code_page_).Append(font_bytes_, name);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      while (!name.empty() && name.front() == ' ') name.erase(name.begin());
      font.name = std::move(name);
    }
    font_id_ = -1;
    font_bytes_.clear();
  }

  void EndColor() {
    colors_.push_back(color_seen_ ? std::optional<RtfColor>(color_) : std::nullopt);
    color_ = 0;
    color_seen_ = false;
  }

  // --- control words ---------------------------------------------------------------------

  void ControlSymbolOrWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    // Words are at most 32 letters; a longer one is no word this reader knows.
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, 33));
    bool has_param = false;
    long param = 0;
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
      const bool negative = in_[pos_] == '-';
      if (negative) ++pos_;
      int digits = 0;
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        if (digits < 10) param = param * 10 + (in_[pos_] - '0');
        ++digits;
        ++pos_;
      }
      has_param = digits > 0;
      if (negative) param = -param;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word
    Word(word, has_param, param);
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Byte(static_cast<unsigned char>(c));
        break;
      case '\'': {
        // Two hex digits; anything else is read on as text.
        if (pos_ + 2 <= in_.size() && HexValue(in_[pos_]) >= 0 && HexValue(in_[pos_ + 1]) >= 0) {
          const int b = HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]);
          pos_ += 2;
          Byte(static_cast<unsigned char>(b));
        }
        break;
      }
      case '*':
        Current().destination = Destination::Skip;
        break;
      case '~':
        Text("\u00A0");
        break;
      case '-':
        break;  // optional hyphen
      case '_':
        Text("-");
        break;
      case '\r':
      case '\n':
        if (Where() == Destination::Text) EndParagraph();  // "\" at a line end is \par
        break;
      case '\t':
        Text("\t");
        break;
      default:
        break;
    }
  }

  void Word(std::string_view word, bool has_param, long param) {
    const WordKind kind = KindOf(word);
    State& s = Current();
    CharState& ch = s.chars;
    RtfParagraphFormat& para = s.paragraph;
    const bool on = !has_param || param != 0;

    switch (kind) {
      // Destinations.
      case WordKind::FontTable:
        FlushBytes();
        s.destination = Destination::FontTable;
        return;
      case WordKind::ColorTable:
        FlushBytes();
        s.destination = Destination::ColorTable;
        return;
      case WordKind::Skipped:
        FlushBytes();
        s.destination = Destination::Skip;
        return;
      case WordKind::Bin: {
        // Binary data: skipped whole, whatever it holds.
        FlushBytes();
        const long n = has_param ? std::max(0L, param) : 0;
        pos_ += std::min(static_cast<std::size_t>(n), in_.size() - pos_);
        return;
      }
      default:
        break;
    }

    // Tables of the header.
    if (s.destination == Destination::FontTable) {
      last_decoder_ = nullptr;  // fonts' code pages may change
      if (kind == WordKind::Unicode) {
        pending_skip_ = s.uc;  // a character of a font name this reader leaves out
      } else if (kind == WordKind::Font && has_param) {
        EndFont();
        font_id_ = param;
        fonts_[font_id_];
      } else if (kind == WordKind::FontCharset && has_param && font_id_ >= 0) {
        const int cp = CodePageOfCharset(param);
        Font& font = fonts_[font_id_];
        if (!font.own_code_page && (font.code_page == 0 || cp != 0)) font.code_page = cp;
      } else if (kind == WordKind::FontCodePage && has_param && font_id_ >= 0 && param > 0) {
        fonts_[font_id_].code_page = static_cast<int>(Clamp(param, 1, 65535));
        fonts_[font_id_].own_code_page = true;
      }
      return;
    }
    if (s.destination == Destination::ColorTable) {
      const RtfColor part = static_cast<RtfColor>(Clamp(param, 0, 255));
      if (kind == WordKind::Red) {
        color_ = (color_ & 0x00FFFF) | part << 16;
        color_seen_ = true;
      } else if (kind == WordKind::Green) {
        color_ = (color_ & 0xFF00FF) | part << 8;
        color_seen_ = true;
      } else if (kind == WordKind::Blue) {
        color_ = (color_ & 0xFFFF00) | part;
        color_seen_ = true;
      }
      return;
    }

    // Document settings (read wherever they stand).
    switch (kind) {
      case WordKind::AnsiCodePage:
        if (has_param) code_page_ = param > 0 ? static_cast<int>(Clamp(param, 1, 65535)) : kDefaultCodePage;
        last_decoder_ = nullptr;
        return;
      case WordKind::DefaultFont:
        if (has_param) default_font_ = param;
        last_decoder_ = nullptr;
        return;
      case WordKind::UnicodeSkip:
        if (has_param) s.uc = static_cast<int>(Clamp(param, 0, 16));
        return;
      default:
        break;
    }
    if (s.destination == Destination::Skip) return;

    switch (kind) {
      case WordKind::Unicode:
        if (has_param) {
          Unicode(param);
          pending_skip_ = s.uc;
        }
        break;
      // Breaks and special characters.
      case WordKind::Paragraph:
        EndParagraph();
        break;
      case WordKind::Row:
        EndParagraph(true);
        break;
      case WordKind::Line:
        Text("\n");
        break;
      case WordKind::Tab:
        Text("\t");
        break;
      case WordKind::Special:
        Text(Special(word));
        break;
      // Character formatting.
      case WordKind::Plain:
        FlushBytes();
        ch = CharState{};
        break;
      case WordKind::Bold:
        SetChar(ch.bold, on);
        break;
      case WordKind::Italic:
        SetChar(ch.italic, on);
        break;
      case WordKind::Strike:
        SetChar(ch.strike, on);
        break;
      case WordKind::UnderlineNone:
        SetChar(ch.underline, false);
        break;
      case WordKind::Underline:
        SetChar(ch.underline, on);
        break;
      case WordKind::Super:
        SetChar(ch.vertical, 1);
        break;
      case WordKind::Sub:
        SetChar(ch.vertical, -1);
        break;
      case WordKind::NoSuperSub:
        SetChar(ch.vertical, 0);
        break;
      case WordKind::Font:
        if (has_param) SetChar(ch.font, param);
        break;
      case WordKind::FontSize:
        if (has_param) SetChar(ch.half_points, static_cast<int>(param > 0 ? Clamp(param, 2, 3276) : 0));
        break;
      case WordKind::Color:
        if (has_param) SetChar(ch.color, static_cast<int>(Clamp(param, -1, 1 << 20)));
        break;
      case WordKind::Background:
        if (has_param) SetChar(ch.background, static_cast<int>(Clamp(param, -1, 1 << 20)));
        break;
      case WordKind::Highlight:
        // Highlight 0 is none, as is an automatic entry.
        if (has_param) SetChar(ch.background, static_cast<int>(param <= 0 ? -1 : Clamp(param, -1, 1 << 20)));
        break;
      // Paragraph formatting.
      case WordKind::ParagraphDefault:
        para = RtfParagraphFormat{};
        break;
      case WordKind::AlignLeft:
        para.align = RtfAlign::Left;
        break;
      case WordKind::AlignCenter:
        para.align = RtfAlign::Center;
        break;
      case WordKind::AlignRight:
        para.align = RtfAlign::Right;
        break;
      case WordKind::AlignJustify:
        para.align = RtfAlign::Justify;
        break;
      case WordKind::LeftIndent:
        if (has_param) para.left_twips = Twips(param);
        break;
      case WordKind::RightIndent:
        if (has_param) para.right_twips = Twips(param);
        break;
      case WordKind::FirstLineIndent:
        if (has_param) para.first_line_twips = Twips(param);
        break;
      case WordKind::SpaceBefore:
        if (has_param) para.space_before_twips = std::max(0, Twips(param));
        break;
      case WordKind::SpaceAfter:
        if (has_param) para.space_after_twips = std::max(0, Twips(param));
        break;
      default:
        break;  // a control word this reader does not need
    }
  }

  static int Twips(long value) { return static_cast<int>(Clamp(value, -31680, 31680)); }

  template <class T, class V>
  void SetChar(T& field, V value) {
    if (field == static_cast<T>(value)) return;
    FlushBytes();
    field = static_cast<T>(value);
  }

  static std::string_view Special(std::string_view word) {
    for (const auto& [name, text] : kSpecialCharacters)
      if (word == name) return text;
    return {};
  }

  void Unicode(long param) {
    long cp = param < 0 ? param + 65536 : param;
    std::string utf8;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // A surrogate pair arrives as two \u words.
      if (high_surrogate_) AppendUtf8(utf8, 0xFFFD);
      high_surrogate_ = cp;
    } else {
      if (cp >= 0xDC00 && cp <= 0xDFFF && high_surrogate_) {
        cp = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (cp - 0xDC00);
      } else if (high_surrogate_) {
        AppendUtf8(utf8, 0xFFFD);
      }
      high_surrogate_ = 0;
      const bool valid = cp >= 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
      AppendUtf8(utf8, valid ? static_cast<char32_t>(cp) : 0xFFFD);
    }
    if (!utf8.empty()) Text(utf8);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<State> states_;
  std::size_t overflow_depth_ = 0;
  RtfDocument document_;
  CharState last_run_state_;
  std::unordered_map<CharState, int, CharStateHash> format_index_;

  // Text bytes not yet decoded, all in bytes_state_: every change of the
  // character formatting, and every group's start and end, decodes them
  // first.
  std::string bytes_;
  CharState bytes_state_;
  std::map<int, CodePageDecoder> decoders_;
  CodePageDecoder* last_decoder_ = nullptr;
  long last_decoder_font_ = 0;

  int code_page_ = kDefaultCodePage;
  long default_font_ = -1;
  std::map<long, Font> fonts_;
  long font_id_ = -1;  // the font table's entry being read
  std::string font_bytes_;
  std::vector<std::optional<RtfColor>> colors_;
  RtfColor color_ = 0;
  bool color_seen_ = false;

  long high_surrogate_ = 0;
  int pending_skip_ = 0;
};

}  // namespace

bool LooksLikeRtf(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text.substr(0, 5) == "{\\rtf";
}

RtfDocument ReadRtf(std::string_view rtf) { return RtfReader(rtf).Read(); }

std::string RtfDocumentText(const RtfDocument& document) {
  std::string text;
  bool first = true;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    if (!first) text.push_back('\n');
    first = false;
    for (const RtfRun& run : paragraph.runs) text += run.text;
  }
  return text;
}

std::string RtfToText(std::string_view rtf) { return RtfDocumentText(ReadRtf(rtf)); }

}  // namespace numora
