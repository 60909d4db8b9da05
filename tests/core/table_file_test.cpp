/*
 * Checks how the cells of a grid become table text and files, and how text and files become a grid
 * again. Data cells start at (1, 1); row 0 and column 0 are headers, which stay out of the written
 * text and are emptied by an open. The first tests take the steps one at a time on text in memory:
 * finding the used extent, joining cells, splitting lines, sizing the grid. The later ones go
 * through scratch files, where the system code page decides how a save is encoded, and compare the
 * cells that come back. Opens that fail must leave the old grid in place.
 */
#include "core/table_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "tests/support/command_test_fixture.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// --- used extent ------------------------------------------------------------

TEST(UsedExtentTest, LastColumnAndRowOfTheDataCells) {
  struct Case {
    const char* name;
    std::vector<CellText> cells;
    ExtentPurpose purpose;
    UsedExtent expected;
  };
  // Without data cells the purpose decides the result: a save takes the whole 20 x 40 grid, an
  // export takes nothing, and found is false in both. The last column and row are separate maxima,
  // so cells at (7, 2) and (1, 9) give 7 x 9 although (7, 9) itself is empty.
  const Case cases[] = {
      {"empty grid, save: the whole grid", {}, ExtentPurpose::Save, {20, 40, false}},
      {"empty grid, export: nothing", {}, ExtentPurpose::Export, {0, 0, false}},
      {"one cell", {{3, 5, "x"}}, ExtentPurpose::Export, {3, 5, true}},
      {"column and row maxima from different cells",
       {{7, 2, "a"}, {1, 9, "b"}},
       ExtentPurpose::Save,
       {7, 9, true}},
      {"a blank counts", {{4, 6, " "}}, ExtentPurpose::Export, {4, 6, true}},
      {"header row and column are not data",
       {{0, 30, "h"}, {15, 0, "h"}, {2, 2, "d"}},
       ExtentPurpose::Export,
       {2, 2, true}},
      {"header only, save", {{0, 3, "h"}}, ExtentPurpose::Save, {20, 40, false}},
  };
  for (const Case& c : cases) {
    // A new grid for each case, or the cells of the case before would widen the extent.
    GridDocument grid;
    Fill(grid, c.cells);
    const UsedExtent e = FindUsedExtent(grid, c.purpose);
    EXPECT_EQ(e.last_col, c.expected.last_col) << c.name;
    EXPECT_EQ(e.last_row, c.expected.last_row) << c.name;
    EXPECT_EQ(e.found, c.expected.found) << c.name;
  }
}

// --- formatting ---------------------------------------------------------------

TEST(TableTextTest, CellsJoinedWithTabAndRowsEndedWithCrLf) {
  GridDocument grid;
  Fill(grid, {{1, 1, "1"}, {2, 1, "二"}, {3, 2, "x"}, {0, 1, "header"}});
  // Three columns give two TABs in every row, also where the last cells are empty. The text
  // "header" in column 0 is missing from the result.
  EXPECT_EQ(TableText(grid, 3, 2), u"1\t二\t\r\n\t\tx\r\n");
  // A last row of 0 gives no text at all, not even a line end.
  EXPECT_EQ(TableText(grid, 3, 0), u"");
}

TEST(TableTextTest, TabAndLineBreaksInsideACellBecomeBlanks) {
  GridDocument grid;
  Fill(grid, {{1, 1, "a\tb"}, {2, 1, "c\r\nd"}, {3, 1, "e\nf\rg"}});
  // Each character is replaced on its own, so CR LF inside a cell leaves two blanks. A TAB or line
  // end kept here would split the cell when the file is opened.
  EXPECT_EQ(TableText(grid, 3, 1), u"a b\tc  d\te f g\r\n");
}

TEST(TableTextTest, EmptyGridSavesEveryRowWithItsTabs) {
  GridDocument grid;
  const std::string bytes = TableFileBytes(grid);
  // An empty grid is saved at its full 20 x 40 data cells: 20 empty cells make 19 TABs, and the
  // line is repeated for 40 rows.
  std::string line(19, '\t');
  line += "\r\n";
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += line;
  EXPECT_EQ(bytes, expected);
}

// --- parsing ---------------------------------------------------------------------

