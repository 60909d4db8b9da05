/*
 * Exercises a grid of texts through its cell, block, clipboard-text and structure calls, mostly by
 * filling a small grid, applying one operation and comparing the whole layout. Positions are given
 * as column then row, both from 0, and blocks reaching outside are clipped unless the call is told
 * to grow the grid. Changes reach listeners as rectangles, which a recorder collects so that
 * silent and merged notifications can be checked too. A long random run then compares the grid
 * with a simple map, and the last test covers the text conversions between UTF-8, UTF-16 and
 * UTF-32.
 */
#include "platform/grid_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace numora {
namespace {

using Kind = GridChange::Kind;

// The document's texts row by row, cells joined with '|' (trailing empty
// cells included), for comparing whole layouts at a glance.
std::vector<std::string> Layout(const GridDocument& doc) {
  // Separators are written even between empty cells, so an empty row of three columns gives "||"
  // and a change in width shows up in the comparison.
  std::vector<std::string> rows;
  for (int r = 0; r < doc.RowCount(); ++r) {
    std::string line;
    for (int c = 0; c < doc.ColCount(); ++c) {
      if (c > 0) line.push_back('|');
      line.append(doc.Cell(c, r));
    }
    rows.push_back(line);
  }
  return rows;
}

// A 3-column, 3-row document whose cell (c, r) holds "<letter c><r>": a0 b0 c0 / a1 b1 c1 / ...
void FillLettered(GridDocument& doc) {
  for (int r = 0; r < doc.RowCount(); ++r) {
    for (int c = 0; c < doc.ColCount(); ++c) {
      // Column 1, row 2 becomes "b2". Each SetCell here notifies, so a Recorder has to be attached
      // after the filling if it is to see only the operation under test.
      std::string text(1, static_cast<char>('a' + c));
      text.append(std::to_string(r));
      doc.SetCell(c, r, text);
    }
  }
}

// Records every notification.
struct Recorder {
  std::vector<GridChange> changes;
  // The listener holds this recorder's address and is not removed again, so a recorder must not be
  // copied or moved, and the document must not change once the recorder is gone.
  explicit Recorder(GridDocument& doc) {
    doc.AddListener([this](const GridChange& change) { changes.push_back(change); });
  }
};

TEST(GridDocument, StartsEmptyWithHeaderCountedAndReadsOutsideAsEmpty) {
  GridDocument doc;
  EXPECT_EQ(doc.ColCount(), 21);
  EXPECT_EQ(doc.RowCount(), 41);
  // With 21 columns and 41 rows the last cell is (20, 40). The other positions lie one step past
  // each edge, and then far outside.
  for (auto [c, r] : {std::pair{0, 0}, {20, 40}, {-1, 0}, {0, -1}, {21, 0}, {0, 41}, {1000000, 1000000}}) {
    EXPECT_TRUE(doc.IsEmpty(c, r)) << c << "," << r;
    EXPECT_EQ(doc.Cell(c, r), "") << c << "," << r;
  }
}

TEST(GridDocument, CellsKeepTheirTextsIncludingHeaderAndChinese) {
  GridDocument doc(3, 3);
  doc.SetCell(0, 0, "序号");
  doc.SetCell(2, 0, "x 1 ");         // blanks are kept as they are
  // The UTF-16 overload is used here and the text is read back as UTF-8 by Layout, so the pair has
  // to be joined into one character on the way.
  doc.SetCell(1, 2, u"\U0001D11E");  // outside the basic plane: a surrogate pair
  doc.SetCell(0, 2, std::string("a\tb\nc"));
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"序号||x 1 ", "||", "a\tb\nc|\U0001D11E|"}));
  EXPECT_EQ(doc.CellView(1, 2), u"\U0001D11E");
  EXPECT_EQ(doc.Cell16(0, 0), u"序号");
}

TEST(GridDocument, WritesOutsideTheGridAreIgnoredWithoutNotice) {
  GridDocument doc(3, 3);
  Recorder rec(doc);
  // Valid indexes run from 0 to 2, so these are the nearest positions outside on each of the four
  // sides.
  for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) doc.SetCell(c, r, "x");
  EXPECT_EQ(doc.ColCount(), 3);
  EXPECT_EQ(doc.RowCount(), 3);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"||", "||", "||"}));
  EXPECT_TRUE(rec.changes.empty());
}

