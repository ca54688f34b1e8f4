// The colour operand of the drawing commands: read back from the text as it
// stands, and written from the dialogs' colour controls.
#pragma once

#include <wx/string.h>

class EditRequest;
class ZORPTokenIterator;

// Reads the colour operand in front of the iterator (which stands on the
// keyword): one token, a bracketed array of at most `maxDepth` levels
// (blanks normalised: "[[FBLUE P1] OTCLIP]"), or an expression ending in
// VSUB2 or VSUB3 with the operand before it. The iterator is left on the
// operand's first token. False after ShowParamsError (too deep, or an
// unreadable expression).
bool ReadColorOperand(EditRequest& request, ZORPTokenIterator& it, const wxString& keyword, int maxDepth,
                      wxString& colour);

// The operand for a GEP key, or for a colour and a pattern (empty: none),
// with the text-flow qualifier (empty: none):
// g, [g q]; c, [c q]; p, [p q]; [c p], [[c p] q]; null, q.
wxString MakeColorOperand(bool gepKey, const wxString& gep, const wxString& colour, const wxString& pattern,
                          const wxString& qualifier);

// The text-flow qualifier of a Text Flow entry (0 None, 1 TPATH, 2 ITCLIP,
// 3 OTCLIP) and back from GetTextFlowQualifier's flags.
wxString TextFlowQualifier(int entry);
int TextFlowEntry(int flags);