TEST(NormaliseTableTextTest, LineEndsAndExtent) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::vector<std::u16string>> rows;  // expected cells from (1, 1)
    TableShape shape;
  };
  // The shape reaches to the last cell that holds something. Empty lines between data count, so a,
  // two empty lines and b make 4 rows, while empty lines and TABs after the last data do not.
  const Case cases[] = {
      {"CR LF", u"1\t2\r\n3\t4\r\n", {{u"1", u"2"}, {u"3", u"4"}}, {2, 2}},
      {"LF only", u"1\t2\n3\t4\n", {{u"1", u"2"}, {u"3", u"4"}}, {2, 2}},
      {"CR only", u"1\t2\r3\t4", {{u"1", u"2"}, {u"3", u"4"}}, {2, 2}},
      {"mixed, last line without end", u"a\r\nb\nc", {{u"a"}, {u"b"}, {u"c"}}, {1, 3}},
      {"leading TAB keeps columns", u"\tx\r\n\t\ty\r\n", {{u"", u"x"}, {u"", u"", u"y"}}, {3, 2}},
      {"empty lines and trailing TABs do not count", u"a\t\t\r\n\r\n\t\r\n", {{u"a"}}, {1, 1}},
      {"blank lines between data", u"a\n\n\nb\n", {{u"a"}, {}, {}, {u"b"}}, {1, 4}},
      {"nothing", u"", {}, {0, 0}},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    GridDocument grid(6, 6);
    LoadTableText(grid, text, {OpenSizing::Fit::ToData, 1, 1});
    // The shape is taken from the same string after the load, so it has to hold for the text as
    // the load leaves it.
    const TableShape shape = NormaliseTableText(text);
    EXPECT_EQ(shape.cols, c.shape.cols) << c.name;
    EXPECT_EQ(shape.rows, c.shape.rows) << c.name;
    // Only the listed cells are compared. An empty list for a blank line checks nothing itself,
    // but it keeps the rows after it at their right index.
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      for (std::size_t j = 0; j < c.rows[i].size(); ++j)
        EXPECT_EQ(grid.Cell16(static_cast<int>(j) + 1, static_cast<int>(i) + 1), c.rows[i][j])
            << c.name << " row " << i + 1 << " col " << j + 1;
  }
}

// --- sizing -------------------------------------------------------------------------

std::u16string Lines(int count, const std::u16string& line) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += line + u"\r\n";
  return text;
}

TEST(LoadTableTextTest, GridSizedToWhatWasRead) {
  struct Case {
    const char* name;
    std::u16string text;
    OpenSizing sizing;
    // Counts here include the header column and row, so 150 lines of data need a row_count of 151.
    int start_cols, start_rows;
    int col_count, row_count;
  };
  // The a is in column 1 and 150 TABs lead to column 151, where the z stands. With the header
  // column that makes 152 columns, and the long run of empty cells must not end the row early.
  std::u16string wide = u"a";
  for (int i = 0; i < 150; ++i) wide += u"\t";
  wide += u"z\r\n";
  const OpenSizing main_window;  // at least 20 x 40
  // ToData sets the grid to the data but not below the given minimum, so it also shrinks: 60 x 300
  // becomes 21 x 41 for two lines. GrowOnly never goes below the present size: 16 columns stay 16
  // for two columns of data, while 101 rows become 151 for 150 lines.
  const Case cases[] = {
      {"3 x 2 file: at least 20 x 40", Lines(3, u"1\t2"), main_window, 5, 5, 21, 41},
      {"150 lines", Lines(150, u"1"), main_window, 21, 41, 21, 151},
      {"shrinks a larger grid", Lines(2, u"1"), main_window, 60, 300, 21, 41},
      {"cell beyond 150 empty cells", wide, main_window, 21, 41, 152, 41},
      {"task window: at least 1 x 1", Lines(3, u"1\t2"), {OpenSizing::Fit::ToData, 1, 1}, 21, 41, 3, 4},
      {"result window: kept when large enough",
       Lines(3, u"1\t2"),
       {OpenSizing::Fit::GrowOnly, 0, 0},
       16,
       101,
       16,
       101},
      {"result window: grows for more data",
       Lines(150, u"1\t2"),
       {OpenSizing::Fit::GrowOnly, 0, 0},
       16,
       101,
       16,
       151},
  };
  for (const Case& c : cases) {
    GridDocument grid(c.start_cols, c.start_rows);
    std::u16string text = c.text;
    LoadTableText(grid, text, c.sizing);
    EXPECT_EQ(grid.ColCount(), c.col_count) << c.name;
    EXPECT_EQ(grid.RowCount(), c.row_count) << c.name;
  }
}