// Edits inside one row: every cell must keep its own text while neighbours grow,
// shrink, empty and refill.
TEST(GridDocument, EditingACellLeavesItsRowNeighboursIntact) {
  struct Step {
    int col;
    const char* text;
    const char* row;  // row 0 afterwards
  };
  const Step steps[] = {
      {2, "ccc", "||ccc|"},   {0, "a", "a||ccc|"},
      {1, "bb", "a|bb|ccc|"}, {1, "longer text", "a|longer text|ccc|"},
      {1, "", "a||ccc|"},     {2, "", "a|||"},
      {3, "d", "a|||d"},      {0, "", "|||d"},
      {3, "", "|||"},         {1, "again", "|again||"},
  };
  // The steps build on each other in one document. Replacing "bb" with "longer text", for
  // instance, must leave the "ccc" after it whole, and emptying that cell again must too.
  GridDocument doc(4, 1);
  for (const Step& s : steps) {
    doc.SetCell(s.col, 0, s.text);
    EXPECT_EQ(Layout(doc)[0], s.row) << "after setting column " << s.col << " to '" << s.text << "'";
  }
}

TEST(GridDocument, ReadBlockGivesTextsAndEmptyOutside) {
  GridDocument doc(3, 3);
  FillLettered(doc);
  // Columns 1 to 3 and rows 1 to 3 are asked for, but the grid ends at index 2. The block keeps
  // the requested size and only four of its nine cells hold text, listed row by row.
  const TextBlock block = doc.ReadBlock(1, 1, 3, 3);  // reaches one column and row past the grid
  ASSERT_EQ(block.rows, 3);
  ASSERT_EQ(block.cols, 3);
  const std::vector<std::string> expected = {"b1", "c1", "", "b2", "c2", "", "", "", ""};
  EXPECT_EQ(block.cells, expected);
  // Column -1 lies outside and gives an empty text, so "a0" moves to the second place instead of
  // the block being shortened.
  const TextBlock16 wide = doc.ReadBlock16(-1, 0, 2, 1);
  EXPECT_EQ(wide.cells, (std::vector<std::u16string>{u"", u"a0"}));
  // A block without columns holds no cells, even with five rows asked for.
  EXPECT_EQ(doc.ReadBlock(0, 0, 0, 5).cells.size(), 0u);
}

TEST(GridDocument, WriteBlockReplacesOnlyItsCellsAndClipsOrGrows) {
  struct Case {
    const char* name;
    int col, row;
    GridDocument::Grow grow;
    int col_count, row_count;
    std::vector<std::string> layout;
  };
  // Block of 2 x 2: "P" "" / "R" "S" (an empty text clears its cell).
  const Case cases[] = {
      {"middle of stored rows", 1, 0, GridDocument::Grow::No, 3, 3, {"a0|P|", "a1|R|S", "a2|b2|c2"}},
      {"clipped at the right and bottom",
       2,
       2,
       GridDocument::Grow::No,
       3,
       3,
       {"a0|b0|c0", "a1|b1|c1", "a2|b2|P"}},
      {"clipped at the left and top",
       -1,
       -1,
       GridDocument::Grow::No,
       3,
       3,
       {"S|b0|c0", "a1|b1|c1", "a2|b2|c2"}},
      {"grows to hold it",
       2,
       2,
       GridDocument::Grow::Yes,
       4,
       4,
       {"a0|b0|c0|", "a1|b1|c1|", "a2|b2|P|", "||R|S"}},
  };
  // Blocks are addressed by row then column, the reverse of the document's own calls. The cell at
  // (0, 1) is left empty on purpose, to show that an empty text overwrites.
  TextBlock block(2, 2);
  block.at(0, 0) = "P";
  block.at(1, 0) = "R";
  block.at(1, 1) = "S";
  for (const Case& c : cases) {
    GridDocument doc(3, 3);
    FillLettered(doc);
    // Clipping drops cells without shifting the rest: written at (-1, -1), only the block's last
    // cell "S" lands inside, at (0, 0). Growing from (2, 2) needs 2 + 2 = 4 columns and as many
    // rows.
    doc.WriteBlock(c.col, c.row, block, c.grow);
    EXPECT_EQ(doc.ColCount(), c.col_count) << c.name;
    EXPECT_EQ(doc.RowCount(), c.row_count) << c.name;
    EXPECT_EQ(Layout(doc), c.layout) << c.name;
  }
}

TEST(GridDocument, WriteBlock16OverEmptyAndStoredRows) {
  GridDocument doc(5, 2);
  doc.SetCell(0, 1, "x");
  TextBlock16 block(2, 3);
  // Two rows of three, listed row by row. Written from column 2, the second row puts "4" and "6"
  // around an empty cell and leaves "x" in column 0 alone.
  block.cells = {u"1", u"2", u"3", u"4", u"", u"6"};
  doc.WriteBlock(2, 0, block);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"||1|2|3", "x||4||6"}));
}

