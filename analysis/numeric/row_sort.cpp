#include "analysis/numeric/row_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace numora {

// The exchange sort and its order on ties
// ---------------------------------------
// Pass i of the exchange sort keeps the smallest key seen so far at place i:
// every later place j holding a strictly smaller key swaps with place i. Seen
// from the keys still unsorted, the places that swap are the records (each
// strictly below all keys before it); the record at each place moves on to the
// next record's place and the last record (the first of the smallest keys)
// goes to place i.
//
// Between rows of different keys only the key decides; what needs care is the
// order among the rows of one key v. A row of key v is a record only while it
// is the leftmost row with a key <= v, and then it moves to the place of the
// first smaller key after it. Counting the places of keys < v and of keys <= v
// shows that each pass takes the first place out of both sets, so after t
// passes both are their first sets less their t first places. From that, the
// t-th smaller row (in row order) whose row has c rows of key v before it
// (c >= 1) moves the first of the key-v rows behind the next c - 1 of them:
// it rotates the first c of them by one. Once every smaller row is placed the
// rows of key v come out in the order they then stand in.
//
// So for each key, taking its rows in row order e[0..b-1] and m[c] = the number
// of rows with a smaller key lying after e[c-1] and before e[c] (or after
// e[b-1] for c = b): start from the empty list and for c = 1 .. b append e[c-1]
// and rotate the list left by m[c] places. The list is kept as a cyclic array
// with a moving start, where appending is an insertion at the start; the
// insertions are placed afterwards, last first, into the free slots counted by
// a Fenwick tree. The counts m come from one pass over the rows in row order
// with a Fenwick tree over the ranks of the keys. Sorting the keys is a radix
// sort; everything else is O(n log n).

namespace {

// Counts over places 0..size-1 (a Fenwick tree).
class PlaceCounts {
 public:
  explicit PlaceCounts(std::size_t size) : tree_(size + 1, 0) {}
  // Every place counted once.
  static PlaceCounts AllOnes(std::size_t size) {
    PlaceCounts c(size);
    for (std::size_t i = 1; i <= size; ++i) c.tree_[i] = static_cast<std::int32_t>(i & (~i + 1));
    return c;
  }

  void Add(std::size_t place, std::int32_t delta) {
    for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  // The count of the places before `place`.
  std::int32_t Before(std::size_t place) const {
    std::int32_t s = 0;
    for (std::size_t i = place; i > 0; i -= i & (~i + 1)) s += tree_[i];
    return s;
  }
  // The place holding the k-th count (0-based) when every place counts 0 or 1.
  std::size_t Kth(std::int32_t k) const {
    std::size_t at = 0;
    for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1) {
      const std::size_t next = at + step;
      if (next < tree_.size() && tree_[next] <= k) {
        at = next;
        k -= tree_[next];
      }
    }
    return at;
  }

 private:
  std::vector<std::int32_t> tree_;
};

// The key of a row as an unsigned number in the sort's ascending order: the
// bits of the value turned so that unsigned order is the order of the values,
// -0 taken as 0 and NaN above everything. An empty cell takes the place -0
// would have had, between the negative numbers and 0.
std::uint64_t OrderedKey(const RowSortKey& key) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  if (!key.filled) return kSign - 1;
  if (std::isnan(key.value)) return ~std::uint64_t{0};
  if (key.value == 0) return kSign;
  std::uint64_t bits;
  std::memcpy(&bits, &key.value, sizeof bits);
  return (bits & kSign) ? ~bits : bits | kSign;
}

// Packed: twelve bytes a row keep the sort's two buffers small.
struct [[gnu::packed]] KeyedRow {
  std::uint64_t key;
  std::int32_t row;
};

// The rows ascending by key, rows of equal keys in row order: a least
// significant digit first radix sort, 11 bits at a time, passing over the
// digits that every key shares.
std::vector<KeyedRow> SortedByKey(std::vector<KeyedRow> rows) {
  constexpr int kDigitBits = 11, kDigits = (64 + kDigitBits - 1) / kDigitBits;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<std::uint32_t> counts(kDigits * kBuckets, 0);
  for (const KeyedRow& r : rows)
    for (int d = 0; d < kDigits; ++d) ++counts[d * kBuckets + ((r.key >> (d * kDigitBits)) & (kBuckets - 1))];
  std::vector<KeyedRow> out(rows.size());
  for (int d = 0; d < kDigits; ++d) {
    std::uint32_t* count = counts.data() + d * kBuckets;
    if (rows.empty() || count[(rows[0].key >> (d * kDigitBits)) & (kBuckets - 1)] == rows.size()) continue;
    std::uint32_t next = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) next += std::exchange(count[b], next);
    for (const KeyedRow& r : rows) out[count[(r.key >> (d * kDigitBits)) & (kBuckets - 1)]++] = r;
    rows.swap(out);
  }
  return rows;
}

