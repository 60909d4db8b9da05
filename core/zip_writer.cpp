#include "core/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>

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
// deflate's dictionary: the 32 KiB a match may reach back.
constexpr std::size_t kWindow = std::size_t{1} << 15;
// A local header's length before the member's name.
constexpr std::size_t kLocalHeaderSize = 30;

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
// Overwrites the bytes at `at` with v, least significant first.
void Set16(std::string& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}
void Set32(std::string& out, std::size_t at, std::uint32_t v) {
  Set16(out, at, static_cast<std::uint16_t>(v & 0xFFFF));
  Set16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

// A deflate stream used again for piece after piece: its memory is taken
// once, not for every piece.
class ZipWriter::Deflater {
 public:
  explicit Deflater(int level) : level_(level) {
    if (deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Deflates the piece as raw deflate data, as a zip member holds it,
  // starting from its dictionary. The last piece ends the stream; any other
  // ends with a sync flush, on a byte boundary, for the next to follow on.
  void Run(Piece& piece, bool last) {
    if (deflateReset(&z_) != Z_OK) throw std::runtime_error("deflate failed");
    // Level 1 but one candidate match tried instead of four: markup repeats
    // at a short distance, the texts between seldom match further back.
    if (level_ == 1) deflateTune(&z_, 4, 4, 8, 1);
    if (!piece.dictionary.empty() &&
        deflateSetDictionary(&z_, reinterpret_cast<const Bytef*>(piece.dictionary.data()),
                             static_cast<uInt>(piece.dictionary.size())) != Z_OK)
      throw std::runtime_error("deflate failed");

    const std::string& input = piece.input;
    piece.crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.data()),
                                                 static_cast<uInt>(input.size())));
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z_.avail_in = static_cast<uInt>(input.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    piece.used = 0;
    for (;;) {
      // Room for all the piece can deflate to, the flush's marker included;
      // the buffer is kept from piece to piece.
      const std::size_t wanted = deflateBound(&z_, z_.avail_in) + 64;
      if (piece.deflated.size() - piece.used < wanted) piece.deflated.resize(piece.used + wanted);
      const std::size_t room = piece.deflated.size() - piece.used;
      z_.next_out = reinterpret_cast<Bytef*>(piece.deflated.data() + piece.used);
      z_.avail_out = static_cast<uInt>(room);
      const int rc = deflate(&z_, flush);
      piece.used += room - z_.avail_out;
      if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
      // A flush is done when it leaves room unused; the end, when it says so.
      if (last ? rc == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0) return;
    }
  }

 private:
  int level_;
  z_stream z_{};
};

// Threads that deflate the pieces handed to them, first come first served,
// each with a deflate stream of its own.
class ZipWriter::Workers {
 public:
  using Task = std::packaged_task<Piece(std::unique_ptr<Deflater>&)>;

  explicit Workers(unsigned count) {
    for (unsigned k = 0; k < count; ++k) threads_.emplace_back([this] { Run(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      tasks_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  std::size_t size() const { return threads_.size(); }

  std::future<Piece> Submit(Task task) {
    std::future<Piece> result = task.get_future();
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
  }

 private:
  void Run() {
    std::unique_ptr<Deflater> deflater;  // made by the first task
    for (;;) {
      Task task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task(deflater);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

ZipWriter::ZipWriter(int level, std::uint64_t zip64_above, std::size_t piece_size)
    : level_(level), zip64_above_(zip64_above), piece_size_(std::clamp<std::size_t>(piece_size, 1, kMaxPiece)) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) && local.tm_year >= 80) {
    time_ = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    date_ = static_cast<std::uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  } else {
    date_ = 1 << 5 | 1;  // 1 January 1980
  }
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::Begin(std::string_view name) {
  End();
  members_.push_back(Member{std::string(name)});
  Member& m = members_.back();
  m.offset = archive_.size();
  // The local header, its CRC and sizes filled in when the member ends.
  Put32(archive_, kLocalHeader);
  Put16(archive_, kVersionDeflate);
  Put16(archive_, 0);  // flags
  Put16(archive_, kDeflated);
  Put16(archive_, time_);
  Put16(archive_, date_);
  Put32(archive_, 0);  // CRC
  Put32(archive_, 0);  // compressed size
  Put32(archive_, 0);  // size
  Put16(archive_, static_cast<std::uint16_t>(m.name.size()));
  Put16(archive_, 0);  // extra field
  archive_ += m.name;
  open_ = true;
  crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
  window_.clear();
  current_.input.clear();
}

void ZipWriter::Write(std::string_view bytes) {
  if (!open_) throw std::logic_error("ZipWriter::Write outside a member");
  while (!bytes.empty()) {
    // A full piece waits for more: whether it is the last is known only
    // then.
    if (current_.input.size() == piece_size_) HandOver(false);
    if (current_.input.capacity() < piece_size_) current_.input.reserve(piece_size_);
    const std::size_t take = std::min(bytes.size(), piece_size_ - current_.input.size());
    current_.input.append(bytes.data(), take);
    bytes.remove_prefix(take);
  }
}

void ZipWriter::HandOver(bool last) {
  Piece piece = std::move(current_);
  current_ = Piece{};
  if (!spare_.empty()) {
    current_ = std::move(spare_.back());
    spare_.pop_back();
  }
  current_.input.clear();
  // The piece starts from the window before it; the next one from the window
  // before it ends, reaching into pieces before when it is shorter.
  piece.dictionary = window_;
  const std::string& input = piece.input;
  if (input.size() >= kWindow) {
    window_.assign(input, input.size() - kWindow);
  } else {
    window_.erase(0, window_.size() - std::min(window_.size(), kWindow - input.size()));
    window_ += input;
  }
  if (last) {
    // The last piece (or the only one) is deflated here while the workers
    // finish theirs.
    if (!deflater_) deflater_ = std::make_unique<Deflater>(level_);
    deflater_->Run(piece, true);
    while (!in_flight_.empty()) CollectOldest();
    Collect(std::move(piece));
    return;
  }
  // Four workers keep up with the bytes one thread makes; more only take
  // turns on a busy machine.
  if (!workers_) workers_ = std::make_unique<Workers>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  // At most two pieces per worker in flight: the memory stays bounded
  // however large the member, and no worker waits for the next piece.
  while (in_flight_.size() >= 2 * workers_->size()) CollectOldest();
  in_flight_.push_back(workers_->Submit(
      Workers::Task([level = level_, piece = std::move(piece)](std::unique_ptr<Deflater>& deflater) mutable {
        if (!deflater) deflater = std::make_unique<Deflater>(level);
        deflater->Run(piece, false);
        return std::move(piece);
      })));
}

void ZipWriter::CollectOldest() {
  std::future<Piece> oldest = std::move(in_flight_.front());
  in_flight_.pop_front();
  Collect(oldest.get());
}

void ZipWriter::Collect(Piece piece) {
  crc_ = static_cast<std::uint32_t>(
      crc32_combine(crc_, piece.crc, static_cast<z_off_t>(piece.input.size())));
  Member& m = members_.back();
  m.size += piece.input.size();
  m.compressed += piece.used;
  archive_.append(piece.deflated, 0, piece.used);
  spare_.push_back(std::move(piece));
}

void ZipWriter::End() {
  if (!open_) return;
  HandOver(true);
  open_ = false;
  Member& m = members_.back();
  m.crc = crc_;
  const bool zip64 = m.size > zip64_above_ || m.compressed > zip64_above_;
  Set32(archive_, m.offset + 14, m.crc);
  Set32(archive_, m.offset + 18, zip64 ? kMore32 : static_cast<std::uint32_t>(m.compressed));
  Set32(archive_, m.offset + 22, zip64 ? kMore32 : static_cast<std::uint32_t>(m.size));
  if (zip64) {
    // Known only now: the Zip64 field goes between the name and the data.
    Set16(archive_, m.offset + 4, kVersionZip64);
    Set16(archive_, m.offset + 28, 20);
    std::string extra;
    Put16(extra, kZip64Extra);
    Put16(extra, 16);
    Put64(extra, m.size);
    Put64(extra, m.compressed);
    archive_.insert(m.offset + kLocalHeaderSize + m.name.size(), extra);
  }
}

std::string ZipWriter::Finish() {
  End();
  // The workers and the pieces' buffers are kept from member to member until
  // the archive is done.
  workers_.reset();
  deflater_.reset();
  current_ = Piece{};
  spare_.clear();
  std::string().swap(window_);
  const std::uint64_t directory_offset = archive_.size();
  for (const Member& m : members_) {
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
  const bool zip64 = directory_offset > zip64_above_ || directory_size > zip64_above_ || count >= 0xFFFF;
  if (zip64) {
    const std::uint64_t record = archive_.size();
    Put32(archive_, kZip64EndOfDirectory);
    Put64(archive_, 44);  // the size of the rest of the record
    Put16(archive_, kVersionZip64);
    Put16(archive_, kVersionZip64);
    Put32(archive_, 0);
    Put32(archive_, 0);
    Put64(archive_, count);
    Put64(archive_, count);
    Put64(archive_, directory_size);
    Put64(archive_, directory_offset);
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
  archive_.clear();
  return archive;
}

}  // namespace numora
