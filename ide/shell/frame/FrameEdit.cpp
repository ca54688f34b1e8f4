// The Edit menu on the active text resource: clipboard, select all, undo and
// redo (to the marks of all resources when any has marks), find, encoding,
// and turning lines into comments and back.
#include "Frame.h"

#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

namespace {

// Routes the Edit menu commands through one handler that works on the text control of the active
// resource, or does nothing when there is none. Undo and redo are settled first because they can
// act on the whole job. Commands that change text then notify the resource, or ask for it to be
// shown again.
ZORPTextCtrl* TextOf(ZORPResource* resource) { return resource ? resource->GetTextCtrl() : nullptr; }

}  // namespace

void Frame::BindEditCommands() {
    Bind(wxEVT_MENU, &Frame::OnEditCommand, this, ID_CUT, ID_SELECT_ALL);
    Bind(wxEVT_MENU, &Frame::OnEditCommand, this, ID_FIND);
    Bind(wxEVT_MENU, &Frame::OnEditCommand, this, ID_REPLACE, ID_UNCOMMENT_OUT);
}

void Frame::OnEditCommand(wxCommandEvent& event) {
    ZORPResource* resource = GetActiveTextResource();
    ZORPTextCtrl* text = TextOf(resource);
    const int id = event.GetId();
    if (id == ID_UNDO || id == ID_REDO) {
        if (!m_layer) return;
        const bool undo = id == ID_UNDO;
        // The control's own undo is used only with an active resource and no marks anywhere.
        // Without an active resource the job-wide calls run, so this branch must come before the
        // null check on text.
        if (resource && !m_layer->AnyTextResourceHasMarks()) {
            if (text && (undo ? text->CanUndo() : text->CanRedo())) {
                undo ? text->Undo() : text->Redo();
                m_layer->FlushMarksAllTextResources();
            }
        } else if (undo) {
            m_layer->UndoToMarkAllTextResources();
        } else {
            m_layer->RedoToMarkAllTextResources();
        }
        return;
    }
    if (!text) return;
    switch (id) {
        case ID_CUT:
            // Returning here skips the notification, so an empty cut does not report a change.
            if (!text->CanCut()) return;
            text->Cut();
            resource->NotifyTextContentsChanged();
            break;
        case ID_COPY:
            if (text->CanCopy()) text->Copy();
            break;
        case ID_PASTE:
            if (!text->CanPaste()) return;
            text->Paste();
            resource->NotifyTextContentsChanged();
            break;
        case ID_SELECT_ALL:
            text->SetSelection(0, text->GetLastPosition() + 1);
            break;
        case ID_FIND:
            text->PresentFindDialog();
            break;
        case ID_REPLACE:
            text->PresentReplaceDialog();
            break;
        case ID_CHANGE_ENCODING:
            text->ChooseEncoding();
            resource->NotifyViewResourceRequest(true);
            break;
        case ID_COMMENT_OUT:
            CommentOut(text);
            resource->NotifyViewResourceRequest(true);
            break;
        case ID_UNCOMMENT_OUT:
            UncommentOut(text);
            resource->NotifyViewResourceRequest(true);
            break;
        default:
            break;
    }
}

void Frame::CommentOut(ZORPTextCtrl* text) {
    long from = 0, to = 0, x = 0, first = 0, last = 0;
    text->GetSelection(&from, &to);
    text->PositionToXY(from, &x, &first);
    // A selection that starts at the end of a line begins with the next one.
    if (from != to && x >= text->GetLineLength(first)) ++first;
    text->PositionToXY(to, &x, &last);
    // Adding "%" leaves line numbers alone but shifts later offsets, so each line start is looked
    // up afresh.
    for (long line = first; line <= last; ++line) {
        text->SetInsertionPoint(text->XYToPosition(0, line));
        text->WriteText("%");
    }
    long y = 0;
    text->PositionToXY(from, &x, &y);
    if (x != 0) ++x;
    const long newFrom = text->XYToPosition(x, y);
    // The old offset now falls short by the marks inserted before it. With lines "ab" and "cd" and
    // one position per line break, end 5 reads as column 1 of the second line; adding 1 and 1
    // gives column 3, after "d".
    text->PositionToXY(to, &x, &y);
    x += last - first;
    if (y == last && x != 0) ++x;
    text->SetSelection(newFrom, text->XYToPosition(x, y));
}

void Frame::UncommentOut(ZORPTextCtrl* text) {
    long from = 0, to = 0, x = 0, first = 0, last = 0;
    text->GetSelection(&from, &to);
    text->PositionToXY(from, &x, &first);
    text->PositionToXY(to, &x, &last);
    long removed = 0;
    bool firstLost = false;
    for (long line = first; line <= last; ++line) {
        const long start = text->XYToPosition(0, line);
        if (text->GetLineLength(line) < 1) continue;
        text->SetSelection(start, start + 1);
        // Only a "%" in column 0 counts, and one is removed per line, so "%%a" becomes "%a".
        if (text->GetStringSelection() != "%") continue;
        text->Remove(start, start + 1);
        ++removed;
        if (line == first) firstLost = true;
    }
    long y = 0;
    text->PositionToXY(from, &x, &y);
    if (firstLost && x > 0) --x;
    const long newFrom = text->XYToPosition(x, y);
    // The extra 1 keeps an end at column 0 on its line. With "%ab" and "%cd", end 4 becomes 3,
    // still the second line's start; end 6 becomes 5, then steps back to 4, before "d".
    text->PositionToXY(to + 1 - removed, &x, &y);
    if (y == last && x > 0) --x;
    text->SetSelection(newFrom, text->XYToPosition(x, y));
}
