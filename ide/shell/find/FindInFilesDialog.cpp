/*
 * Carries search settings between the configuration, the member fields and the controls. Stored
 * values are loaded into the fields first and the controls are filled from them; Find copies the
 * controls back into the fields, saves them and closes the dialog. Cancelling saves nothing and
 * leaves an empty find string, which is how a caller tells the two apart.
 */
#include "FindInFilesDialog.h"

#include "ui/CancelOnEscape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/layout.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

namespace {

const char HistoryKey[] = "fifhistory";

}  // namespace

FindInFilesDialog::FindInFilesDialog(const wxString& initialText, wxConfigBase* config, wxWindow* parent,
                                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxDialog(parent, id, title, pos, size, style), m_config(config) {
    // Must run before the controls are made: the check boxes and the drop-down list below take
    // their first values from the fields it fills.
    LoadHistory();

    auto* caption = new wxStaticText(this, wxID_ANY, _("Fi&nd what:"));
    auto* c = new wxLayoutConstraints;
    c->top.Absolute(20);
    c->left.Absolute(20);
    c->width.Absolute(80);  // right edge at x = 100
    c->height.AsIs();
    caption->SetConstraints(c);

    m_combo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_DROPDOWN);
    c = new wxLayoutConstraints;
    c->top.Absolute(15);  // caption top - 5
    c->left.RightOf(caption);
    c->width.Absolute(200);  // right edge at x = 300
    c->height.AsIs();
    m_combo->SetConstraints(c);

    m_wholeWordBox = new wxCheckBox(this, wxID_ANY, _("Match &whole word only"));
    m_wholeWordBox->SetValue(m_wholeWord);
    c = new wxLayoutConstraints;
    c->top.Below(caption, 25);
    c->left.SameAs(caption, wxLeft);
    c->width.Absolute(280);
    c->height.AsIs();
    m_wholeWordBox->SetConstraints(c);

    m_matchCaseBox = new wxCheckBox(this, wxID_ANY, _("Match &case"));
    m_matchCaseBox->SetValue(m_matchCase);
    c = new wxLayoutConstraints;
    c->top.Below(m_wholeWordBox, 15);
    c->left.SameAs(m_wholeWordBox, wxLeft);
    c->width.Absolute(280);
    c->height.AsIs();
    m_matchCaseBox->SetConstraints(c);

    auto* find = new wxButton(this, ID_FIND, _("&Find"));
    find->SetDefault();
    c = new wxLayoutConstraints;
    c->top.SameAs(m_combo, wxTop);
    // The combo box ends at x = 300, so the button starts at 315 and stretches to 20 short of the
    // dialog's right edge.
    c->left.RightOf(m_combo, 15);
    c->right.SameAs(this, wxRight, 20);
    c->height.AsIs();
    find->SetConstraints(c);

    auto* cancel = new wxButton(this, ID_CANCEL, _("Cancel"));
    c = new wxLayoutConstraints;
    c->top.Below(find, 15);
    c->left.SameAs(find, wxLeft);
    c->right.SameAs(find, wxRight);
    c->height.AsIs();
    cancel->SetConstraints(c);

    for (const wxString& entry : m_history) m_combo->Append(entry);
    // Text from the caller wins; without it the first history entry is offered, which is the last
    // text searched for because SaveHistory writes that one first.
    m_combo->SetValue(!m_history.empty() && initialText.empty() ? m_history[0] : initialText);

    SetAutoLayout(true);
    Layout();
    m_combo->SetFocus();
    Bind(wxEVT_BUTTON, &FindInFilesDialog::OnFind, this, ID_FIND);
    Bind(wxEVT_BUTTON, &FindInFilesDialog::OnCancel, this, ID_CANCEL);
    PressCancelOnEscape(*this, ID_CANCEL);
}

// A stored "10foo|bar|" gives whole word on, match case off and the entries foo and bar. Without a
// configuration or a stored value, both flags stay false and the history stays empty.
void FindInFilesDialog::LoadHistory() {
    if (!m_config) return;
    wxString value;
    m_config->Read(HistoryKey, &value);
    if (value.empty()) return;
    m_wholeWord = value[0] == '1';
    if (value.length() > 1) m_matchCase = value[1] == '1';
    if (value.length() <= 2) return;
    // Separators at the end yield nothing; adjacent ones an empty entry.
    wxStringTokenizer pieces(value.substr(2), "|\n", wxTOKEN_RET_EMPTY);
    while (pieces.HasMoreTokens()) m_history.Add(pieces.GetNextToken());
}

// Takes the flags from the fields, not the check boxes, so OnFind has to copy them over
// beforehand. They are written even when no text was typed.
void FindInFilesDialog::SaveHistory() {
    wxString value = m_wholeWord ? "1" : "0";
    value += m_matchCase ? "1" : "0";
    const wxString typed = m_combo->GetValue();
    if (!typed.empty()) value += typed + "|";
    for (unsigned i = 0; i < m_combo->GetCount(); ++i) {
        const wxString entry = m_combo->GetString(i);
        if (!entry.empty() && !value.Contains(entry)) value += entry + "|";
    }
    if (m_config) {
        m_config->Write(HistoryKey, value);
        m_config->Flush();
    }
}

void FindInFilesDialog::Finish(int code) {
    // EndModal is valid only while the dialog runs modally. A modeless dialog is merely hidden and
    // the code is dropped, leaving GetFindString to tell the outcome.
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void FindInFilesDialog::OnFind(wxCommandEvent&) {
    m_wholeWord = m_wholeWordBox->GetValue();
    m_matchCase = m_matchCaseBox->GetValue();
    m_findString = m_combo->GetValue();
    SaveHistory();
    Finish(wxID_OK);
}

void FindInFilesDialog::OnCancel(wxCommandEvent&) {
    // Drops the text of an earlier search if the same dialog object is shown again.
    m_findString.clear();
    Finish(wxID_CANCEL);
}
