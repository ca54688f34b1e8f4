// The PDFDEST dialog: a named destination with an optional page and view.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <vector>

#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "PdfBuilders.h"
#include "PdfCommands.h"
#include "PdfPageViews.h"
#include "text/ZORPPsprintf.h"
#include "ui/FrameCaption.h"

namespace {

// Slots: fields 0 name, 1 page, 2-5 values; labels 0 name, 1 page, 2 view,
// 3-6 values, 7 description; choice 0 the view; control 0 the check box.
enum { NameRow = 0, PageRow = 1, ViewLabel = 2, FirstValue = 3, Description = 7 };

// Gives three kinds of answer: -1 for a view name that is not in the table, 0 for a view without
// values, and otherwise the number of values its list must hold.
int ExpectedValues(const wxString& view) {
    const int index = PageViewIndex(view);
    return index < 0 ? -1 : PageViewValueCount(index);
}

// Collects the four value rows for ShowPageViewParams. Value i has label 3 + i but field 2 + i,
// because the page view row takes up a label and has a choice in place of a field.
void GroupControls(MyDialog* d, wxStaticText* labels[4], wxWindow* fields[4]) {
    for (int i = 0; i < 4; ++i) {
        labels[i] = d->m_marking.labels[FirstValue + i];
        fields[i] = d->m_marking.fields[2 + i];
    }
}

// Updates the value rows and the description for the selected view, then lays the dialog out again
// so that the changes take effect on screen.
void OnPDFDestPageViewSelect(MyDialog* d) {
    wxStaticText* labels[4];
    wxWindow* fields[4];
    GroupControls(d, labels, fields);
    ShowPageViewParams(d->m_marking.choices[0]->GetSelection(), labels, fields, d->m_marking.labels[Description]);
    d->Layout();
}

// Enables or disables the page, the view and all four value rows together, whichever view is
// selected. The selected view stays as it is.
void OnPDFDestOptionsCheck(MyDialog* d) {
    const bool on = static_cast<wxCheckBox*>(d->m_marking.controls[0])->GetValue();
    MarkingDialogSlots& s = d->m_marking;
    wxWindow* windows[] = {s.labels[PageRow], s.fields[PageRow], s.labels[ViewLabel], s.choices[0]};
    for (wxWindow* w : windows) w->Enable(on);
    for (int i = 0; i < 4; ++i) {
        s.labels[FirstValue + i]->Enable(on);
        s.fields[2 + i]->Enable(on);
    }
}

}  // namespace

// Walks backwards from the keyword, so the view comes before the page and the name last. For
// "/DEST1 [2 [/FitH 100]] PDFDEST" the inner list is gathered first, then page 2, and the literal
// /DEST1 ends the walk and sets m_replaceStart. On a refusal `v` may be partly filled and must be
// dropped.
bool ReadPDFDestCommand(EditRequest& r, const wxString& keyword, PDFDestValues& v) {
    PageTokens tokens(r);
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    int depth = 0, items = 0;
    bool inOuter = false, inInner = false, bracketRead = false, found = false;
    std::vector<wxString> values;
    // These stay in force when the command has no bracket, as in "/DEST1 PDFDEST".
    wxString view = "null", page = "1";
    ZORPToken t;
    while (!found && tokens.Previous(t)) {
        const wxString text = t.GetLexeme();
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            // Allows the outer bracket and one list inside it. A third level is refused, as is
            // another bracket in front of a finished group.
            if (++depth > 2 || bracketRead) return refuse();
            if (depth == 1) {
                v.optional = inOuter = true;
                items = 0;
            } else {
                // The view list has to be the last thing in the outer bracket, so nothing may have
                // been counted yet. It then counts as the first item, as a bare view name would,
                // which leaves the page as the second.
                if (items != 0) return refuse();
                items = 1;
                inInner = true;
            }
        } else if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            --depth;
            if (depth == 1) {
                inInner = false;
                // The gathered list begins with the view's name: {"/FitH", "100"} splits into view
                // "/FitH" and the single value "100". An empty list has no name to take and is
                // refused.
                if (values.empty()) return refuse();
                view = values.front();
                values.erase(values.begin());
                const int expected = ExpectedValues(view);
                // A name the table lacks gives -1 and skips the count check; it is turned into
                // "null" after the loop.
                if (expected >= 0 && int(values.size()) != expected) return refuse();
            } else if (depth == 0) {
                // Page and view must both be there, so "[2]" is refused.
                if (items != 2) return refuse();
                bracketRead = true;
                inOuter = false;
            } else {
                return refuse();
            }
        } else if (!r.m_nmpMarker.empty() && text.Contains(r.m_nmpMarker)) {
            continue;
        } else if (inInner) {
            // Inserting at the front undoes the backward reading, so the values end up in source
            // order.
            values.insert(values.begin(), text);
        } else if (inOuter) {
            ++items;
            if (items == 1) {
                // A view that takes values cannot stand without its list.
                if (ExpectedValues(text) > 0) return refuse();
                view = text;
            } else if (items == 2) {
                page = text;
            } else {
                return refuse();
            }
        } else if (t.GetType() == ZORPToken::LITERAL) {
            v.name = text;
            r.m_replaceStart = int(t.GetStartPos());
            found = true;
        } else {
            return refuse();
        }
    }
    if (!found || depth != 0) return refuse();
    v.page = page;
    // An unknown view is replaced by "null" without a message, and a later confirmation with the
    // box ticked writes the replacement.
    v.view = PageViewIndex(view) < 0 ? wxString("null") : view;
    const int n = ExpectedValues(v.view);
    // Bounded by the view's own count as well as by what was read; the remaining entries keep
    // their default "0".
    for (int i = 0; i < n && i < int(values.size()); ++i) v.values[i] = values[size_t(i)];
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// "/My Dest/1" becomes "/MyDest1". Text made up of blanks and slashes alone leaves just "/", which
// CheckPDFName rejects.
wxString PDFNameOperand(const wxString& text) {
    wxString name;
    for (wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '/' && c != '\r' && c != '\n') name << c;
    return "/" + name;
}

