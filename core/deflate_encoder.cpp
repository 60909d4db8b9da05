#include "core/deflate_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace numora {

static_assert(std::endian::native == std::endian::little, "the bit writer stores words lowest byte first");

namespace {

constexpr std::size_t kWindow = 32768;                // the farthest back a match may reach
constexpr std::size_t kChunk = std::size_t{1} << 18;  // bytes taken between moves of the window
constexpr std::size_t kBuffer = kWindow + kChunk;
constexpr std::size_t kPadding = 16;  // past the buffer, so that 8-byte loads stay inside
constexpr int kHashBits = 15;
constexpr std::size_t kBlockSymbols = std::size_t{1} << 15;
constexpr std::size_t kMinMatch = 5;  // the hash covers five bytes
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxStored = 65535;

constexpr int kLitLenCodes = 286;  // 0-255 literals, 256 end of block, 257-285 lengths
constexpr int kDistCodes = 30;
constexpr int kCodeLengthCodes = 19;
constexpr int kEndOfBlock = 256;
constexpr int kMaxBits = 15;
constexpr int kMaxCodeLengthBits = 7;
constexpr int kMaxSymbols = 288;

// The order the code length code's lengths are sent in.
constexpr std::array<std::uint8_t, kCodeLengthCodes> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The length symbol for each match length less 3, with its extra bits.
struct LengthCode {
  std::uint16_t symbol;
  std::uint8_t extra_bits;
  std::uint8_t extra;
};

constexpr std::array<LengthCode, 256> MakeLengthCodes() {
  std::array<LengthCode, 256> codes{};
  for (unsigned l = 0; l < 256; ++l) {
    if (l == 255) {
      codes[l] = {285, 0, 0};  // 258 has a symbol of its own
    } else if (l < 8) {
      codes[l] = {static_cast<std::uint16_t>(257 + l), 0, 0};
    } else {
      const unsigned n = static_cast<unsigned>(std::bit_width(l)) - 1;  // 3 to 7
      codes[l] = {static_cast<std::uint16_t>(257 + 4 * (n - 1) + ((l >> (n - 2)) & 3)),
                  static_cast<std::uint8_t>(n - 2), static_cast<std::uint8_t>(l & ((1u << (n - 2)) - 1))};
    }
  }
  return codes;
}
constexpr std::array<LengthCode, 256> kLengthCodes = MakeLengthCodes();

// Extra bits of each length symbol from 257 and of each distance symbol.
constexpr std::array<std::uint8_t, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint8_t, kDistCodes> kDistExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The distance symbol of a distance from 1 to 32768.
unsigned DistSymbol(std::uint32_t dist) {
  const std::uint32_t x = dist - 1;
  if (x < 4) return x;
  const unsigned n = 31 - static_cast<unsigned>(std::countl_zero(x));
  return 2 * n + ((x >> (n - 1)) & 1);
}

// Canonical codes for the lengths, bits reversed since deflate sends a code's
// highest bit first into a stream filled from the lowest bit.
void CanonicalCodes(const std::uint8_t* lengths, int n, std::uint16_t* codes) {
  int count[kMaxBits + 1] = {};
  for (int i = 0; i < n; ++i) ++count[lengths[i]];
  count[0] = 0;
  unsigned next[kMaxBits + 2] = {};
  unsigned code = 0;
  for (int bits = 1; bits <= kMaxBits; ++bits) {
    code = (code + static_cast<unsigned>(count[bits - 1])) << 1;
    next[bits] = code;
  }
  for (int i = 0; i < n; ++i) {
    const unsigned len = lengths[i];
    if (len == 0) {
      codes[i] = 0;
      continue;
    }
    unsigned c = next[len]++, reversed = 0;
    for (unsigned b = 0; b < len; ++b, c >>= 1) reversed = reversed << 1 | (c & 1);
    codes[i] = static_cast<std::uint16_t>(reversed);
  }
}

// Frequencies with at least two used symbols, so that every code built is
// complete, as inflaters demand of the code length code.
void AtLeastTwoUsed(std::uint32_t* freq, int n) {
  int used = static_cast<int>(std::count_if(freq, freq + n, [](std::uint32_t f) { return f != 0; }));
  for (int i = 0; used < 2 && i < n; ++i)
    if (freq[i] == 0) freq[i] = 1, ++used;
}

// One code length code symbol: a length, or a repeat (16, 17, 18) with its
// extra bits.
struct CodeLengthSymbol {
  std::uint8_t symbol;
  std::uint8_t extra;
};
constexpr std::uint8_t kCodeLengthExtraBits[kCodeLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                 0, 0, 0, 0, 0, 0, 2, 3, 7};

// The lengths as code length symbols, runs shortened by the repeat symbols.
int RunLengths(const std::uint8_t* lengths, int n, CodeLengthSymbol* out) {
  int count = 0;
  for (int i = 0; i < n;) {
    const std::uint8_t v = lengths[i];
    int run = 1;
    while (i + run < n && lengths[i + run] == v) ++run;
    i += run;
    if (v == 0) {
      for (; run >= 11;) {
        const int r = std::min(run, 138);
        out[count++] = {18, static_cast<std::uint8_t>(r - 11)};
        run -= r;
      }
      if (run >= 3) out[count++] = {17, static_cast<std::uint8_t>(run - 3)}, run = 0;
    } else {
      out[count++] = {v, 0};
      --run;
      for (; run >= 3;) {
        const int r = std::min(run, 6);
        out[count++] = {16, static_cast<std::uint8_t>(r - 3)};
        run -= r;
      }
    }
    for (; run > 0; --run) out[count++] = {v, 0};
  }
  return count;
}

// The fixed code's lengths.
struct FixedLengths {
  std::uint8_t lit[kMaxSymbols];
  std::uint8_t dist[kDistCodes];
  constexpr FixedLengths() : lit(), dist() {
    for (int i = 0; i < kMaxSymbols; ++i) lit[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    for (int i = 0; i < kDistCodes; ++i) dist[i] = 5;
  }
};
constexpr FixedLengths kFixed;

}  // namespace

void LimitedCodeLengths(const std::uint32_t* freq, int n, int max_bits, std::uint8_t* lengths) {
  if (n > kMaxSymbols || max_bits < 1 || max_bits > kMaxBits)
    throw std::invalid_argument("LimitedCodeLengths");
  std::fill(lengths, lengths + n, std::uint8_t{0});
  int leaf[kMaxSymbols];
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (freq[i] != 0) leaf[m++] = i;
  if (m == 0) return;
  if (m == 1) {
    lengths[leaf[0]] = 1;
    return;
  }
  if (m > (1 << max_bits)) throw std::invalid_argument("LimitedCodeLengths: too many symbols for the length");
  std::sort(leaf, leaf + m, [&](int a, int b) { return freq[a] != freq[b] ? freq[a] < freq[b] : a < b; });

  // Package-merge: list 0 holds the leaves; each further list merges the
  // leaves with the pairs of the list before it. Only the weights of the
  // last list and, for every list, which of its items are leaves are kept.
  constexpr int kMaxItems = 2 * kMaxSymbols;
  std::uint64_t weight[2][kMaxItems];
  std::uint8_t is_leaf[kMaxBits][kMaxItems];
  int size = m;
  for (int k = 0; k < m; ++k) weight[0][k] = freq[leaf[k]], is_leaf[0][k] = 1;
  for (int level = 1; level < max_bits; ++level) {
    const std::uint64_t* prev = weight[(level - 1) & 1];
    std::uint64_t* cur = weight[level & 1];
    const int packages = size / 2;
    int i = 0, j = 0, k = 0;
    while (i < m || j < packages) {
      const bool take_leaf = j == packages || (i < m && freq[leaf[i]] <= prev[2 * j] + prev[2 * j + 1]);
      if (take_leaf) {
        cur[k] = freq[leaf[i++]];
      } else {
        cur[k] = prev[2 * j] + prev[2 * j + 1];
        ++j;
      }
      is_leaf[level][k++] = take_leaf;
    }
    size = k;
  }
  // The first 2m - 2 items of the last list; each package taken stands for
  // two items of the list before, each leaf taken adds a bit to its code.
  int take = 2 * m - 2;
  for (int level = max_bits - 1; level >= 0; --level) {
    int leaves = 0;
    for (int k = 0; k < take; ++k) leaves += is_leaf[level][k];
    for (int k = 0; k < leaves; ++k) ++lengths[leaf[k]];
    take = 2 * (take - leaves);
  }
}

struct DeflateEncoder::Tables {
  std::uint8_t window[kBuffer + kPadding];
  std::uint32_t head[std::size_t{1} << kHashBits];  // the last position seen with each hash
  struct Symbol {
    std::uint16_t value;  // a literal byte, or a match's length
    std::uint16_t dist;   // 0 for a literal
  };
  Symbol symbols[kBlockSymbols];
  std::uint32_t lit_freq[kLitLenCodes];
  std::uint32_t dist_freq[kDistCodes];
};

// Bits into the output, lowest first: whole bytes are stored at each flush,
// and at most 56 bits may wait between flushes. The output must have room for
// 8 bytes past the last one stored.
struct DeflateEncoder::BitWriter {
  std::uint8_t* p;
  std::uint64_t bits;
  unsigned count;

