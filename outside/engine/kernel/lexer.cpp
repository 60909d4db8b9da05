/*
 * Turns UTF-16 script text into a flat list of tokens in one pass from left to right. Each turn of
 * the main loop skips a blank or a comment, or builds one token at the current position and moves
 * past it. Comments are tried before operators, so `//` is not read as two slashes. String
 * contents go to a shared table and the token keeps only an index. The first fault ends the pass
 * with its code and range, leaving what was already appended in place. Success closes the list
 * with a kEnd token, on which the parser relies.
 */
#include "outside/engine/kernel/lexer.h"

#include <cstdlib>
#include <string>

#include "outside/engine/compile_error_codes.h"

namespace tavrix {
namespace {

constexpr size_t kMaxStrings = 1u << 20;

// ASCII letters and the underscore only. Other letters may stand in comments and strings but are
// unknown characters elsewhere.
bool IsIdentStart(char16_t c) { return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || IsDigit(c); }
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

}  // namespace

// Neither output is cleared first, so string indices count on from whatever the table already
// holds.
bool Tokenize(const std::u16string& s, std::vector<Token>& tokens, std::u16string& strings,
              CompileError& error) {
  const int32_t n = static_cast<int32_t>(s.size());
  auto fail = [&](CompileErrorCode code, int32_t b, int32_t e) {
    error = {code, b, e};
    return false;
  };
  int32_t i = 0;
  while (i < n) {
    char16_t c = s[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    // A NUL is an unknown character wherever it stands, in comments and
    // strings too: the text does not end there.
    if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
      // Stops on the newline without taking it; the blank branch skips it on the next turn.
      while (i < n && s[i] != u'\n') {
        if (s[i] == 0) return fail(kCompileUnknownCharacter, i, i);
        ++i;
      }
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const int32_t open = i;
      i += 2;
      while (i < n && !(s[i] == u'*' && i + 1 < n && s[i + 1] == u'/')) {
        if (s[i] == 0) return fail(kCompileUnknownCharacter, i, i);
        ++i;
      }
      if (i >= n) return fail(kCompileOpenComment, open, n - 1);
      i += 2;
      continue;
    }
    Token t;
    t.begin = i;
    // A point starts a number only when a digit follows: `.5` is a number, while a lone `.`
    // reaches the switch below and fails.
    if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(s[i + 1]))) {
      std::string digits;
      int32_t j = i;
      while (j < n && IsDigit(s[j])) digits += static_cast<char>(s[j++]);
      if (j < n && s[j] == u'.') {
        digits += '.';
        ++j;
        while (j < n && IsDigit(s[j])) digits += static_cast<char>(s[j++]);
      }
      if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        digits += 'e';
        ++j;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) digits += static_cast<char>(s[j++]);
        // An exponent needs at least one digit, so `1e+` is a bad number and not 1 followed by a
        // name.
        if (j >= n || !IsDigit(s[j])) return fail(kCompileBadNumber, i, j < n ? j : n - 1);
        while (j < n && IsDigit(s[j])) digits += static_cast<char>(s[j++]);
      }
      // A number that runs into a name or another point is reported whole: `2x` and `1.2.3` each
      // give one error, not two tokens.
      if (j < n && (IsIdentChar(s[j]) || s[j] == u'.')) {
        int32_t k = j;
        while (k < n && (IsIdentChar(s[k]) || s[k] == u'.')) ++k;
        return fail(kCompileBadNumber, i, k - 1);
      }
      t.kind = Tok::kNumber;
      t.number = std::strtod(digits.c_str(), nullptr);
      t.end = j - 1;
      i = j;
      tokens.push_back(std::move(t));
      continue;
    }
    if (IsIdentStart(c)) {
      int32_t j = i;
      for (;;) {
        while (j < n && IsIdentChar(s[j])) ++j;
        // A qualified name is one token, `a::b::c` included. The pair is taken only when a name
        // follows, so `a::1` gives the name, two colons and a number.
        if (j + 2 < n && s[j] == u':' && s[j + 1] == u':' && IsIdentStart(s[j + 2])) {
          j += 2;
          continue;
        }
        break;
      }
      t.kind = Tok::kIdent;
      t.text = s.substr(i, j - i);
      t.end = j - 1;
      i = j;
      tokens.push_back(std::move(t));
      continue;
    }
    if (c == u'"') {
      std::u16string text;
      int32_t j = i + 1;
      for (;;) {
        // A literal must close on the line where it opens; a line break inside it is written as an
        // escape.
        if (j >= n || s[j] == u'\n' || s[j] == u'\r') return fail(kCompileOpenString, i, j < n ? j : n - 1);
        char16_t d = s[j];
        if (d == 0) return fail(kCompileUnknownCharacter, j, j);
        if (d == u'"') break;
        if (d == u'\\') {
          if (j + 1 >= n) return fail(kCompileOpenString, i, n - 1);
          char16_t e = s[j + 1];
          switch (e) {
            case u'n':
              text += u'\n';
              break;
            case u'r':
              text += u'\r';
              break;
            case u't':
              text += u'\t';
              break;
            case u'\\':
              text += u'\\';
              break;
            case u'"':
              text += u'"';
              break;
            default:
              return fail(kCompileBadEscape, j, j + 1);
          }
          j += 2;
          continue;
        }
        text += d;
        ++j;
      }
      // The extra 1 counts the closing zero. The index is taken before appending: with an empty
      // table, "ab" gets index 0 and leaves size 3, so the next literal gets 3.
      if (strings.size() + text.size() + 1 > kMaxStrings) return fail(kCompileTooLong, i, j);
      t.kind = Tok::kString;
      t.string_index = static_cast<int32_t>(strings.size());
      strings += text;
      strings += char16_t(0);
      t.end = j;
      i = j + 1;
      tokens.push_back(std::move(t));
      continue;
    }
    // One character of lookahead picks the longer operator first, so `a+++b` reads as `a`, `++`,
    // `+`, `b`. At the end of the text it is 0, which matches no operator.
    char16_t d = i + 1 < n ? s[i + 1] : 0;
    int32_t len = 1;
    switch (c) {
      case u'(':
        t.kind = Tok::kLParen;
        break;
      case u')':
        t.kind = Tok::kRParen;
        break;
      case u'[':
        t.kind = Tok::kLBracket;
        break;
      case u']':
        t.kind = Tok::kRBracket;
        break;
      case u',':
        t.kind = Tok::kComma;
        break;
      case u';':
        t.kind = Tok::kSemicolon;
        break;
      case u':':
        t.kind = Tok::kColon;
        break;
      case u'*':
        t.kind = Tok::kStar;
        break;
      case u'/':
        t.kind = Tok::kSlash;
        break;
      case u'^':
        t.kind = Tok::kCaret;
        break;
      case u'@':
        t.kind = Tok::kAt;
        break;
      case u'=':
        if (d == u'=')
          t.kind = Tok::kEq, len = 2;
        else
          t.kind = Tok::kAssign;
        break;
      case u'!':
        if (d == u'=')
          t.kind = Tok::kNe, len = 2;
        else
          t.kind = Tok::kNot;
        break;
      case u'<':
        if (d == u'=')
          t.kind = Tok::kLe, len = 2;
        else
          t.kind = Tok::kLt;
        break;
      case u'>':
        if (d == u'=')
          t.kind = Tok::kGe, len = 2;
        else
          t.kind = Tok::kGt;
        break;
      case u'+':
        if (d == u'+')
          t.kind = Tok::kInc, len = 2;
        else
          t.kind = Tok::kPlus;
        break;
      case u'-':
        if (d == u'-')
          t.kind = Tok::kDec, len = 2;
        else
          t.kind = Tok::kMinus;
        break;
      case u'&':
        if (d == u'&')
          t.kind = Tok::kAndAnd, len = 2;
        else
          t.kind = Tok::kAmp;
        break;
      case u'|':
        if (d != u'|') return fail(kCompileUnknownCharacter, i, i);
        t.kind = Tok::kOrOr, len = 2;
        break;
      default:
        return fail(kCompileUnknownCharacter, i, i);
    }
    t.end = i + len - 1;
    i += len;
    tokens.push_back(std::move(t));
  }
  Token end;
  end.kind = Tok::kEnd;
  // Ends are inclusive, so the end token sits on the last character, or on 0 for an empty text;
  // errors at the end then point into the text.
  end.begin = end.end = n > 0 ? n - 1 : 0;
  tokens.push_back(end);
  return true;
}

}  // namespace tavrix
