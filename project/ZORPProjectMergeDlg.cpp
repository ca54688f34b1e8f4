/*
 * Lets the user pair names from a data file with names from a DBM file by moving them between list
 * boxes. The list boxes hold the current state and the getters read it back from them, while the
 * arrays given to SetDataFields and SetDBMFields are kept for looking up sample values. OnMap
 * takes the selected name from each unmapped list and appends both to the mapped columns; OnUnmap
 * reverses this. Row i of one mapped column belongs to row i of the other, so both must change
 * together. UpdateButtons has to run after a change of list contents.
 */
#include "ZORPProjectMergeDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

MapDataFieldsDlg::MapDataFieldsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
    // Title and size from the caller are replaced here; the fixed coordinates below count on a
    // width of 600.
    SetTitle(_("Map Database Fields"));
    SetSize(600, 500);
    m_dataLabel = _("Data File Fields");
    m_dbmLabel = _("DBM File Fields");
    m_mappedLabel = _("Mapped Fields");

    // Integer arithmetic gives 138, so with gaps of 10 the four columns start at x = 10, 158, 306
    // and 454, and the last one ends at 592.
    const int width = 600 * 23 / 100;
    const int gap = 10;
    const int listTop = 30;
    int x = gap;
    // Captures x by reference and moves it on with each call, so the order of the calls sets the
    // order on screen. An empty label leaves out the heading, which lets the two mapped columns
    // share one.
    auto column = [&](const wxString& label, int listId) {
        if (!label.empty()) new wxStaticText(this, wxID_ANY, label, wxPoint(x, 10), wxSize(width, -1));
        // A sort style must not be added: mapped pairs are matched by row number, and sorting
        // would put the two halves of a pair in different rows.
        wxListBox* list = new wxListBox(this, listId, wxPoint(x, listTop), wxSize(width, 300), 0, nullptr,
                                        wxLB_SINGLE);
        x += width + gap;
        return list;
    };
    m_dataList = column(m_dataLabel, ID_DATA_FIELDS);
    m_dbmList = column(m_dbmLabel, ID_DBM_FIELDS);
    int mappedLeft = x;
    m_mappedData = column(m_mappedLabel, ID_MAPPED_DATA);
    m_mappedDbm = column(wxString(), ID_MAPPED_DBM);

    const int row = listTop + 300 + gap;
    m_dataSample = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(gap, row), wxSize(width, -1), wxTE_READONLY);
    m_dbmSample = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(gap * 2 + width, row), wxSize(width, -1),
                                 wxTE_READONLY);
    m_mappedSample = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(mappedLeft, row),
                                    wxSize(width * 2 + gap, -1), wxTE_READONLY);
    const int buttons = row + 40;
    m_map = new wxButton(this, ID_MAP, _("Map"), wxPoint(gap, buttons));
    m_unmap = new wxButton(this, ID_UNMAP, _("Unmap"), wxPoint(mappedLeft, buttons));
    new wxButton(this, wxID_OK, _("OK"), wxPoint(600 - 2 * (90 + gap) - gap, buttons + 40), wxSize(90, -1));
    new wxButton(this, wxID_CANCEL, _("Cancel"), wxPoint(600 - (90 + gap) - gap, buttons + 40), wxSize(90, -1));

    m_dataList->Bind(wxEVT_LISTBOX, &MapDataFieldsDlg::OnDataSelected, this);
    m_dbmList->Bind(wxEVT_LISTBOX, &MapDataFieldsDlg::OnDBMSelected, this);
    m_mappedData->Bind(wxEVT_LISTBOX, &MapDataFieldsDlg::OnMappedSelected, this);
    m_mappedDbm->Bind(wxEVT_LISTBOX, &MapDataFieldsDlg::OnMappedSelected, this);
    m_map->Bind(wxEVT_BUTTON, &MapDataFieldsDlg::OnMap, this);
    m_unmap->Bind(wxEVT_BUTTON, &MapDataFieldsDlg::OnUnmap, this);
    UpdateButtons();
}

void MapDataFieldsDlg::SetDataFields(const wxArrayString& fields, const wxArrayString& samples) {
    m_dataFields = fields;
    m_dataSamples = samples;
    m_dataList->Set(fields);
    UpdateButtons();
}

void MapDataFieldsDlg::SetDBMFields(const wxArrayString& fields, const wxArrayString& samples) {
    m_dbmFields = fields;
    m_dbmSamples = samples;
    m_dbmList->Set(fields);
    UpdateButtons();
}