TEST(GridDocument, ClearingEmptiesCellsButKeepsTheSize) {
  GridDocument doc(3, 3);
  FillLettered(doc);
  doc.ClearBlock(1, 0, 1, 2);  // middle cells
  // The block runs to column 6 and row 6, but only the cell at (2, 2) lies inside the grid, so
  // only "c2" goes.
  doc.ClearBlock(2, 2, 5, 5);  // tail cell, block reaching outside
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a0||c0", "a1||c1", "a2|b2|"}));
  // A cell cleared at the end of its row must still take a new text.
  doc.SetCell(2, 2, "again");
  EXPECT_EQ(Layout(doc)[2], "a2|b2|again");
  doc.Clear();
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"||", "||", "||"}));
  EXPECT_EQ(doc.ColCount(), 3);
  EXPECT_EQ(doc.RowCount(), 3);
}

TEST(GridDocument, InsertAndDeleteRowsAndColumns) {
  struct Case {
    const char* name;
    std::function<void(GridDocument&)> op;
    std::vector<std::string> layout;
  };
  // An insert position past the end is pulled back to the end, and a count of zero or less does
  // nothing. A delete removes only the part of its range inside the grid: rows -2 and -1 are none,
  // and 1 + INT32_MAX would overflow an int, so the end must not be computed that way.
  const Case cases[] = {
      {"insert 2 rows at 1",
       [](GridDocument& d) { d.InsertRows(1, 2); },
       {"a0|b0|c0", "||", "||", "a1|b1|c1", "a2|b2|c2"}},
      {"insert rows past the end appends",
       [](GridDocument& d) { d.InsertRows(99, 1); },
       {"a0|b0|c0", "a1|b1|c1", "a2|b2|c2", "||"}},
      {"insert 0 or fewer rows does nothing",
       [](GridDocument& d) { d.InsertRows(1, -3); },
       {"a0|b0|c0", "a1|b1|c1", "a2|b2|c2"}},
      {"insert 2 columns at 1",
       [](GridDocument& d) { d.InsertCols(1, 2); },
       {"a0|||b0|c0", "a1|||b1|c1", "a2|||b2|c2"}},
      {"insert a column at the end",
       [](GridDocument& d) { d.InsertCols(3, 1); },
       {"a0|b0|c0|", "a1|b1|c1|", "a2|b2|c2|"}},
      {"delete row 1", [](GridDocument& d) { d.DeleteRows(1, 1); }, {"a0|b0|c0", "a2|b2|c2"}},
      {"delete rows reaching past the end",
       [](GridDocument& d) { d.DeleteRows(2, 50); },
       {"a0|b0|c0", "a1|b1|c1"}},
      {"delete column 0", [](GridDocument& d) { d.DeleteCols(0, 1); }, {"b0|c0", "b1|c1", "b2|c2"}},
      {"delete the middle column", [](GridDocument& d) { d.DeleteCols(1, 1); }, {"a0|c0", "a1|c1", "a2|c2"}},
      {"delete columns reaching past the end",
       [](GridDocument& d) { d.DeleteCols(1, 9); },
       {"a0", "a1", "a2"}},
      {"delete nothing outside",
       [](GridDocument& d) { d.DeleteCols(3, 1), d.DeleteRows(-2, 2); },
       {"a0|b0|c0", "a1|b1|c1", "a2|b2|c2"}},
      {"delete with a huge count", [](GridDocument& d) { d.DeleteRows(1, INT32_MAX); }, {"a0|b0|c0"}},
  };
  for (const Case& c : cases) {
    GridDocument doc(3, 3);
    FillLettered(doc);
    c.op(doc);
    EXPECT_EQ(Layout(doc), c.layout) << c.name;
  }
}

TEST(GridDocument, DeletingColumnsInRaggedRows) {
  // Rows that store fewer cells than the grid is wide.
  GridDocument doc(5, 3);
  doc.SetCell(0, 0, "a");
  doc.SetCell(3, 1, "d");
  doc.SetCell(1, 2, "b");
  doc.SetCell(4, 2, "e");
  // Columns 1 to 3 go, which meets the three rows differently: "a" stands before the range and
  // stays, "d" and "b" are inside it and vanish, "e" stands after it and moves from column 4 to
  // column 1.
  doc.DeleteCols(1, 3);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a|", "|", "|e"}));
  // The row holding only "a" ends before the new column and the last row continues past it, so
  // only "e" moves, to column 2.
  doc.InsertCols(1, 1);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a||", "||", "||e"}));
}