TEST(LoadTableTextTest, DataBeyondALongGapIsShownAndSavedAgain) {
  // 250 rows with rows 101 to 210 empty.
  std::u16string text;
  // The conditional yields a plain character pointer, so the line end is made a u16string for the
  // + to join them.
  for (int r = 1; r <= 250; ++r) text += (r >= 101 && r <= 210 ? u"" : u"v\tw") + std::u16string(u"\r\n");
  GridDocument grid;
  LoadTableText(grid, text, OpenSizing{});
  EXPECT_EQ(grid.RowCount(), 251);
  EXPECT_EQ(grid.Cell(2, 250), "w");
  EXPECT_TRUE(grid.IsEmpty(1, 150));
  // The search for the used extent must also get past the 110 empty rows, or a save would drop
  // rows 211 to 250.
  const UsedExtent e = FindUsedExtent(grid, ExtentPurpose::Save);
  EXPECT_EQ(e.last_row, 250);
  EXPECT_EQ(e.last_col, 2);
}

TEST(LoadTableTextTest, OldCellsAndHeadersAreEmptied) {
  GridDocument grid;
  Fill(grid, {{1, 1, "old"}, {15, 30, "old"}, {0, 2, "caption"}});
  std::u16string text = u"new\r\n";
  LoadTableText(grid, text, OpenSizing{});
  EXPECT_EQ(grid.Cell(1, 1), "new");
  EXPECT_TRUE(grid.IsEmpty(15, 30));
  // The file has no headers, so a caption of the former table would otherwise stay beside the new
  // data.
  EXPECT_TRUE(grid.IsEmpty(0, 2));
}

TEST(LoadTableTextTest, MoreColumnsThanAGridHoldsChangesNothing) {
  // As many TABs as the largest column count put the x in column kMaxColCount + 1, which no grid
  // can hold.
  std::u16string text(GridDocument::kMaxColCount, u'\t');
  text += u"x\r\n";
  GridDocument grid(5, 7);
  grid.SetCell(1, 1, std::string("kept"));
  EXPECT_THROW(LoadTableText(grid, text, OpenSizing{}), GridSizeError);
  // The size has to be refused before any cell is cleared or the grid resized.
  EXPECT_EQ(grid.Cell(1, 1), "kept");
  EXPECT_EQ(grid.ColCount(), 5);
}

// --- files ------------------------------------------------------------------------------

class TableFileTest : public ::testing::Test {
 protected:
  // Runs also when an ASSERT ends a test early, so neither a code page nor a budget set by one
  // test reaches the next.
  ~TableFileTest() override {
    SetSystemCodePage(std::nullopt);
    SetTableMemoryBudget(std::nullopt);
  }
  testing::ScratchFolder scratch_;
};

TEST_F(TableFileTest, WindowsEraGb18030FileOpens) {
  // "姓名<TAB>成绩" / "张三<TAB>90" in GB18030, CR LF.
  const std::string path = scratch_.File("old.txt");
  WriteBytes(path, "\xD0\xD5\xC3\xFB\t\xB3\xC9\xBC\xA8\r\n\xD5\xC5\xC8\xFD\t90\r\n");
  GridDocument grid;
  OpenTableFile(grid, path, OpenSizing{});
  EXPECT_EQ(grid.Cell(1, 1), "姓名");
  EXPECT_EQ(grid.Cell(2, 1), "成绩");
  EXPECT_EQ(grid.Cell(1, 2), "张三");
  EXPECT_EQ(grid.Cell(2, 2), "90");
}

