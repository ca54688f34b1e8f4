// Find and Replace dialogs.
#include "FindReplaceDialogs.h"

#include "TextEditorModel.h"
#include "TextEditorView.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "text/ZORPByteString.h"
#include "text/ZORPCodePages.h"

#include <algorithm>

// The dialog shows text for people; the target searches and replaces byte
// strings in the system code page.
static wxString ToBytesIn(long codePage, const wxString& text) {
    wxString bytes;
    // A failed conversion still yields bytes: ZORPTextToBytes takes over, so the caller gets no
    // error to handle.
    if (!ZORPConvertFromUnicode(text, codePage, bytes)) return ZORPTextToBytes(text, codePage);
    return bytes;
}

// Prepares the search text. Without a target there is no code page to convert to, and the text is
// returned unchanged.
static wxString ToSystemBytes(FindTarget* target, const wxString& text) {
    return target ? ToBytesIn(target->GetSystemCodePage(), text) : text;
}

// Kept apart from ToSystemBytes because a target may read replacement bytes in another code page
// than search bytes; swapping the two could insert the wrong characters.
static wxString ToReplaceBytes(FindTarget* target, const wxString& text) {
    return target ? ToBytesIn(target->GetReplaceCodePage(), text) : text;
}

// The way back, for showing a target's bytes in the dialog. If the conversion fails, the bytes
// themselves are returned, so the field is not left blank by the failure.
static wxString FromSystemBytes(FindTarget* target, const wxString& bytes) {
    wxString text;
    if (!target || !ZORPConvertToUnicode(bytes, target->GetSystemCodePage(), text)) return bytes;
    return text;
}

namespace {
// Lets the dialog drive a text model through the FindTarget interface by plain forwarding. The
// model is borrowed, so it must outlive the dialog that owns this adapter.
class ModelFindTarget : public FindTarget {
public:
    explicit ModelFindTarget(wxTextEditorModel* model) : m_model(model) {}
    long GetSystemCodePage() override { return m_model->GetSystemCodePage(); }
    long GetReplaceCodePage() override { return m_model->SystemTextCodePage(); }
    void SetFindString(const wxString& bytes) override { m_model->SetFindString(bytes); }
    bool FindNext(bool quiet) override { return m_model->FindNext(quiet); }
    bool ReplaceSelection(const wxString& bytes) override { return m_model->ReplaceSelection(bytes); }
    unsigned ReplaceAll(const wxString& bytes) override { return m_model->ReplaceAll(bytes); }
    void RefreshView() override { m_model->RefreshView(); }

private:
    wxTextEditorModel* m_model;
};
}  // namespace

FindDialogSettings& FindDialogSettings::Get() {
    static FindDialogSettings settings;
    return settings;
}

void FindDialogSettings::Remember(std::vector<wxString>& history, const wxString& text) {
    // The comparison is exact, so "Abc" and "abc" are two entries. A repeated text keeps its old
    // place and does not move to the end.
    if (text.empty() || std::find(history.begin(), history.end(), text) != history.end()) return;
    // The test comes before the push, so the list grows to 21: with 20 entries nothing is removed,
    // with 21 the newest goes and the first 20 stay.
    if (history.size() > 20) history.pop_back();
    history.push_back(text);
}

wxBEGIN_EVENT_TABLE(wxFindTextDialog, wxDialog)
    EVT_BUTTON(ID_FIND_NEXT, wxFindTextDialog::OnFindNext)
    EVT_BUTTON(ID_FIND_REPLACE, wxFindTextDialog::OnReplace)
    EVT_BUTTON(ID_FIND_REPLACE_ALL, wxFindTextDialog::OnReplaceAll)
wxEND_EVENT_TABLE()

static wxArrayString Choices(const std::vector<wxString>& history, const wxString& last) {
    // With no history the list offers the current text as its single entry, even when that is
    // empty.
    wxArrayString out;
    if (history.empty())
        out.Add(last);
    else
        for (const wxString& s : history) out.Add(s);
    return out;
}

// m_target is initialised from m_ownTarget, which works only while m_ownTarget is declared first
// in the class. A null view, or one with no model, leaves the target null: the dialog still opens
// and remembers its input, but its buttons search nothing.
wxFindTextDialog::wxFindTextDialog(wxTextEditorView* view, wxWindow* parent, const wxString& initialText,
                                   bool replaceMode)
    : wxDialog(parent, wxID_ANY, replaceMode ? _("Replace") : _("Find"), wxDefaultPosition,
               wxSize(525, replaceMode ? 220 : 150), wxCAPTION | wxSYSTEM_MENU),
      m_ownTarget(view && view->GetModel() ? new ModelFindTarget(view->GetModel()) : nullptr),
      m_target(m_ownTarget.get()),
      m_replaceMode(replaceMode) {
    Build(initialText);
}

// Here the target is borrowed and m_ownTarget stays empty, so the caller must keep the target
// alive while the dialog exists.
wxFindTextDialog::wxFindTextDialog(FindTarget* target, wxWindow* parent, const wxString& initialText,
                                   bool replaceMode)
    : wxDialog(parent, wxID_ANY, replaceMode ? _("Replace") : _("Find"), wxDefaultPosition,
               wxSize(525, replaceMode ? 220 : 150), wxCAPTION | wxSYSTEM_MENU),
      m_target(target),
      m_replaceMode(replaceMode) {
    Build(initialText);
}

wxFindTextDialog::~wxFindTextDialog() = default;

