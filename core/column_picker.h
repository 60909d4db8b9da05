// The X and Y columns of a two-column command, chosen in the field picker
// (FrmZD): exactly one column in each of its two lists.
#pragma once

#include <optional>
#include <string_view>

#include "core/workbench.h"

namespace numora {

inline constexpr std::string_view kNoXColumnMessage = "自变量不能为空";
inline constexpr std::string_view kManyXColumnsMessage = "自变量不能多于1，请重新选择";
inline constexpr std::string_view kNoYColumnMessage = "因变量不能为空";
inline constexpr std::string_view kManyYColumnsMessage = "因变量不能多于1，请重新选择";

struct ColumnChoice {
  int x = 0;
  int y = 0;
};

// Fills the picker with the block's columns and shows it. Nothing when it
// was cancelled, or (after its message) when a list does not hold exactly
// one column.
std::optional<ColumnChoice> PickColumns(Workbench& wb, const Block& block);

// The selected block and the columns picked from it, the opening of every
// two-column command. Nothing when the selection is a single cell (after its
// message) or when the picker gave nothing.
struct PickedBlock {
  Block block;
  ColumnChoice cols;
};
std::optional<PickedBlock> SelectAndPickColumns(Workbench& wb);

}  // namespace numora
