// The input boxes of the grid editing commands: inserting rows and columns,
// column width and row height. Every grid window shows the same captions;
// each has its own prompts (the main grid's end in blanks).
#pragma once

#include <string_view>

namespace numora {

inline constexpr std::string_view kInsertRowsCaption = "插入行";
inline constexpr std::string_view kInsertColsCaption = "插入列";
inline constexpr std::string_view kColWidthCaption = "列宽对话框";
inline constexpr std::string_view kRowHeightCaption = "行高对话框";

// The most rows or columns one insertion adds, and the largest width or height.
inline constexpr int kMaxInsertCount = 10000;
inline constexpr int kMaxCellExtent = 1000;

// The prompts of one grid window's input boxes, as shown.
struct GridEditPrompts {
  std::string_view insert_rows;
  std::string_view insert_cols;
  std::string_view col_width;
  std::string_view row_height;
};

// The main grid's (the computation window's grid runs the main grid's commands).
inline constexpr std::string_view kMainInsertRowsPrompt = "输入整数            ";  // 12 blanks
inline constexpr std::string_view kMainInsertColsPrompt = "输入整数          ";    // 10 blanks
inline constexpr std::string_view kMainColWidthPrompt = "输入整数           ";     // 11 blanks
inline constexpr std::string_view kMainRowHeightPrompt = "输入整数            ";   // 12 blanks
inline constexpr GridEditPrompts kMainGridPrompts{kMainInsertRowsPrompt, kMainInsertColsPrompt,
                                                  kMainColWidthPrompt, kMainRowHeightPrompt};

// The result window's: no blanks.
inline constexpr std::string_view kIntegerPrompt = "输入整数";
inline constexpr GridEditPrompts kResultGridPrompts{kIntegerPrompt, kIntegerPrompt, kIntegerPrompt,
                                                    kIntegerPrompt};

}  // namespace numora
