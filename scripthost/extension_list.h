// The extension list: which libraries of the program's "dll" folder the
// script window loads, in which order, with what parameter, and how each
// load went. It lives in a grid document of 4 columns with row 0 as header:
// column 0 the row number, 1 the library's file name (lower case), 2 the load
// parameter, 3 the load status.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_document.h"

namespace numora {

namespace extension_list {

inline constexpr int kNumberCol = 0;
inline constexpr int kNameCol = 1;
inline constexpr int kParameterCol = 2;
inline constexpr int kStatusCol = 3;
inline constexpr int kColCount = 4;
inline constexpr int kInitialRowCount = 2;

inline constexpr std::string_view kLoaded = "加载成功";
inline constexpr std::string_view kLoadFailed = "加载失败";
inline constexpr std::string_view kNotALibrary = "不是动态库";
inline constexpr std::string_view kInitFailed = "初始化失败";

inline constexpr std::string_view kNameHeader = "动态库名称";
inline constexpr std::string_view kParameterHeader = "加载参数";
inline constexpr std::string_view kStatusHeader = "是否成功加载";

inline constexpr std::string_view kDataExtension = "qndata32w.dll";
inline constexpr std::string_view kImslExtension = "qnimsl32w.dll";
inline constexpr std::string_view kImslParameter = "dll\\IMSL32.dll";

}  // namespace extension_list

// The folder path with exactly one trailing separator.
std::string AddTrailingBackslash(std::string_view folder);
// True for "." and "..".
bool IsDotFolder(std::string_view name);

// Blanks and control characters trimmed from both ends.
std::string TrimText(std::string_view text);
// ASCII letters lower-cased.
std::string LowerAscii(std::string_view text);

// Lists the "*.dll" files of a folder (any case of the extension, hidden files
// included), then those of its sub-folders, recursively, each by its file name
// alone, lower-cased and trimmed; `listed` counts the rows written. A row's
// name and parameter are replaced; the grid grows to hold the rows and never
// shrinks. Links to folders are not followed (a link may loop back); links to
// files are listed like files.
void ScanExtensionFolder(GridDocument& list, const std::string& folder, int& listed);

// After a scan of `listed` rows: numbers the rows, gives the IMSL library its
// parameter, writes the header, and moves the data extension to row 1 (its
// parameter with it) so that it is loaded first.
void FixExtensionList(GridDocument& list, int listed);

}  // namespace numora