TEST_F(TableFileTest, RoundTripsKeepEveryCell) {
  struct Case {
    const char* name;
    const char* code_page;
    std::vector<CellText> cells;
  };
  // The cells sit where a round trip could lose them: a lone blank, the last cell of the usual
  // grid, a character outside the BMP, long gaps, and rows that begin with empty cells.
  const Case cases[] = {
      {"UTF-8", "UTF-8", {{1, 1, "数据"}, {3, 1, "1.5E-7"}, {2, 4, " "}, {20, 40, "end"}}},
      {"GB18030", "GB18030", {{1, 1, "数据"}, {2, 2, "€ 𝑥"}, {5, 3, "-2"}}},
      {"gap and wide", "UTF-8", {{1, 1, "a"}, {1, 400, "b"}, {130, 2, "c"}}},
      {"leading empty cells", "UTF-8", {{4, 2, "x"}, {2, 5, "y"}}},
      {"empty grid", "UTF-8", {}},
  };
  for (const Case& c : cases) {
    SetSystemCodePage(c.code_page);
    GridDocument grid;
    Fill(grid, c.cells);
    const std::string path = scratch_.File("round.txt");
    SaveTableFile(grid, path);
    // Starts at a size no case expects, so equal counts below show that the open set the size. For
    // the cells (1, 400) and (130, 2) that is 131 x 401.
    GridDocument back(3, 3);
    OpenTableFile(back, path, OpenSizing{});
    EXPECT_EQ(back.ColCount(), grid.ColCount()) << c.name;
    EXPECT_EQ(back.RowCount(), grid.RowCount()) << c.name;
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int col = 0; col < grid.ColCount(); ++col)
        ASSERT_EQ(back.Cell(col, r), grid.Cell(col, r)) << c.name << " (" << col << ", " << r << ")";
  }
}

// The 6,763 hanzi of GB2312, from its byte pairs.
const std::vector<std::string>& Gb2312Hanzi() {
  // Decoded once, at the first call, and shared by reference afterwards; the tests draw from this
  // list many thousands of times.
  static const std::vector<std::string> hanzi = [] {
    std::vector<std::string> all;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        const std::string text = DecodeText(std::string{static_cast<char>(lead), static_cast<char>(trail), '\r'});
        // A BMP character from U+0800 up takes 3 bytes in UTF-8, and the CR makes it 4. Pairs that
        // decode to another length are skipped, and substr cuts the CR off again.
        if (text.size() == 4) all.push_back(text.substr(0, 3));  // one BMP character and CR
      }
    return all;
  }();
  return hanzi;
}

// A random cell: empty, a number at the edges of the 64-bit range, Chinese
// text of 1 to 4 characters, or Chinese mixed with signs and letters.
std::string RandomCell(std::mt19937& random) {
  const auto& hanzi = Gb2312Hanzi();
  static const char* const numbers[] = {"1.79769313486232E308", "-4.94065645841247E-324", "2.2250738585072E-308",
                                        "0",                    "-1.5",                   "1E400"};
  // No TAB or line break among the signs: a save turns them into blanks, so such a cell could not
  // come back equal.
  static const char* const signs[] = {"°", "±", "×", "α", "μ", "，", "（", "）", "≤", "℃", "a", "Z", " ", "5"};
  // The distribution includes both ends, hence n - 1. n must be at least 1, since 0 would wrap
  // round to a huge upper bound.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::string cell;
  // Of five equal chances one gives an empty cell, one a number, two plain Chinese text and one a
  // mixture.
  switch (pick(5)) {
    case 0:
      break;
    case 1:
      cell = numbers[pick(std::size(numbers))];
      break;
    case 2:
    case 3:
      // The length n is drawn once, before the loop; drawing it in the condition would change the
      // limit at every step.
      for (std::size_t k = 0, n = 1 + pick(4); k < n; ++k) cell += hanzi[pick(hanzi.size())];
      break;
    default:
      for (std::size_t k = 0, n = 1 + pick(5); k < n; ++k)
        cell += pick(2) ? hanzi[pick(hanzi.size())] : signs[pick(std::size(signs))];
  }
  return cell;
}

