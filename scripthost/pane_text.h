// Texts as the result pane shows them, and its size limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numora {

// The most characters the result pane holds; output beyond it is left out,
// with kPaneFullNote once.
inline constexpr std::size_t kResultPaneLimit = 10'000'000;
inline constexpr std::u16string_view kPaneFullNote = u"\n（结果窗口已满，其后的输出未显示。）\n";

// Line breaks as the pane shows them: CR LF, a lone CR and a lone LF each
// become one LF. A CR that ends one piece and the LF that begins the next
// are one line break: `after_cr` carries that from piece to piece.
std::u16string PaneLineBreaks(std::u16string_view text, bool& after_cr);

}  // namespace numora