// Rearranges the rows of one key, order[first..first+b-1] (in row order), as
// the exchange sort leaves them; smaller_before[r] counts the rows of smaller
// keys before row r, and `first` is the count of them all.
void OrderTiedRows(std::vector<std::int32_t>& order, std::size_t first, std::size_t b,
                   const std::vector<std::int32_t>& smaller_before) {
  const std::int32_t* rows = order.data() + first;
  std::vector<std::int32_t> insert_at(b);
  std::size_t start = 0;
  for (std::size_t c = 1; c <= b; ++c) {
    const std::int32_t after = c < b ? smaller_before[rows[c]] : static_cast<std::int32_t>(first);
    const auto moves = static_cast<std::size_t>(after - smaller_before[rows[c - 1]]);
    insert_at[c - 1] = static_cast<std::int32_t>(start);
    start = (start + 1 + moves % c) % c;
  }
  std::vector<std::int32_t> cyclic(b);
  PlaceCounts free_slots = PlaceCounts::AllOnes(b);
  for (std::size_t c = b; c >= 1; --c) {
    const std::size_t slot = free_slots.Kth(insert_at[c - 1]);
    cyclic[slot] = rows[c - 1];
    free_slots.Add(slot, -1);
  }
  for (std::size_t k = 0; k < b; ++k) order[first + k] = cyclic[(start + k) % b];
}

}  // namespace

std::vector<std::int32_t> ExchangeSortOrder(std::int32_t row_count, const std::function<RowSortKey(std::int32_t)>& key_of,
                                            bool ascending) {
  const auto n = static_cast<std::size_t>(std::max(row_count, 0));
  std::vector<KeyedRow> rows(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t key = OrderedKey(key_of(static_cast<std::int32_t>(i)));
    rows[i] = {ascending ? key : ~key, static_cast<std::int32_t>(i)};  // descending: the order turned round
  }
  rows = SortedByKey(std::move(rows));
  std::vector<std::int32_t> order(n);
  bool tied = false;
  for (std::size_t p = 0; p < n; ++p) {
    order[p] = rows[p].row;
    tied = tied || (p > 0 && rows[p].key == rows[p - 1].key);
  }
  if (!tied) return order;

  // For every row the number of its key in ascending order, then, in one
  // pass in row order, the count of the rows of smaller keys before it.
  std::vector<std::int32_t> smaller_before(n);
  std::int32_t keys_seen = 0;
  for (std::size_t p = 0; p < n; ++p) {
    if (p > 0 && rows[p].key != rows[p - 1].key) ++keys_seen;
    smaller_before[rows[p].row] = keys_seen;
  }
  PlaceCounts seen(static_cast<std::size_t>(keys_seen) + 1);
  for (std::int32_t& r : smaller_before) {
    const auto key_number = static_cast<std::size_t>(r);
    r = seen.Before(key_number);
    seen.Add(key_number, 1);
  }
  for (std::size_t first = 0; first < n;) {
    std::size_t end = first + 1;
    while (end < n && rows[end].key == rows[first].key) ++end;
    if (end - first > 1) OrderTiedRows(order, first, end - first, smaller_before);
    first = end;
  }
  return order;
}

void SortRowsByColumn(std::int32_t n, std::int32_t c, std::int32_t k, arrays& P, const arrays& S) {
  if (k < 0 || k > c || n < 1) return;
  const std::vector<std::int32_t> order =
      ExchangeSortOrder(n, [&](std::int32_t i) { return RowSortKey{S[i + 1][k], true}; }, S[0][0] >= 0);
  for (std::int32_t i = 1; i <= n; ++i) std::copy_n(S[order[i - 1] + 1], c + 1, P[i]);
}

}  // namespace numora
