// The main window's file menu run end to end through its item names, with a
// scripted UI service: dialogs, files, exports, printing to PDF.
#include "core/table_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_menu_commands.h"
#include "core/grid_printing.h"
#include "core/word_report.h"
#include "core/workbench.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/grid_document.h"
#include "platform/grid_view.h"
#include "platform/scripted_ui.h"
#include "platform/utf16_convert.h"
#include "tests/support/scratch_files.h"
#include "tests/support/zip_members.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Pages of a PDF written by the print support: "/Type /Page" objects, not the "/Pages" tree.
int PdfPages(const std::string& pdf) { return Count(pdf, "/Type /Page\n"); }

class FileMenuTest : public ::testing::Test {
 protected:
  FileMenuTest() : installed_(ui_), wb_(doc_, readings_) {
    BindCommands(FileMenuCommands());
    std::string pattern = (fs::temp_directory_path() / "numora-files-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    previous_dir_ = fs::current_path();
    fs::current_path(folder_);
    ui_.SetClipboardText("what the user copied");
  }
  ~FileMenuTest() override {
    fs::current_path(previous_dir_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
    SetPrinterCheck({});
    SetSystemCodePage(std::nullopt);
    SetTableMemoryBudget(std::nullopt);
    SetDiskSpaceForTests(std::nullopt);
  }

  void Run(const char* item) {
    EXPECT_TRUE(wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(ui_.ClipboardText(), "what the user copied") << item;
  }

  void Fill(int cols, int rows) {
    doc_.Resize(std::max(doc_.ColCount(), cols + 1), std::max(doc_.RowCount(), rows + 1));
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) doc_.SetCell(c, r, std::to_string(r * 100 + c));
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument doc_;
  FixedGridReadings readings_;
  Workbench wb_;
  fs::path folder_;
  fs::path previous_dir_;
};

// --- new ----------------------------------------------------------------------

TEST_F(FileMenuTest, NewEmptiesTheGridOnlyOnYes) {
  struct Case {
    MsgResult answer;
    bool emptied;
  };
  for (const Case c :
       {Case{MsgResult::No, false}, Case{MsgResult::Yes, true}, Case{MsgResult::Closed, false}}) {
    doc_.Resize(60, 300);
    doc_.SetCell(50, 250, std::string("x"));
    doc_.SetCell(0, 1, std::string("h"));
    ui_.ExpectConfirm("是否去掉当前表格数据?", "Confirm", c.answer);
    Run("file1");
    EXPECT_EQ(doc_.ColCount(), c.emptied ? 21 : 60);
    EXPECT_EQ(doc_.RowCount(), c.emptied ? 41 : 300);
    EXPECT_EQ(doc_.IsEmpty(0, 1), c.emptied);
  }
}

// --- open and save --------------------------------------------------------------

TEST_F(FileMenuTest, OpenReadsTheFileAndMovesTheCurrentFolder) {
  fs::create_directories(folder_ / "data");
  const fs::path file = folder_ / "data" / "t.txt";
  WriteBytes(file, "a\tb\nc\td\n");
  ui_.ExpectOpenFile(file.string(), [&](const FileDialogRequest& r) {
    EXPECT_EQ(r.filter, "Text File|*.TXT|All File|*.*");
    EXPECT_EQ(r.initial_dir, folder_.string());
  });
  Run("file2");
  EXPECT_EQ(doc_.Cell(2, 2), "d");
  EXPECT_EQ(doc_.RowCount(), 41);
  EXPECT_EQ(fs::current_path(), folder_ / "data");
}

// Saved and opened again, every cell is as it was, signs included: "T(°C)"
// does not come back as "T(掳C)" in either code page. A file whose text alone
// would be read otherwise (a "°" alone in a cell, also GBK "掳") starts with
// a byte-order mark; the others are the plain table text.
TEST_F(FileMenuTest, SavedTablesWithSignsOpenAsTheyWereSaved) {
  const std::vector<std::vector<std::string>> grids = {
      {"T(°C)", "25"}, {"1µg", "Café"}, {"±0.5", "x²", "m³", "a·b"}, {"α", "Ω", "£5", "¥100", "§3", "½"},
      {"°", "1"},      {"Müller", "é"}, {"位", "0位"},
  };
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (const auto& cells : grids) {
      doc_.Resize(21, 41);
      doc_.ClearBlock(1, 1, 20, 40);
      for (std::size_t k = 0; k < cells.size(); ++k) doc_.SetCell(1, static_cast<int>(k) + 1, cells[k]);
      const fs::path file = folder_ / "signs.txt";
      ui_.ExpectSaveFile(file.string());
      Run("file3");
      if (cells[0] == "T(°C)" && std::string_view(code_page) == "UTF-8") {
        EXPECT_EQ(ReadBytes(file), "T(°C)\r\n25\r\n");  // no mark
      }
      doc_.ClearBlock(1, 1, 20, 40);
      ui_.ExpectOpenFile(file.string());
      Run("file2");
      for (std::size_t k = 0; k < cells.size(); ++k)
        EXPECT_EQ(doc_.Cell(1, static_cast<int>(k) + 1), cells[k]) << code_page;
    }
  }
}

// Opening what is not a regular file: the error at once, the grid as it was.
TEST_F(FileMenuTest, OpenRefusesWhatIsNotARegularFile) {
  doc_.SetCell(1, 1, std::string("kept"));
  const std::string fifo = (folder_ / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    ui_.ExpectOpenFile(path);
    ui_.ExpectError("Cannot open file \"" + path + "\". Not a regular file");
    EXPECT_FALSE(wb_.Run("file2"));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(doc_.Cell(1, 1), "kept");
  }
}

// Another program shortens the table file between its size check and its
// reading: the read error, not a signal, and the grid as it was.
TEST_F(FileMenuTest, AFileShortenedWhileOpenedGivesTheReadError) {
  doc_.SetCell(1, 1, std::string("kept"));
  const fs::path file = folder_ / "shrinking.txt";
  std::string table;
  for (int r = 0; r < 2000; ++r) table += "1.5\t2.5\t3.5\r\n";
  WriteBytes(file, table);
  SetReadStartHookForTests([&](const std::string& path) { fs::resize_file(path, table.size() / 3); });
  ui_.ExpectOpenFile(file.string());
  ui_.ExpectError("Read error on file \"" + file.string() + "\". The file was shortened while it was read");
  EXPECT_FALSE(wb_.Run("file2"));
  SetReadStartHookForTests({});
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(doc_.Cell(1, 1), "kept");
  EXPECT_TRUE(doc_.IsEmpty(2, 1));
}

TEST_F(FileMenuTest, CancelledOpenAndSaveChangeNothing) {
  doc_.SetCell(1, 1, std::string("kept"));
  ui_.ExpectOpenFile(std::nullopt);
  Run("file2");
  ui_.ExpectSaveFile(std::nullopt);
  Run("file4");
  EXPECT_EQ(doc_.Cell(1, 1), "kept");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(FileMenuTest, TooLargeFileGetsAMessageAndLeavesTheGrid) {
  const fs::path file = folder_ / "big.txt";
  WriteBytes(file, "1\t2\r\n");
  SetTableMemoryBudget(4);
  doc_.SetCell(1, 1, std::string("kept"));
  ui_.ExpectOpenFile(file.string());
  ui_.ExpectMessage("文件太大，无法打开，表格没有改变：" + file.string(), "Numora", MsgButtons::Ok,
                    MsgIcon::Error, MsgResult::Ok);
  Run("file2");
  EXPECT_EQ(doc_.Cell(1, 1), "kept");
}

// What a grid holds, headers and size included, to see it untouched.
std::string Snapshot(const GridDocument& doc) {
  return std::to_string(doc.ColCount()) + "x" + std::to_string(doc.RowCount()) + "\n" +
         Utf16ToUtf8(doc.TransferText(0, 0, doc.ColCount(), doc.RowCount()));
}

// A table of some megabytes: several blocks to read and pieces of rows to
// fill, each a point where the user may cancel.
std::string BigTable(const std::string& sign) {
  std::string text;
  for (int r = 1; r <= 40'000; ++r)
    for (int c = 1; c <= 5; ++c) text += std::to_string(r * 10 + c) + sign + (c == 5 ? "\r\n" : "\t");
  return text;
}

// An open cancelled at any point, plain ASCII or text to decode, leaves the
// grid as it was, headers and size included; run through, it reads the file.
TEST_F(FileMenuTest, AnOpenCancelledAtAnyPointLeavesTheGridAsItWas) {
  for (const std::string sign : {"", "中"}) {
    const fs::path file = folder_ / "big.txt";
    WriteBytes(file, BigTable(sign));
    const auto fill_kept = [&] {
      doc_.Resize(8, 12);
      doc_.ClearBlock(0, 0, 8, 12);
      doc_.SetCell(0, 1, std::string("row head"));
      doc_.SetCell(3, 4, std::string("kept"));
      doc_.SetCell(7, 11, std::string("1.5"));
    };
    fill_kept();
    const std::string kept = Snapshot(doc_);
    ui_.ExpectOpenFile(file.string());
    const int before = ui_.ProgressAdvances();
    Run("file2");
    const int advances = ui_.ProgressAdvances() - before;
    EXPECT_GT(advances, 8) << sign;  // blocks read and pieces filled
    EXPECT_EQ(doc_.Cell(5, 40'000), "400005" + sign);
    EXPECT_EQ(ui_.ProgressTexts().back(), "正在打开文件：" + file.string());

    for (int at = 1; at <= advances; ++at) {
      fill_kept();
      ui_.CancelProgressAt(ui_.ProgressAdvances() + at);
      ui_.ExpectOpenFile(file.string());
      Run("file2");
      ui_.CancelProgressAt(0);
      ASSERT_EQ(Snapshot(doc_), kept) << "cancelled at " << at << " of " << advances << sign;
    }
  }
}

// A save cancelled leaves the previous file and no temporary file; run
// through, it writes the table.
TEST_F(FileMenuTest, ASaveCancelledLeavesThePreviousFile) {
  Fill(5, 60'000);  // a few megabytes: several pieces
  const fs::path file = folder_ / "table.txt";
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (int at : {1, 2}) {
      WriteBytes(file, "previous");
      ui_.CancelProgressAt(ui_.ProgressAdvances() + at);
      ui_.ExpectSaveFile(file.string());
      Run("file3");
      ui_.CancelProgressAt(0);
      EXPECT_EQ(ReadBytes(file), "previous") << code_page << at;
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    }
    ui_.ExpectSaveFile(file.string());
    Run("file3");
    EXPECT_EQ(ReadBytes(file), TableFileBytes(doc_)) << code_page;
    EXPECT_EQ(ui_.ProgressTexts().back(), "正在保存文件：" + file.string());
  }
}

// A file holding NUL bytes is not text: refused with its message, the grid
// as it was; at once when the first block shows it, before the rest is read.
TEST_F(FileMenuTest, AFileWithNulBytesIsRefusedWithAMessage) {
  const struct {
    const char* name;
    std::string bytes;
    bool in_first_block;
  } cases[] = {
      {"one NUL in a cell", std::string("1\t2\r\n3\0\t4\r\n", 10), true},
      {"nothing but NULs", std::string(5 << 20, '\0'), true},
      {"UTF-16 text", std::string("1\0\t\0" "2\0\r\0\n\0", 10), true},
      {"a NUL after megabytes of text", BigTable("") + std::string(1, '\0') + "5\r\n", false},
  };
  doc_.SetCell(1, 1, std::string("kept"));
  const std::string kept = Snapshot(doc_);
  for (const auto& c : cases) {
    const fs::path file = folder_ / "data.bin";
    WriteBytes(file, c.bytes);
    ui_.ExpectOpenFile(file.string());
    ui_.ExpectMessage("文件含有零字节，不是文本文件，无法打开，表格没有改变：" + file.string(), "Numora",
                      MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
    const int before = ui_.ProgressAdvances();
    Run("file2");
    EXPECT_EQ(Snapshot(doc_), kept) << c.name;
    if (c.in_first_block) EXPECT_EQ(ui_.ProgressAdvances(), before) << c.name;  // nothing read beyond it
  }
}

TEST_F(FileMenuTest, SaveAndSaveAsWriteTheUsedExtent) {
  doc_.SetCell(1, 1, std::string("x"));
  doc_.SetCell(3, 2, std::string("数"));
  for (const char* item : {"file3", "file4"}) {
    const fs::path file = folder_ / (std::string(item) + ".TXT");
    ui_.ExpectSaveFile(file.string(), [](const FileDialogRequest& r) {
      EXPECT_EQ(r.filter, "Text File|*.TXT|All File|*.*");
      EXPECT_EQ(r.default_extension, "TXT");
    });
    Run(item);
    EXPECT_EQ(ReadBytes(file), "x\t\t\r\n\t\t数\r\n") << item;
  }
}

TEST_F(FileMenuTest, UnwritableFileEndsWithTheFileError) {
  const std::string path = (folder_ / "no" / "such.txt").string();
  ui_.ExpectSaveFile(path);
  ui_.ExpectError("Cannot create file \"" + path + "\". No such file or directory");
  EXPECT_FALSE(wb_.Run("file3"));
}

// Every writer of the file menu on a full disk: the error box with the
// system's reason, and the previous file as it was.
TEST_F(FileMenuTest, AFullDiskKeepsThePreviousFileOfEveryWriter) {
  Fill(20, 40);
  const struct {
    const char* item;
    std::string file;
  } writers[] = {{"file3", "table.txt"}, {"file4", "table.txt"}, {"file6", "Text.Txt"},
                 {"file7", "HtmlReport.html"}, {"file8", "WordReport.docx"}};
  for (const auto& w : writers) {
    const std::string path = (folder_ / w.file).string();
    WriteBytes(path, "previous");
    if (w.item == std::string_view("file3") || w.item == std::string_view("file4")) ui_.ExpectSaveFile(path);
    ui_.ExpectError("Write error on file \"" + path + "\". No space left on device");
    SetDiskSpaceForTests(1000);
    EXPECT_FALSE(wb_.Run(w.item)) << w.item;
    SetDiskSpaceForTests(std::nullopt);
    EXPECT_TRUE(ui_.Verify()) << w.item;
    EXPECT_EQ(ReadBytes(path), "previous") << w.item;
  }
  EXPECT_TRUE(ui_.OpenedFiles().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);  // no temporary files
}

// --- exports ----------------------------------------------------------------------

TEST_F(FileMenuTest, TextAndHtmlExportsWriteTheCurrentFolderAndOpenTheFile) {
  doc_.SetCell(1, 1, std::string("1"));
  doc_.SetCell(2, 1, std::string("2"));
  doc_.SetCell(1, 2, std::string("3"));
  doc_.SetCell(2, 2, std::string("4"));
  Run("file6");
  Run("file7");
  EXPECT_EQ(ReadBytes(folder_ / "Text.Txt"), "1\t2\t\r\n3\t4\t\r\n");
  EXPECT_NE(ReadBytes(folder_ / "HtmlReport.html").find("<TR><TD>3</TD><TD>4</TD></TR>\r\n"),
            std::string::npos);
  EXPECT_EQ(ui_.OpenedFiles(), (std::vector<std::string>{(folder_ / "Text.Txt").string(),
                                                         (folder_ / "HtmlReport.html").string()}));
}

TEST_F(FileMenuTest, ExportThatCannotBeWrittenOpensNothing) {
  doc_.SetCell(1, 1, std::string("1"));
  for (const auto& [item, name] : {std::pair{"file6", "Text.Txt"}, std::pair{"file7", "HtmlReport.html"},
                                   std::pair{"file8", "WordReport.docx"}}) {
    // A folder where the file should go.
    fs::create_directories(folder_ / name);
    ui_.ExpectError("Cannot create file \"" + (folder_ / name).string() +
                    "\". Is a directory");
    EXPECT_FALSE(wb_.Run(item));
  }
  EXPECT_TRUE(ui_.OpenedFiles().empty());
}

// The text of each element from `open` to `close`, in order ("" for one
// without text).
std::vector<std::string> Texts(const std::string& xml, const std::string& open, const std::string& close) {
  std::vector<std::string> texts;
  for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const std::size_t end = xml.find(close, at);
    const std::string element = xml.substr(at, end - at);
    std::size_t t = element.find("<w:t>");
    if (t == std::string::npos) t = element.find("<w:t ");
    const std::size_t start = t == std::string::npos ? std::string::npos : element.find('>', t);
    texts.push_back(start == std::string::npos ? ""
                                               : element.substr(start + 1, element.find("</w:t>") - start - 1));
  }
  return texts;
}

TEST_F(FileMenuTest, WordExportWritesADocumentWithThePagesSettings) {
  // Empty leading cells keep their places.
  doc_.SetCell(3, 1, std::string("c<1>&"));
  doc_.SetCell(2, 2, std::string("中文"));
  doc_.SetCell(1, 3, std::string("a3"));
  doc_.SetCell(1, 4, std::string(" x\x01 "));
  Run("file8");
  const fs::path file = folder_ / "WordReport.docx";
  ASSERT_EQ(ui_.OpenedFiles(), std::vector<std::string>{file.string()});
  const std::string zip = ReadBytes(file);
  EXPECT_NE(ZipMember(zip, "[Content_Types].xml").find("wordprocessingml.document.main+xml"), std::string::npos);
  EXPECT_NE(ZipMember(zip, "_rels/.rels").find("Target=\"word/document.xml\""), std::string::npos);
  EXPECT_NE(ZipMember(zip, "docProps/core.xml").find("<dc:title>—Word2000报表</dc:title>"), std::string::npos);

  const std::string document = ZipMember(zip, "word/document.xml");
  // A word processor refuses a package whose parts are not well-formed XML.
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "word/document.xml"}) {
    QXmlStreamReader reader(QByteArray::fromStdString(ZipMember(zip, part)));
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << part << ": " << reader.errorString().toStdString();
  }
  // B5 (182 x 257 mm) landscape, margins 72 pt above and below, 30 pt at the sides.
  EXPECT_NE(document.find("<w:pgSz w:w=\"14570\" w:h=\"10318\" w:orient=\"landscape\""), std::string::npos)
      << document;
  EXPECT_NE(document.find("<w:pgMar w:top=\"1440\" w:right=\"600\" w:bottom=\"1440\" w:left=\"600\""),
            std::string::npos);
  // Bordered, three columns of 40 pt, the first of four rows the heading row.
  EXPECT_NE(document.find("<w:insideV w:val=\"single\""), std::string::npos);
  EXPECT_EQ(Count(document, "<w:gridCol w:w=\"800\"/>"), 3);
  EXPECT_EQ(Count(document, "<w:tr>"), 4);
  EXPECT_EQ(Count(document, "<w:tblHeader/>"), 1);
  EXPECT_LT(document.find("<w:tblHeader/>"), document.find("</w:tr>"));
  // Row by row, column by column, escaped; a control character XML cannot
  // hold is replaced.
  EXPECT_EQ(Texts(document, "<w:tc>", "</w:tc>"),
            (std::vector<std::string>{"", "", "c&lt;1&gt;&amp;", "", "中文", "", "a3", "", "", " x\xEF\xBF\xBD ", "",
                                      ""}));

  // An empty grid: a document without a table.
  doc_.Clear();
  Run("file8");
  const std::string empty = ZipMember(ReadBytes(file), "word/document.xml");
  EXPECT_EQ(Count(empty, "<w:tbl>"), 0);
  EXPECT_NE(empty.find("w:orient=\"landscape\""), std::string::npos);
}

TEST_F(FileMenuTest, WordExportWithoutAProgramToOpenIt) {
  ui_.SetDesktopAnswer(false);
  doc_.SetCell(1, 1, std::string("x"));
  ui_.ExpectMessage("Word 2000 可能没有正确安装!", "Numora", MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
  Run("file8");
}

// --- printing ----------------------------------------------------------------------

TEST(PrintBlockTest, CornersOrderedOrTheUsedArea) {
  struct Case {
    const char* name;
    std::int32_t row1, col1, row2, col2;
    PrintArea expected;
  };
  const Case cases[] = {
      {"dragged down and right", 2, 3, 5, 4, {2, 3, 5, 4}},
      {"dragged up and left", 5, 4, 2, 3, {2, 3, 5, 4}},
      {"one row, dragged left", 7, 9, 7, 1, {7, 1, 7, 9}},
      {"single cell: the used area", 1, 1, 1, 1, {3, 2, 6, 8}},
      {"never dragged: the used area", 0, 0, 0, 0, {3, 2, 6, 8}},
  };
  GridDocument grid;
  grid.SetCell(2, 6, std::string("a"));
  grid.SetCell(8, 3, std::string("b"));
  for (const Case& c : cases) {
    std::int32_t r1 = c.row1, c1 = c.col1, r2 = c.row2, c2 = c.col2;
    EXPECT_EQ(PrintBlock(grid, r1, c1, r2, c2), c.expected) << c.name;
    // The corners stay in order.
    EXPECT_TRUE(r1 <= r2 && c1 <= c2) << c.name;
  }
  GridDocument empty;
  std::int32_t r1 = 4, c1 = 4, r2 = 4, c2 = 4;
  EXPECT_EQ(PrintBlock(empty, r1, c1, r2, c2), (PrintArea{1, 1, 40, 20}));
}

TEST(PlanPagesTest, WholeRowsAndColumnsPerPageDownThenAcross) {
  PrintSheet sheet;
  sheet.rows = 5;
  sheet.cols = 3;
  sheet.cells.resize(15);
  sheet.col_widths = {50, 60, 70};
  sheet.row_height = 20;
  // 2 rows and the first 2 columns fit on a page.
  const std::vector<SheetPage> expected = {{0, 1, 0, 1}, {2, 3, 0, 1}, {4, 4, 0, 1},
                                           {0, 1, 2, 2}, {2, 3, 2, 2}, {4, 4, 2, 2}};
  EXPECT_EQ(PlanPages(sheet, 115, 45), expected);
  // A page smaller than one cell still takes one.
  EXPECT_EQ(PlanPages(sheet, 10, 10).size(), 15u);
  EXPECT_EQ(PlanPages(sheet, 1000, 1000), (std::vector<SheetPage>{{0, 4, 0, 2}}));
  EXPECT_TRUE(PlanPages(PrintSheet{}, 100, 100).empty());
}

TEST_F(FileMenuTest, PrintPreviewAndPrintProduceTheGridsPages) {
  // 150 rows of 24 pixels do not fit one page.
  Fill(3, 150);
  const fs::path preview = folder_ / "preview.pdf", printed = folder_ / "printed.pdf";
  SetPrinterCheck([] { return true; });
  ui_.ExpectPrintPreview(preview.string());
  Run("file10");
  ui_.ExpectPrinterSetup(true);
  ui_.ExpectPrint(true, printed.string());
  Run("file12");
  const int pages = PdfPages(ReadBytes(preview));
  EXPECT_GE(pages, 3);
  EXPECT_EQ(PdfPages(ReadBytes(printed)), pages);

  // A dragged block of 2 rows takes one page.
  wb_.SelRow1 = 2;
  wb_.SelCol1 = 2;
  wb_.SelRow2 = 1;
  wb_.SelCol2 = 1;
  const fs::path block = folder_ / "block.pdf";
  ui_.ExpectPrintPreview(block.string());
  Run("file10");
  EXPECT_EQ(PdfPages(ReadBytes(block)), 1);
  EXPECT_EQ(wb_.MouseCorners(), (Block{1, 1, 2, 2}));
}

TEST_F(FileMenuTest, PrintoutTakesTheColumnWidthsOfTheGridsView) {
  // Two rows of 12 columns: one page at the usual width, several across at 400 pixels.
  Fill(12, 2);
  GridView view(doc_);
  std::int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  TableWindow window;
  window.grid = &doc_;
  window.view = &view;
  window.row1 = &r1;
  window.col1 = &c1;
  window.row2 = &r2;
  window.col2 = &c2;
  SetPrinterCheck([] { return true; });
  std::vector<int> pages;
  for (const int width : {40, 400}) {
    view.SetDefaultColWidth(width);
    const fs::path pdf = folder_ / ("width" + std::to_string(width) + ".pdf");
    ui_.ExpectPrintPreview(pdf.string());
    PreviewTable(window);
    pages.push_back(PdfPages(ReadBytes(pdf)));
  }
  EXPECT_EQ(pages[0], 1);
  EXPECT_GE(pages[1], 4);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(FileMenuTest, PrintStopsWhenThePrintDialogIsCancelled) {
  Fill(2, 2);
  SetPrinterCheck([] { return true; });
  ui_.ExpectPrinterSetup(false);
  Run("file12");
  ui_.ExpectPrinterSetup(false);
  Run("file11");
}

TEST_F(FileMenuTest, WithoutAPrinterEachPrintCommandSaysSo) {
  SetPrinterCheck([] { return false; });
  for (const char* item : {"file10", "file11", "file12"}) {
    ui_.ExpectMessage("本机没有安装打印机。", "Numora", MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
    Run(item);
  }
}

}  // namespace
}  // namespace numora