TEST_F(TableFileTest, RandomGridsComeBackUnchangedInBothEncodings) {
  // A fixed seed repeats the same grids on every run with the same standard library, so a failure
  // can be reproduced. The generator runs on from one code page to the next, which therefore get
  // different grids.
  std::mt19937 random(20240917);
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    int changed = 0;
    for (int round = 0; round < 400; ++round) {
      // Goes through all nine shapes from 1 x 1 to 3 x 3 every nine rounds: round 5 has 1 + 2 = 3
      // rows and 1 + 1 = 2 columns.
      const int rows = 1 + round % 3, cols = 1 + round / 3 % 3;
      GridDocument grid(cols + 1, rows + 1);
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) grid.SetCell(c, r, RandomCell(random));
      // Eight rounds for each code page. The U+FEFF belongs to the cell here and must come back,
      // not be dropped as a byte-order mark.
      if (round % 50 == 0) grid.SetCell(1, 1, "\xEF\xBB\xBF" + grid.Cell(1, 1));  // a leading U+FEFF
      const std::string path = scratch_.File("random.txt");
      SaveTableFile(grid, path);
      GridDocument back;
      OpenTableFile(back, path, OpenSizing{});
      // Only the written cells are compared, because the default sizing makes the opened grid at
      // least 20 x 40 data cells.
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
          if (back.Cell(c, r) == grid.Cell(c, r)) continue;
          ++changed;
          ADD_FAILURE() << code_page << " (" << c << ", " << r << "): " << grid.Cell(c, r) << " came back as "
                        << back.Cell(c, r);
        }
    }
    EXPECT_EQ(changed, 0) << code_page;
  }
}

TEST_F(TableFileTest, ShortGb18030TextsOfChineseCharactersAreNeverTakenForUtf8) {
  // Every file of one to three cells of 1 to 4 random GB2312 hanzi, written
  // in GB18030, read back whatever the system code page.
  std::mt19937 random(7);
  const auto& hanzi = Gb2312Hanzi();
  std::uniform_int_distribution<std::size_t> any(0, hanzi.size() - 1);
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    int misread = 0;
    constexpr int kFiles = 20000;
    for (int k = 0; k < kFiles; ++k) {
      std::string text;
      // The file number sets the layout, so all 12 pairs of cell count and cell length come up in
      // turn: k = 7 gives 2 cells of 3 characters each.
      for (int c = 0, cells = 1 + k % 3; c < cells; ++c) {
        if (c > 0) text += '\t';
        for (int n = 0, chars = 1 + (k / 3) % 4; n < chars; ++n) text += hanzi[any(random)];
      }
      text += "\r\n";
      // EncodeText follows the system code page, so it is switched to GB18030 for the writing and
      // back to the one under test before DecodeText reads the bytes.
      SetSystemCodePage("GB18030");
      const std::string bytes = EncodeText(text);
      SetSystemCodePage(code_page);
      // Misreadings are counted and reported once, instead of as up to 20,000 separate failures.
      if (DecodeText(bytes) != text) ++misread;
    }
    EXPECT_EQ(misread, 0) << code_page << ": " << misread << " of " << kFiles << " misread";
  }
}

TEST_F(TableFileTest, ChineseTextThatIsAlsoValidUtf8OpensAsGb18030) {
  // 女 and 路 in GBK are the UTF-8 sequences of "Ů" and "·"; a first cell
  // starting with 锘 (EF BB) is no byte-order mark.
  const struct {
    // In the second case EF BB BF looks like a mark, but the EC after it is followed by a TAB and
    // cannot be UTF-8, so the four bytes are two GBK characters. In the last case only the first
    // mark is removed. Its literal is split before the 1, which would otherwise be read as part of
    // the hex escape.
    std::string bytes;
    std::vector<std::string> cells;
  } cases[] = {
      {"1\t\xC5\xAE\t\xC2\xB7\r\n", {"1", "女", "路"}},
      {"\xEF\xBB\xBF\xEC\t2\r\n", {"锘快", "2"}},
      {"\xEF\xBB\xBF\xE6\x95\xB0\t2\r\n", {"数", "2"}},  // a UTF-8 file with its mark
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1\r\n", {"\xEF\xBB\xBF" "1"}},  // a mark and a U+FEFF
  };
  for (const auto& c : cases) {
    const std::string path = scratch_.File("gbk.txt");
    WriteBytes(path, c.bytes);
    GridDocument grid;
    OpenTableFile(grid, path, OpenSizing{});
    for (std::size_t k = 0; k < c.cells.size(); ++k) EXPECT_EQ(grid.Cell(static_cast<int>(k) + 1, 1), c.cells[k]);
  }
}

