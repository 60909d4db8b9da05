// The quick deflate encoder's streams inflated with zlib, which refuses any
// malformed block, code or distance; and its length-limited Huffman codes
// checked against plain Huffman codes.
#include "core/deflate_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace numora {
namespace {

// The stream inflated as raw deflate data; fails the test unless the stream
// ends with its final block exactly at its last byte.
std::string Inflate(const std::string& stream) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    ADD_FAILURE() << "inflateInit2";
    return {};
  }
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int rc = Z_OK;
  char buffer[1 << 16];
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (rc == Z_OK);
  EXPECT_EQ(rc, Z_STREAM_END) << (z.msg ? z.msg : "the stream ends before its final block");
  EXPECT_EQ(z.avail_in, 0u) << "bytes after the final block";
  inflateEnd(&z);
  return out;
}

// The input deflated, handed over in pieces of the given size (all at once
// for 0).
std::string Deflate(const std::string& input, std::size_t piece = 0) {
  DeflateEncoder encoder;
  if (piece == 0) {
    encoder.Write(input);
  } else {
    for (std::size_t at = 0; at < input.size(); at += piece)
      encoder.Write(std::string_view(input).substr(at, piece));
  }
  encoder.Finish();
  return std::string(encoder.Output());
}

std::string RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A word-processor document's XML: the same markup around numbers.
std::string ReportXml(std::size_t cells) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> value(-1000.0, 1000.0);
  std::string text = "<?xml version=\"1.0\"?><w:document><w:body><w:tbl>";
  char cell[32];
  for (std::size_t k = 0; k < cells; ++k) {
    if (k % 20 == 0) text += k ? "</w:tr><w:tr>" : "<w:tr>";
    std::snprintf(cell, sizeof cell, "%.6g", value(random));
    text += std::string("<w:tc><w:p><w:r><w:t>") + cell + "</w:t></w:r></w:p></w:tc>";
  }
  return text + "</w:tr></w:tbl></w:body></w:document>";
}

struct Case {
  const char* name;
  std::string input;
  std::size_t at_most;  // deflated bytes at most, showing the matches were found
};

std::vector<Case> Cases() {
  const std::string random_32768 = RandomBytes(32768, 1), random_32769 = RandomBytes(32769, 2);
  std::string all_bytes;
  for (int k = 0; k < 4 * 256; ++k) all_bytes += static_cast<char>(k % 256);
  std::string one_apart;  // each byte the one before it, in runs of every length
  for (int k = 1; k < 600; ++k)
    one_apart += std::string(static_cast<std::size_t>(k), static_cast<char>('a' + k % 26));
  return {
      {"empty", "", 2},
      {"1 byte", "x", 3},
      {"2 bytes", "xy", 4},
      {"3 bytes", "xyz", 5},
      {"258-byte run", std::string(258, 'a'), 10},
      {"259-byte run", std::string(259, 'a'), 10},
      {"long run of one byte", std::string(3'000'000, '\0'), 15000},
      {"every byte value, four times", all_bytes, 400},
      {"incompressible: stored blocks", RandomBytes(300'000, 3), 300'000 + 100},
      {"runs of every length", one_apart, 5000},
      {"a repeat at distance 32768", random_32768 + random_32768, 32768 + 32768 / 50},
      {"a repeat at distance 32769, beyond reach", random_32769 + random_32769, 2 * 32769 + 10 * 5},
      {"a word-processor document, several MB", ReportXml(100'000), 1'000'000},
  };
}

TEST(DeflateEncoderTest, EveryStreamInflatesToItsInputWhateverPiecesItCameIn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string whole = Deflate(c.input);
    EXPECT_EQ(Inflate(whole), c.input);
    EXPECT_LE(whole.size(), c.at_most);
    // The stream depends on the bytes alone, not on the pieces.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
      if (piece == 1 && c.input.size() > 1'000'000) continue;
      EXPECT_EQ(Deflate(c.input, piece), whole) << "pieces of " << piece;
    }
  }
}

TEST(DeflateEncoderTest, RandomInputsOfManyShapesRoundTrip) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    // Sizes across the block and window limits, from none to over a megabyte.
    const std::size_t size =
        seed % 10 == 0 ? 1'100'000 + random() % 200'000 : random() % (seed % 3 ? 70'000 : 400'000);
    const unsigned alphabet = 1 + random() % 256;
    std::string input;
    while (input.size() < size) {
      const unsigned kind = random() % 4;
      if (kind == 0 || input.empty()) {
        for (unsigned k = random() % 64; k > 0; --k) input += static_cast<char>(random() % alphabet);
      } else if (kind == 1) {  // a copy from up to 40,000 bytes back, overlapping or not
        const std::size_t dist = 1 + random() % std::min<std::size_t>(input.size(), 40'000);
        for (std::size_t k = random() % 300, from = input.size() - dist; k > 0; --k) input += input[from++];
      } else if (kind == 2) {
        input.append(random() % 500, static_cast<char>(random()));
      } else {
        input += "<w:tc><w:p><w:r><w:t>" + std::to_string(random()) + "</w:t></w:r></w:p></w:tc>";
      }
    }
    input.resize(size);
    std::size_t piece = 1 + random() % 100'000;
    if (size > 1'000'000) piece = 4096 + random() % 4096;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(size) + " bytes");
    const std::string stream = Deflate(input, piece);
    EXPECT_EQ(Inflate(stream), input);
    if (testing::Test::HasFailure()) break;
  }
}

