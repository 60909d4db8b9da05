/*
 * Turns a cell selection into one X and one Y column number. SelectAndPickColumns passes the
 * selected block to PickColumns, and an empty optional from either step ends the command.
 */
#include "core/column_picker.h"

#include <string>
#include <utility>

#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/field_text.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

std::optional<ColumnChoice> PickColumns(Workbench& wb, const Block& block) {
  const std::optional<FieldPickerState> answer = Ui().AskDialog<FieldPickerState>(
      wb.Window("FrmZD"), [&](FieldPickerState& zd) { zd.FillColumns(block.col1, block.col2); });
  if (!answer) return std::nullopt;
  const FieldPickerState& zd = *answer;
  // An answered dialog still counts as no choice when its Tag is 1.
  if (zd.Tag == 1) return std::nullopt;
  const std::pair<const ListBox*, std::pair<std::string_view, std::string_view>> checks[] = {
      {&zd.ListBox2, {kNoXColumnMessage, kManyXColumnsMessage}},
      {&zd.ListBox3, {kNoYColumnMessage, kManyYColumnsMessage}},
  };
  // X is checked before Y, so when both lists are wrong only the X message appears.
  for (const auto& [list, messages] : checks) {
    if (list->Count() != 1) {
      Ui().ShowMessage(list->Count() == 0 ? messages.first : messages.second);
      return std::nullopt;
    }
  }
  // Reading items[0] relies on the loop above having returned unless both lists hold exactly one
  // entry.
  return ColumnChoice{StrToInt(Trim(zd.ListBox2.items[0])), StrToInt(Trim(zd.ListBox3.items[0]))};
}

std::optional<PickedBlock> SelectAndPickColumns(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return std::nullopt;
  const std::optional<ColumnChoice> cols = PickColumns(wb, *block);
  if (!cols) return std::nullopt;
  return PickedBlock{*block, *cols};
}

}  // namespace numora
