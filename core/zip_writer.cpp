/*
 * Builds a zip archive in memory and returns it as one string. Begin opens a member, Write
 * compresses its bytes while the checksum and size run along, and End, called by the next Begin or
 * by Finish, appends the header and then the data. The compressed data waits in a buffer until
 * then, because the header in front of it holds the checksum and both sizes. Finish adds the
 * directory from what End noted for each member, and empties the writer.
 */
#include "core/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/deflate_encoder.h"

namespace numora {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kZip64EndOfDirectory = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kVersionDeflate = 20;  // 2.0: deflate
constexpr std::uint16_t kVersionZip64 = 45;    // 4.5: Zip64 fields
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint32_t kMore32 = 0xFFFFFFFFu;  // "see the Zip64 field"
// deflate takes at most 32-bit lengths at a time.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// Low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void Put16(std::string& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.append(b, 2);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void Put64(std::string& out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace

// The state of the one open member: its encoder, and the checksum and length of the bytes before
// compression.
struct ZipWriter::Stream {
  // Level 1 takes the quick encoder of our own, the other levels zlib.
  std::unique_ptr<DeflateEncoder> quick;
  z_stream z{};
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  explicit Stream(int level) {
    if (level == 1) {
      quick = std::make_unique<DeflateEncoder>();
    } else if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      // Raw deflate data, as a zip member holds it.
      throw std::bad_alloc();
    }
    crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
  }
  // With the quick encoder z was never initialised, so there is nothing for zlib to release.
  ~Stream() {
    if (!quick) deflateEnd(&z);
  }
};

// Sizes and offsets above zip64_above go into 64-bit fields, the others into 32-bit ones, so the
// threshold itself must fit in 32 bits. The time is taken once and stamped on every member.
ZipWriter::ZipWriter(int level, std::uint64_t zip64_above) : level_(level), zip64_above_(zip64_above) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) && local.tm_year >= 80) {
    // Hours from bit 11, minutes from bit 5, then seconds in steps of two: 13:45:30 gives 26624 +
    // 1440 + 15 = 28079. The date counts its years from 1980, so an earlier one cannot be stored.
    time_ = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    date_ = static_cast<std::uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  } else {
    date_ = 1 << 5 | 1;  // 1 January 1980
  }
}

ZipWriter::~ZipWriter() = default;

// The open member is ended before the new one is added, since End fills in members_.back().
void ZipWriter::Begin(std::string_view name) {
  End();
  members_.push_back(Member{std::string(name)});
  stream_ = std::make_unique<Stream>(level_);
  data_used_ = 0;
}

void ZipWriter::Write(std::string_view bytes) {
  if (!stream_) throw std::logic_error("ZipWriter::Write outside a member");
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kMaxPiece);
    stream_->crc = static_cast<std::uint32_t>(
        crc32(stream_->crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size())));
    stream_->size += piece.size();
    Deflate(piece, false);
    bytes.remove_prefix(piece.size());
  }
}

// The quick encoder keeps its own output; zlib's goes into data_, of which the first data_used_
// bytes are filled.
void ZipWriter::Deflate(std::string_view bytes, bool finish) {
  if (stream_->quick) {
    stream_->quick->Write(bytes);
    if (finish) stream_->quick->Finish();
    return;
  }
  z_stream& z = stream_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  for (;;) {
    // Room for all this piece can deflate to; the buffer grows by half at
    // least.
    const std::size_t wanted = std::min<std::size_t>(deflateBound(&z, z.avail_in) + 64, kMaxPiece);
    // With 900 of 1000 bytes used and 200 wanted, the buffer grows to 1500. Growing may move it,
    // so next_out is set anew in each round.
    if (data_.size() - data_used_ < wanted) data_.resize(std::max(data_used_ + wanted, data_.size() * 3 / 2));
    const std::size_t room = std::min(data_.size() - data_used_, kMaxPiece);
    z.next_out = reinterpret_cast<Bytef*>(data_.data() + data_used_);
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
    data_used_ += room - z.avail_out;
    if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    // Without finish it is enough that the input is used up, as zlib may hold output back for a
    // later call; the end of the stream must be reached explicitly.
    if (finish ? rc == Z_STREAM_END : z.avail_in == 0) return;
  }
}