TEST(GridDocument, ResizeDropsCellsBeyondTheNewSize) {
  GridDocument doc(3, 3);
  FillLettered(doc);
  doc.Resize(2, 2);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a0|b0", "a1|b1"}));
  doc.Resize(3, 3);  // what was dropped does not come back
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a0|b0|", "a1|b1|", "||"}));
  // A negative count is taken as 0. The column count stays at 3, which is why the rows added next
  // read "||".
  doc.SetRowCount(-5);
  EXPECT_EQ(doc.RowCount(), 0);
  EXPECT_TRUE(doc.IsEmpty(0, 0));
  doc.SetRowCount(2);
  EXPECT_EQ(Layout(doc), (std::vector<std::string>{"||", "||"}));
}

TEST(GridDocument, SizesBeyondTheLimitsAreRefusedAndChangeNothing) {
  constexpr int kMaxCols = GridDocument::kMaxColCount, kMaxRows = GridDocument::kMaxRowCount;
  struct Case {
    const char* name;
    std::function<void(GridDocument&)> op;
  };
  // The limits apply to the resulting size: 3 rows plus kMaxRows - 2 is one too many. Adding
  // INT32_MAX to 3 columns would overflow an int, so that sum must not wrap round and slip under
  // the limit.
  const Case cases[] = {
      {"resize past the rows", [](GridDocument& d) { d.Resize(3, kMaxRows + 1); }},
      {"resize past the columns", [](GridDocument& d) { d.SetColCount(kMaxCols + 1); }},
      {"resize to the largest int", [](GridDocument& d) { d.SetRowCount(INT32_MAX); }},
      {"insert rows past the limit", [](GridDocument& d) { d.InsertRows(1, kMaxRows - 2); }},
      {"insert the largest int of columns", [](GridDocument& d) { d.InsertCols(1, INT32_MAX); }},
  };
  for (const Case& c : cases) {
    GridDocument doc(3, 3);
    FillLettered(doc);
    Recorder rec(doc);
    // The size has to be checked before anything is moved, because after the exception the texts
    // are still in place and no listener has been called.
    EXPECT_THROW(c.op(doc), GridSizeError) << c.name;
    EXPECT_EQ(Layout(doc), (std::vector<std::string>{"a0|b0|c0", "a1|b1|c1", "a2|b2|c2"})) << c.name;
    EXPECT_TRUE(rec.changes.empty()) << c.name;
  }
  EXPECT_THROW(GridDocument(kMaxCols + 1, 2), GridSizeError);
  try {
    GridDocument doc(2, 2);
    doc.SetRowCount(kMaxRows + 1);
  } catch (const GridSizeError& e) {
    EXPECT_STREQ(e.what(), "表格太大：最多 4999999 行、999999 列");
  }
}

TEST(GridDocument, GrowingByAWriteStopsAtTheLimit) {
  GridDocument doc(3, 2);
  TextBlock block(1, 3);
  block.cells = {"x", "y", "z"};
  // The block starts two columns before the limit, so "x" and "y" fit and "z" is dropped. Unlike
  // an explicit resize, a growing write is cut at the limit and does not throw.
  doc.WriteBlock(GridDocument::kMaxColCount - 2, 1, block, GridDocument::Grow::Yes);
  EXPECT_EQ(doc.ColCount(), GridDocument::kMaxColCount);
  EXPECT_EQ(doc.Cell(GridDocument::kMaxColCount - 1, 1), "y");
  // The second cell would belong in column INT32_MAX, and the column after it no longer fits an
  // int.
  doc.PasteTransferText(INT32_MAX - 1, 0, u"a\tb", GridDocument::Grow::Yes);  // nothing fits, nothing breaks
  EXPECT_EQ(doc.ColCount(), GridDocument::kMaxColCount);
}

TEST(GridDocument, TransferTextJoinsCellsWithTabAndEndsEveryRowWithCrLf) {
  GridDocument doc(3, 3);
  FillLettered(doc);
  doc.SetCell(1, 1, "");
  // The emptied cell still gets its tab, and the last row ends in CR LF like the others.
  EXPECT_EQ(doc.TransferText(0, 1, 2, 2), u"a1\t\r\na2\tb2\r\n");
  EXPECT_EQ(doc.TransferText(2, 2, 2, 1),
            u"c2\t\r\n");  // cells outside are empty texts
  // With no columns the result is empty, not two bare line ends.
  EXPECT_EQ(doc.TransferText(0, 0, 0, 2), u"");
}

