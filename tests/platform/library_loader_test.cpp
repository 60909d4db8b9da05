/*
 * Checks how a library is found and loaded, from the name up: which names count as plain, how a
 * name is matched in a folder whatever its case, and how SharedLibrary loads the file found, hands
 * out its functions and explains a refusal. The loading tests need the fixture library that the
 * build puts into kFixtureFolder; the others use empty files in a scratch folder.
 */
#include "platform/library_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ScratchFolder;
using testing::WriteBytes;

// The folder and spelling the build gives the fixture library.
const std::string kFixtureFolder = NUMORA_LOADER_FIXTURE_DIR;
const std::string kFixtureName = "LoaderFixture32W.dll";

TEST(LibraryLoader, OnlyPlainFileNamesAreAccepted) {
  // Both kinds of slash are refused, as are two dots in a row even inside a name, so x..dll fails
  // although it could not leave the folder.
  const struct {
    const char* name;
    bool plain;
  } cases[] = {{"QnData32W.dll", true},
               {"a", true},
               {"中文.dll", true},
               {"", false},
               {".", false},
               {"..", false},
               {"../x.dll", false},
               {"a/b.dll", false},
               {"/abs.dll", false},
               {"a\\b.dll", false},
               {"x..dll", false},
               {"dll/", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(LibraryLoader, FindsANameInAnySpellingOfCaseAndPrefersTheExactOne) {
  ScratchFolder dir;
  WriteBytes(dir.File("QnData32W.dll"), "");
  // These two names differ only in case, so the test needs a file system that tells them apart;
  // otherwise the second write would hit the first file.
  WriteBytes(dir.File("a.dll"), "");
  WriteBytes(dir.File("A.dll"), "");
  std::filesystem::create_directory(dir.File("sub"));
  WriteBytes(dir.File("sub/inner.dll"), "");

  const struct {
    const char* name;
    const char* found;  // nullptr: not found
  } cases[] = {{"QnData32W.dll", "QnData32W.dll"},
               {"qndata32w.DLL", "QnData32W.dll"},
               {"a.dll", "a.dll"},
               {"A.dll", "A.dll"},
               {"QnData32W", nullptr},
               {"sub/inner.dll", nullptr},
               {"../QnData32W.dll", nullptr},
               {"inner.dll", nullptr}};
  // No extension is added to QnData32W, and inner.dll is not found because subfolders are not
  // searched.
  for (const auto& c : cases) {
    const auto path = FindInFolder(dir.Path(), c.name);
    if (c.found) {
      ASSERT_TRUE(path.has_value()) << c.name;
      EXPECT_EQ(*path, dir.File(c.found)) << c.name;
    } else {
      EXPECT_FALSE(path.has_value()) << c.name;
    }
  }
  EXPECT_FALSE(FindInFolder(dir.File("missing"), "a.dll").has_value());
}

TEST(LibraryLoader, LoadsByAbsolutePathAndBindsFunctions) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.LoadFromFolder(kFixtureFolder, "loaderfixture32w.DLL")) << lib.Error();
  // The name was asked for in another case; Path() gives the spelling on disk.
  EXPECT_EQ(lib.Path(), kFixtureFolder + "/" + kFixtureName);
  auto twice = lib.Function<int (*)(int)>("FixtureTwice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice(21), 42);

  // A failed lookup gives nullptr and an error naming the symbol, but leaves the library loaded,
  // as the move below relies on.
  EXPECT_EQ(lib.Symbol("NoSuchExport"), nullptr);
  EXPECT_NE(lib.Error().find("NoSuchExport"), std::string::npos) << lib.Error();

  // Moving hands over the loaded library: the source counts as not loaded, and only the new owner
  // closes it.
  SharedLibrary moved = std::move(lib);
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_TRUE(moved.IsLoaded());
  EXPECT_TRUE(moved.Close());
  EXPECT_FALSE(moved.IsLoaded());
  EXPECT_EQ(moved.Symbol("FixtureTwice"), nullptr);
}

TEST(LibraryLoader, RefusedAndFailedLoadsSayWhy) {
  ScratchFolder dir;
  WriteBytes(dir.File("Broken.dll"), "not a library");
  const struct {
    std::string path;
    std::string error_part;
  } cases[] = {
      {kFixtureName, "not an absolute path"},  // never through the search path
      {"./" + kFixtureName, "not an absolute path"},
      {dir.File("missing.dll"), "No such file"},
      {dir.File("Broken.dll"), dir.File("Broken.dll")},  // the loader's own text names the file
  };
  for (const auto& c : cases) {
    // A new object for each path, so that an error text cannot be left over from the round before.
    SharedLibrary lib;
    EXPECT_FALSE(lib.Load(c.path)) << c.path;
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_NE(lib.Error().find(c.error_part), std::string::npos) << c.path << ": " << lib.Error();
  }

  SharedLibrary lib;
  EXPECT_FALSE(lib.LoadFromFolder(kFixtureFolder, "../" + kFixtureName));
  EXPECT_NE(lib.Error().find("not a plain file name"), std::string::npos) << lib.Error();
  EXPECT_FALSE(lib.LoadFromFolder(dir.Path(), "Absent.dll"));
  // The search is case-sensitive: LoadFromFolder reports its own "no such file" in small letters,
  // while Load on a missing path above gives "No such file".
  EXPECT_NE(lib.Error().find("no such file"), std::string::npos) << lib.Error();
}

}  // namespace
}  // namespace numora