wxString CheckPDFName(const wxString& text, const wxString& label) {
    if (text.empty()) return wxString();
    // Tests the name as it would be written, without its leading slash, so "/ /" counts as empty
    // and is refused while blanks inside a name do no harm.
    const wxString name = PDFNameOperand(text).Mid(1);
    bool bad = name.empty();
    for (wxUniChar c : name)
        if (wxString("()<>[]{}%").Find(c) != wxNOT_FOUND) bad = true;
    wxString message;
    // A "(" would open a string over the rest of the source.
    if (bad) psprintf(message, wxGetTranslation("The '%1$s' name '%2$s' is invalid."), label, text);
    return message;
}

// Gives "/DEST1 PDFDEST" without the optional part, "/DEST1 [3 null] PDFDEST" for the null view,
// and "/DEST1 [3 [/FitH 100]] PDFDEST" for a view with one value. The view comes from viewIndex;
// typed.view is not looked at.
wxString WritePDFDestCommand(EditRequest& r, const PDFDestValues& typed, int viewIndex, const PDFDestValues& read,
                             const wxString& keyword) {
    wxString command = PDFNameOperand(typed.name.empty() ? read.name : typed.name);
    if (typed.optional) {
        wxString page = typed.page;
        page.Trim(true).Trim(false);
        command << " [" << r.ToIntegerOperand(page, read.page, "1");
        // Covers both the first entry and the -1 of a choice without a selection.
        if (viewIndex <= 0) {
            command << " null]";
        } else {
            command << " [" << PageViewName(viewIndex);
            // Writes just as many values as the view takes, so text left in other fields is
            // dropped. The fallback goes by position: an empty first field is paired with the
            // first value read, even if another view has been chosen since.
            for (int i = 0; i < PageViewValueCount(viewIndex); ++i) {
                wxString value = typed.values[i];
                value.Trim(true).Trim(false);
                command << " " << r.ToNumberOperand(value, read.values[i], "0");
            }
            command << "]]";
        }
    }
    return command + " " + keyword;
}

