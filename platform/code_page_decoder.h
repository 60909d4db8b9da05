// Bytes in a Windows code page (936, 950, 1252, ...), as documents of the
// Windows era name their encoding, decoded to UTF-8. One decoder serves many
// pieces of text, so a document of many small pieces converts quickly.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace numora {

class CodePageDecoder {
 public:
  // 936 is read as GB18030 (which holds all of GBK), 65001 as UTF-8.
  explicit CodePageDecoder(int code_page);
  ~CodePageDecoder();
  CodePageDecoder(CodePageDecoder&&) noexcept;
  CodePageDecoder& operator=(CodePageDecoder&&) noexcept;

  // False when no converter knows the code page; Append then reads the bytes
  // as the program reads a text file of unknown encoding (UTF-8 when valid,
  // else GB18030).
  bool Known() const;

  // Appends the UTF-8 text of the bytes; bytes that do not decode become
  // U+FFFD.
  void Append(std::string_view bytes, std::string& utf8);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace numora