TEST(GridDocument, PasteTransferTextSplitsCellsAndRows) {
  // CR LF, a lone CR and a lone LF each end a row, so "x\r\r\ny" is x, an empty row and y. A line
  // end closing the text starts no further row. A tab before a line end opens an empty cell,
  // giving "\t\r\n" two columns, whereas a tab at the very end of the text does not, so "a\t" has
  // one. An empty row still clears its first cell.
  struct Case {
    const char16_t* text;
    int cols, rows;  // what the text spans
    std::vector<std::string> layout;
  };
  // Pasted at (1, 1) into a 4 x 3 grid holding "old" in every cell.
  const Case cases[] = {
      {u"a\tb\r\nc\td\r\n", 2, 2, {"old|old|old|old", "old|a|b|old", "old|c|d|old"}},
      {u"a\tb", 2, 1, {"old|old|old|old", "old|a|b|old", "old|old|old|old"}},
      {u"a\rb\r", 1, 2, {"old|old|old|old", "old|a|old|old", "old|b|old|old"}},
      {u"x\ny\tz", 2, 2, {"old|old|old|old", "old|x|old|old", "old|y|z|old"}},  // LF ends a row
      {u"x\n\ny", 1, 3, {"old|old|old|old", "old|x|old|old", "old||old|old"}},     // so does each LF
      {u"x\r\r\ny", 1, 3, {"old|old|old|old", "old|x|old|old", "old||old|old"}},
      {u"\t\r\n", 2, 1, {"old|old|old|old", "old|||old", "old|old|old|old"}},
      {u"a\t", 1, 1, {"old|old|old|old", "old|a|old|old", "old|old|old|old"}},
      {u"1\r\n2\t3\t4\t5\r\n", 4, 2, {"old|old|old|old", "old|1|old|old", "old|2|3|4"}},
      {u"", 0, 0, {"old|old|old|old", "old|old|old|old", "old|old|old|old"}},
  };
  for (const Case& c : cases) {
    GridDocument doc(4, 3);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k) doc.SetCell(k, r, "old");
    // The returned spans describe the text, not what fitted: the row "2, 3, 4, 5" counts four
    // columns although "5" falls off the grid. The shorter row "1" above it leaves the "old" cells
    // beside it untouched.
    const auto [cols, rows] = doc.PasteTransferText(1, 1, c.text);
    const std::string name = Utf16ToUtf8(c.text);
    EXPECT_EQ(GridDocument::TransferTextSpan(c.text), (std::pair<std::int64_t, std::int64_t>(c.cols, c.rows))) << name;
    EXPECT_EQ(cols, c.cols) << name;
    EXPECT_EQ(rows, c.rows) << name;
    EXPECT_EQ(Layout(doc), c.layout) << name;
  }
}

TEST(GridDocument, PasteCanGrowTheGridAndRoundTripsWithTransferText) {
  GridDocument doc(2, 2);
  // Three columns and three rows from (1, 1) need a 4 x 4 grid, so the 2 x 2 one is enlarged
  // first.
  const auto spans = doc.PasteTransferText(1, 1, u"1\t2\t3\r\n\t\t\r\n4\r\n", GridDocument::Grow::Yes);
  EXPECT_EQ(spans, std::make_pair(3, 3));
  EXPECT_EQ(doc.ColCount(), 4);
  EXPECT_EQ(doc.RowCount(), 4);
  // The last row was pasted as a lone "4" but is copied out at the full width asked for, with a
  // tab for each empty cell. Pasting that text elsewhere still gives the same layout.
  EXPECT_EQ(doc.TransferText(1, 1, 3, 3), u"1\t2\t3\r\n\t\t\r\n4\t\t\r\n");

  GridDocument copy(4, 4);
  copy.PasteTransferText(1, 1, doc.TransferText(1, 1, 3, 3));
  EXPECT_EQ(Layout(copy), Layout(doc));
}