void ZipWriter::End() {
  if (!stream_) return;
  Deflate({}, true);
  // Taking the stream out marks the member as closed, so a second End does nothing. The local
  // keeps the encoder alive while its output is copied below.
  const std::unique_ptr<Stream> stream = std::move(stream_);
  const std::string_view data =
      stream->quick ? stream->quick->Output() : std::string_view(data_.data(), data_used_);
  Member& m = members_.back();
  m.crc = stream->crc;
  m.size = stream->size;
  m.compressed = data.size();
  m.offset = archive_.size();

  const bool zip64 = m.size > zip64_above_ || m.compressed > zip64_above_;
  archive_.reserve(archive_.size() + 30 + m.name.size() + 20 + m.compressed);
  Put32(archive_, kLocalHeader);
  Put16(archive_, zip64 ? kVersionZip64 : kVersionDeflate);
  Put16(archive_, 0);  // flags
  Put16(archive_, kDeflated);
  Put16(archive_, time_);
  Put16(archive_, date_);
  Put32(archive_, m.crc);
  // If either size is too big, both are marked and both go into the extra field, the original size
  // first.
  Put32(archive_, zip64 ? kMore32 : static_cast<std::uint32_t>(m.compressed));
  Put32(archive_, zip64 ? kMore32 : static_cast<std::uint32_t>(m.size));
  Put16(archive_, static_cast<std::uint16_t>(m.name.size()));
  Put16(archive_, zip64 ? 20 : 0);
  archive_ += m.name;
  if (zip64) {
    Put16(archive_, kZip64Extra);
    Put16(archive_, 16);
    Put64(archive_, m.size);
    Put64(archive_, m.compressed);
  }
  archive_ += data;
  data_used_ = 0;
}

std::string ZipWriter::Finish() {
  End();
  // Swapping with an empty string frees the buffer, which clear() need not do, before the
  // directory is built.
  std::string().swap(data_);
  const std::uint64_t directory_offset = archive_.size();
  for (const Member& m : members_) {
    // Unlike the local header, the directory moves just the fields that are too big: a big offset
    // alone gives extra = 8 and a field of 12 bytes with its tag and length. The order below is
    // fixed, as a reader matches the values to the marked fields by position.
    const bool big_size = m.size > zip64_above_, big_compressed = m.compressed > zip64_above_,
               big_offset = m.offset > zip64_above_;
    const int extra = 8 * (big_size + big_compressed + big_offset);
    Put32(archive_, kCentralHeader);
    Put16(archive_, extra ? kVersionZip64 : kVersionDeflate);  // made by: MS-DOS attributes
    Put16(archive_, extra ? kVersionZip64 : kVersionDeflate);
    Put16(archive_, 0);
    Put16(archive_, kDeflated);
    Put16(archive_, time_);
    Put16(archive_, date_);
    Put32(archive_, m.crc);
    Put32(archive_, big_compressed ? kMore32 : static_cast<std::uint32_t>(m.compressed));
    Put32(archive_, big_size ? kMore32 : static_cast<std::uint32_t>(m.size));
    Put16(archive_, static_cast<std::uint16_t>(m.name.size()));
    Put16(archive_, static_cast<std::uint16_t>(extra ? extra + 4 : 0));
    Put16(archive_, 0);  // comment
    Put16(archive_, 0);  // disk
    Put16(archive_, 0);  // internal attributes
    Put32(archive_, 0);  // external attributes
    Put32(archive_, big_offset ? kMore32 : static_cast<std::uint32_t>(m.offset));
    archive_ += m.name;
    if (extra) {
      Put16(archive_, kZip64Extra);
      Put16(archive_, static_cast<std::uint16_t>(extra));
      if (big_size) Put64(archive_, m.size);
      if (big_compressed) Put64(archive_, m.compressed);
      if (big_offset) Put64(archive_, m.offset);
    }
  }
  const std::uint64_t directory_size = archive_.size() - directory_offset;
  const std::uint64_t count = members_.size();
  // A count of 0xFFFF already needs Zip64, because that value is the marker in the 16-bit field.
  const bool zip64 = directory_offset > zip64_above_ || directory_size > zip64_above_ || count >= 0xFFFF;
  if (zip64) {
    const std::uint64_t record = archive_.size();
    Put32(archive_, kZip64EndOfDirectory);
    // Two versions of 2 bytes, two disk numbers of 4 and four 64-bit values: 4 + 8 + 32.
    Put64(archive_, 44);  // the size of the rest of the record
    Put16(archive_, kVersionZip64);
    Put16(archive_, kVersionZip64);
    Put32(archive_, 0);
    Put32(archive_, 0);
    Put64(archive_, count);
    Put64(archive_, count);
    Put64(archive_, directory_size);
    Put64(archive_, directory_offset);
    // The locator stands directly before the end record and tells a reader where the Zip64 record
    // starts.
    Put32(archive_, kZip64Locator);
    Put32(archive_, 0);
    Put64(archive_, record);
    Put32(archive_, 1);
  }
  Put32(archive_, kEndOfDirectory);
  Put16(archive_, 0);
  Put16(archive_, 0);
  Put16(archive_, static_cast<std::uint16_t>(zip64 ? 0xFFFF : count));
  Put16(archive_, static_cast<std::uint16_t>(zip64 ? 0xFFFF : count));
  Put32(archive_, zip64 ? kMore32 : static_cast<std::uint32_t>(directory_size));
  Put32(archive_, zip64 ? kMore32 : static_cast<std::uint32_t>(directory_offset));
  Put16(archive_, 0);  // comment
  members_.clear();
  std::string archive = std::move(archive_);
  // A moved-from string has no guaranteed content; clearing it lets the next archive count its
  // offsets from 0.
  archive_.clear();
  return archive;
}

}  // namespace numora
