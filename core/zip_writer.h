// A zip archive built in memory, one member after another, each member's
// bytes deflated as they are handed over: a member is never held whole, only
// the archive. Sizes and offsets beyond 32 bits take the Zip64 fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class ZipWriter {
 public:
  // level: the deflate level, 1 (fastest) to 9; level 1 takes our own quick
  // encoder, the others zlib's. Sizes and offsets above zip64_above are
  // written in the Zip64 fields.
  explicit ZipWriter(int level, std::uint64_t zip64_above = 0xFFFFFFFEu);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts a member (an ASCII path with "/" between folders), ending the
  // previous one.
  void Begin(std::string_view name);
  // More of the current member's bytes.
  void Write(std::string_view bytes);
  // A whole member.
  void Add(std::string_view name, std::string_view bytes) {
    Begin(name);
    Write(bytes);
  }
  // Ends the last member, appends the central directory and hands over the
  // archive's bytes; the writer is empty afterwards.
  std::string Finish();

 private:
  struct Member {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t size = 0, compressed = 0, offset = 0;
  };
  struct Stream;

  void Deflate(std::string_view bytes, bool finish);
  void End();

  int level_;
  std::uint64_t zip64_above_;
  std::uint16_t time_ = 0, date_ = 0;  // when the archive was made, in local DOS form
  std::string archive_;
  std::vector<Member> members_;
  std::unique_ptr<Stream> stream_;  // of the current member; null between members
  std::string data_;                // the current member's deflated bytes
  std::size_t data_used_ = 0;
};

}  // namespace numora
