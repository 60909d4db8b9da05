// A read rich-text document put into the editor's QTextDocument: each
// paragraph a block with its alignment and indents, each run its text in its
// character format. What the file does not give (no font, no size, automatic
// colour) keeps the document's default.
#pragma once

#include "core/rtf_text.h"

class QTextDocument;
class QTextEdit;

namespace numora {

// Replaces the document's content. The replacement is not an edit the user
// can undo: the undo history starts afresh, as with a newly loaded text.
void SetRichText(QTextDocument& document, const RtfDocument& rtf);

// The editor shows the document: a new QTextDocument with the settings of
// the editor's present one (default font, text options, margin) is filled
// and put in its place, away from the editor's layout while it is built; the
// caret goes to the start.
void LoadRichText(QTextEdit& edit, const RtfDocument& rtf);

}  // namespace numora