// Action 301 opens with the defaults of PDFDestValues; another action reads the command first and
// gives up if that is refused. `v` fills the controls and is handed on as the `read` values once
// the dialog is confirmed.
bool ZORPPDFDestCmd(MyMenu& menu, int action, const wxString& keyword) {
    PDFDestValues v;
    menu.m_trailingText.clear();
    if (action != 301 && !ReadPDFDestCommand(menu, keyword, v)) return false;
    const wxSize size(528 + 4 * menu.m_extraWidth, 464 + 2 * menu.m_extraHeight);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6201, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    s.labels[NameRow] = new wxStaticText(d, 6399, _("Destination Name"));
    s.fields[NameRow] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    s.fields[NameRow]->SetValue(v.name);
    wxWindow* anchor = AddMarkingRow(menu, d, d, s.labels[NameRow], s.fields[NameRow], wxString());
    auto* group = new wxStaticBox(d, 6399, _("Optional Parameters"));
    s.labels[PageRow] = new wxStaticText(d, 6399, _("Page Number"));
    s.fields[PageRow] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 273);
    s.fields[PageRow]->SetValue(v.page);
    anchor = AddMarkingRow(menu, d, anchor, s.labels[PageRow], s.fields[PageRow], wxString());
    s.fields[PageRow]->GetConstraints()->width.PercentOf(d, wxWidth, 25);
    // the group's first row below its caption (the group starts 8 below the name)
    s.fields[PageRow]->GetConstraints()->top.Below(s.fields[NameRow], 8 + FrameCaptionHeight(group) + 4);
    auto* check = new wxCheckBox(d, 6376, _("Specify optional parameters"));
    check->SetValue(v.optional);
    s.controls[0] = check;
    menu.PlaceControlBeside(d, s.fields[PageRow], wxRight, check, 35, 0);
    wxArrayString views;
    for (int i = 0; i < PageViewCount; ++i) views.Add(PageViewName(i));
    s.labels[ViewLabel] = new wxStaticText(d, 6399, _("Page View"));
    s.choices[0] = new wxChoice(d, 6377, wxDefaultPosition, wxDefaultSize, views);
    // PageViewIndex can be negative, which would leave the choice without a selection; the first
    // entry is taken instead.
    s.choices[0]->SetSelection(std::max(0, PageViewIndex(v.view)));
    anchor = AddMarkingRow(menu, d, anchor, s.labels[ViewLabel], s.choices[0], wxString());
    for (int i = 0; i < 4; ++i) {
        s.labels[FirstValue + i] = new wxStaticText(d, 6399, wxString::Format(_("Val %d"), i + 1));
        s.fields[2 + i] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 307);
        s.fields[2 + i]->SetValue(v.values[i]);
        anchor = AddMarkingRow(menu, d, anchor, s.labels[FirstValue + i], s.fields[2 + i], wxString());
    }
    auto* frame = new wxStaticBox(d, 6399, wxString());
    // Without automatic resizing the label keeps the size its constraints give it when another
    // view's description is set.
    s.labels[Description] = new wxStaticText(d, 6399, PageViewDescription(0), wxDefaultPosition, wxDefaultSize,
                                             wxST_NO_AUTORESIZE);
    // The boxes build on one another: the frame hangs below the last value row, the description
    // sits inside the frame, and the group reaches from the name field to just past the frame.
    auto* c = new wxLayoutConstraints;
    c->top.Below(anchor, 14);
    c->left.SameAs(d, wxLeft, 20);
    c->right.SameAs(d, wxRight, 20);
    c->height.Absolute(70);
    frame->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->top.SameAs(frame, wxTop, 18);
    c->left.SameAs(frame, wxLeft, 8);
    c->right.SameAs(frame, wxRight, 8);
    c->bottom.SameAs(frame, wxBottom, 6);
    s.labels[Description]->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->top.Below(s.fields[NameRow], 8);
    c->left.SameAs(d, wxLeft, 8);
    c->right.SameAs(d, wxRight, 8);
    c->bottom.Below(frame, -8);  // a bottom edge's margin counts upwards
    group->SetConstraints(c);
    // Both handlers run once by hand so that the rows match the values read before the first event
    // arrives.
    OnPDFDestOptionsCheck(d);
    OnPDFDestPageViewSelect(d);
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { OnPDFDestOptionsCheck(d); }, 6376);
    d->Bind(wxEVT_CHOICE, [d](wxCommandEvent&) { OnPDFDestPageViewSelect(d); }, 6377);
    d->SetAutoLayout(true);
    d->Layout();
    // Any other result leaves without calling SetMarkingResult. After 5100 the controls can still
    // be read, since `owner` keeps the dialog until this function returns.
    if (d->ShowModal() != 5100) return false;
    PDFDestValues typed;
    typed.name = s.fields[NameRow]->GetValue();
    typed.page = s.fields[PageRow]->GetValue();
    for (int i = 0; i < 4; ++i) typed.values[i] = s.fields[2 + i]->GetValue();
    typed.optional = check->GetValue();
    SetMarkingResult(menu, WritePDFDestCommand(menu, typed, s.choices[0]->GetSelection(), v, keyword), keyword);
    return true;
}

// The name is checked in every case, the page and values only while the box is ticked, as they are
// not written otherwise. The first failing field gets the focus and ends the check. A dialog
// without these slots passes.
bool MyDialog::ValidatePDFDest() {
    MarkingDialogSlots& s = m_marking;
    if (!m_menu || !s.fields[NameRow] || !s.controls[0]) return true;
    const wxString message = CheckPDFName(s.fields[NameRow]->GetValue(), s.labels[NameRow]->GetLabel());
    if (!message.empty()) {
        m_menu->ShowMessage(message, _("Invalid Parameter"), wxOK | wxICON_ERROR);
        s.fields[NameRow]->SetFocus();
        return false;
    }
    if (!static_cast<wxCheckBox*>(s.controls[0])->GetValue()) return true;
    if (!m_menu->CheckIntegerValue(s.fields[PageRow]->GetValue(), nullptr, s.labels[PageRow]->GetLabel(), 0, 0,
                                   '+')) {
        s.fields[PageRow]->SetFocus();
        return false;
    }
    // The list holds value rows in the order to check them and ends with a negative number. Row 1,
    // for instance, means field 3 and label 4.
    for (const int* row = PageViewCheckOrder(s.choices[0]->GetSelection()); *row >= 0; ++row) {
        MyTextCtrl* field = s.fields[2 + *row];
        if (m_menu->CheckNumberValue(field->GetValue(), nullptr, s.labels[FirstValue + *row]->GetLabel())) continue;
        field->SetFocus();
        return false;
    }
    return true;
}