TEST(GridDocument, EveryOperationNotifiesOnceWithWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(GridDocument&)> op;
    std::vector<GridChange> expected;
  };
  // Its four cells are empty. Writing them over empty cells still notifies, so a notice means that
  // cells were written, not that their texts differ.
  TextBlock block(2, 2);
  // A cell change reports the rectangle clipped to the grid: clearing three columns from -1 and
  // ten rows from 1 in a 5 x 6 grid gives columns 0 to 1 and rows 1 to 5. A structure change
  // reports the whole grid at its new size.
  const Case cases[] = {
      {"set a cell", [](GridDocument& d) { d.SetCell(2, 3, "x"); }, {{Kind::Cells, 2, 3, 1, 1}}},
      {"write a block half outside",
       [&](GridDocument& d) { d.WriteBlock(4, 5, block); },
       {{Kind::Cells, 4, 5, 1, 1}}},
      {"write a block that grows",
       [&](GridDocument& d) { d.WriteBlock(4, 5, block, GridDocument::Grow::Yes); },
       {{Kind::Structure, 0, 0, 6, 7}}},
      {"clear a block", [](GridDocument& d) { d.ClearBlock(-1, 1, 3, 10); }, {{Kind::Cells, 0, 1, 2, 5}}},
      {"clear all", [](GridDocument& d) { d.Clear(); }, {{Kind::Cells, 0, 0, 5, 6}}},
      {"paste",
       [](GridDocument& d) { d.PasteTransferText(1, 1, u"a\tb\r\nc\r\n"); },
       {{Kind::Cells, 1, 1, 2, 2}}},
      {"insert rows", [](GridDocument& d) { d.InsertRows(1, 3); }, {{Kind::Structure, 0, 0, 5, 9}}},
      {"insert columns", [](GridDocument& d) { d.InsertCols(0, 2); }, {{Kind::Structure, 0, 0, 7, 6}}},
      {"delete rows", [](GridDocument& d) { d.DeleteRows(4, 5); }, {{Kind::Structure, 0, 0, 5, 4}}},
      {"delete columns", [](GridDocument& d) { d.DeleteCols(1, 1); }, {{Kind::Structure, 0, 0, 4, 6}}},
      {"resize", [](GridDocument& d) { d.Resize(3, 3); }, {{Kind::Structure, 0, 0, 3, 3}}},
      {"swap with a grid of another size",
       [](GridDocument& d) {
         // Another size counts as a structure change, reported with the size received, 3 x 4. With
         // equal sizes, as in the next case, the swap is reported as a change of every cell.
         GridDocument other(3, 4);
         d.Swap(other);
       },
       {{Kind::Structure, 0, 0, 3, 4}}},
      {"swap with a grid of the same size",
       [](GridDocument& d) {
         GridDocument other(5, 6);
         d.Swap(other);
       },
       {{Kind::Cells, 0, 0, 5, 6}}},
      // Calls that change nothing say nothing.
      {"set outside", [](GridDocument& d) { d.SetCell(5, 0, "x"); }, {}},
      {"write outside", [&](GridDocument& d) { d.WriteBlock(5, 6, block); }, {}},
      {"clear outside", [](GridDocument& d) { d.ClearBlock(0, 6, 2, 2); }, {}},
      {"paste nothing", [](GridDocument& d) { d.PasteTransferText(1, 1, u""); }, {}},
      {"paste outside", [](GridDocument& d) { d.PasteTransferText(9, 9, u"x"); }, {}},
      {"insert no rows", [](GridDocument& d) { d.InsertRows(1, 0); }, {}},
      {"delete no columns", [](GridDocument& d) { d.DeleteCols(7, 2); }, {}},
      {"resize to the same size", [](GridDocument& d) { d.Resize(5, 6); }, {}},
      // A batch says it all once, when the outermost batch ends.
      {"batch of cell changes",
       [](GridDocument& d) {
         // The notice covers the smallest rectangle around all changes: (1, 1), (3, 4) and (2, 0)
         // span columns 1 to 3 and rows 0 to 4, hence 1, 0, 3, 5. The end of the inner scope stays
         // silent.
         GridDocument::UpdateScope outer(d);
         d.SetCell(1, 1, "a");
         {
           GridDocument::UpdateScope inner(d);
           d.SetCell(3, 4, "b");
         }
         d.ClearBlock(2, 0, 1, 1);
       },
       {{Kind::Cells, 1, 0, 3, 5}}},
      {"batch with a structure change",
       [](GridDocument& d) {
         // One structure change makes the whole batch a structure notice, with the final size: 6 +
         // 2 rows and 5 - 1 columns. Each BeginUpdate needs its EndUpdate, which UpdateScope
         // otherwise takes care of.
         d.BeginUpdate();
         d.SetCell(1, 1, "a");
         d.InsertRows(0, 2);
         d.SetCell(1, 1, "b");
         d.DeleteCols(0, 1);
         d.EndUpdate();
       },
       {{Kind::Structure, 0, 0, 4, 8}}},
      {"empty batch", [](GridDocument& d) { GridDocument::UpdateScope scope(d); }, {}},
  };
  for (const Case& c : cases) {
    GridDocument doc(5, 6);
    Recorder rec(doc);
    c.op(doc);
    // A wrong count stops the test here, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(rec.changes.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const GridChange& got = rec.changes[i];
      const GridChange& want = c.expected[i];
      EXPECT_EQ(got.kind, want.kind) << c.name;
      EXPECT_EQ((std::vector{got.col, got.row, got.cols, got.rows}),
                (std::vector{want.col, want.row, want.cols, want.rows}))
          << c.name;
    }
  }
}

