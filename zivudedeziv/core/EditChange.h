// An edit's change as a range of the text it was made on, in the characters
// the IDE counts: from the splice a request recorded, or by comparing the
// texts before and after.
#pragma once

#include "ZivudEdeziv.h"

class EditRequest;

// The range that turns `before` into `after` (bytes of the edited text): the
// bytes both share at either end, cut back to whole characters of the
// encoding (above 40: multi-byte, lexed in the code page).
ZivudEdezivChange ChangeBetween(const wxString& before, const wxString& after, int encoding, int codePage);

// The request's recorded splice as a change of `original` (the text as the
// IDE gave it) and the new cursor position, both as the whole-text result
// counts them (TextRightClickHandler::FinishRequest). A multi-byte text that
// the request brought into string form is compared whole instead. Returns
// the request's result (-1 or -2 write no change).
int FinishChange(EditRequest& request, int encoding, bool converted, const wxString& original,
                 ZivudEdezivChange* change);
