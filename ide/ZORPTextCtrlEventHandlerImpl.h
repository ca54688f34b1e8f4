// The IDE's call-back object for one resource's text control: focus and change
// notices, the ZivudEdeziv on a right-click, and the view and cycle keys.
#pragma once

#include "ui/ZORPTextCtrl.h"

#include <vector>

class ZORPJobAbstractionLayer;
class ZORPResource;
class ZivudEdeziv;
struct ZivudEdezivChange;

class ZORPTextCtrlEventHandlerImpl : public ZORPTextCtrlEventHandler {
public:
    // resource may be null (the main window's temporary control).
    ZORPTextCtrlEventHandlerImpl(ZORPResource* resource, TraceLog* trace, ZivudEdeziv* zivudEdeziv);
    ~ZORPTextCtrlEventHandlerImpl() override;

    void NotifyTextChanged(ZORPTextCtrl* ctrl) override;
    void NotifyReadOnly(ZORPTextCtrl* ctrl) override;
    void NotifyMouseEvent(ZORPTextCtrl* ctrl, wxMouseEvent& event, wxWindow* window) override;
    void NotifyCharControl(ZORPTextCtrl* ctrl, wxKeyEvent& event, wxWindow* window) override;
    void NotifyChar(ZORPTextCtrl* ctrl, wxKeyEvent& event, wxWindow* window) override;
    void NotifySetFocus(ZORPTextCtrl* ctrl) override;

private:
    void EditAt(ZORPTextCtrl* ctrl, wxMouseEvent& event, wxWindow* window);

    ZORPResource* m_resource;
    TraceLog* m_trace;
    ZivudEdeziv* m_zivudEdeziv;
};

// The message shown when the ZivudEdeziv is asked to edit a read-only text.
void ZORPShowReadOnlyZivudEdezivMessage();
// Whether an edit's range comes back into the control unchanged: it is put
// in through the system code page, which must hold every character of the
// document. When not, says so and returns false (the edited command would
// get "?" for the characters lost).
bool ZORPTextFitsZivudEdeziv(ZORPTextCtrl& ctrl);
// The same with the document's bytes (guillemet codes kept) already read.
bool ZORPTextFitsZivudEdeziv(ZORPTextCtrl& ctrl, const wxString& document);
// The text a ZivudEdeziv edit reads: the resource's own bytes, in the code
// page the component lexes them with (the system's bytes of a Shift_JIS text
// on a UTF-8 system would be read as Shift_JIS). The component counts
// characters where the control counts UTF-16 units: a character outside the
// BMP is one to the component and two to the control.
// A text without guillemet codes is held once: `textWithCodes` is then `text`
// itself (a large text takes four bytes a character).
struct ZORPZivudEdezivText {
private:
    wxString m_codes;  // the text with its codes, when they differ

public:
    explicit ZORPZivudEdezivText(ZORPTextCtrl& ctrl);
    ZORPZivudEdezivText(const ZORPZivudEdezivText&) = delete;
    ZORPZivudEdezivText& operator=(const ZORPZivudEdezivText&) = delete;
    // A control position as the component counts it, and back.
    long ToCharacters(long units) const;
    long ToUnits(long characters) const;

    wxString text;            // guillemets restored
    wxString& textWithCodes;  // guillemet codes kept
    int codePage;
    std::vector<long> astral;  // indexes of the characters outside the BMP
};
// The job's own bytes for an edit of `source` in `ctrl`, as the list read
// from its file would be: made into `job`, or `source.text` itself (not
// copied) when `ctrl` holds the main resource's own text.
wxString* ZORPZivudEdezivJobText(ZORPJobAbstractionLayer* layer, ZORPTextCtrl& ctrl, ZORPZivudEdezivText& source,
                                 wxString& job);
// Puts a ZivudEdeziv edit's change (bytes and characters of `source`, the
// text the edit read) into the control: only the changed range is replaced
// (one undo step); the caret goes to the edit's result, the first visible
// line stays and the auto-insertion point moves with the text. False, with
// nothing changed, when the inserted bytes cannot be read in that code page.
bool ZORPApplyZivudEdezivChange(ZORPTextCtrl& ctrl, const ZORPZivudEdezivText& source,
                                const ZivudEdezivChange& change, long caret);