TEST(GridDocument, SwapExchangesCellsAndSizeButNotTheListeners) {
  GridDocument shown(4, 4), aside(3, 7);
  shown.SetCell(0, 1, "head");
  shown.SetCell(3, 3, "old");
  aside.SetCell(2, 6, "new");
  // Each recorder stays with the document it was attached to, so after the swap both have heard
  // exactly one notice, about the contents their own document received.
  Recorder rec_shown(shown), rec_aside(aside);
  shown.Swap(aside);
  EXPECT_EQ((std::vector{shown.ColCount(), shown.RowCount(), aside.ColCount(), aside.RowCount()}),
            (std::vector{3, 7, 4, 4}));
  EXPECT_EQ(shown.Cell(2, 6), "new");
  EXPECT_TRUE(shown.IsEmpty(0, 1));
  EXPECT_EQ(aside.Cell(0, 1), "head");
  EXPECT_EQ(aside.Cell(3, 3), "old");
  EXPECT_EQ(rec_shown.changes.size(), 1u);
  EXPECT_EQ(rec_aside.changes.size(), 1u);
}

TEST(GridDocument, RemovedListenersHearNothingAndAListenerMayRemoveItself) {
  GridDocument doc(3, 3);
  int first = 0, second = 0;
  int first_id = 0;
  // The id is captured by reference because it is assigned only after AddListener returns.
  // Removing a listener during a notification must not upset the round in progress: the second one
  // still hears "a", and then "b", which makes its count 2.
  first_id = doc.AddListener([&](const GridChange&) {
    ++first;
    doc.RemoveListener(first_id);
  });
  const int second_id = doc.AddListener([&](const GridChange&) { ++second; });
  doc.SetCell(1, 1, "a");
  doc.SetCell(1, 1, "b");
  doc.RemoveListener(second_id);
  doc.SetCell(1, 1, "c");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

// Random edits checked against a plain map of cells: catches offset slips in
// the packed rows that hand-picked cases miss.
TEST(GridDocument, RandomEditsAgreeWithAPlainCellMap) {
  // The fixed seed repeats the same edits on each run with the same standard library, so a
  // reported step number can be reached again.
  std::mt19937 rng(20261217);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Two of the eight texts are empty, so about a quarter of the writes clear a cell. The others
  // vary in length and include multi-byte characters, a lone blank and a tab.
  const std::vector<std::string> texts = {"", "", "1", "22", "三三三", "-4.5E-7", " ", "x\ty"};

  GridDocument doc(6, 6);
  int cols = 6, rows = 6;
  std::map<std::pair<int, int>, std::string> model;  // (row, col) -> text, empty texts absent
  // Follows the document's rules for a single write: outside positions are ignored, and an empty
  // text removes the entry, so that a cleared cell and one never set look the same.
  auto put = [&](int c, int r, const std::string& t) {
    if (c < 0 || r < 0 || c >= cols || r >= rows) return;
    if (t.empty()) {
      model.erase({r, c});
    } else {
      model[{r, c}] = t;
    }
  };
  // Takes a function from an old (column, row) to the new one, or to nothing for a dropped cell.
  // The result goes into a second map, because moving entries in place could overwrite one that
  // has not been moved yet.
  auto remap = [&](auto map_cell) {
    std::map<std::pair<int, int>, std::string> next;
    for (const auto& [key, text] : model) {
      auto moved = map_cell(key.second, key.first);
      if (moved) next[{moved->second, moved->first}] = text;
    }
    model = std::move(next);
  };

  for (int step = 0; step < 3000; ++step) {
    const int op = pick(0, 7);
    // Both ranges reach one step outside on either side, and stay valid when deletions have left
    // no columns.
    const int c = pick(-1, cols), r = pick(-1, rows);
    switch (op) {
      case 0:
      case 1: {
        const std::string& t = texts[pick(0, static_cast<int>(texts.size()) - 1)];
        doc.SetCell(c, r, t);
        put(c, r, t);
        break;
      }
      case 2: {
        TextBlock block(pick(1, 3), pick(1, 3));
        for (auto& t : block.cells) t = texts[pick(0, static_cast<int>(texts.size()) - 1)];
        doc.WriteBlock(c, r, block);
        for (int i = 0; i < block.rows; ++i)
          for (int j = 0; j < block.cols; ++j) put(c + j, r + i, block.at(i, j));
        break;
      }
      case 3: {
        const int w = pick(0, 3), h = pick(0, 3);
        doc.ClearBlock(c, r, w, h);
        for (int i = 0; i < h; ++i)
          for (int j = 0; j < w; ++j) put(c + j, r + i, "");
        break;
      }
      case 4: {
        // The model pulls the position into 0 to cols, as the document is expected to: inserting
        // at -1 means inserting at 0. Cells from that position on move right by n.
        const int n = pick(1, 2), at = std::clamp(c, 0, cols);
        doc.InsertCols(c, n);
        cols += n;
        remap([&](int k, int row) { return std::optional(std::pair{k >= at ? k + n : k, row}); });
        break;
      }
      case 5: {
        const int n = pick(1, 2), at = std::clamp(r, 0, rows);
        doc.InsertRows(r, n);
        rows += n;
        remap([&](int k, int row) { return std::optional(std::pair{k, row >= at ? row + n : row}); });
        break;
      }
      case 6: {
        const int n = pick(0, 3);
        // The half-open range a to b is the part of the deletion inside the grid. From c = -1 with
        // n = 3 it is 0 to 2, so two columns go, not three; when it is empty the model stays as it
        // is.
        const int a = std::max(c, 0), b = std::min(c + n, cols);
        doc.DeleteCols(c, n);
        if (a < b) {
          cols -= b - a;
          remap([&](int k, int row) -> std::optional<std::pair<int, int>> {
            if (k >= a && k < b) return std::nullopt;
            // Columns behind the gap move left by its width: with a = 1 and b = 3, column 4
            // becomes column 2.
            return std::pair{k >= b ? k - (b - a) : k, row};
          });
        }
        break;
      }
      case 7: {
        const int nc = pick(1, 9), nr = pick(1, 9);
        doc.Resize(nc, nr);
        // The new size must be stored before the remap, whose function compares each cell with
        // cols and rows. Sizes of 1 to 9 also pull the grid back after a run of inserts.
        cols = nc, rows = nr;
        remap([&](int k, int row) -> std::optional<std::pair<int, int>> {
          if (k >= cols || row >= rows) return std::nullopt;
          return std::pair{k, row};
        });
        break;
      }
    }
    // A block read anywhere, partly outside too, gives what single reads give.
    const int bc = pick(-2, cols), br = pick(-2, rows), bw = pick(0, 4), bh = pick(0, 4);
    const TextBlock block = doc.ReadBlock(bc, br, bw, bh);
    for (int i = 0; i < bh; ++i) {
      // The block is compared with single reads here and the single reads with the model below,
      // which ties both ways of reading to the same expected texts.
      for (int j = 0; j < bw; ++j) ASSERT_EQ(block.at(i, j), doc.Cell(bc + j, br + i)) << "step " << step;
    }
    ASSERT_EQ(doc.ColCount(), cols) << "step " << step;
    ASSERT_EQ(doc.RowCount(), rows) << "step " << step;
    // The whole grid is compared after each step, so a failure names the edit that caused it and
    // not a later one that merely met the damage.
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        const auto it = model.find({i, j});
        ASSERT_EQ(doc.Cell(j, i), it == model.end() ? "" : it->second)
            << "cell " << j << "," << i << " after step " << step << " (op " << op << ")";
      }
    }
  }
}

