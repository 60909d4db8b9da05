// A report shows finite numbers only. A value that overflowed or is not a
// number ("INF", "-INF", "NAN" in its text) ends the command with the math
// error the Windows-era program trapped, and no report is shown. Every report
// passes through here before it reaches its window (Workbench::ShowResultReport
// and ShowTextReport), so no command has to test its own values.
#pragma once

#include <string_view>

#include "core/report.h"

namespace numora {

// True when the text shows a value that is not finite: the word INF or NAN,
// standing on its own (not part of a longer word of letters or digits).
bool ShowsNonFiniteValue(std::string_view text);

// Throw MathError (invalid operation for NAN, overflow for INF) when a cell or
// line of the report shows a value that is not finite; return otherwise.
void CheckReportNumbers(const ResultReport& report);
void CheckReportNumbers(const TextReport& report);

}  // namespace numora
