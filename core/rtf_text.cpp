#include "core/rtf_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/code_page.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// Groups whose contents are not document text.
bool SkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 18> kSkipped = {
      "fonttbl", "colortbl",  "stylesheet", "info",      "pict",
      "object",  "fldinst",   "header",     "footer",    "headerl",
      "headerr", "footerl",   "footerr",    "listtable", "listoverridetable",
      "rsidtbl", "themedata", "xmlnstbl"};
  return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  std::string Read() {
    states_.push_back({});
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        FlushBytes();
        states_.push_back(states_.back());
      } else if (c == '}') {
        ++pos_;
        FlushBytes();
        if (states_.size() > 1) states_.pop_back();
        pending_skip_ = 0;
      } else if (c == '\\') {
        ++pos_;
        ControlSymbolOrWord();
      } else if (c == '\r' || c == '\n') {
        ++pos_;  // line breaks of the file itself mean nothing
      } else {
        ++pos_;
        Byte(static_cast<unsigned char>(c));
      }
    }
    FlushBytes();
    if (!out_.empty() && out_.back() == '\n') out_.pop_back();  // the last paragraph's end
    return out_;
  }

 private:
  struct State {
    bool skip = false;
    int uc = 1;  // replacement characters after \uN
  };

  bool Skipping() const { return states_.back().skip; }

  // A byte of text: gathered, so multi-byte characters decode together.
  void Byte(unsigned char b) {
    if (Skipping()) return;
    if (pending_skip_ > 0) {
      --pending_skip_;
      return;
    }
    bytes_.push_back(static_cast<char>(b));
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    out_ += DecodeBytes(bytes_);
    bytes_.clear();
  }

  std::string DecodeBytes(const std::string& bytes) const {
    bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return bytes;
    if (code_page_ == 65001) return bytes;
    if (code_page_ == 1252 || code_page_ == 28591) {
      // Western: each byte is the character of that number (as in Latin-1).
      std::string utf8;
      for (const char c : bytes) AppendUtf8(utf8, static_cast<unsigned char>(c));
      return utf8;
    }
    // GBK (936) and unknown code pages: GB18030 reads GBK; a text that is
    // valid UTF-8 is taken as such.
    return DecodeText(bytes);
  }

  void Text(std::string_view utf8) {
    if (Skipping()) return;
    FlushBytes();
    out_ += utf8;
  }

  void ControlSymbolOrWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          Byte(static_cast<unsigned char>(c));
          break;
        case '\'': {
          // Two hex digits; anything else is read on as text.
          if (pos_ + 2 <= in_.size() && std::isxdigit(static_cast<unsigned char>(in_[pos_])) &&
              std::isxdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            const std::string hex(in_.substr(pos_, 2));
            pos_ += 2;
            Byte(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16)));
          }
          break;
        }
        case '*':
          states_.back().skip = true;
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
          Text("\n");  // "\" at a line end is \par
          break;
        case '\t':
          Text("\t");
          break;
        default:
          break;
      }
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool has_param = false;
    long param = 0;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      const std::size_t p0 = pos_;
      if (in_[pos_] == '-') ++pos_;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) ++pos_;
      const std::string digits(in_.substr(p0, pos_ - p0));
      param = std::strtol(digits.c_str(), nullptr, 10);
      has_param = digits != "-";
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word
    Word(word, has_param, param);
  }

  void Word(std::string_view word, bool has_param, long param) {
    if (SkippedDestination(word)) {
      states_.back().skip = true;
      return;
    }
    if (word == "par" || word == "line" || word == "sect" || word == "page") {
      Text("\n");
    } else if (word == "tab") {
      Text("\t");
    } else if (word == "cell") {
      Text("\t");
    } else if (word == "row") {
      Text("\n");
    } else if (word == "emdash") {
      Text("\u2014");
    } else if (word == "endash") {
      Text("\u2013");
    } else if (word == "lquote") {
      Text("\u2018");
    } else if (word == "rquote") {
      Text("\u2019");
    } else if (word == "ldblquote") {
      Text("\u201C");
    } else if (word == "rdblquote") {
      Text("\u201D");
    } else if (word == "bullet") {
      Text("\u2022");
    } else if (word == "ansicpg" && has_param) {
      code_page_ = param;
    } else if (word == "uc" && has_param) {
      states_.back().uc = static_cast<int>(std::max(0L, param));
    } else if (word == "u" && has_param) {
      if (Skipping()) return;
      long cp = param < 0 ? param + 65536 : param;
      std::string utf8;
      // A surrogate pair arrives as two \u words.
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        high_surrogate_ = cp;
      } else {
        if (cp >= 0xDC00 && cp <= 0xDFFF && high_surrogate_) {
          cp = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (cp - 0xDC00);
        }
        high_surrogate_ = 0;
        AppendUtf8(utf8, static_cast<char32_t>(cp));
        Text(utf8);
      }
      pending_skip_ = states_.back().uc;
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<State> states_;
  std::string bytes_;
  std::string out_;
  long code_page_ = 936;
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

std::string RtfToText(std::string_view rtf) { return RtfReader(rtf).Read(); }

}  // namespace numora