TEST(DeflateEncoderTest, NothingMayBeWrittenAfterTheEnd) {
  DeflateEncoder encoder;
  encoder.Write("abc");
  encoder.Finish();
  EXPECT_THROW(encoder.Write("d"), std::logic_error);
  EXPECT_EQ(Inflate(std::string(encoder.Output())), "abc");
}

// The total cost of a plain Huffman code for the frequencies, and its
// longest code.
std::pair<std::uint64_t, int> HuffmanCost(const std::vector<std::uint32_t>& freq) {
  using Node = std::pair<std::uint64_t, int>;  // weight, depth of the deepest leaf below
  std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
  for (const std::uint32_t f : freq)
    if (f) queue.push({f, 0});
  if (queue.size() < 2) return {queue.empty() ? 0 : queue.top().first, queue.empty() ? 0 : 1};
  std::uint64_t cost = 0;
  while (queue.size() > 1) {
    const Node a = queue.top();
    queue.pop();
    const Node b = queue.top();
    queue.pop();
    cost += a.first + b.first;  // each merge adds a bit to every leaf below it
    queue.push({a.first + b.first, std::max(a.second, b.second) + 1});
  }
  return {cost, queue.top().second};
}

TEST(LimitedCodeLengthsTest, CompleteCodesWithinTheLimitAndOptimalWhenTheLimitDoesNotBind) {
  std::vector<std::uint32_t> fibonacci = {1, 1};
  while (fibonacci.size() < 30) fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
  struct LimitCase {
    const char* name;
    std::vector<std::uint32_t> freq;
    int max_bits;
  };
  std::vector<LimitCase> cases = {
      {"Fibonacci frequencies, 30 symbols, 15 bits", fibonacci, 15},
      {"Fibonacci frequencies, 19 symbols, 7 bits", {fibonacci.begin(), fibonacci.begin() + 19}, 7},
      {"two symbols", {0, 5, 0, 1}, 15},
      {"128 equal symbols in 7 bits", std::vector<std::uint32_t>(128, 3), 7},
  };
  std::mt19937 random(5);
  for (int k = 0; k < 40; ++k) {
    std::vector<std::uint32_t> freq(k % 2 ? 286 : 19);
    for (std::uint32_t& f : freq)
      f = random() % 3 == 0 ? 0 : 1 + (random() % 4 ? random() % 50 : random() % 100'000);
    freq[random() % freq.size()] = 1;
    cases.push_back({"random", freq, freq.size() == 19 ? 7 : 15});
  }
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.freq.size());
    std::vector<std::uint8_t> lengths(c.freq.size(), 99);
    LimitedCodeLengths(c.freq.data(), n, c.max_bits, lengths.data());
    std::uint64_t cost = 0, kraft = 0;  // Kraft sum in units of 2^-max_bits
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(lengths[i] == 0, c.freq[i] == 0) << "symbol " << i;
      ASSERT_LE(lengths[i], c.max_bits) << "symbol " << i;
      cost += std::uint64_t{c.freq[i]} * lengths[i];
      if (lengths[i]) kraft += std::uint64_t{1} << (c.max_bits - lengths[i]);
    }
    EXPECT_EQ(kraft, std::uint64_t{1} << c.max_bits) << "not a complete prefix code";
    const auto [huffman, depth] = HuffmanCost(c.freq);
    if (depth <= c.max_bits)
      EXPECT_EQ(cost, huffman);
    else
      EXPECT_GT(cost, huffman);
  }
}

TEST(DeflateEncoderTest, SkewedLiteralsNeedTheLengthLimit) {
  // Byte k about Fibonacci(k) times, shuffled: a plain Huffman code for the
  // literals would run past 15 bits.
  std::string input;
  std::uint32_t a = 1, b = 1;
  for (int k = 0; k < 27; ++k, b = a + b, a = b - a) input.append(a, static_cast<char>('A' + k));
  std::shuffle(input.begin(), input.end(), std::mt19937(9));
  EXPECT_EQ(Inflate(Deflate(input)), input);
}

}  // namespace
}  // namespace numora
