// Room in a text pane that output keeps flowing into (the script window's
// result pane, the FunTimer window): the pane holds at most a limit of
// characters. Past it the oldest text is dropped, a quarter of the limit more
// than needed so that this happens seldom, and the pane then begins with
// kPaneTrimmedNote, once: the newest lines are always shown.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

class QTextDocument;

namespace numora {

// The most characters such a pane holds.
inline constexpr std::size_t kResultPaneLimit = 10'000'000;
inline constexpr std::u16string_view kPaneTrimmedNote = u"（结果窗口已满，较早的输出已删除。）\n";

// Makes room in `doc` for `text`, to be appended at its end, within `limit`
// characters (at least twice the note's length): drops the oldest text and
// heads the document with the note where needed. Returns the part of `text`
// to append: all of it, or its end when it alone is longer than the room.
// The document's undo history is forgotten when text is dropped, so that the
// dropped text is freed.
QString MakeRoomAtEnd(QTextDocument& doc, QString text, std::size_t limit);

}  // namespace numora