TEST_F(TableFileTest, LargeTableWrittenInPiecesMatchesTheWholeText) {
  SetSystemCodePage("UTF-8");
  GridDocument grid(21, 6001);
  // Every cell holds the product of its row and column, so a cell that lands in the wrong place
  // shows. The TAB in column 7 checks that blanks replace it in a large save too.
  for (int r = 1; r <= 6000; ++r)
    for (int c = 1; c <= 20; ++c) grid.SetCell(c, r, "数" + std::to_string(r * c) + (c == 7 ? "\t" : ""));
  const std::string path = scratch_.File("large.txt");
  SaveTableFile(grid, path);
  const std::string bytes = ReadBytes(path);
  // An ASSERT, since with a smaller file the comparison below would say nothing about writing in
  // pieces.
  ASSERT_GT(bytes.size(), 1u << 20);  // more than one piece
  EXPECT_EQ(bytes, TableFileBytes(grid));
  GridDocument back;
  OpenTableFile(back, path, OpenSizing{});
  EXPECT_EQ(back.RowCount(), 6001);
  EXPECT_EQ(back.Cell(20, 6000), "数120000");
  // 4097 * 7 = 28679, with the TAB come back as a blank; column 8 still holds its own 4097 * 8 =
  // 32776, so the TAB did not shift the row.
  EXPECT_EQ(back.Cell(7, 4097), "数28679 ");
  EXPECT_EQ(back.Cell(8, 4097), "数32776");
}

TEST_F(TableFileTest, SavedInTheSystemCodePage) {
  SetSystemCodePage("GB18030");
  GridDocument grid;
  grid.SetCell(1, 1, std::string("姓名"));
  grid.SetCell(2, 1, std::string("x"));
  const std::string path = scratch_.File("gb.txt");
  SaveTableFile(grid, path);
  EXPECT_EQ(ReadBytes(path), "\xD0\xD5\xC3\xFB\tx\r\n");
}

TEST_F(TableFileTest, TooLargeForMemoryLeavesTheGridAsItWas) {
  const std::string path = scratch_.File("big.txt");
  WriteBytes(path, "1\t2\r\n3\t4\r\n");
  // The file is itself 10 bytes long, and a budget of exactly 10 must still refuse it.
  SetTableMemoryBudget(10);
  GridDocument grid(5, 7);
  grid.SetCell(1, 1, std::string("kept"));
  EXPECT_THROW(OpenTableFile(grid, path, OpenSizing{}), TableTooLargeError);
  EXPECT_EQ(grid.Cell(1, 1), "kept");
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 7);
}

TEST_F(TableFileTest, FileOfTwoGigabytesIsRefusedAndTheGridKept) {
  // Sparse: it takes no disk, and is refused before a byte is read.
  const std::string path = scratch_.File("huge.txt");
  WriteBytes(path, "");
  // The 64-bit type is needed: 2 << 30 is 2,147,483,648, one more than a 32-bit int holds.
  std::filesystem::resize_file(path, std::uint64_t{2} << 30);
  GridDocument grid(5, 7);
  grid.SetCell(1, 1, std::string("kept"));
  // Caught by hand rather than with EXPECT_THROW, so that the message with its path can be
  // compared. FAIL ends the test if nothing is thrown.
  try {
    OpenTableFile(grid, path, OpenSizing{});
    FAIL() << "opened";
  } catch (const TableTooLargeError& e) {
    EXPECT_EQ(std::string(e.what()), "文件太大，无法打开，表格没有改变：" + path);
  }
  EXPECT_EQ(grid.Cell(1, 1), "kept");
  EXPECT_EQ(grid.RowCount(), 7);
  // One byte beyond the limit is as much too large.
  std::filesystem::resize_file(path, kMaxTableFileBytes + 1);
  EXPECT_THROW(OpenTableFile(grid, path, OpenSizing{}), TableTooLargeError);
}

TEST_F(TableFileTest, UnreadableFileIsAFileErrorAndChangesNothing) {
  GridDocument grid;
  grid.SetCell(1, 1, std::string("kept"));
  EXPECT_THROW(OpenTableFile(grid, scratch_.File("missing.txt"), OpenSizing{}), FileError);
  EXPECT_THROW(OpenTableFile(grid, scratch_.File(""), OpenSizing{}), FileError);  // a folder
  EXPECT_EQ(grid.Cell(1, 1), "kept");
  // A save does not create missing folders; it reports them with the same error type as a failed
  // open.
  EXPECT_THROW(SaveTableFile(grid, scratch_.File("no/such/folder.txt")), FileError);
}

}  // namespace
}  // namespace numora
