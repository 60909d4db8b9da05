/*
 * Checks the text export and the HTML report of a grid by comparing their output with exact
 * strings. Small grids are filled from column, row and text triples and run through the
 * string-building functions, where the HTML charset name is passed in. The byte-producing function
 * runs instead under a system code page set for the test, which decides both the declared charset
 * and the encoding. Expected pages are put together from three shared constants for the head, the
 * table opening and the end.
 */
#include "core/grid_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

// Ends inside the still open font element, so the heading text can be appended directly and
// kTableOpen then closes the element.
const std::string kHead =
    "<html> <head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
    "<title>数据浏览器Html报表</title></head><body><p align=\"center\"><b><font size=\"5\" face=\"宋体\" "
    "color=\"#000000\">";
const std::string kTableOpen =
    "</font></b></p><TABLE WIDTH=100% BORDER=1 cellspacing=\"0\" bordercolorlight=\"#808000\" "
    "bordercolordark=\"#FFFFFF\"  >\r\n";
const std::string kEnd = "</TABLE></body></html>\r\n";

// The furthest filled column and row set the extent. Cells (2,1) and (1,3) give three rows of two
// columns, and the untouched second row is written as two tabs. Inside a cell, carriage return and
// line feed each become one blank, hence the two blanks before z.
TEST(TextExportTest, EveryCellFollowedByATab) {
  struct Case {
    const char* name;
    std::vector<CellText> cells;
    std::string expected;
  };
  const Case cases[] = {
      {"2 x 2", {{1, 1, "1"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}}, "1\t2\t\r\n3\t4\t\r\n"},
      {"empty grid", {}, ""},
      {"gaps keep their places", {{2, 1, "b"}, {1, 3, "c"}}, "\tb\t\r\n\t\t\r\nc\t\t\r\n"},
      {"breaks inside a cell become blanks", {{1, 1, "x\ty\r\nz"}}, "x y  z\t\r\n"},
  };
  for (const Case& c : cases) {
    GridDocument grid;
    Fill(grid, c.cells);
    EXPECT_EQ(TextExportText(grid), c.expected) << c.name;
  }
}

TEST(HtmlReportTest, ExactPageOfASmallGrid) {
  GridDocument grid;
  Fill(grid, {{1, 1, "成绩表"}, {2, 1, "x"}, {1, 2, "90"}});
  // The first cell's text appears twice, as the heading and again as a table cell. The unfilled
  // cell at column 2, row 2 still gets its place.
  EXPECT_EQ(HtmlReportText(grid, "gb2312"), kHead + "成绩表" + kTableOpen +
                                                "<TR><TD>成绩表</TD><TD>x</TD></TR>\r\n"
                                                "<TR><TD>90</TD><TD>&nbsp;</TD></TR>\r\n" +
                                                kEnd);
}

TEST(HtmlReportTest, EmptyGridHasHeadAndEndOnly) {
  GridDocument grid;
  EXPECT_EQ(HtmlReportText(grid, "gb2312"), kHead + kTableOpen + kEnd);
}

TEST(HtmlReportTest, CellTexts) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"", "&nbsp;"},
      {" ", "&nbsp;"},
      {"\x01x", "&nbsp;"},  // starts with a control character
      {"  ", "  "},         // more than one blank sorts after one blank
      {" a", " a"},
      {"a<b & \"c\">", "a&lt;b &amp; &quot;c&quot;&gt;"},
      {"<script>", "&lt;script&gt;"},
      {"中文", "中文"},
      {"中<文>", "中&lt;文&gt;"},
  };
  for (const Case& c : cases) {
    GridDocument grid;
    // Filled neighbours on both sides keep the tested cell off the heading and let the search
    // match a whole row.
    grid.SetCell(1, 1, std::string("h"));
    grid.SetCell(2, 1, c.text);
    grid.SetCell(3, 1, std::string("z"));
    const std::string page = HtmlReportText(grid, "utf-8");
    EXPECT_NE(page.find("<TR><TD>h</TD><TD>" + c.written + "</TD><TD>z</TD></TR>\r\n"), std::string::npos)
        << "[" << c.text << "]";
  }
}

TEST(HtmlReportTest, EmptyFirstCellGivesEmptyHeadingAndEscapedHeading) {
  GridDocument grid;
  grid.SetCell(2, 1, std::string("x"));
  // Without heading text the two constants meet directly, so a stray character between them would
  // fail the search.
  EXPECT_NE(HtmlReportText(grid, "gb2312").find(kHead + kTableOpen + "<TR><TD>&nbsp;</TD>"),
            std::string::npos);
  grid.SetCell(1, 1, std::string("<b>"));
  EXPECT_NE(HtmlReportText(grid, "gb2312").find("color=\"#000000\">&lt;b&gt;</font>"), std::string::npos);
}

class HtmlCharsetTest : public ::testing::Test {
 protected:
  // Drops the code page a test has set, so that it does not stay in force for later tests in the
  // same process.
  ~HtmlCharsetTest() override { SetSystemCodePage(std::nullopt); }
};

TEST_F(HtmlCharsetTest, DeclaresTheCharsetActuallyWritten) {
  struct Case {
    const char* code_page;
    std::string declared;
    bool gb_bytes;
  };
  const Case cases[] = {
      {"GB18030", "gb2312", true},
      {"UTF-8", "utf-8", false},
      // A code page without Chinese: the page is written in UTF-8 and says so.
      {"ISO-8859-1", "utf-8", false},
  };
  for (const Case& c : cases) {
    SetSystemCodePage(c.code_page);
    GridDocument grid;
    grid.SetCell(1, 1, std::string("数据"));
    const std::string bytes = HtmlReportBytes(grid);
    // The closing quote is part of the search, so a longer charset name with the same beginning
    // does not match.
    EXPECT_NE(bytes.find("charset=" + c.declared + "\""), std::string::npos) << c.code_page;
    // "数据" in GB18030 is CA FD BE DD.
    EXPECT_EQ(bytes.find("\xCA\xFD\xBE\xDD") != std::string::npos, c.gb_bytes) << c.code_page;
    // The two byte searches expect opposite results, so a page holding both encodings, or neither,
    // fails.
    EXPECT_EQ(bytes.find("数据") != std::string::npos, !c.gb_bytes) << c.code_page;
  }
}

TEST(HtmlCharsetOfTest, GbCodePagesDeclareGb2312) {
  EXPECT_EQ(HtmlCharsetOf("GB18030"), "gb2312");
  EXPECT_EQ(HtmlCharsetOf("GBK"), "gb2312");
  EXPECT_EQ(HtmlCharsetOf("UTF-8"), "utf-8");
}

}  // namespace
}  // namespace numora