  void Put(std::uint64_t value, unsigned n) {
    bits |= value << count;
    count += n;
  }
  void Flush() {
    std::memcpy(p, &bits, 8);
    const unsigned bytes = count >> 3;
    p += bytes;
    bits >>= bytes * 8;
    count &= 7;
  }
};

DeflateEncoder::BitWriter DeflateEncoder::Writer() {
  return {reinterpret_cast<std::uint8_t*>(out_.data()) + used_, bits_, bit_count_};
}

void DeflateEncoder::Keep(const BitWriter& w) {
  used_ = static_cast<std::size_t>(w.p - reinterpret_cast<std::uint8_t*>(out_.data()));
  bits_ = w.bits;
  bit_count_ = w.count;
}

DeflateEncoder::DeflateEncoder() : t_(std::make_unique<Tables>()) {}
DeflateEncoder::~DeflateEncoder() = default;

void DeflateEncoder::Write(std::string_view bytes) {
  if (finished_) throw std::logic_error("DeflateEncoder::Write after Finish");
  Tables& t = *t_;
  while (!bytes.empty()) {
    const std::size_t n = std::min(bytes.size(), kBuffer - end_);
    std::memcpy(t.window + end_, bytes.data(), n);
    end_ += n;
    bytes.remove_prefix(n);
    if (end_ < kBuffer) break;
    // A full buffer: deflate it, keep its last 32 KiB as the window.
    Compress(false);
    std::memmove(t.window, t.window + kBuffer - kWindow, kWindow);
    constexpr std::uint32_t kShift = kBuffer - kWindow;
    for (std::uint32_t& p : t.head) p = p >= kShift ? p - kShift : 0;
    start_ = end_ = kWindow;
  }
}

void DeflateEncoder::Finish() {
  if (finished_) return;
  Compress(true);
  finished_ = true;
  if (bit_count_ > 0) {
    Reserve(1);
    out_[used_++] = static_cast<char>(bits_ & 0xFF);
    bits_ = 0;
    bit_count_ = 0;
  }
  // Only the window is freed: the output stays.
  t_.reset();
}

void DeflateEncoder::Compress(bool final) {
  Tables& t = *t_;
  const std::uint8_t* const base = t.window;
  std::size_t pos = start_;
  const std::size_t to = end_;
  if (pos == to && !final) return;
  // Positions from which a match's first bytes can be read.
  const std::size_t match_end = to >= kMinMatch ? to - kMinMatch + 1 : 0;
  do {
    const std::size_t block_start = pos;
    std::size_t n = 0;
    std::fill(std::begin(t.lit_freq), std::end(t.lit_freq), 0u);
    std::fill(std::begin(t.dist_freq), std::end(t.dist_freq), 0u);
    while (pos < to && n < kBlockSymbols) {
      if (pos < match_end) {
        // The next five bytes, in the top of a word (the load may reach
        // into the padding, shifted out).
        const std::uint64_t next = Load64(base + pos) << (64 - 8 * kMinMatch);
        const auto h = static_cast<std::uint32_t>((next * 0x9E3779B97F4A7C15u) >> (64 - kHashBits));
        const std::uint32_t candidate = t.head[h];
        t.head[h] = static_cast<std::uint32_t>(pos);
        const std::uint32_t dist = static_cast<std::uint32_t>(pos) - candidate;
        if (dist - 1 < kWindow && Load64(base + candidate) << (64 - 8 * kMinMatch) == next) {
          const std::size_t max = std::min(kMaxMatch, to - pos);
          const std::uint8_t* a = base + pos;
          const std::uint8_t* b = base + candidate;
          std::size_t len = kMinMatch;
          for (;;) {
            if (len + 8 > max) {
              while (len < max && a[len] == b[len]) ++len;
              break;
            }
            const std::uint64_t diff = Load64(a + len) ^ Load64(b + len);
            if (diff != 0) {
              len += static_cast<std::size_t>(std::countr_zero(diff)) >> 3;
              break;
            }
            len += 8;
          }
          t.symbols[n++] = {static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(dist)};
          ++t.lit_freq[kLengthCodes[len - 3].symbol];
          ++t.dist_freq[DistSymbol(dist)];
          pos += len;
          continue;
        }
      }
      t.symbols[n++] = {base[pos], 0};
      ++t.lit_freq[base[pos]];
      ++pos;
    }
    EncodeBlock(block_start, pos, n, final && pos == to);
  } while (pos < to);
  start_ = to;
}

void DeflateEncoder::Reserve(std::size_t bytes) {
  if (out_.size() - used_ < bytes) out_.resize(std::max(used_ + bytes, out_.size() + out_.size() / 2));
}

void DeflateEncoder::EncodeBlock(std::size_t from, std::size_t to, std::size_t symbols, bool final) {
  Tables& t = *t_;
  t.lit_freq[kEndOfBlock] = 1;

  // This block's own codes.
  std::uint32_t lit_freq[kLitLenCodes], dist_freq[kDistCodes];
  std::copy(std::begin(t.lit_freq), std::end(t.lit_freq), lit_freq);
  std::copy(std::begin(t.dist_freq), std::end(t.dist_freq), dist_freq);
  AtLeastTwoUsed(lit_freq, kLitLenCodes);
  AtLeastTwoUsed(dist_freq, kDistCodes);
  std::uint8_t lengths[kLitLenCodes + kDistCodes];
  std::uint8_t* const lit_len = lengths;
  std::uint8_t* const dist_len = lengths + kLitLenCodes;
  LimitedCodeLengths(lit_freq, kLitLenCodes, kMaxBits, lit_len);
  LimitedCodeLengths(dist_freq, kDistCodes, kMaxBits, dist_len);
  int hlit = kLitLenCodes, hdist = kDistCodes;
  while (hlit > 257 && lit_len[hlit - 1] == 0) --hlit;
  while (hdist > 1 && dist_len[hdist - 1] == 0) --hdist;
  // The literal/length lengths and the distance lengths form one sequence.
  std::memmove(lengths + hlit, dist_len, static_cast<std::size_t>(hdist));
  std::uint8_t* const packed_dist_len = lengths + hlit;
  CodeLengthSymbol runs[kLitLenCodes + kDistCodes];
  const int run_count = RunLengths(lengths, hlit + hdist, runs);
  std::uint32_t cl_freq[kCodeLengthCodes] = {};
  for (int k = 0; k < run_count; ++k) ++cl_freq[runs[k].symbol];
  std::uint32_t cl_code_freq[kCodeLengthCodes];
  std::copy(std::begin(cl_freq), std::end(cl_freq), cl_code_freq);
  AtLeastTwoUsed(cl_code_freq, kCodeLengthCodes);
  std::uint8_t cl_len[kCodeLengthCodes];
  LimitedCodeLengths(cl_code_freq, kCodeLengthCodes, kMaxCodeLengthBits, cl_len);
  int hclen = kCodeLengthCodes;
  while (hclen > 4 && cl_len[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

  // The size of each way to send the block, in bits.
  std::uint64_t extra_bits = 0, dynamic_bits = 3 + 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(hclen),
                fixed_bits = 3;
  for (int s = 0; s < kCodeLengthCodes; ++s)
    dynamic_bits += std::uint64_t{cl_freq[s]} * (cl_len[s] + kCodeLengthExtraBits[s]);
  for (int s = 0; s < kLitLenCodes; ++s) {
    dynamic_bits += std::uint64_t{t.lit_freq[s]} * (s < hlit ? lit_len[s] : 0);
    fixed_bits += std::uint64_t{t.lit_freq[s]} * kFixed.lit[s];
    if (s > kEndOfBlock) extra_bits += std::uint64_t{t.lit_freq[s]} * kLengthExtraBits[s - 257];
  }
  for (int s = 0; s < kDistCodes; ++s) {
    dynamic_bits += std::uint64_t{t.dist_freq[s]} * (s < hdist ? packed_dist_len[s] : 0);
    fixed_bits += std::uint64_t{t.dist_freq[s]} * kFixed.dist[s];
    extra_bits += std::uint64_t{t.dist_freq[s]} * kDistExtraBits[s];
  }
  dynamic_bits += extra_bits;
  fixed_bits += extra_bits;
  std::uint64_t stored_bits = 0;
  {
    unsigned at = bit_count_;
    std::size_t left = to - from;
    do {
      const std::size_t piece = std::min(left, kMaxStored);
      at = (at + 3) % 8;
      stored_bits += 3 + (at ? 8 - at : 0) + 32 + 8 * std::uint64_t{piece};
      at = 0;
      left -= piece;
    } while (left > 0);
  }

  if (stored_bits <= dynamic_bits && stored_bits <= fixed_bits) {
    Reserve(stored_bits / 8 + 16);
    WriteStored(from, to, final);
    return;
  }
  const bool fixed = fixed_bits < dynamic_bits;
  Reserve((bit_count_ + (fixed ? fixed_bits : dynamic_bits)) / 8 + 16);

  BitWriter w = Writer();

  std::uint16_t lit_code[kMaxSymbols] = {}, dist_code[kDistCodes] = {};
  const std::uint8_t* lit_bits = lit_len;
  const std::uint8_t* dist_bits = packed_dist_len;
  std::uint8_t fixed_dist_len[kDistCodes];
  if (fixed) {
    w.Put(final ? 3 : 2, 3);  // BFINAL, then BTYPE 01
    w.Flush();
    lit_bits = kFixed.lit;
    std::copy(std::begin(kFixed.dist), std::end(kFixed.dist), fixed_dist_len);
    dist_bits = fixed_dist_len;
    CanonicalCodes(lit_bits, kMaxSymbols, lit_code);  // all 288, as the fixed code is defined
    CanonicalCodes(dist_bits, kDistCodes, dist_code);
  } else {
    w.Put(final ? 5 : 4, 3);  // BFINAL, then BTYPE 10
    w.Put(static_cast<unsigned>(hlit - 257), 5);
    w.Put(static_cast<unsigned>(hdist - 1), 5);
    w.Put(static_cast<unsigned>(hclen - 4), 4);
    w.Flush();
    for (int k = 0; k < hclen; ++k) {
      w.Put(cl_len[kCodeLengthOrder[k]], 3);
      w.Flush();
    }
    std::uint16_t cl_code[kCodeLengthCodes];
    CanonicalCodes(cl_len, kCodeLengthCodes, cl_code);
    for (int k = 0; k < run_count; ++k) {
      const unsigned s = runs[k].symbol;
      w.Put(cl_code[s], cl_len[s]);
      w.Put(runs[k].extra, kCodeLengthExtraBits[s]);
      w.Flush();
    }
    CanonicalCodes(lit_bits, hlit, lit_code);
    CanonicalCodes(dist_bits, hdist, dist_code);
  }

  // Each match length's symbol and extra bits as one piece.
  struct LengthPiece {
    std::uint32_t bits;
    std::uint32_t count;
  };
  LengthPiece length_piece[256];
  for (unsigned l = 0; l < 256; ++l) {
    const LengthCode& c = kLengthCodes[l];
    length_piece[l] = {lit_code[c.symbol] | static_cast<std::uint32_t>(c.extra) << lit_bits[c.symbol],
                       static_cast<std::uint32_t>(lit_bits[c.symbol] + c.extra_bits)};
  }
  for (std::size_t k = 0; k < symbols; ++k) {
    const Tables::Symbol s = t.symbols[k];
    if (s.dist == 0) {
      w.Put(lit_code[s.value], lit_bits[s.value]);
    } else {
      const LengthPiece& l = length_piece[s.value - 3];
      w.Put(l.bits, l.count);
      const unsigned d = DistSymbol(s.dist);
      const unsigned extra = kDistExtraBits[d];
      w.Put(dist_code[d] | static_cast<std::uint64_t>((s.dist - 1u) & ((1u << extra) - 1)) << dist_bits[d],
            dist_bits[d] + extra);
    }
    w.Flush();
  }
  w.Put(lit_code[kEndOfBlock], lit_bits[kEndOfBlock]);
  w.Flush();
  Keep(w);
}

void DeflateEncoder::WriteStored(std::size_t from, std::size_t to, bool final) {
  BitWriter w = Writer();
  do {
    const std::size_t piece = std::min(to - from, kMaxStored);
    const bool last = final && from + piece == to;
    w.Put(last, 3);                 // BFINAL, then BTYPE 00
    w.count = (w.count + 7) & ~7u;  // to a byte boundary
    w.Put(piece | (~piece & 0xFFFF) << 16, 32);
    w.Flush();
    std::memcpy(w.p, t_->window + from, piece);
    w.p += piece;
    from += piece;
  } while (from < to);
  Keep(w);
}

}  // namespace numora
