// The PDFOPEN dialog: how a viewer opens the job's PDF.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "PageTokens.h"
#include "PdfBuilders.h"
#include "PdfCommands.h"

namespace {

// In the order of PDFOpenModes, because the selection of the mode choice is used directly as the
// index here.
const char* const kDescriptions[] = {
    "UseNone: Open the PDF document but do not display bookmarks or thumbnail images.",
    "UseOutlines: Open the PDF document and display the bookmarks.",
    "UseThumbs: Open the PDF document and display thumbnail images.",
    "FullScreen: Open the PDF document in full screen mode.",
};

}  // namespace

const wxArrayString& PDFOpenModes() {
    static const wxArrayString modes = [] {
        wxArrayString m;
        for (const char* name : {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"}) m.Add(name);
        return m;
    }();
    return modes;
}

// An index outside the table gives an empty text. That covers both wxNOT_FOUND and the extra entry
// that PDFOpenChoiceEntries may add at index 4.
wxString PDFOpenModeDescription(int index) {
    if (index < 0 || index >= int(WXSIZEOF(kDescriptions))) return wxString();
    return wxGetTranslation(kDescriptions[index]);
}

void ShowPDFOpenModeDescription(int index, wxStaticText* text) {
    const wxString description = PDFOpenModeDescription(index);
    if (text && !description.empty()) text->SetLabel(description);
}

// Takes the single literal in front of the keyword. The name is not compared with PDFOpenModes, so
// an unlisted mode is read too; on refusal `mode` keeps the caller's value.
bool ReadPDFOpenCommand(EditRequest& r, const wxString& keyword, wxString& mode) {
    PageTokens tokens(r);
    ZORPToken t;
    if (!tokens.Previous(t) || t.GetType() != ZORPToken::LITERAL) {
        r.ShowParamsError(keyword);
        return false;
    }
    mode = t.GetLexeme();
    r.m_replaceStart = int(t.GetStartPos());
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

wxArrayString PDFOpenChoiceEntries(const wxString& mode, int* selection) {
    // This is a copy, so adding an unlisted mode below does not change the shared static list.
    wxArrayString entries = PDFOpenModes();
    // The search ignores case: "/fullscreen" selects index 3 and is written back as "/FullScreen".
    // An empty mode is not added and selects entry 0.
    int found = entries.Index(mode, false);
    // A mode the list lacks is kept as an entry of its own, so OK writes it back.
    if (found == wxNOT_FOUND && !mode.empty()) found = int(entries.Add(mode));
    if (selection) *selection = found == wxNOT_FOUND ? 0 : found;
    return entries;
}

bool ZORPPDFOpenCmd(MyMenu& menu, int action, const wxString& keyword) {
    // The mode preselected for action 301, which reads no command.
    wxString mode = "/UseNone";
    menu.m_trailingText.clear();
    if (action != 301 && !ReadPDFOpenCommand(menu, keyword, mode)) return false;
    const wxSize size(4 * menu.m_extraWidth + 380, menu.m_extraHeight + 220);
    MyDialogPtr owner(new MyDialog(&menu, keyword, _("PDFOPEN dialog"), menu.m_parent, 6202,
                                   MarkingDialogTitle(action, keyword), wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    int selection = 0;
    s.labels[0] = new wxStaticText(d, 6399, _("Open Mode"));
    // Building the entries also fills `selection`, so SetSelection has to come after this line.
    s.choices[0] = new wxChoice(d, 6378, wxDefaultPosition, wxDefaultSize, PDFOpenChoiceEntries(mode, &selection));
    s.choices[0]->SetSelection(selection);
    AddMarkingRow(menu, d, d, s.labels[0], s.choices[0], wxString());
    auto* box = new wxStaticBox(d, 6399, wxString());
    auto* c = new wxLayoutConstraints;
    c->top.Below(s.choices[0], 14);
    c->left.SameAs(d, wxLeft, 10);
    c->right.SameAs(d, wxRight, 10);
    c->height.Absolute(int(menu.m_extraHeight * 0.5 + 56));
    box->SetConstraints(c);
    // Without automatic resizing the text keeps the area its constraints give it when a
    // description of another length is set.
    s.labels[1] = new wxStaticText(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    // A window takes ownership of its constraints, so the box and the text each need an object of
    // their own.
    c = new wxLayoutConstraints;
    c->top.SameAs(box, wxTop, 18);
    c->left.SameAs(box, wxLeft, 8);
    c->right.SameAs(box, wxRight, 8);
    c->bottom.SameAs(box, wxBottom, 6);
    s.labels[1]->SetConstraints(c);
    // SetSelection sends no choice event, so the first description has to be set by hand.
    ShowPDFOpenModeDescription(s.choices[0]->GetSelection(), s.labels[1]);
    // `s` refers to a member of the dialog the handler is bound to, so the reference stays valid
    // for as long as the handler can run.
    d->Bind(wxEVT_CHOICE,
            [&s](wxCommandEvent&) { ShowPDFOpenModeDescription(s.choices[0]->GetSelection(), s.labels[1]); }, 6378);
    d->SetAutoLayout(true);
    d->Layout();
    // A dialog closed with any other result leaves the menu without a new marking result.
    if (d->ShowModal() != 5100) return false;
    SetMarkingResult(menu, s.choices[0]->GetStringSelection() + " " + keyword, keyword);
    return true;
}
