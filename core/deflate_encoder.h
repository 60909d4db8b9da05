// A fast raw deflate stream (no zlib or gzip wrapper), for the zip writer's
// quickest level: one candidate match per position, greedy, found through a
// hash of the next five bytes over the last 32 KiB, and each block coded with
// its own Huffman codes, the fixed ones or stored as it is, whichever is
// shortest. The bytes are taken in pieces of any size; the stream depends only
// on the bytes, not on how they were split.
//
// Memory: the output, plus a fixed window, hash table and block buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace numora {

class DeflateEncoder {
 public:
  DeflateEncoder();
  ~DeflateEncoder();
  DeflateEncoder(const DeflateEncoder&) = delete;
  DeflateEncoder& operator=(const DeflateEncoder&) = delete;

  // More of the stream's bytes.
  void Write(std::string_view bytes);
  // Ends the stream with its final block. Nothing may be written afterwards.
  void Finish();
  // The deflated bytes so far; the whole stream once finished.
  std::string_view Output() const { return {out_.data(), used_}; }

 private:
  struct Tables;
  struct BitWriter;

  void Compress(bool final);
  void EncodeBlock(std::size_t from, std::size_t to, std::size_t symbols, bool final);
  void WriteStored(std::size_t from, std::size_t to, bool final);
  void Reserve(std::size_t bytes);
  BitWriter Writer();             // writes from the end of the output
  void Keep(const BitWriter& w);  // takes what w wrote into the output

  std::unique_ptr<Tables> t_;
  std::size_t start_ = 0;  // window bytes before start_ are history, from start_ to end_ waiting
  std::size_t end_ = 0;
  bool finished_ = false;
  std::string out_;
  std::size_t used_ = 0;
  std::uint64_t bits_ = 0;  // bits not yet in out_, lowest first
  unsigned bit_count_ = 0;  // fewer than 8 between blocks
};

// Code lengths for a prefix code over freq[0..n) no longer than max_bits,
// with the least total of freq[i] * lengths[i] possible (package-merge).
// Symbols of zero frequency get length 0. With two or more used symbols the
// code is complete; a lone used symbol gets length 1.
void LimitedCodeLengths(const std::uint32_t* freq, int n, int max_bits, std::uint8_t* lengths);

}  // namespace numora
