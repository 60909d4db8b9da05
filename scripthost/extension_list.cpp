/*
 * Fills and orders the grid that tells the host which extension libraries to load.
 * ScanExtensionFolder writes one row per library found, then FixExtensionList numbers those rows,
 * sets the special parameter and puts the data library first. The fix must follow the scan and use
 * its count, since older rows may remain below.
 */
#include "scripthost/extension_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/field_text.h"

namespace numora {

using namespace extension_list;

std::string AddTrailingBackslash(std::string_view folder) {
  // Any run of trailing slashes becomes one: "dll//" gives "dll/". An empty folder gives "/".
  std::string path(folder);
  while (!path.empty() && path.back() == '/') path.pop_back();
  path.push_back('/');
  return path;
}

bool IsDotFolder(std::string_view name) { return name == "." || name == ".."; }

std::string TrimText(std::string_view text) { return Trim(text); }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

bool HasDllExtension(std::string_view name) {
  // The length test comes first, as size() - 4 would wrap around for shorter names.
  return name.size() >= 4 && LowerAscii(name.substr(name.size() - 4)) == ".dll";
}

}  // namespace

void ScanExtensionFolder(GridDocument& list, const std::string& folder, int& listed) {
  const std::string path = AddTrailingBackslash(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), &closedir);
  if (!dir) return;

  std::vector<std::string> files;
  std::vector<std::string> folders;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (IsDotFolder(name)) continue;
    struct stat own;
    if (lstat((path + name).c_str(), &own) != 0) continue;
    if (S_ISDIR(own.st_mode)) {
      folders.push_back(name);
      continue;
    }
    // A link counts by what it points at; a link to a folder is skipped.
    struct stat target = own;
    // stat follows the link, so a dangling link fails here and is skipped.
    if (S_ISLNK(own.st_mode) && stat((path + name).c_str(), &target) != 0) continue;
    if (S_ISREG(target.st_mode) && HasDllExtension(name)) files.push_back(name);
  }
  // Closed before the recursion, so nested folders do not each hold a directory open.
  dir.reset();

  GridDocument::UpdateScope batch(list);
  for (const std::string& file : files) {
    const std::string name = LowerAscii(TrimText(file));
    if (name.empty()) continue;
    ++listed;
    // Row 0 is the header, so the third library needs 4 rows.
    if (list.RowCount() < listed + 1) list.SetRowCount(listed + 1);
    if (list.ColCount() < kColCount) list.SetColCount(kColCount);
    list.SetCell(kParameterCol, listed, std::string_view());
    list.SetCell(kNameCol, listed, name);
  }
  for (const std::string& sub : folders) ScanExtensionFolder(list, path + sub, listed);
}

void FixExtensionList(GridDocument& list, int listed) {
  GridDocument::UpdateScope batch(list);
  if (list.ColCount() < kColCount) list.SetColCount(kColCount);
  int data_row = 0;
  for (int row = 1; row <= listed; ++row) {
    list.SetCell(kNumberCol, row, std::to_string(row));
    const std::string name = TrimText(list.Cell(kNameCol, row));
    if (name == kDataExtension) data_row = row;
    // Set before the swap below, so the parameter moves along if this library stands in row 1.
    if (name == kImslExtension) list.SetCell(kParameterCol, row, kImslParameter);
  }
  list.SetCell(kNameCol, 0, kNameHeader);
  list.SetCell(kParameterCol, 0, kParameterHeader);
  list.SetCell(kStatusCol, 0, kStatusHeader);
  // A swap, not a shift: rows A, B, data become data, B, A. With the data library absent (0) or
  // already first (1) nothing moves.
  if (data_row > 1) {
    const std::string first_parameter = list.Cell(kParameterCol, 1);
    list.SetCell(kParameterCol, 1, list.Cell(kParameterCol, data_row));
    list.SetCell(kParameterCol, data_row, first_parameter);
    list.SetCell(kNameCol, data_row, list.Cell(kNameCol, 1));
    list.SetCell(kNameCol, 1, "QnData32W.dll");
  }
}

}  // namespace numora
