// A zip archive built in memory, one member after another, each member's
// bytes deflated as they are handed over: a member is never held whole, only
// the archive. A member's bytes are cut into pieces deflated side by side on
// worker threads, a few pieces in flight at a time; each piece starts from
// the previous piece's last 32 KiB and ends on a byte boundary, so the pieces
// joined are the member's one deflate stream. Sizes and offsets beyond 32
// bits take the Zip64 fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class ZipWriter {
 public:
  static constexpr std::size_t kDefaultPieceSize = 512 * 1024;

  // level: the deflate level, 1 (fastest) to 9. Sizes and offsets above
  // zip64_above are written in the Zip64 fields. piece_size: the bytes of a
  // member deflated as one piece (at least 1; at most 1 GiB).
  explicit ZipWriter(int level, std::uint64_t zip64_above = 0xFFFFFFFEu,
                     std::size_t piece_size = kDefaultPieceSize);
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
  // A piece of a member: its bytes, the window before them, and what they
  // deflate to (the first `used` bytes of `deflated`, a buffer kept from
  // piece to piece). crc: of `input`.
  struct Piece {
    std::string input, dictionary, deflated;
    std::size_t used = 0;
    std::uint32_t crc = 0;
  };
  class Deflater;
  class Workers;

  void HandOver(bool last);
  void CollectOldest();
  void Collect(Piece piece);
  void End();

  int level_;
  std::uint64_t zip64_above_;
  std::size_t piece_size_;
  std::uint16_t time_ = 0, date_ = 0;  // when the archive was made, in local DOS form
  std::string archive_;
  std::vector<Member> members_;
  bool open_ = false;      // a member is begun and not yet ended
  Piece current_;          // the current member's bytes not yet handed over
  std::string window_;     // the last 32 KiB handed over before them
  std::uint32_t crc_ = 0;  // of the current member's bytes collected so far
  std::vector<Piece> spare_;  // collected pieces, their buffers kept for the next
  std::unique_ptr<Deflater> deflater_;  // for the pieces deflated here
  std::unique_ptr<Workers> workers_;  // started by the first member of more than one piece
  std::deque<std::future<Piece>> in_flight_;  // in the member's order
};

}  // namespace numora
