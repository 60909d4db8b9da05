// Texts as the result pane shows them (its size limit: platform/text_pane_room.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numora {

// Line breaks as the pane shows them: CR LF, a lone CR and a lone LF each
// become one LF. A CR that ends one piece and the LF that begins the next
// are one line break: `after_cr` carries that from piece to piece.
std::u16string PaneLineBreaks(std::u16string_view text, bool& after_cr);

}  // namespace numora