void MapDataFieldsDlg::Items(const wxListBox* list, wxArrayString& out) {
    out.Clear();
    for (unsigned i = 0; i < list->GetCount(); ++i) out.Add(list->GetString(i));
}

void MapDataFieldsDlg::GetUnmappedDataFields(wxArrayString& fields) const { Items(m_dataList, fields); }
void MapDataFieldsDlg::GetUnmappedDBMFields(wxArrayString& fields) const { Items(m_dbmList, fields); }
void MapDataFieldsDlg::GetMappedFields(wxArrayString& dataNames, wxArrayString& dbmNames) const {
    Items(m_mappedData, dataNames);
    Items(m_mappedDbm, dbmNames);
}

// Goes by field name because list positions shift as fields are mapped and unmapped. An unknown
// name, or a samples array shorter than the fields array, gives an empty string; of duplicate
// names the first one's sample is returned.
wxString MapDataFieldsDlg::SampleOf(const wxString& name, const wxArrayString& fields, const wxArrayString& samples) {
    int i = fields.Index(name);
    return i >= 0 && static_cast<size_t>(i) < samples.size() ? samples[i] : wxString();
}

void MapDataFieldsDlg::OnDataSelected(wxCommandEvent&) {
    int i = m_dataList->GetSelection();
    m_dataSample->SetValue(i < 0 ? wxString() : SampleOf(m_dataList->GetString(i), m_dataFields, m_dataSamples));
}

void MapDataFieldsDlg::OnDBMSelected(wxCommandEvent&) {
    int i = m_dbmList->GetSelection();
    m_dbmSample->SetValue(i < 0 ? wxString() : SampleOf(m_dbmList->GetString(i), m_dbmFields, m_dbmSamples));
}

// Selects the same row in both mapped columns, whichever was clicked. SetSelection raises no
// wxEVT_LISTBOX, so the handler does not trigger itself.
void MapDataFieldsDlg::OnMappedSelected(wxCommandEvent& event) {
    wxListBox* from = event.GetId() == ID_MAPPED_DBM ? m_mappedDbm : m_mappedData;
    int i = from->GetSelection();
    if (i < 0) return;
    m_mappedData->SetSelection(i);
    m_mappedDbm->SetSelection(i);
    m_mappedSample->SetValue(SampleOf(m_mappedData->GetString(i), m_dataFields, m_dataSamples));
}

void MapDataFieldsDlg::OnMap(wxCommandEvent&) {
    int d = m_dataList->GetSelection(), b = m_dbmList->GetSelection();
    // The Map button is enabled by list contents, not by selection, so a missing selection has to
    // be caught here.
    if (d < 0 || b < 0) {
        wxString text;
        text.Printf(_("Please select one entry from the '%s' list\n and one entry from the '%s' list."), m_dataLabel,
                    m_dbmLabel);
        wxMessageBox(text, _("Project Merge"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Both names are read by index before Delete removes them, and both columns grow by one row,
    // which keeps the pairs aligned.
    m_mappedData->Append(m_dataList->GetString(d));
    m_mappedDbm->Append(m_dbmList->GetString(b));
    m_dataList->Delete(d);
    m_dbmList->Delete(b);
    m_dataSample->Clear();
    m_dbmSample->Clear();
    UpdateButtons();
}

// Uses the row selected in either mapped column. The names go to the end of their lists, not back
// to their former places.
void MapDataFieldsDlg::OnUnmap(wxCommandEvent&) {
    int i = m_mappedData->GetSelection();
    if (i < 0) i = m_mappedDbm->GetSelection();
    if (i < 0) {
        wxString text;
        text.Printf(_("Please select an entry from the '%s' list."), m_mappedLabel);
        wxMessageBox(text, _("Project Merge"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    m_dataList->Append(m_mappedData->GetString(i));
    m_dbmList->Append(m_mappedDbm->GetString(i));
    m_mappedData->Delete(i);
    m_mappedDbm->Delete(i);
    m_mappedSample->Clear();
    UpdateButtons();
}

// Counting one mapped column is enough, since both have the same number of rows.
void MapDataFieldsDlg::UpdateButtons() {
    m_map->Enable(m_dataList->GetCount() > 0 && m_dbmList->GetCount() > 0);
    m_unmap->Enable(m_mappedData->GetCount() > 0);
}
