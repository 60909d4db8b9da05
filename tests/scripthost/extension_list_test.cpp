// Listing the libraries of the extension folder.
#include "scripthost/extension_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host_fixture.h"

namespace numora {
namespace {

using namespace extension_list;
namespace fs = std::filesystem;

// The parent folders are created first because std::ofstream makes no directories; without them
// the open would fail silently and no file would appear.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// Reads rows 1 to listed, since row 0 holds the headers; the count is passed in because the grid
// may have more rows than are filled.
std::vector<std::string> Names(const GridDocument& list, int listed) {
  std::vector<std::string> names;
  for (int row = 1; row <= listed; ++row) names.push_back(list.Cell(kNameCol, row));
  return names;
}

TEST(ExtensionFolderTest, PathHelpers) {
  EXPECT_EQ(AddTrailingBackslash("/a/dll"), "/a/dll/");
  // A run of trailing separators collapses to one, and the separator is a forward slash here.
  EXPECT_EQ(AddTrailingBackslash("/a/dll//"), "/a/dll/");
  EXPECT_TRUE(IsDotFolder("."));
  EXPECT_TRUE(IsDotFolder(".."));
  // Only the exact names "." and ".." count, so a name that merely starts with a dot is not taken
  // for one of them.
  EXPECT_FALSE(IsDotFolder(".hidden"));
  EXPECT_EQ(TrimText(" \t a b \r\n"), "a b");
  EXPECT_EQ(LowerAscii("QnData32W.DLL"), "qndata32w.dll");
}

TEST(ExtensionFolderTest, ListsLibrariesOfTheFolderAndItsSubFolders) {
  hosttest::ProgramFolder folder;
  const fs::path dll = folder.Dll();
  Touch(dll / "One.DLL");
  Touch(dll / ".hidden.dll");
  Touch(dll / "notes.txt");
  Touch(dll / "sub" / "deeper" / "two.dll");
  Touch(dll / "sub" / "One.dll");
  fs::create_directories(dll / "folder.dll");  // a folder is no library
  fs::create_symlink(dll / "sub" / "deeper" / "two.dll", dll / "linked.dll");
  fs::create_symlink(dll, dll / "sub" / "loop");  // would loop for ever if followed
  fs::create_symlink(dll / "missing.dll", dll / "dangling.dll");

  GridDocument list(kColCount, kInitialRowCount);
  // Left in a row the scan will fill, to show that it clears the old parameter.
  list.SetCell(kParameterCol, 1, "stale parameter");
  int listed = 0;
  ScanExtensionFolder(list, dll.string(), listed);
  // Three from the folder itself (.hidden.dll, One.DLL, linked.dll) and two from below it
  // (sub/One.dll, sub/deeper/two.dll); the same name in two folders is listed twice.
  ASSERT_EQ(listed, 5);
  EXPECT_EQ(list.RowCount(), 6);

  std::vector<std::string> names = Names(list, listed);
  // The folder's own files come before those of its sub-folders.
  std::vector<std::string> own(names.begin(), names.begin() + 3);
  // Directory iteration has no fixed order, so each part is sorted by itself; sorting the whole
  // list would hide a wrong order between the two parts.
  std::sort(own.begin(), own.end());
  EXPECT_EQ(own, (std::vector<std::string>{".hidden.dll", "linked.dll", "one.dll"}));
  std::sort(names.begin() + 3, names.end());
  EXPECT_EQ(names[3], "one.dll");
  EXPECT_EQ(names[4], "two.dll");
  EXPECT_EQ(list.Cell(kParameterCol, 1), "");

  // A second scan starts again; the grid never shrinks.
  list.SetRowCount(9);
  listed = 0;
  ScanExtensionFolder(list, dll.string(), listed);
  EXPECT_EQ(listed, 5);
  EXPECT_EQ(list.RowCount(), 9);
}

TEST(ExtensionFolderTest, FixingTheListNumbersRowsAndMovesTheDataExtension) {
  GridDocument list(kColCount, 5);
  const char* const names[] = {"a.dll", "qnimsl32w.dll", "qndata32w.dll", "b.dll"};
  for (int row = 1; row <= 4; ++row) list.SetCell(kNameCol, row, names[row - 1]);
  list.SetCell(kParameterCol, 1, "p-a");
  list.SetCell(kParameterCol, 3, "p-data");
  // Rows 1 and 3 trade places, parameters included: a.dll goes to row 3 with p-a, while
  // qnimsl32w.dll stays in row 2 and gains its parameter.
  FixExtensionList(list, 4);

  const std::vector<std::string> expected_names = {"QnData32W.dll", "qnimsl32w.dll", "a.dll", "b.dll"};
  const std::vector<std::string> expected_parameters = {"p-data", std::string(kImslParameter), "p-a", ""};
  for (int row = 1; row <= 4; ++row) {
    // Numbers follow the final position, not the library that moved.
    EXPECT_EQ(list.Cell(kNumberCol, row), std::to_string(row));
    EXPECT_EQ(list.Cell(kNameCol, row), expected_names[row - 1]);
    EXPECT_EQ(list.Cell(kParameterCol, row), expected_parameters[row - 1]);
  }
  EXPECT_EQ(list.Cell(kNameCol, 0), kNameHeader);
  EXPECT_EQ(list.Cell(kParameterCol, 0), kParameterHeader);
  EXPECT_EQ(list.Cell(kStatusCol, 0), kStatusHeader);

  // Already first, or listed twice (the last row counts): only row 1 changes.
  GridDocument twice(kColCount, 4);
  for (int row = 1; row <= 3; ++row) twice.SetCell(kNameCol, row, row == 2 ? "x.dll" : "qndata32w.dll");
  FixExtensionList(twice, 3);
  EXPECT_EQ(twice.Cell(kNameCol, 1), "QnData32W.dll");
  EXPECT_EQ(twice.Cell(kNameCol, 3), "qndata32w.dll");
}

}  // namespace
}  // namespace numora