TEST(Utf16Convert, RoundTripsAndReplacesWhatIsNotText) {
  // The four characters take one, two, three and four bytes in UTF-8. In UTF-16 they make five
  // units, the last one needing a pair, and in UTF-32 four.
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E";  // a, é, 中, U+1D11E
  EXPECT_EQ(Utf8ToUtf16(text), u"a\u00E9\u4E2D\U0001D11E");
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  struct Bad {
    std::string bytes;
    std::u16string text;
  };
  // Replacement goes byte by byte for the overlong form and the encoded surrogate: two bytes give
  // two U+FFFD, three give three. Valid text after a bad byte is kept.
  const Bad bad[] = {
      {"\xFF"
       "a",
       u"\uFFFD"
       "a"},                                    // never a UTF-8 byte
      {"\xC3", u"\uFFFD"},                      // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(Utf8ToUtf16(b.bytes), b.text);
    EXPECT_EQ(Utf8ToUtf32(b.bytes), std::u32string(b.text.begin(), b.text.end()));  // all in the BMP
  }
  // A high surrogate without its partner becomes U+FFFD, the bytes EF BF BD, and the "x" after it
  // is not swallowed.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf8ToUtf32(text), U"a\u00E9\u4E2D\U0001D11E");
}

}  // namespace
}  // namespace numora
