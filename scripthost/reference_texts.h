// The reference data the script window ships with: the function and
// operator records, the example scripts, the default example index and the
// description pane's first note. Formats: reference_data.h.
#pragma once

#include <string_view>

namespace numora {

extern const std::string_view kFunctionRecordsText;
extern const std::string_view kOperatorRecordsText;
// The example scripts in two parts, joined in this order.
extern const std::string_view kExamplesText;
extern const std::string_view kMoreExamplesText;
// The default contents of the example index file.
extern const std::string_view kDefaultExampleIndexText;
// What the description pane shows before anything is selected.
extern const std::string_view kReferenceNoteText;

}  // namespace numora
