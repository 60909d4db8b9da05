// The series fill of the data-processing menu ("数据填充"): every column of
// the selected block is overwritten by a series continued from the numbers at
// its head (TFrmSZCL page 2 chooses the kind, the step and the end value).
#pragma once

#include "analysis/numeric/series_fill.h"
#include "core/command_registry.h"

namespace numora {

class Workbench;
struct DataParametersState;

// The series settings of the dialog's page 2. The step and the end value are
// the trimmed edit texts as numbers (0 when empty); each counts as given when
// its edit holds any text. A text that is not a number raises the conversion
// error.
SeriesFillSettings SeriesSettingsOf(const DataParametersState& s);

void SZCLI10Click(Workbench& wb);

// The series-fill item and its command.
CommandTable SeriesFillCommands();

}  // namespace numora