void wxFindTextDialog::Build(const wxString& initialText) {
    const bool replaceMode = m_replaceMode;
    FindDialogSettings& st = FindDialogSettings::Get();
    // The shared search text is overwritten at each opening, also by an empty one, while
    // lastReplace carries over from the previous dialog.
    st.lastFind = FromSystemBytes(m_target, initialText);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Fi&nd what:")), 0, wxALIGN_CENTER_VERTICAL);
    m_find = new wxComboBox(this, wxID_ANY, st.lastFind, wxDefaultPosition, wxDefaultSize,
                            Choices(st.findHistory, st.lastFind), wxCB_DROPDOWN);
    m_find->SetValue(st.lastFind);
    grid->Add(m_find, 1, wxEXPAND);
    if (replaceMode) {
        grid->Add(new wxStaticText(this, wxID_ANY, _("Re&place with:")), 0, wxALIGN_CENTER_VERTICAL);
        // This field exists only in replace mode and is null otherwise, so other code must test
        // m_replaceMode before using it.
        m_replace = new wxComboBox(this, wxID_ANY, st.lastReplace, wxDefaultPosition, wxDefaultSize,
                                   Choices(st.replaceHistory, st.lastReplace), wxCB_DROPDOWN);
        m_replace->SetValue(st.lastReplace);
        grid->Add(m_replace, 1, wxEXPAND);
    }
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 0, wxEXPAND);
    m_wholeWord = new wxCheckBox(this, wxID_ANY, _("Match &whole word only"));
    // Both check boxes start from static flags of the model class, so a choice made in one dialog
    // shows up in the next, whichever control opens it.
    m_wholeWord->SetValue(wxTextEditorModel::s_wholeWord);
    m_matchCase = new wxCheckBox(this, wxID_ANY, _("Match &case"));
    m_matchCase->SetValue(wxTextEditorModel::s_matchCase);
    left->Add(m_wholeWord, 0, wxTOP, 8);
    left->Add(m_matchCase, 0, wxTOP, 4);

    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    wxButton* next = new wxButton(this, ID_FIND_NEXT, _("&Find Next"));
    next->SetDefault();
    buttons->Add(next, 0, wxEXPAND | wxBOTTOM, 4);
    if (replaceMode) {
        buttons->Add(new wxButton(this, ID_FIND_REPLACE, _("&Replace")), 0, wxEXPAND | wxBOTTOM, 4);
        buttons->Add(new wxButton(this, ID_FIND_REPLACE_ALL, _("Replace &All")), 0, wxEXPAND | wxBOTTOM, 4);
    }
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxEXPAND);

    top->Add(left, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL, 10);
    SetSizer(top);
    Layout();
    SetSize(wxSize(525, replaceMode ? 220 : 150));
    Centre(wxBOTH);
    m_find->SetFocus();
}

// Moves the fields into the shared settings, the target and the static match flags. The button
// handlers call it before they act, because the replace handlers read lastReplace back from the
// settings. It works without a target, and then only the target's find string is skipped.
bool wxFindTextDialog::TransferDataFromWindow() {
    FindDialogSettings& st = FindDialogSettings::Get();
    st.lastFind = m_find->GetValue();
    if (m_target) m_target->SetFindString(ToSystemBytes(m_target, st.lastFind));
    wxTextEditorModel::s_matchCase = m_matchCase->GetValue();
    wxTextEditorModel::s_wholeWord = m_wholeWord->GetValue();
    FindDialogSettings::Remember(st.findHistory, st.lastFind);
    if (m_replaceMode) {
        st.lastReplace = m_replace->GetValue();
        FindDialogSettings::Remember(st.replaceHistory, st.lastReplace);
    }
    return true;
}

void wxFindTextDialog::OnFindNext(wxCommandEvent&) {
    if (Validate() && TransferDataFromWindow() && m_target) m_target->FindNext(false);
}

void wxFindTextDialog::OnReplace(wxCommandEvent&) {
    if (!(Validate() && TransferDataFromWindow() && m_target)) return;
    // The view is refreshed only if something was replaced. The search then moves on in either
    // case, so a click that replaces nothing still goes to the next match.
    if (m_target->ReplaceSelection(ToReplaceBytes(m_target, FindDialogSettings::Get().lastReplace)))
        m_target->RefreshView();
    m_target->FindNext(false);
}

void wxFindTextDialog::OnReplaceAll(wxCommandEvent&) {
    if (!(Validate() && TransferDataFromWindow() && m_target)) return;
    m_target->ReplaceAll(ToReplaceBytes(m_target, FindDialogSettings::Get().lastReplace));
    m_target->RefreshView();
}

bool PresentFindDialog(wxTextEditorModel* model, wxTextEditorView* view, bool replace) {
    if (!model->IsSelectionEmpty()) {
        TextPosition b = model->GetSelectionBegin(), e = model->GetSelectionEnd();
        // A selection within one row becomes the search text; one from row 4 to row 5 leaves the
        // earlier find string in place. This has to happen before GetFindString fills the dialog
        // below.
        if (b.row == e.row) model->SetFindString(model->GetHost()->GetStringSelection());
    }
    model->InitializeFind(-1, -1);
    wxWindow* parent = view ? wxGetTopLevelParent(view) : nullptr;
    {
        // The inner block destroys the dialog before the focus goes back to the view.
        wxFindTextDialog dlg(view, parent, model->GetFindString(), replace);
        dlg.ShowModal();
    }
    if (view) view->SetFocus();
    return false;
}
